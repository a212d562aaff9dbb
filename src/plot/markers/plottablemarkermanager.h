#pragma once

#include "base/util/delayedcallmanager.h"
#include "plot/axes/pointf.h"
#include "plot/markers/currentmarkers.h"
#include "plot/markers/markerlayerorder.h"
#include "plot/markers/markerstate.h"
#include "plot/plot/mousepos.h"
#include "plot/types/axisdirection.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/plottableselection.h"
#include "plot/types/uniqueplottableid.h"

#include <QObject>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

namespace Zv::Plot {

class Marker;
class MouseMarkerManager;
class Plot;
class Plottable;
class RedrawHold;
class TagDataSet;
class UpdateRateWatchHold;

// The plot-wide view of the plottable markers: which are hovered, dragged and selected, which
// markers with one number form a line across the plottables (a line marker added to one
// plottable is added to every other, and a new plottable gets every line), the default markers
// M0 at the first and M1 at the last sample of each plottable (one plottable per turn of the
// event loop, until the user deletes one of them), and creating and deleting markers.
//
// A plot made while its data loads gets its default markers at the samples loaded so far. When a
// load of its data ends, each default line that only this manager has placed so far takes its
// place again (the first or the last sample of the plottable it was made on), as on a plot made
// after the load, and plottables that had no samples get their defaults. A line is the user's
// once the user has placed one of its markers (Plottable::isMarkerPlaced): by a drag, the
// set-position dialog, the marker commands or an edit of its project node.
//
// A new line reaches the other plottables in slices: the first at once, the rest on later turns
// of the event loop (see SpreadSlice), so that a line added to hundreds of plottables does not
// hold the GUI thread for all of them in one go. A line deleted meanwhile spreads no further;
// the default markers wait until every line has spread. The surfaces' redraws are held until
// then: a full redraw of the plot after each slice would cost more than the slices. The markers
// that a call creating markers, a slice or a new plottable's lines adds or changes are
// reported once, together, when it ends: the tables follow one report per slice, not one per
// marker, and a new marker is not reported as changed (placing it moves it) before it is
// reported as added. Any other report of the manager that names markers hands the held one on
// first, so that no one hears of a marker before it was added. While default markers or lines
// are still to come, no surface switches the "Maximize Update Rate" mode on by itself
// (UpdateRateWatchHold).
//
// Created and owned by the plot's marker manager, which routes the plot groups' marker
// signals here. GUI thread only; deferred work goes through its own delayed calls.
class PlottableMarkerManager : public QObject
{
    Q_OBJECT

public:
    using MarkerSet = std::set<Marker *, MarkerLayerOrder>;
    using LineIds = CurrentMarkers::LineIds;

    // Where createMarkers places a marker.
    enum PositionMode : int {
        AtMouse = 0,
        FirstSample = 1,
        LastSample = 2,
        MiddleSample = 3,
        GivenX = 4,
        GivenPoint = 5,
    };

    // How much of a spreading line one turn of the event loop takes on: at least `plottables`
    // plottables, then more until `budgetMs` milliseconds have passed.
    struct SpreadSlice
    {
        int plottables = 16;
        int budgetMs = 15;
    };

    // mouseMarkers may be null (then nothing is created at the mouse).
    PlottableMarkerManager(Plot &plot, MouseMarkerManager *mouseMarkers,
                           QObject *parent = nullptr);
    ~PlottableMarkerManager() override;

    const CurrentMarkers &currentMarkers() const { return m_currentMarkers; }
    const MarkerSelection &selectedMarkers() const { return m_selectedMarkers; }
    const MarkerSelection &interactingMarkers() const { return m_interacting; }
    const MarkerSelection &draggingMarkers() const { return m_dragging; }
    const std::unordered_set<Marker *> &missedMarkers() const { return m_missedMarkers; }
    bool defaultMarkersOff() const { return m_defaultMarkersOff; }
    bool isDefaultUpdatePending() const { return m_defaultUpdatePending; }
    // Set by the plot while it hands a marker selection to its groups.
    bool isSelectionGuarded() const { return m_selectionGuard; }
    void setSelectionGuard(bool guarded) { m_selectionGuard = guarded; }
    // True while some line still has plottables to reach on later turns of the event loop.
    bool isSpreading() const { return !m_spreads.empty(); }
    const SpreadSlice &spreadSlice() const { return m_spreadSlice; }
    void setSpreadSlice(const SpreadSlice &slice) { m_spreadSlice = slice; }

