/*
 * Brings the settings file, the configuration and the System up in stages and takes them down
 * again. initCommandLine() runs the first two stages before the base class's step, since the
 * configuration is built on the settings file and createCommandLineArguments() passes it on.
 * initSystem() then uses both the arguments and the configuration. The stages report success
 * through setInitialized(), and deinitCore() and the destructor release the objects in reverse
 * order.
 */
#include "plot/app/coreappcontext.h"

#include "base/util/log.h"
#include "plot/data/system.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/commandlinearguments.h"
#include "plot/schema/config.h"
#include "plot/schema/parsesettingsfileerror.h"
#include "plot/selftest/builtinunittests.h"

namespace Zv::Plot {

using Base::Util::appLog;

CoreAppContext::CoreAppContext() = default;

// Keeps the order of deinitCore() for a context on which that was not called; after it, these
// resets do nothing.
CoreAppContext::~CoreAppContext()
{
    m_system.reset();
    m_configuration.reset();
    m_settingsFile.reset();
}

QString CoreAppContext::settingsFilePath() const
{
    return programFolders().configFilePath(QStringLiteral(".cfg"));
}

void CoreAppContext::initCommandLine()
{
    initSettings();
    if (!isInitialized())
        return;
    initConfig();
    if (!isInitialized())
        return;
    Base::App::Internal::AppContext::initCommandLine();
}

void CoreAppContext::initSettings()
{
    appLog().writeLogLine(QStringLiteral("Initializing Settings..."));
    m_settingsFile = std::make_unique<XMLFile>(settingsFilePath(), settingsFileEnabled());
    appLog().writeLogLine(QStringLiteral("Reading Settings..."));
    XMLFile::ErrorList errors;
    // A failed read ends the start with an exception, before setInitialized(true) and the
    // onSettingsFileRead() hook are reached.
    if (!m_settingsFile->read(errors))
        throw ParseSettingsFileError(m_settingsFile->fileName(), errors);
    setInitialized(true);
    onSettingsFileRead(*m_settingsFile);
}

void CoreAppContext::initConfig()
{
    appLog().writeLogLine(QStringLiteral("Initializing Config..."));
    m_configuration = std::make_unique<Config>(*m_settingsFile);
    setInitialized(m_configuration != nullptr);
}

void CoreAppContext::initSystem()
{
    appLog().writeLogLine(QStringLiteral("Initializing System..."));
    installBuiltInUnitTests();
    // The System gets plain pointers to the configuration and its project, which is why it is
    // deleted before the configuration.
    m_system = std::make_unique<System>(commandLineArguments(), m_configuration.get(),
                                        m_configuration ? &m_configuration->project() : nullptr,
                                        hasGui());
    setInitialized(m_system != nullptr);
}

void CoreAppContext::onSettingsFileRead(XMLFile &)
{ }

std::unique_ptr<Base::App::CommandLineArguments> CoreAppContext::createCommandLineArguments()
{
    auto arguments = std::make_unique<CommandLineArguments>(argc(), argv(), m_configuration.get());
    arguments->setDefaultOptionsFilePath(
            programFolders().configFilePath(QStringLiteral(".options")));
    return arguments;
}

void CoreAppContext::deinitCore()
{
    appLog().writeLogLine(QStringLiteral("Deinitializing System..."));
    m_system.reset();
    appLog().writeLogLine(QStringLiteral("Deinitializing Config..."));
    // A start that failed must not replace the settings file the user has.
    if (m_configuration && !isInitialized())
        m_configuration->project().setSaveDisabled(true);
    m_configuration.reset();
    appLog().writeLogLine(QStringLiteral("Deinitializing SettingsFile..."));
    m_settingsFile.reset();
}

} // namespace Zv::Plot
