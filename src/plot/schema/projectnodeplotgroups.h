#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodePlotGroup;

// The plot groups of a data view (group 16 "plotgroups"); elements "plotgroup", unique id:
// the plot group id.
class ProjectNodePlotGroups : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodePlotGroups(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodePlotGroup> makeElement(const QString &uniqueId,
                                                      Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
