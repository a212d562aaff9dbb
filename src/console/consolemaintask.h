#pragma once

#include "console/consoletask.h"

#include <QList>
#include <QPointer>

#include <atomic>

namespace Zv::Plot {

class ConsoleExportTask;
class ConsoleFileLoadTask;
class ConsoleRunUnitTestTask;
class UnitTestConsoleUI;

// Chains the work of one console run: the self tests when "test" is given;
// otherwise the load of the positional files and, after a successful load,
// their export when "export" is given. Reports the code of the last task
// that ran. A Ctrl-C that no task could take (before the first task, between
// the load and the export, after the last file was read) is kept: the run
// ends before its next task, or instead of reporting success, with "Aborted."
// and code 1.
//
// Threading: main thread, except requestAbort and terminate (signal thread).
class ConsoleMainTask : public ConsoleTask
{
    Q_OBJECT

public:
    ConsoleMainTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system);
    ~ConsoleMainTask() override;

    // Keeps the Ctrl-C for the next step boundary; the running task aborts its own work.
    void requestAbort() override;
    // Ctrl-Break: "Terminated." and the process ends at once with code 1; an export's
    // temporary file goes first.
    void terminate() override;

    ConsoleRunUnitTestTask *unitTestTask() const;
    ConsoleFileLoadTask *fileLoadTask() const;
    ConsoleExportTask *exportTask() const;

public slots:
    void run() override;
    void handlePostFileLoadTask(int code);
    void handlePostExportTask(int code);

private:
    void startExport();
    // Reports the run's code: a success after a kept Ctrl-C ends as aborted.
    void finishRun(int code);
    // Ends the run with "Aborted." and code 1 when a Ctrl-C came; true when it did.
    bool endIfAborted();
    template<class Task>
    void release(QPointer<Task> &task);

    // Owned; child tasks are released with deleteLater, so a task that is
    // still inside its own signal emission is never destroyed under it.
    QPointer<ConsoleRunUnitTestTask> m_unitTestTask;
    QPointer<ConsoleFileLoadTask> m_fileLoadTask;
    QPointer<ConsoleExportTask> m_exportTask;
    // Released tasks whose deferred deletion may not have run yet.
    QList<QPointer<QObject>> m_released;
    std::atomic<bool> m_abortRequested{false};
};

} // namespace Zv::Plot