    // Creates one marker on the first plottable (of the selection, or of each group in turn
    // when it is empty) that takes it; false when none did. id numbers the marker (a point
    // marker whose number is taken is not made); without it the next free number is used.
    bool createMarkers(const PlottableSelection &selection, Types::MarkerGroupType type, int mode,
                       const Types::PointF &point = Types::PointF(),
                       std::optional<Types::MarkerID> id = std::nullopt,
                       std::optional<Types::MarkerPositionType> positionType = std::nullopt);
    // A marker on every plottable whose mouse marker is shown, at the mouse marker.
    bool createMarkerAtMousePos(Types::MarkerGroupType type);
    // Deleting M0 or M1 of a plottable stops the default markers for good. The selection is
    // taken by value: it may be one of the manager's own sets (a line's members, from
    // currentMarkers()), which the removal changes.
    void deleteMarkers(MarkerSelection selection, bool allExcept);
    // Adds the lines to the plottable at the x of their members (mapped between horizontal
    // axes where it has none on its own axis).
    void changePlottables(Types::PlottableGroupID group, const Types::PlottableID &plottable,
                          const LineIds &lines);
    // The markers the mouse acts on: every hit marker with the number of the dragged one
    // (dragging true) or of the topmost hit one, topmost first.
    void collectHitMarkers(MarkerSet &out, bool &dragging) const;
    // The next line number no plot group uses.
    Types::MarkerID nextFreeLineMarkerId() const;

signals:
    void markerInteractionChanged(Zv::Plot::MarkerSelection interacting,
                                  Zv::Plot::MarkerSelection dragging);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);
    void defaultMarkersCreated();

public slots:
    void setMousePos(Zv::Plot::MousePos pos);
    void processMarkerInteractionChanged(Zv::Plot::UniqueMarkerID markerID,
                                         Zv::Plot::MarkerInteraction interaction);
    void processMarkerMouseHitStateCalculated(Zv::Plot::MousePos pos, Zv::Plot::Marker &marker,
                                              Zv::Plot::Types::MarkerID ID, bool hitState);
    void processPlottableGroupMarkerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                                     const Zv::Plot::MarkerSelection &deselected);
    void processPlottableGroupMarkersChanged(const Zv::Plot::MarkerSelection &added,
                                             const Zv::Plot::MarkerSelection &removed,
                                             const Zv::Plot::MarkerSelection &changed);
    void processPlottableGroupMarkerHandlePositionChanged(
            Zv::Plot::Types::AxisDirection axisDirection, Zv::Plot::MarkerHandlePosition position,
            Zv::Plot::MarkerHandlePositionCommands changeCommands,
            Zv::Plot::UniqueMarkerID markerId);
    void updateDefaultMarkersLater();
    void updateDefaultMarkersNow();
    // The last DefaultMarkersHold ended: default markers asked for meanwhile are made on a later
    // turn of the event loop.
    void onDefaultMarkersHoldEnded();
    void refreshLineMarkerHandles(Zv::Plot::Types::MarkerID markerID);

