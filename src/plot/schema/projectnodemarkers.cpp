/*
 * Keeps the markers of one plot and builds each with its full set of child nodes. createElement
 * and makeElement differ only in where the id comes from: the first draws the next unique one, the
 * second takes the caller's. The apply state is passed through unchanged to the new marker.
 */
#include "plot/schema/projectnodemarkers.h"

#include "plot/schema/projectnodemarker.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeMarkers::ProjectNodeMarkers(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::PlotMarkers, QStringLiteral("Markers"),
                              QStringLiteral("Makers"),
                              QStringLiteral("This group contains the information about the "
                                             "markers associated with the plot."),
                              QStringLiteral("markers"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeMarkers::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeMarkers::usesIndexAsUid() const
{
    // A marker keeps its own id, so its position among the siblings is not used to identify it.
    return false;
}

QString ProjectNodeMarkers::elementKeyPrefix() const
{
    return QStringLiteral("marker");
}

std::unique_ptr<ProjectNodeMarker>
ProjectNodeMarkers::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeMarker>(modelHooks(), uniqueId, applyState);
    // The marker's constructor attaches none of its settings, so they are added here for both ways
    // of creating one.
    element->createChildNodes(modelHooks());
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodemarkers.cpp"
