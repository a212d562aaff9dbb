#include "console/consolemaintask.h"

#include "base/app/commandlinearguments.h"
#include "base/util/log.h"
#include "console/consoleexporttask.h"
#include "console/consolefileloadtask.h"
#include "console/consolerununittesttask.h"
#include "plot/data/exporttargetfile.h"

#include <QTimer>

#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace Zv::Plot {

template<class Task>
void ConsoleMainTask::release(QPointer<Task> &task)
{
    if (task) {
        task->disconnect();
        task->deleteLater();
        m_released << QPointer<QObject>(task.data());
    }
    task.clear();
}

ConsoleMainTask::ConsoleMainTask(Base::App::CommandLineArguments *arguments, int verbosity,
                                 System *system)
    : ConsoleTask(arguments, verbosity, system)
{ }

ConsoleMainTask::~ConsoleMainTask()
{
    unregisterFromSignalHandler();
    delete m_exportTask.data();
    delete m_fileLoadTask.data();
    delete m_unitTestTask.data();
    // Deleting a task removes its pending deferred deletion as well.
    for (const QPointer<QObject> &task : qAsConst(m_released))
        delete task.data();
}

ConsoleRunUnitTestTask *ConsoleMainTask::unitTestTask() const
{
    return m_unitTestTask.data();
}

ConsoleFileLoadTask *ConsoleMainTask::fileLoadTask() const
{
    return m_fileLoadTask.data();
}

ConsoleExportTask *ConsoleMainTask::exportTask() const
{
    return m_exportTask.data();
}

bool ConsoleMainTask::endIfAborted()
{
    if (!m_abortRequested.load())
        return false;
    Base::Util::appLog().writeLogLine(QStringLiteral("Run aborted by console control event."));
    print(2, QStringLiteral("Aborted."), true);
    emit exitTaskRequested(1);
    return true;
}

void ConsoleMainTask::run()
{
    if (endIfAborted())
        return;
    Base::App::CommandLineArguments *arguments = commandLineArguments();
    if (arguments && arguments->isSet(QStringLiteral("test"))) {
        delete m_unitTestTask.data();
        m_unitTestTask = new ConsoleRunUnitTestTask(arguments, verbosity(), system());
        connect(m_unitTestTask.data(), &ConsoleTask::exitTaskRequested, this,
                &ConsoleMainTask::finishRun);
        m_unitTestTask->run();
        return;
    }

    const QStringList files = arguments ? arguments->parser().positionalArguments() : QStringList();
    if (files.isEmpty()) {
        handlePostFileLoadTask(0);
        return;
    }

    delete m_fileLoadTask.data();
    m_fileLoadTask = new ConsoleFileLoadTask(arguments, verbosity(), system(), files);
    connect(m_fileLoadTask.data(), &ConsoleTask::exitTaskRequested, this,
            &ConsoleMainTask::handlePostFileLoadTask);
    m_fileLoadTask->run();
}

void ConsoleMainTask::handlePostFileLoadTask(int code)
{
    release(m_fileLoadTask);
    if (code != 0) {
        handlePostExportTask(code);
        return;
    }
    Base::App::CommandLineArguments *arguments = commandLineArguments();
    if (arguments && arguments->isSet(QStringLiteral("export"))) {
        // The next step starts on a later turn of the event loop, outside the
        // emission that reported the load.
        QTimer::singleShot(0, this, &ConsoleMainTask::startExport);
        return;
    }
    handlePostExportTask(0);
}

void ConsoleMainTask::startExport()
{
    if (endIfAborted())
        return;
    Base::App::CommandLineArguments *arguments = commandLineArguments();
    delete m_exportTask.data();
    m_exportTask = new ConsoleExportTask(arguments, verbosity(), system(),
                                         arguments->parser().positionalArguments(),
                                         arguments->values(QStringLiteral("export")));
    connect(m_exportTask.data(), &ConsoleTask::exitTaskRequested, this,
            &ConsoleMainTask::handlePostExportTask);
    m_exportTask->run();
}

void ConsoleMainTask::handlePostExportTask(int code)
{
    release(m_exportTask);
    finishRun(code);
}

void ConsoleMainTask::finishRun(int code)
{
    // A failed or aborted task has said so; a Ctrl-C that came too late for the task to see
    // still ends the run as aborted.
    if (code == 0 && endIfAborted())
        return;
    emit exitTaskRequested(code);
}

void ConsoleMainTask::requestAbort()
{
    // The running child task aborts its own work; the flag stops the run at the next step
    // when no task could take it.
    m_abortRequested.store(true);
}

void ConsoleMainTask::terminate()
{
    // Only the temporary file goes; a target is never left half written.
    ExportTargetFile::removeUnfinishedFiles();
    print(2, QStringLiteral("\nTerminated."), true);
    emit exitTaskRequested(1);
    Base::Util::appLog().writeLogLine(QStringLiteral("Terminated by console control event."));
    outputStream().flush();
    errorStream().flush();
    std::fflush(stdout);
    std::fflush(stderr);
    // No shut-down steps: the main thread may be anywhere.
    ::_exit(1);
}

} // namespace Zv::Plot

#include "moc_consolemaintask.cpp"
