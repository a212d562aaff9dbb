#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeLockedAxesGroupMember;

// The axes of one locking group (group 34 "members"); elements "member", unique id: the
// axis id.
class ProjectNodeLockedAxesGroupMembers : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeLockedAxesGroupMembers(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeLockedAxesGroupMember> makeElement(const QString &uniqueId);
};

} // namespace Zv::Plot
