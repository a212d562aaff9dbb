#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeShortcut;

// The user's key sequences (group 32 "shortcuts" under "global"); elements "shortcut", unique
// id: the action's id.
class ProjectNodeShortcuts : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeShortcuts(ProjectModelHooks *model);

    // Action "NoAction" without a key sequence.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeShortcut> makeElement(const QString &uniqueId,
                                                     const QString &actionName,
                                                     const QString &keySequence,
                                                     Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
