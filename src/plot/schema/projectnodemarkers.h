#pragma once

#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

class ProjectNodeMarker;

// The markers of one plot (group 29 "markers" below every plot element); elements "marker",
// unique id: the marker id.
class ProjectNodeMarkers : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodeMarkers(ProjectModelHooks *model);

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodeMarker> makeElement(const QString &uniqueId,
                                                   Types::ProjectNodeApplyState applyState);
};

} // namespace Zv::Plot
