#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeToolbar;

// The user's tool bars (group 30 "toolbars" under "global"), numbered by position so that
// they keep their order; elements "toolbar".
class ProjectNodeToolbars : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeToolbars(ProjectModelHooks *model);

    // An empty, visible tool bar "NoName" on the right without a break.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeToolbar> makeElement(const QString &uniqueId, const QString &name,
                                                    int position, bool visible, bool lineBreak,
                                                    Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
