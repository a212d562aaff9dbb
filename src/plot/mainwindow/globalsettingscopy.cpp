#include "plot/mainwindow/globalsettingscopy.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/xmlfile.h"

namespace Zv::Plot {

GlobalSettingsCopy::GlobalSettingsCopy() = default;
GlobalSettingsCopy::~GlobalSettingsCopy() = default;

bool GlobalSettingsCopy::take(ProjectNode &group)
{
    // The name is never written to: the tree stays in memory.
    m_file = std::make_unique<XMLFile>(QStringLiteral("global-settings-copy"), true);
    std::list<QString> errors;
    ProjectNodeSaveOptions options;
    options.keepMissing = true;
    m_valid = group.saveToXml(*m_file, options, errors);
    return m_valid;
}

bool GlobalSettingsCopy::restore(ProjectNode &group) const
{
    if (!m_valid || !m_file)
        return false;
    std::list<QString> errors;
    ProjectNodeLoadOptions options;
    options.replaceDynamicGroups = true;
    return group.loadFromXml(*m_file, options, errors);
}

} // namespace Zv::Plot
