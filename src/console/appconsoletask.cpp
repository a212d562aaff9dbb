/*
 * Writes a console task's output and turns control signals into the calls a task implements. Text
 * is encoded as UTF-8 and goes to the standard streams or to replacements that all tasks share.
 * print() keeps a byte count of the current line, which clearProgressLine() uses to blank the line
 * out before redrawProgressLine() writes the new one.
 */
#include "console/appconsoletask.h"

#include "base/platform/terminalcolumns.h"

#include <QByteArray>

#include <iostream>

#include <unistd.h>

namespace Zv::Base::App {

namespace {

std::ostream *g_out = nullptr;
std::ostream *g_err = nullptr;
int g_columns = 0;

// The columns of the terminal the output goes to; 0 when it goes to none.
int outputColumns()
{
    return g_out ? g_columns : Platform::terminalColumns(STDOUT_FILENO);
}

} // namespace

ConsoleTask::ConsoleTask(CommandLineArguments *arguments, int verbosity)
    : m_arguments(arguments)
    , m_verbosity(verbosity)
{
    registerWithSignalHandler();
}

ConsoleTask::~ConsoleTask()
{
    unregisterFromSignalHandler();
}

void ConsoleTask::setOutputStreams(std::ostream *out, std::ostream *err, int columns)
{
    g_out = out;
    g_err = err;
    g_columns = out ? columns : 0;
}

std::ostream &ConsoleTask::outputStream()
{
    return g_out ? *g_out : std::cout;
}

std::ostream &ConsoleTask::errorStream()
{
    return g_err ? *g_err : std::cerr;
}

void ConsoleTask::print(int level, const QString &text, bool lineEnd)
{
    const QByteArray bytes = text.toUtf8();
    if (m_verbosity >= level) {
        std::ostream &out = outputStream();
        out.write(bytes.constData(), bytes.size());
        // Progress lines are redrawn without a line end; flush them as well,
        // or a terminal (or a pipe) would not show them until the next one.
        if (lineEnd)
            out << std::endl;
        else
            out.flush();
    }
    m_lineLength = lineEnd ? 0 : m_lineLength + int(bytes.size());
}

void ConsoleTask::printError(const QString &text)
{
    printError(m_verbosity, text);
    m_lineLength = 0;
}

void ConsoleTask::printError(int verbosity, const QString &text)
{
    if (verbosity < 1)
        return;
    const QByteArray bytes = text.toUtf8();
    std::ostream &err = errorStream();
    err.write(bytes.constData(), bytes.size());
    err << std::endl;
}

void ConsoleTask::clearProgressLine()
{
    // The first "\r" is itself counted, so m_lineLength is one higher when the blanks are built:
    // 10 bytes on the line give 11 blanks. The count is zeroed at the end because the blanks were
    // counted too.
    print(2, QStringLiteral("\r"), false);
    print(2, QString(m_lineLength, QLatin1Char(' ')), false);
    print(2, QStringLiteral("\r"), false);
    m_lineLength = 0;
}

void ConsoleTask::redrawProgressLine(const QString &line)
{
    clearProgressLine();
    const int columns = outputColumns();
    // On 80 columns an 80-character line is cut to 79; a width of 0 or 1 leaves it whole.
    print(2, columns > 1 && line.size() >= columns ? line.left(columns - 1) : line, false);
}

void ConsoleTask::onSignal(int bit)
{
    // Ctrl-Break is tested first: with both bits set, only terminate() runs.
    if ((bit & CtrlBreak) != 0)
        terminate();
    else if ((bit & CtrlC) != 0)
        requestAbort();
}

void ConsoleTask::exitTask(int code)
{
    emit exitTaskRequested(code);
}

} // namespace Zv::Base::App

#include "moc_appconsoletask.cpp"
