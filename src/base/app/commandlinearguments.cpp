/*
 * Merges the program's arguments with those of the options files into one list and answers
 * questions about it through a QCommandLineParser. process() must come before parse(): it inserts
 * the default file's arguments, defines the remaining options and parses once to learn which
 * --options files to append. parse() then reads the completed list, and the later queries see that
 * result. Which option needs which other is kept beside the parser, in m_modes, and tested only by
 * checkRequirements().
 */
#include "base/app/commandlinearguments.h"

#include "base/platform/programfolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace Zv::Base::App {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("cmdline", text);
}

const QString &optionsName()
{
    static const QString name = QStringLiteral("options");
    return name;
}

} // namespace

CommandLineArguments::CommandLineArguments(int argc, char **argv)
    : m_argc(argc)
    , m_argv(argv)
    , m_helpOption(m_parser.addHelpOption())
    , m_versionOption(m_parser.addVersionOption())
    , m_consoleOption(QStringList{QStringLiteral("c"), QStringLiteral("console")},
                      tr("Starts application in console mode."))
    , m_optionsOption(QStringList{optionsName()},
                      tr("Add additional options from <file>. (Multiple Allowed)"),
                      QStringLiteral("file"))
{
    for (int i = 0; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);
    // Help and version went straight into the parser above, so m_registeredNames does not get them
    // here; the parser is asked about them through helpOption() and versionOption(). The console
    // option has to be registered before any option that names it as its mode.
    addOption(m_consoleOption);
    addOption(m_optionsOption);
}

CommandLineArguments::~CommandLineArguments() = default;

QString CommandLineArguments::defaultOptionsFile() const
{
    if (m_defaultOptionsFile)
        return *m_defaultOptionsFile;
    // The path is returned whether or not the file exists; process() checks that itself.
    QString path;
    defaultOptionsFilePath(QStringLiteral("options"), path);
    return path;
}

bool CommandLineArguments::defaultOptionsFilePath(const QString &suffix, QString &path)
{
    path = Platform::programFolders().configFilePath(QLatin1Char('.') + suffix);
    return QFileInfo::exists(path);
}

void CommandLineArguments::readOptionsFile(QIODevice &stream, const QString &commentPrefix,
                                           QStringList &list)
{
    static const QRegularExpression separators(QStringLiteral("[\\r\\n\\t ]+"));
    while (!stream.atEnd()) {
        // readLine() keeps the line feed, so an empty line arrives as "\n" and only a failed read
        // is empty.
        QByteArray bytes = stream.readLine();
        if (bytes.isEmpty())
            break; // read error
        // A carriage return before the line feed stays on and is dropped by the split: "-V 3\r"
        // gives "-V" and "3".
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.isEmpty())
            continue;
        const QString line = QString::fromUtf8(bytes);
        // Tested on the unsplit line, so the prefix counts only in the first column; after a blank
        // it is an ordinary argument.
        if (!commentPrefix.isEmpty() && line.startsWith(commentPrefix))
            continue;
        list << line.split(separators, Qt::SkipEmptyParts);
    }
}

bool CommandLineArguments::process(QString &errorText)
{
    const QString defaultFile = defaultOptionsFile();
    if (!defaultFile.isEmpty() && QFileInfo(defaultFile).isFile()) {
        QFile file(defaultFile);
        if (file.open(QIODevice::ReadOnly)) {
            QStringList fileArguments;
            readOptionsFile(file, QStringLiteral("#"), fileArguments);
            // Index 0 stays the program path, and an empty list starts at 0. "prog x" with a file
            // holding "a b" becomes "prog a b x". The command line thus follows the default file,
            // and QCommandLineParser::value() takes the last value given.
            int at = qMin(1, m_arguments.size());
            for (const QString &argument : qAsConst(fileArguments))
                m_arguments.insert(at++, argument);
        }
    }

    // Has to precede the parse below, which fails on options it does not know.
    defineOptions();

    if (!m_parser.parse(m_arguments)) {
        // The parser's own text names the option that is wrong.
        errorText = QStringLiteral("Unable to parse command line arguments.\n")
                + m_parser.errorText();
        return false;
    }

    bool failed = false;
    // This first parse serves only to find the files; parse() does the one that counts.
    if (isDefined(optionsName()) && m_parser.isSet(optionsName())) {
        const QStringList files = m_parser.values(optionsName());
        for (const QString &fileName : files) {
            if (!QFileInfo::exists(fileName)) {
                errorText = QStringLiteral("File '%1' does not exist.").arg(fileName);
                failed = true;
                // The other files are still read, so a later failure replaces this message.
                continue;
            }
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly)) {
                errorText = QStringLiteral("Failed to open file '%1'.").arg(fileName);
                failed = true;
                continue;
            }
            // The list of files was taken before this append, so an --options inside such a file
            // is not followed. One in the default file is, because that was inserted before the
            // parse.
            readOptionsFile(file, QStringLiteral("#"), m_arguments);
        }
    }
    return !failed;
}

