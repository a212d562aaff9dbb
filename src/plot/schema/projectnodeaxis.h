#pragma once

#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/types/plotids.h"
#include "plot/types/sourcetype.h"

namespace Zv::Plot {

// One axis of a data view (element 49): range, name, visibility, selection, colours, grid
// show mode and the assigned sources. It carries the direction and kind of its group.
class ProjectNodeAxis : public ProjectNodeDynamicGroupElement
{
    Q_OBJECT

public:
    // Apply order of the range child: after the axes (6), plot groups (7) and sources (8).
    static constexpr int rangeApplyOrder = 9;

    ProjectNodeAxis(ProjectModelHooks *model, const QString &uniqueId,
                    Types::ProjectNodeApplyState applyState, Types::AxisDirection direction,
                    const SourceType &sourceType);

    // Adds 139, 142, 143, 144, 140, 141, 145 and the assigned sources 17. The colours and the
    // grid show mode start as the current default-axis settings (406 to 408) of the model.
    bool createChildNodes(ProjectModelHooks *model);

    Types::AxisDirection direction() const { return m_direction; }
    const SourceType &sourceType() const { return m_sourceType; }

private:
    Types::AxisDirection m_direction;
    SourceType m_sourceType;
};

} // namespace Zv::Plot
