/*
 * Keeps the delta marker items of a data view as a group of variable size. A caller that knows an
 * item's id uses makeElement directly, while createElement first draws an id with nextUniqueId()
 * and then takes the same path, so both yield items built alike.
 */
#include "plot/schema/projectnodedeltamarkers.h"

#include "plot/schema/projectnodedeltamarker.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeDeltaMarkers::ProjectNodeDeltaMarkers(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DeltaMarkers,
                              QStringLiteral("Delta Marker Items"),
                              QStringLiteral("Delta Marker Items"),
                              QStringLiteral("This group contains the information about the delta "
                                             "marker items."),
                              QStringLiteral("delta-markers"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeDeltaMarkers::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeDeltaMarkers::usesIndexAsUid() const
{
    // Items are identified by their own id, which does not depend on their position in the group.
    return false;
}

QString ProjectNodeDeltaMarkers::elementKeyPrefix() const
{
    return QStringLiteral("delta-marker");
}

std::unique_ptr<ProjectNodeDeltaMarker>
ProjectNodeDeltaMarkers::makeElement(const QString &uniqueId,
                                     Types::ProjectNodeApplyState applyState)
{
    // No createChildNodes call follows, since the item's constructor has already attached its
    // children.
    return std::make_unique<ProjectNodeDeltaMarker>(modelHooks(), uniqueId, applyState);
}

} // namespace Zv::Plot

#include "moc_projectnodedeltamarkers.cpp"
