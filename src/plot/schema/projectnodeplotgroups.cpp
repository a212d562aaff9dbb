/*
 * Creates the plot group elements of a data view and gives them their axis children before handing
 * them over. createElement picks the next unique id and passes it to makeElement, which also
 * serves callers that already have a plot group id.
 */
#include "plot/schema/projectnodeplotgroups.h"

#include "plot/schema/projectnodeplotgroup.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodePlotGroups::ProjectNodePlotGroups(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DataViewPlotGroups,
                              QStringLiteral("Plot Groups"), QStringLiteral("Plot Groups"),
                              QStringLiteral("This group contains the plot groups of a data "
                                             "view."),
                              QStringLiteral("plotgroups"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodePlotGroups::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodePlotGroups::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodePlotGroups::elementKeyPrefix() const
{
    return QStringLiteral("plotgroup");
}

std::unique_ptr<ProjectNodePlotGroup>
ProjectNodePlotGroups::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodePlotGroup>(modelHooks(), uniqueId, applyState);
    // The constructor adds no children and createChildNodes is not virtual, so it is called here,
    // while the concrete type is still known.
    element->createChildNodes(modelHooks());
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodeplotgroups.cpp"
