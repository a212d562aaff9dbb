/*
 * Creates the plot elements of a data view and defines how their keys are written. createElement
 * combines a placeholder key with default properties, and makeElement takes both from the caller.
 */
#include "plot/schema/projectnodeplots.h"

#include "plot/project/indexpath.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodePlots::ProjectNodePlots(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DataViewPlots, QStringLiteral("Plots"),
                              QStringLiteral("Plots"),
                              QStringLiteral("This group contains the plots of a data view."),
                              QStringLiteral("plots"))
{ }

QString ProjectNodePlots::plotKey(quint32 groupId, quint32 horizontalDataset, quint32 horizontalTag,
                                  quint32 verticalDataset, quint32 verticalTag)
{
    // ProjectNodePlot reads dataset indices at positions 1 and 3 and tags at 2 and 4, so this
    // order is fixed. plotKey(2, 0, 0xFFFFFFFF, 0, 5) gives "2.0.-.0.5".
    return indexPathText({groupId, horizontalDataset, horizontalTag, verticalDataset, verticalTag});
}

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodePlots::createElement(Types::ProjectNodeApplyState applyState)
{
    // A single number would not do as an id here, since ProjectNodePlot::uniqueIdFields accepts
    // only paths of five.
    return makeElement(freePlaceholderUid(*this, plotKey(0, 0, 0, 0, 0)), applyState,
                       PlotNodeProperties());
}

bool ProjectNodePlots::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodePlots::elementKeyPrefix() const
{
    return QStringLiteral("plot");
}

std::unique_ptr<ProjectNodePlot>
ProjectNodePlots::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState,
                              const PlotNodeProperties &properties)
{
    return std::make_unique<ProjectNodePlot>(modelHooks(), uniqueId, applyState, properties);
}

} // namespace Zv::Plot

#include "moc_projectnodeplots.cpp"
