/*
 * Lets tests of console tasks read the tasks' output as strings and hand them a parsed command
 * line without a real one. OutputCapture puts its two string streams in place of the output
 * streams of ConsoleTask, a setting shared by all tasks. Arguments turns a string list into the
 * argc and argv its base class expects, keeps that memory for its own lifetime and parses it while
 * it is constructed.
 */
#pragma once

#include "base/app/commandlinearguments.h"
#include "console/appconsoletask.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCoreApplication>
#include <QStringList>

#include <sstream>
#include <vector>

namespace ConsoleTest {

// Collects what the console tasks write, for as long as it lives.
class OutputCapture
{
public:
    OutputCapture() { Zv::Base::App::ConsoleTask::setOutputStreams(&m_out, &m_err); }
    // The streams are members and end with this object, so they are taken back first. This sets
    // null and not the streams of an earlier capture, so captures must not be nested.
    ~OutputCapture() { Zv::Base::App::ConsoleTask::setOutputStreams(nullptr, nullptr); }

    // The output then stands for a terminal of that many columns (0: no terminal).
    void setTerminalColumns(int columns)
    {
        Zv::Base::App::ConsoleTask::setOutputStreams(&m_out, &m_err, columns);
    }

    QString out() const { return QString::fromStdString(m_out.str()); }
    QString err() const { return QString::fromStdString(m_err.str()); }
    void clear()
    {
        m_out.str(std::string());
        m_err.str(std::string());
    }

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// The console program's own options on top of the framework's, parsed from
// a given list (the first entry is the program path).
class Arguments : public Zv::Base::App::CommandLineArguments
{
public:
    explicit Arguments(const QStringList &list)
        : Arguments(Storage(list))
    { }

private:
    // Owns the texts and the argv array that points into them; the two must stay together.
    struct Storage
    {
        explicit Storage(const QStringList &list)
        {
            for (const QString &entry : list)
                bytes.push_back(entry.toLocal8Bit());
            for (QByteArray &entry : bytes)
                pointers.push_back(entry.data());
            // argv ends with a null pointer that argc does not count: two entries give argc 2 and
            // three pointers.
            pointers.push_back(nullptr);
        }
        std::vector<QByteArray> bytes;
        std::vector<char *> pointers;
    };

    // The base class gets pointers into storage before it is moved to m_storage. They stay good,
    // because moving a vector hands over its memory and leaves the elements where they are.
    explicit Arguments(Storage storage)
        : CommandLineArguments(int(storage.bytes.size()), storage.pointers.data())
        , m_storage(std::move(storage))
    {
        // Set before the parsing below, and to a path where no file is expected, so that the given
        // list alone decides. The parsing stands in this body because a virtual call made from the
        // base constructor would not reach defineOptions() here.
        setDefaultOptionsFilePath(QStringLiteral("/nonexistent/none.options"));
        QString errorText;
        process(errorText);
        QStringList errors;
        parse(errors);
    }

protected:
    void defineOptions() override
    {
        parser().addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files."));
        addOption(QCommandLineOption({QStringLiteral("x"), QStringLiteral("export")},
                                     QStringLiteral("Export."), QStringLiteral("file")),
                  QStringLiteral("console"));
        // Without a value on the command line, this option reads as "all".
        addOption(QCommandLineOption({QStringLiteral("t"), QStringLiteral("test")},
                                     QStringLiteral("Test."), QStringLiteral("fast|all"),
                                     QStringLiteral("all")),
                  QStringLiteral("console"));
        addOption(QCommandLineOption({QStringLiteral("p"), QStringLiteral("progress")},
                                     QStringLiteral("Progress.")),
                  QStringLiteral("console"));
        CommandLineArguments::defineOptions();
    }

private:
    Storage m_storage;
};

} // namespace ConsoleTest
