/*
 * Gathers the mouse marker positions reported for single plottables into one map and passes the
 * whole map on with every report. It also spreads an automatic handle move from one mouse marker
 * to the others, so their handles stay at the same place.
 */
#include "plot/markers/mousemarkermanager.h"

#include "plot/markers/axismarker.h"
#include "plot/markers/mousemarker.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

namespace Zv::Plot {

MouseMarkerManager::MouseMarkerManager(Plot &plot, QObject *parent)
    : QObject(parent)
    , m_plot(plot)
{ }

void MouseMarkerManager::processMouseMarkerChanged(Types::PlottableGroupID groupID,
                                                   Types::PlottableID plottableID,
                                                   MouseMarkerPosition pos)
{
    // An invalid position removes the entry, so the map holds valid positions only.
    const UniquePlottableID id(groupID, plottableID);
    if (pos.valid)
        m_mouseMarkers[id] = pos;
    else
        m_mouseMarkers.erase(id);
    emit mouseMarkerChanged(m_mouseMarkers);
}

void MouseMarkerManager::processMouseMarkerHandlePositionChanged(
        Types::AxisDirection axisDirection, MarkerHandlePosition position,
        MarkerHandlePositionCommands changeCommands, UniquePlottableID plottableId)
{
    if (!changeCommands.testFlag(MarkerHandlePositionCommand::AutoPlace))
        return;
    for (const auto &[groupId, group] : m_plot.groups())
        for (const auto &[id, plottable] : group->plottables()) {
            if (UniquePlottableID(groupId, id) == plottableId)
                continue;
            auto *mouse = dynamic_cast<MouseMarker *>(plottable->mouseMarker());
            if (!mouse)
                continue;
            AxisMarker *axis = axisDirection == Types::AxisDirection::Vertical
                    ? mouse->verticalMarker()
                    : mouse->horizontalMarker();
            // Sent as Override without AutoPlace: if this change is reported back here, the test
            // at the top stops it, and the markers cannot keep moving each other's handles.
            if (axis)
                axis->setHandlePosition(position, MarkerHandlePositionCommand::Override);
        }
}

} // namespace Zv::Plot

#include "moc_mousemarkermanager.cpp"
