#pragma once

#include "base/app/widgets/guiappcontext.h"
#include "plot/app/coreappcontext.h"

namespace Zv::Plot {

class SettingsFileError;

// The GUI program's context: runs the start-up in its fixed order (log, splash screen,
// settings, configuration, command line, System, version check), reports a failed start in
// the "FATAL Error" boxes (a command line it cannot use in a box of its own) and shuts
// everything down in reverse order.
class GUIAppContext : public Base::App::GUIAppContext, public CoreAppContext
{
    Q_OBJECT

public:
    GUIAppContext();
    ~GUIAppContext() override;

    // Never throws; a failed start leaves isInitialized() false.
    void init(int argc, char **argv);
    void deinit(int exitCode);
    void checkConfigVersion();

protected:
    void onSettingsFileRead(XMLFile &settingsFile) override;
    bool hasGui() const override { return true; }
    bool settingsFileEnabled() const override { return true; }
    std::unique_ptr<QSplashScreen> createSplashScreen() override;

private:
    void placeSplashScreen(XMLFile &settingsFile);
    // A settings file that cannot be used: the text (its file name as %1) and the file's
    // errors in the "FATAL Error" box.
    void reportSettingsFileError(const QString &text, const SettingsFileError &e);
    // Any other exception: its text in the "FATAL Error" frame.
    void reportFatalError(const QString &text);
    // Ends the start: the text is logged and shown (printed where no box can be shown).
    void reportStartFailure(const QString &text);
};

// True on a platform nobody can click on (offscreen, minimal): modal boxes there would never
// be answered, so they are logged instead of shown.
bool isHeadlessPlatform();

} // namespace Zv::Plot
