#pragma once

#include "base/platform/signallistener.h"
#include "base/util/instance.h"

#include <QObject>
#include <QString>

#include <iosfwd>

namespace Zv::Base::App {

class CommandLineArguments;

// A unit of work of the console program. It runs on the main thread, writes
// its progress to standard output and its errors to standard error according
// to the verbosity, listens to Ctrl-C (requestAbort) and Ctrl-Break
// (terminate), and reports its exit code through exitTaskRequested.
class ConsoleTask : public QObject,
                    public Util::SignalListener,
                    public Util::InstanceOf<ConsoleTask>
{
    Q_OBJECT

public:
    ConsoleTask(CommandLineArguments *arguments, int verbosity);
    ~ConsoleTask() override;

    CommandLineArguments *commandLineArguments() const { return m_arguments; }
    int verbosity() const { return m_verbosity; }
    // Bytes written (or that would have been written) since the last line end.
    int lineLength() const { return m_lineLength; }

    // Writes text (and a line end) to standard output when the verbosity is
    // at least level. The line length is tracked either way.
    void print(int level, const QString &text, bool lineEnd);
    // Writes text and a line end to standard error at verbosity 1 or more.
    void printError(const QString &text);
    static void printError(int verbosity, const QString &text);
    // Erases the current output line: "\r", one blank more than the line
    // holds, "\r".
    void clearProgressLine();
    // Erases the current output line and writes the progress line in its
    // place (level 2, no line end), cut to one column less than the terminal
    // has: a longer line would wrap, and every redraw would leave a line
    // behind instead of replacing the last one. Uncut when the output is no
    // terminal.
    void redrawProgressLine(const QString &line);

    // Ctrl-C; called on the signal handler's thread.
    virtual void requestAbort() = 0;
    // Ctrl-Break; called on the signal handler's thread.
    virtual void terminate() = 0;

    void onSignal(int bit) override;

    // Where the tasks write; standard output and error unless a test
    // redirects them. Null restores the standard streams. columns is the
    // width of the terminal the redirected output stands for (0: none).
    static void setOutputStreams(std::ostream *out, std::ostream *err, int columns = 0);
    static std::ostream &outputStream();
    static std::ostream &errorStream();

signals:
    void exitTaskRequested(int code);

public slots:
    virtual void run() = 0;
    void exitTask(int code);

private:
    CommandLineArguments *m_arguments = nullptr;
    int m_verbosity = 2;
    int m_lineLength = 0;
};

} // namespace Zv::Base::App