bool CommandLineArguments::parse(QStringList &errors)
{
    if (m_parsed) {
        errors << QStringLiteral("Arguments already processed");
        return false;
    }
    const bool ok = m_parser.parse(m_arguments);
    // Set on failure as well: a second call reports an error and does not parse again.
    m_parsed = true;
    if (!ok) {
        errors << m_parser.errorText();
        return false;
    }
    return true;
}

void CommandLineArguments::defineOptions()
{
    const QCommandLineOption verbose(
            QStringList{QStringLiteral("V"), QStringLiteral("verbose")},
            tr("[Console Only] Sets verbosity level. (0=Quiet,1=Errors,2=Default,3=Detailed)."),
            QStringLiteral("0..3"), QStringLiteral("2"));
    // The parser refuses a name it already has, so running this twice on one object throws.
    if (!addOption(verbose, QStringLiteral("console"))) {
        throw std::runtime_error(QStringLiteral("Unable to define command line option: %1/%2")
                                         .arg(QStringLiteral("V"), QStringLiteral("verbose"))
                                         .toStdString());
    }
}

bool CommandLineArguments::addOption(const QCommandLineOption &option, const QString &mode)
{
    std::set<QString> modes;
    if (!mode.isEmpty())
        modes.insert(mode);
    return addOption(option, modes);
}

bool CommandLineArguments::addOption(const QCommandLineOption &option,
                                     const std::set<QString> &modes)
{
    const QStringList names = option.names();
    const QString firstName = names.value(0);
    for (const QString &name : names) {
        m_registeredNames.insert(name);
        for (const QString &mode : modes) {
            // A required option that is not registered yet is passed over without an entry, which
            // makes the order of the addOption() calls matter.
            if (mode.isEmpty() || m_registeredNames.count(mode) == 0)
                continue;
            // Each alias gets its own entry with the shared first name: "V" and "verbose" both
            // hold firstName "V" and require "console".
            auto it = m_modes.find(name);
            if (it == m_modes.end())
                it = m_modes.emplace(name, Mode{firstName, {}}).first;
            it->second.required.insert(mode);
        }
    }
    return m_parser.addOption(option);
}

bool CommandLineArguments::isDefined(const QString &name) const
{
    return m_registeredNames.count(name) != 0;
}

bool CommandLineArguments::isSet(const QString &name) const
{
    return isDefined(name) && m_parser.isSet(name);
}

QStringList CommandLineArguments::values(const QString &name) const
{
    // Keeps undefined names from the parser, which would print a warning for them.
    if (!isDefined(name))
        return QStringList();
    return m_parser.values(name);
}

QString CommandLineArguments::programPath() const
{
    if (m_argc < 1 || !m_argv)
        return QString();
    return QString::fromUtf8(m_argv[0]);
}

QStringList CommandLineArguments::originalArguments() const
{
    QStringList list;
    for (int i = 1; i < m_argc; ++i)
        list << QString::fromLocal8Bit(m_argv[i]);
    return list;
}

QString CommandLineArguments::consoleHelpText() const
{
    // The parser lists the options defined so far, so those of defineOptions() appear only after
    // process() has run it.
    return m_parser.helpText() + QStringLiteral("\nNotes:\n")
            + QStringLiteral("  - Additional options are automatically read from '%1.%2'.")
                      .arg(Platform::programFolders().sharedBaseName(), QStringLiteral("options"))
            + QStringLiteral("\n")
            + QStringLiteral("  - Ctrl-C requests a clean abort, Ctrl-Break forces termination.");
}

bool CommandLineArguments::checkRequirements(QStringList &errors) const
{
    bool ok = true;
    std::set<QString> checked;
    for (const auto &entry : m_modes) {
        const QString &name = entry.first;
        const Mode &mode = entry.second;
        // Aliases share a first name, so an option is reported once. With "--verbose 3" and no
        // "-c", the entry "V" sorts first and gives "Option: 'V' requires option: 'console'";
        // "verbose" is then skipped. The parser's isSet() matches any alias, so asking for the
        // first name is enough.
        if (checked.count(mode.firstName) != 0 || !isSet(mode.firstName))
            continue;
        for (const QString &required : mode.required) {
            if (!isSet(required)) {
                errors << QStringLiteral("Option: '%1' requires option: '%2'").arg(name, required);
                ok = false;
            }
        }
        checked.insert(mode.firstName);
    }
    return ok;
}

} // namespace Zv::Base::App
