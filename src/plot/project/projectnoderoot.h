#pragma once

#include "plot/project/projectnodegroup.h"

namespace Zv::Plot {

// The root of the project model's tree: id 0, key "project", so every element path of a file
// begins with "project".
class ProjectNodeRoot : public ProjectNodeGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeRoot(ProjectModelHooks *model);

    ProjectNode *settingsGroup() const { return m_settings; }
    void setSettingsGroup(ProjectNode *group) { m_settings = group; }
    ProjectNode *workspaceGroup() const { return m_workspace; }
    void setWorkspaceGroup(ProjectNode *group) { m_workspace = group; }

    // True when the datasets group (id 4) or the data views group (id 5) has a child.
    bool hasDatasetsOrDataViews() const;

signals:
    void globalSettingModified();

private:
    ProjectNode *m_settings = nullptr;
    ProjectNode *m_workspace = nullptr;
};

} // namespace Zv::Plot
