#pragma once

#include "console/consoletask.h"

#include <QList>
#include <QPointer>

namespace Zv::Plot {

class ConsoleExportTask;
class ConsoleFileLoadTask;
class ConsoleRunUnitTestTask;
class UnitTestConsoleUI;

// Chains the work of one console run: the self tests when "test" is given;
// otherwise the load of the positional files and, after a successful load,
// their export when "export" is given. Reports the code of the last task
// that ran.
class ConsoleMainTask : public ConsoleTask
{
    Q_OBJECT

public:
    ConsoleMainTask(Base::App::CommandLineArguments *arguments, int verbosity, System *system);
    ~ConsoleMainTask() override;

    void requestAbort() override;
    // Ctrl-Break: "Terminated." and the process ends at once with code 1.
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
    template<class Task>
    void release(QPointer<Task> &task);

    // Owned; child tasks are released with deleteLater, so a task that is
    // still inside its own signal emission is never destroyed under it.
    QPointer<ConsoleRunUnitTestTask> m_unitTestTask;
    QPointer<ConsoleFileLoadTask> m_fileLoadTask;
    QPointer<ConsoleExportTask> m_exportTask;
    // Released tasks whose deferred deletion may not have run yet.
    QList<QPointer<QObject>> m_released;
};

} // namespace Zv::Plot
