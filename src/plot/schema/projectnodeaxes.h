#pragma once

#include "plot/project/projectnodedynamicgroup.h"
#include "plot/types/plotids.h"
#include "plot/types/sourcetype.h"

namespace Zv::Plot {

class ProjectNodeAxis;

// The axes of one direction and kind in a data view: data axes 25 (horizontal) and 27
// (vertical), time axes 26 and 28; elements "axis", unique id: the axis id.
class ProjectNodeAxes : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    ProjectNodeAxes(ProjectModelHooks *model, Types::AxisDirection direction,
                    const SourceType &sourceType);

    // The group id for a direction (anything but horizontal counts as vertical) and kind.
    static Types::ProjectNodeID groupId(Types::AxisDirection direction,
                                        const SourceType &sourceType);

    Types::AxisDirection direction() const { return m_direction; }
    const SourceType &sourceType() const { return m_sourceType; }

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeAxis> makeElement(const QString &uniqueId,
                                                 Types::ProjectNodeApplyState applyState);

private:
    Types::AxisDirection m_direction;
    SourceType m_sourceType;
};

} // namespace Zv::Plot
