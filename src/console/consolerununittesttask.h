#pragma once

#include "console/consoletask.h"

#include <memory>

namespace Zv::Plot {

class UnitTestConsoleUI;

// Runs all ("all") or the fast ("fast") self tests on the main thread and
// reports 0 when they passed, else 1.
class ConsoleRunUnitTestTask : public ConsoleChildTask
{
    Q_OBJECT

public:
    ConsoleRunUnitTestTask(Base::App::CommandLineArguments *arguments, int verbosity,
                           System *system);
    ~ConsoleRunUnitTestTask() override;

    UnitTestConsoleUI *ui() const { return m_ui.get(); }

    // Ctrl-C: sets the abort flags of the tester and of the running test.
    void requestAbort() override;
    void terminate() override;

public slots:
    void run() override;

private:
    std::unique_ptr<UnitTestConsoleUI> m_ui;
};

} // namespace Zv::Plot
