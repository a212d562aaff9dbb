#pragma once

#include "base/app/appcontext.h"

#include <QString>

#include <memory>

namespace Zv::Plot {

class Config;
class System;
class XMLFile;

// The programs' core context: the settings file, the configuration (the node tree) and the
// data store, created in this order at start-up and deleted in reverse order.
class CoreAppContext : public virtual Base::App::CoreAppContext
{
public:
    CoreAppContext();
    ~CoreAppContext() override;

    XMLFile *settingsFile() const { return m_settingsFile.get(); }
    Config *configuration() const { return m_configuration.get(); }
    System *system() const { return m_system.get(); }

    // "<config folder>/Curvalo.cfg".
    QString settingsFilePath() const;

protected:
    virtual void initSettings();
    virtual void initConfig();
    virtual void initSystem();
    virtual void onSettingsFileRead(XMLFile &settingsFile);
    virtual bool hasGui() const = 0;
    virtual bool settingsFileEnabled() const = 0;

    void initCommandLine() override;
    std::unique_ptr<Base::App::CommandLineArguments> createCommandLineArguments() override;

    // Deletes the System, the configuration and the settings file, logging each step. After a
    // failed start the settings file on disk is left as it was.
    void deinitCore();

private:
    std::unique_ptr<XMLFile> m_settingsFile;
    std::unique_ptr<Config> m_configuration;
    std::unique_ptr<System> m_system;
};

} // namespace Zv::Plot
