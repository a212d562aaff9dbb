#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeDeltaMarker;

// The delta marker items of a data view ("delta-markers"); elements "delta-marker", unique id:
// the marker item's id.
class ProjectNodeDeltaMarkers : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeDeltaMarkers(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeDeltaMarker> makeElement(const QString &uniqueId,
                                                        Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
