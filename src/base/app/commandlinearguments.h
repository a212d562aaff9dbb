#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

class QIODevice;

namespace Zv::Base::App {

// The command line shared by both programs: the program's arguments, the
// arguments of the default options file inserted right after the program
// path, and the arguments of every file named with --options appended at the
// end, parsed once. Each option may name other options it needs (its modes).
class CommandLineArguments
{
public:
    // For every name of an option added with a mode: the option's first name
    // and the names of the options it requires.
    struct Mode
    {
        QString firstName;
        std::set<QString> required;
    };
    using Modes = std::map<QString, Mode>;

    // argv must outlive the object.
    CommandLineArguments(int argc, char **argv);
    virtual ~CommandLineArguments();

    CommandLineArguments(const CommandLineArguments &) = delete;
    CommandLineArguments &operator=(const CommandLineArguments &) = delete;

    // Reads the options files and defines the options. On failure errorText
    // holds the (last) message.
    bool process(QString &errorText);
    // Parses the arguments (once); appends the messages to errors.
    virtual bool parse(QStringList &errors);

    bool addOption(const QCommandLineOption &option, const QString &mode = QString());
    bool addOption(const QCommandLineOption &option, const std::set<QString> &modes);

    bool isDefined(const QString &name) const;
    // isDefined and given on the command line.
    bool isSet(const QString &name) const;
    QStringList values(const QString &name) const;
    QString programPath() const;

    QCommandLineParser &parser() { return m_parser; }
    const QCommandLineParser &parser() const { return m_parser; }
    const QCommandLineOption &helpOption() const { return m_helpOption; }
    const QCommandLineOption &versionOption() const { return m_versionOption; }
    const QCommandLineOption &consoleOption() const { return m_consoleOption; }
    const QCommandLineOption &optionsOption() const { return m_optionsOption; }

    // The parsed list: program path, default options file, command line,
    // --options files.
    const QStringList &arguments() const { return m_arguments; }
    // The arguments as the program was started with them, without the
    // program path. A restarted or started program gets these: it reads the
    // options files itself.
    QStringList originalArguments() const;
    const Modes &modes() const { return m_modes; }
    const std::set<QString> &registeredNames() const { return m_registeredNames; }
    bool isParsed() const { return m_parsed; }

    // The help text of the console program with its notes.
    QString consoleHelpText() const;
    // Every given option whose required options are missing appends
    // "Option: '<name>' requires option: '<required>'".
    bool checkRequirements(QStringList &errors) const;

    // The default options file: "<shared base name>.options" in the folder of
    // the program's own files. Defaults to the running program's; tests set
    // another one before process().
    void setDefaultOptionsFilePath(const QString &path) { m_defaultOptionsFile = path; }
    QString defaultOptionsFile() const;

    // Appends the arguments of an options file: empty lines and lines
    // beginning with commentPrefix are skipped, the others split at runs of
    // blanks, tabs, carriage returns and line feeds.
    static void readOptionsFile(QIODevice &stream, const QString &commentPrefix, QStringList &list);
    // The path of the default options file with the given suffix; true when
    // the file exists.
    static bool defaultOptionsFilePath(const QString &suffix, QString &path);

protected:
    // Adds the options of this class; a derived class adds its own first.
    virtual void defineOptions();

    int argc() const { return m_argc; }
    char **argv() const { return m_argv; }

private:
    QCommandLineParser m_parser;
    int m_argc;
    char **m_argv;
    QCommandLineOption m_helpOption;
    QCommandLineOption m_versionOption;
    QCommandLineOption m_consoleOption;
    QCommandLineOption m_optionsOption;
    QStringList m_arguments;
    Modes m_modes;
    std::set<QString> m_registeredNames;
    bool m_parsed = false;
    std::optional<QString> m_defaultOptionsFile;
};

} // namespace Zv::Base::App
