/*
 * Builds the project model from the settings file first, then lays the options view and the typed
 * settings access over its nodes, so both depend on the project staying alive.
 */
#include "plot/schema/config.h"

#include "base/util/log.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/schema/settingsfile.h"

namespace Zv::Plot {

using Base::Util::appLog;

Config::Config(XMLFile &settingsFile)
    : m_settingsFile(&settingsFile)
{
    appLog().writeLogLine(QStringLiteral("Creating Project..."));
    const SchemaTreeBuilder builder;
    m_project = std::make_unique<ProjectModel>(settingsFile, firstRuntimeNodeId, &builder);
    appLog().writeLogLine(QStringLiteral("Creating Options..."));
    ProjectNode *settings = m_project->root()->settingsGroup();
    // Without a settings group the options model starts at the root node, so it covers the whole
    // tree.
    if (!settings)
        settings = m_project->rootNode();
    m_options = std::make_unique<ProjectSubModel>(*m_project, *settings, false);
    m_settings = std::make_unique<SettingsFile>(*m_project->rootNode());
}

// The members go in reverse order: the settings view and the options model before the project.
Config::~Config() = default;

} // namespace Zv::Plot
