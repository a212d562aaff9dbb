#pragma once

#include "plot/project/projectnodedynamicgroup.h"
#include "plot/schema/plotnodeproperties.h"

namespace Zv::Plot {

class ProjectNodePlot;

// The plots of a data view (group 18 "plots"); elements "plot", unique id: the plot key
// "group.horizontal dataset.horizontal tag.vertical dataset.vertical tag" ("-" for the
// timestamps tag index).
class ProjectNodePlots : public ProjectNodeDynamicGroup
{
    Q_OBJECT

public:
    explicit ProjectNodePlots(ProjectModelHooks *model);

    // The key of a plot; 0xFFFFFFFF is written "-".
    static QString plotKey(quint32 groupId, quint32 horizontalDataset, quint32 horizontalTag,
                           quint32 verticalDataset, quint32 verticalTag);

    // A visible blue plot without highlighting, with the placeholder key "0.0.0.0.0" (see
    // freePlaceholderUid); reading a file replaces it with the stored key.
    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState applyState) override;
    bool usesIndexAsUid() const override;
    QString elementKeyPrefix() const override;

    std::unique_ptr<ProjectNodePlot> makeElement(const QString &uniqueId,
                                                 Types::ProjectNodeApplyState applyState,
                                                 const PlotNodeProperties &properties);
};

} // namespace Zv::Plot
