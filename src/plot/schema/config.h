#pragma once

#include "base/util/instance.h"
#include "plot/types/projectnodeid.h"

#include <memory>

namespace Zv::Plot {

class ProjectModel;
class ProjectSubModel;
class SettingsFile;
class XMLFile;

// The program's configuration: the project model over the settings file (the whole node tree)
// and the view of its settings group that the rest of the program is offered.
class Config : public Base::Util::InstanceOf<Config>
{
public:
    // Builds the node tree and loads it from the settings file; throws ProcessSettingsFileError
    // when the file's tree cannot be loaded.
    explicit Config(XMLFile &settingsFile);
    ~Config();

    Config(const Config &) = delete;
    Config &operator=(const Config &) = delete;

    XMLFile &settingsFile() const { return *m_settingsFile; }
    ProjectModel &project() const { return *m_project; }
    ProjectSubModel &options() const { return *m_options; }
    // Typed access to the settings of the tree.
    SettingsFile &settings() const { return *m_settings; }

    static constexpr unsigned firstRuntimeNodeId = Types::firstRuntimeProjectNodeId;

private:
    XMLFile *m_settingsFile;
    std::unique_ptr<ProjectModel> m_project;
    std::unique_ptr<ProjectSubModel> m_options;
    std::unique_ptr<SettingsFile> m_settings;
};

} // namespace Zv::Plot
