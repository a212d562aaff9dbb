#pragma once

#include "console/appconsoleappcontext.h"
#include "plot/app/coreappcontext.h"

namespace Zv::Plot {

// The console program's context: the core start-up (settings, configuration,
// command line, System without status widgets) followed by the console mode
// switch; every fatal error ends on standard error and in the log.
class ConsoleAppContext : public Base::App::ConsoleAppContext, public CoreAppContext
{
    Q_OBJECT

public:
    ConsoleAppContext();
    ~ConsoleAppContext() override;

    // The whole start-up; never throws. A failure leaves isInitialized() false.
    void init(int argc, char **argv);
    // The whole shut-down.
    void deinit(int exitCode);

protected:
    std::unique_ptr<Base::App::ConsoleTask> createMainTask() override;
    bool readVersionInfo(Base::App::VersionInfo &info) override;
    bool hasGui() const override { return false; }
    bool settingsFileEnabled() const override { return true; }
    void exitHook(int exitCode) override;

private:
    void reportFatalError(const QString &text);
};

} // namespace Zv::Plot
