#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeToolbarAction;

// The actions on one tool bar (group 31 "actions"), numbered by position; elements "action".
class ProjectNodeToolbarActions : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeToolbarActions(ProjectModelHooks *model);

    // Action 0 named "NoName" without an alias.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeToolbarAction> makeElement(const QString &uniqueId, int actionId,
                                                          const QString &actionName,
                                                          const QString &alias,
                                                          Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
