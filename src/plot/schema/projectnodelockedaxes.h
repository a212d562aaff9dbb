#pragma once

#include "plot/project/projectnodedynamicgroup.h"
#include "plot/types/plotids.h"

namespace Zv::Plot {

class ProjectNodeLockedAxis;

// The locked axes of one direction of a data view (group 35 "locked-axes"); elements
// "locked-axis", unique id: the axis id.
class ProjectNodeLockedAxes : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    ProjectNodeLockedAxes(ProjectModelHooks *model, Types::AxisDirection direction);

    Types::AxisDirection direction() const { return m_direction; }

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeLockedAxis> makeElement(const QString &uniqueId,
                                                       Types::ProjectNodeApplyState applyState);

private:
    Types::AxisDirection m_direction;
};

// Group 35 of the given direction with its texts.
std::unique_ptr<ProjectNodeLockedAxes> makeLockedAxesNode(ProjectModelHooks *model,
                                                          Types::AxisDirection direction);

} // namespace Zv::Plot