private:
    bool createMarkerOn(Types::MarkerGroupType type, std::optional<Types::MarkerID> number,
                        Plottable &plottable, int mode, const Types::PointF &point,
                        std::optional<Types::MarkerPositionType> positionType);
    // A line on its way to the plottables that lack it, in plottable order.
    struct Spread
    {
        Types::MarkerID line = 0;
        std::set<UniquePlottableID> remaining;
    };

    // Queues the line of a new member for every other plottable.
    void queueSpread(const UniqueMarkerID &id);
    // Takes the queued lines to the next slice of their plottables, and the rest to a later turn.
    void spreadSlice();
    void spreadOnLaterTurn();
    // Holds the watch of the update rate while default markers or lines are still to come, and
    // ends the hold when none are.
    void followBusyState();
    bool isSpreadPending(Types::MarkerID line, const UniquePlottableID &plottable) const;
    // Re-places the handles of the lines that lost members (or gained them from an applied
    // project), once each.
    void refreshLinesOfRemovedMarkers();
    void placeLineMarkerHandles(Types::MarkerID markerID);
    bool isApplyingProject() const;
    Marker *findMarker(const UniqueMarkerID &id) const;
    // Watches the loads of the plottable's datasets that are still being read.
    void watchLoadsOf(const Plottable &plottable);
    void watchLoad(TagDataSet &dataSet);
    // Places the default lines the user has not placed at their samples, and gives plottables
    // without lines their defaults.
    void placeDefaultMarkersNow();
    void placeDefaultLine(const MarkerSelection &members, PositionMode mode);
    // Forgets the default lines whose last member went.
    void forgetEndedDefaults(const MarkerSelection &removed);
    // Holds the reports of added and changed markers while it lives (nested holds end with the
    // outermost).
    class ReportHold;
    // Reports the markers added and changed so far, if any; those added are not also changed.
    void reportHeld();

    Plot &m_plot;
    MouseMarkerManager *m_mouseMarkers;
    Base::Util::DelayedCallManager m_delayedCalls;
    MarkerSelection m_interacting;
    MarkerSelection m_dragging;
    std::map<Marker *, Types::MarkerID, MarkerLayerOrder> m_hitMarkers;
    // Hashed: every plottable's markers enter it at each hit test, thousands with many plots.
    std::unordered_set<Marker *> m_missedMarkers;
    std::map<Types::MarkerID, MarkerSet> m_hitMarkersById;
    CurrentMarkers m_currentMarkers;
    bool m_defaultMarkersOff = false;
    MarkerSelection m_selectedMarkers;
    bool m_defaultUpdatePending = false;
    bool m_defaultsWaitForSpread = false;
    // The default markers wait for the end of a DefaultMarkersHold.
    bool m_defaultsWaitForHold = false;
    bool m_propagating = false;
    std::deque<Spread> m_spreads;
    SpreadSlice m_spreadSlice;
    bool m_spreadScheduled = false;
    // The default markers of new plottables spread at once: they come with a plot request that
    // holds the GUI thread anyway, and slices would let every table follow each slice.
    bool m_spreadAtOnce = false;
    std::unique_ptr<RedrawHold> m_spreadRedrawHold;
    // Held while default markers or lines are still to come (followBusyState); declared after
    // the redraw hold, so that it ends first only when both end together.
    std::unique_ptr<UpdateRateWatchHold> m_rateWatchHold;
    // Lines whose handles are refreshed once every line has spread: a refresh per added member
    // would place every member's handles again each time.
    std::set<Types::MarkerID> m_linesToRefresh;
    // Lines that lost members, re-placed on the next turn of the event loop: when plots go
    // (a dataset unloaded, a view closed) their markers go one plot after the other, and a
    // refresh per removal would place every remaining member's handles once per removed plot.
    bool m_removing = false;
    std::set<Types::MarkerID> m_linesOfRemovedMarkers;
    bool m_selectionGuard = false;
    // The default lines by number, with the sample each takes (FirstSample or LastSample of the
    // plottable of its first member), until the user places one of their markers.
    std::map<Types::MarkerID, PositionMode> m_defaultPlaces;
    // The datasets whose load ends are watched; each once.
    std::set<const TagDataSet *> m_watchedLoads;
    int m_reportHolds = 0;
    MarkerSelection m_heldAdded;
    MarkerSelection m_heldChanged;
};

} // namespace Zv::Plot
