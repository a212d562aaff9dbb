/*
 * Runs the self tests in one blocking call from run() and then emits the exit code, while a
 * console UI object prints what the tester reports. The UI writes through this task and exists
 * only when there is a system. An abort arrives on another thread during that call and goes
 * straight to the tester.
 */
#include "console/consolerununittesttask.h"

#include "base/app/commandlinearguments.h"
#include "console/unittestconsoleui.h"
#include "plot/data/system.h"
#include "plot/selftest/unittester.h"

namespace Zv::Plot {

ConsoleRunUnitTestTask::ConsoleRunUnitTestTask(Base::App::CommandLineArguments *arguments,
                                               int verbosity, System *system)
    : ConsoleChildTask(arguments, verbosity, system)
{
    if (system) {
        m_ui = std::make_unique<UnitTestConsoleUI>(system);
        m_ui->setOutputTask(this);
        m_ui->setShowProgress(showProgress());
    }
}

ConsoleRunUnitTestTask::~ConsoleRunUnitTestTask()
{
    unregisterFromSignalHandler();
}

void ConsoleRunUnitTestTask::run()
{
    const QString value
            = commandLineArguments() && commandLineArguments()->isDefined(QStringLiteral("test"))
            ? commandLineArguments()->parser().value(QStringLiteral("test"))
            : QString();
    // Failure is the starting point, so a bad value, a missing system or a missing tester reports
    // 1.
    int code = 1;
    // A missing option leaves the value empty, which ends in the error message below.
    if (value == QLatin1String("all") || value == QLatin1String("fast")) {
        UnitTester *tester = system() ? system()->unitTester() : nullptr;
        if (tester) {
            const UnitTestResult result = tester->runAllTests(value == QLatin1String("fast"));
            code = result == UnitTestResult::Passed ? 0 : 1;
        }
    } else {
        printError(QStringLiteral("Invalid value: '%1' for option: 'test'").arg(value));
    }
    emit exitTaskRequested(code);
}

void ConsoleRunUnitTestTask::requestAbort()
{
    // Both flags are atomic; the tests check them between cases.
    if (UnitTester *tester = system() ? system()->unitTester() : nullptr)
        tester->abort();
}

void ConsoleRunUnitTestTask::terminate()
{ }

} // namespace Zv::Plot

#include "moc_consolerununittesttask.cpp"
