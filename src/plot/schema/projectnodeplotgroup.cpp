/*
 * Defines a plot group node that stores its assigned x-axis and y-axis ids as two integer
 * children. The constructor only sets up the element without these children; createChildNodes has
 * to follow once, as in ProjectNodePlotGroups::makeElement, before the axis ids can be read or
 * set.
 */
#include "plot/schema/projectnodeplotgroup.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodePlotGroup::ProjectNodePlotGroup(ProjectModelHooks *model, const QString &uniqueId,
                                           Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(
            model, Ids::PlotGroupElement, uniqueId, applyState, 7, QStringLiteral("Plot Group"),
            QStringLiteral("Plot Group"),
            QStringLiteral("This group contains the information about an existing plot group in "
                           "a data view"),
            QStringLiteral("plotgroup"))
{ }

bool ProjectNodePlotGroup::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // -1 is both the default and the minimum for either axis, so a new group starts unassigned and
    // no other negative id fits: -1 and 0 meet the minimum, while -2 lies below it.
    auto xAxis = makeIntNodeWithMinimum(
            model, Ids::PlotGroupXAxis, QStringLiteral("X-Axis"), QStringLiteral("Assigned X-Axis"),
            QStringLiteral("The id of the x-axis assigned to this group or -1 if no axis is "
                           "assigned."),
            QStringLiteral("plot-group-xaxis"), -1, -1, std::nullopt, arg);
    auto yAxis = makeIntNodeWithMinimum(
            model, Ids::PlotGroupYAxis, QStringLiteral("Y-Axis"), QStringLiteral("Assigned Y-Axis"),
            QStringLiteral("The id of the y-axis assigned to this group or -1 if no axis is "
                           "assigned."),
            QStringLiteral("plot-group-yaxis"), -1, -1, std::nullopt, arg);
    return attachInOrder(*this, std::move(xAxis), std::move(yAxis));
}

} // namespace Zv::Plot

#include "moc_projectnodeplotgroup.cpp"
