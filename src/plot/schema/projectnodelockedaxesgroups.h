#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeLockedAxesGroup;

// The groups of axes locked together in one direction of a data view (group 33, key
// "locked-axes-group"); elements "locked-axes-group", unique id: the locking group's id.
class ProjectNodeLockedAxesGroups : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    ProjectNodeLockedAxesGroups(ProjectModelHooks *model, Types::ProjectNodeID id,
                                const QString &name, const QString &shortDescription,
                                const QString &longDescription, const QString &key);

    // The element never waits to be applied, so the apply state is not passed on.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeLockedAxesGroup> makeElement(const QString &uniqueId);
};

// Group 33 with its texts.
std::unique_ptr<ProjectNodeLockedAxesGroups> makeLockedAxesGroupsNode(ProjectModelHooks *model);

} // namespace Zv::Plot
