#include "console/consoleappcontext.h"

#include "base/app/appcontext.h"
#include "base/app/versioninfo.h"
#include "base/util/log.h"
#include "console/appconsoletask.h"
#include "console/consolemaintask.h"
#include "plot/project/processsettingsfileerror.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/parsesettingsfileerror.h"

#include <new>
#include <stdexcept>

namespace Zv::Plot {

namespace {

const char *const settingsFrameTail
        = "\nEither correct or delete the config file.\nA deleted config file will be "
          "regenerated but your settings will be lost.\nCheck the log file for details.\n\n"
          "The application will be terminated.";

QString genericFrame(QString text)
{
    // A message that carries the frame's own prefix gets it once.
    const QString prefix = QStringLiteral("FATAL Error:");
    if (text.startsWith(prefix))
        text = text.mid(prefix.size()).trimmed();
    return QStringLiteral("FATAL Error:\n%1\n\nThe application will be terminated.").arg(text);
}

} // namespace

ConsoleAppContext::ConsoleAppContext() = default;

ConsoleAppContext::~ConsoleAppContext()
{
    deleteMainTask();
}

void ConsoleAppContext::init(int argc, char **argv)
{
    try {
        Base::App::Internal::AppContext::init(argc, argv, 0);
        if (isInitialized())
            initSystem();
        run(argc, argv);
    } catch (const ParseSettingsFileError &e) {
        // A value its setting cannot take is named; anything else is a syntax error.
        const QString invalidValue = e.invalidValueText();
        reportFatalError(QStringLiteral("FATAL Error: Failed to parse config file:\n'%1'\n\n%2")
                                 .arg(e.fileName(),
                                      invalidValue.isEmpty()
                                              ? QStringLiteral("The file contains syntax errors.")
                                              : invalidValue)
                         + QLatin1String(settingsFrameTail));
    } catch (const ProcessSettingsFileError &e) {
        reportFatalError(QStringLiteral("FATAL Error: Failed to process config file:\n'%1'\n\nThe "
                                        "file is valid but contains invalid or incompatible "
                                        "items.")
                                 .arg(e.fileName())
                         + QLatin1String(settingsFrameTail));
    } catch (const Base::App::InvalidCommandLineError &e) {
        reportFatalError(Base::App::commandLineErrorText(e));
    } catch (const std::bad_alloc &) {
        reportFatalError(genericFrame(QStringLiteral("Out of memory.")));
    } catch (const std::runtime_error &e) {
        reportFatalError(genericFrame(QString::fromUtf8(e.what())));
    } catch (...) {
        reportFatalError(genericFrame(QStringLiteral("Unknown fatal error.")));
    }
}

void ConsoleAppContext::reportFatalError(const QString &text)
{
    setInitialized(false);
    Base::Util::appLog().writeLogLine(text);
    Base::App::ConsoleTask::printError(verbosity(), text);
}

void ConsoleAppContext::deinit(int exitCode)
{
    Base::Util::appLog().writeLogLine(QStringLiteral("Deinitializing Main Console Task..."));
    deleteMainTask();
    Base::App::Internal::AppContext::deinit(exitCode, 2);
    // Only a run of console tasks saves the settings. Help, version and a started GUI program
    // leave the file to the GUI program, whose first start fits its window to the screen and
    // says where it creates the file.
    if (configuration() && runState() != Base::App::ConsoleRunState::RunEventLoop)
        configuration()->project().setSaveDisabled(true);
    deinitCore();
    Base::App::Internal::AppContext::deinit(exitCode, 0);
}

std::unique_ptr<Base::App::ConsoleTask> ConsoleAppContext::createMainTask()
{
    return std::make_unique<ConsoleMainTask>(commandLineArguments(), verbosity(), system());
}

bool ConsoleAppContext::readVersionInfo(Base::App::VersionInfo &info)
{
    return info.readFromResources();
}

void ConsoleAppContext::exitHook(int exitCode)
{
    // The framework's exit step runs once more after the console branch's,
    // so a console run's log carries the instance check and the exit line
    // twice.
    Base::App::ConsoleAppContext::exitHook(exitCode);
    Base::App::Internal::AppContext::exitHook(exitCode);
}

} // namespace Zv::Plot

#include "moc_consoleappcontext.cpp"
