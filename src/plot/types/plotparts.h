#pragma once

#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/id1.h"
#include "plot/types/plottableselection.h"
#include "plot/types/settingenums.h"
#include "plot/types/uniquemarkerid.h"
#include "plot/types/uniquesourceid.h"

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QObject;
class QWidget;

namespace Zv::Plot {

class Axis;
class MarkerOnPlottable;
class Plot;
class PlottableParts;
struct MousePos;

// The parts of a plot that the marker, statistics and table layers of the program build: the
// combined-axis-range, marker and interaction managers and the item models of the plot groups,
// axes, markers and statistics. The plot owns one PlotParts object, made by the factory the
// GUI program installs (Plot::setPartsFactory). Each part wires itself to the plot's signals and
// slots when it is created; the plot calls the operations below where its own algorithms need a
// part to act at a given point, and deletes the parts in its fixed destruction order, after it
// has removed every plot, group and axis with their normal notifications.
//
// This base is the plot without those parts: it creates nothing, answers null and does nothing.
// GUI thread only.
class PlotParts
{
public:
    PlotParts() = default;
    virtual ~PlotParts() = default;

    PlotParts(const PlotParts &) = delete;
    PlotParts &operator=(const PlotParts &) = delete;

    // Construction, in the plot's order: the combined-axis-range, marker and interaction
    // managers (before the plot's layers exist); later the plot-group, axis, marker and
    // statistics models.
    virtual void createManagers(Plot &plot) { Q_UNUSED(plot) }
    virtual void createModels(Plot &plot) { Q_UNUSED(plot) }
    // Destruction, in the plot's order: the statistics, marker, axis and plot-group models; then
    // (after the plot's layers) the interaction and marker managers; then the combined-axis-
    // range manager.
    virtual void deleteModels() { }
    virtual void deleteMarkerManagers() { }
    virtual void deleteCombinedAxisRangeManager() { }

    virtual QAbstractItemModel *plottableGroupModel() const { return nullptr; }
    virtual QAbstractItemModel *axisModel() const { return nullptr; }
    virtual QAbstractItemModel *markerModel() const { return nullptr; }
    virtual QAbstractItemModel *statisticsModel() const { return nullptr; }
    virtual QObject *markerManager() const { return nullptr; }
    virtual QObject *interactionManager() const { return nullptr; }
    virtual QObject *combinedAxisRangeManager() const { return nullptr; }
    // What every plottable of the plot gets from the marker and statistics layers (markers,
    // mouse marker, statistic items); null leaves plottables without them. Lives as long as
    // the parts.
    virtual PlottableParts *plottableParts() const { return nullptr; }

    // Item models: a group got an axis (or lost it: null); plottables of a group were added,
    // removed or changed (plot-group and marker models); an axis' sources changed; an axis'
    // row needs refreshing.
    virtual void changeGroupAxis(Types::PlottableGroupID group, Types::AxisDirection direction,
                                 const Types::AxisID *axis)
    {
        Q_UNUSED(group)
        Q_UNUSED(direction)
        Q_UNUSED(axis)
    }
    virtual void changeGroupPlots(Types::PlottableGroupID group, const PlottableIDSet &added,
                                  const PlottableIDSet &removed, const PlottableIDSet &changed)
    {
        Q_UNUSED(group)
        Q_UNUSED(added)
        Q_UNUSED(removed)
        Q_UNUSED(changed)
    }
    virtual void changeAxisSources(Axis &axis, const SourceIDSet &added, const SourceIDSet &removed,
                                   const SourceIDSet &changed)
    {
        Q_UNUSED(axis)
        Q_UNUSED(added)
        Q_UNUSED(removed)
        Q_UNUSED(changed)
    }
    virtual void notifyAxisChanged(Types::AxisDirection direction, const AxisIDSet &axes)
    {
        Q_UNUSED(direction)
        Q_UNUSED(axes)
    }

    // Markers: the mouse moved; plottables were added to a group (pending marker definitions
    // are applied to them); the set of all plots changed (default markers follow later).
    virtual void setMousePos(const MousePos &pos) { Q_UNUSED(pos) }
    virtual void plottablesAdded(Types::PlottableGroupID group, const PlottableIDSet &added)
    {
        Q_UNUSED(group)
        Q_UNUSED(added)
    }
    virtual void updateDefaultMarkersLater() { }
    // The horizontal coordinate of a plottable marker; none when the plottable has no such
    // marker or its position is not valid. Used to export between markers.
    virtual std::optional<double> plottableMarkerKey(const UniqueMarkerID &marker) const
    {
        Q_UNUSED(marker)
        return std::nullopt;
    }

    // Marker selection: the guard that is set while the plot hands a marker selection to its
    // groups, so that the selection reports coming back do not start another round. Without a
    // marker manager there is no guard.
    virtual bool isMarkerSelectionGuarded() const { return false; }
    virtual void setMarkerSelectionGuard(bool guarded) { Q_UNUSED(guarded) }
    // Notes and delta markers, made on the plot's markers (found by the plot) and handed to the
    // marker manager under the given identifier (when a project is applied) or a new one; false
    // when the marker could not be made or the manager refused it. Without a marker manager,
    // always false.
    virtual bool addDeltaMarker(MarkerOnPlottable &first, const UniqueMarkerID &firstId,
                                MarkerOnPlottable &second, const UniqueMarkerID &secondId,
                                Types::DeltaMarkerType type,
                                std::optional<Types::ConnectedMarkerID> id)
    {
        Q_UNUSED(first)
        Q_UNUSED(firstId)
        Q_UNUSED(second)
        Q_UNUSED(secondId)
        Q_UNUSED(type)
        Q_UNUSED(id)
        return false;
    }
    virtual bool addNoteMarker(MarkerOnPlottable &marker, const UniqueMarkerID &markerId,
                               const QString &text, std::optional<QPointF> labelPosition,
                               std::optional<Types::ConnectedMarkerID> id)
    {
        Q_UNUSED(marker)
        Q_UNUSED(markerId)
        Q_UNUSED(text)
        Q_UNUSED(labelPosition)
        Q_UNUSED(id)
        return false;
    }
    // Asks the user for a note text (parent: the dialog's parent) and gives it to the notes of
    // the selection: true when cancelled or when every identifier named a note.
    virtual bool editNoteMarkers(const ConnectedMarkerSelection &selection, QWidget *parent)
    {
        Q_UNUSED(selection)
        Q_UNUSED(parent)
        return false;
    }

    // Interaction: re-derive what the mouse may do now.
    virtual void updateInteractionState() { }
    // Interaction: whether a marker is under the mouse or being dragged (the marker manager
    // knows; without one, never).
    virtual bool isMarkerUnderMouse() const { return false; }
    virtual bool isMarkerDragged() const { return false; }

    // Combined axis ranges: the axes of a direction changed, one was removed, or an axis' data
    // or visible range changed.
    virtual void onAxesChanged(Types::AxisDirection direction) { Q_UNUSED(direction) }
    virtual void onAxisRemoved(Types::AxisDirection direction, Types::AxisID axis)
    {
        Q_UNUSED(direction)
        Q_UNUSED(axis)
    }
    virtual void scheduleCombinedRangeUpdate(Types::AxisDirection direction) { Q_UNUSED(direction) }
    // The selected axes changed: which axes may be dragged and zoomed follows.
    virtual void updateAxisInteraction() { }
};

// Makes the parts of a new plot; installed once by the GUI program's start-up.
using PlotPartsFactory = std::function<std::unique_ptr<PlotParts>(Plot &plot)>;

} // namespace Zv::Plot
