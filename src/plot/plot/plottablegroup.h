#pragma once

#include "base/util/instance.h"
#include "plot/axes/axis.h"
#include "plot/plot/dataviewsettings.h"
#include "plot/plot/mouseinfo.h"
#include "plot/plot/mousemarkerposition.h"
#include "plot/plot/mousepos.h"
#include "plot/plot/plottablehighlight.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/markerinteraction.h"
#include "plot/types/markermode.h"
#include "plot/types/markerselection.h"
#include "plot/types/plottableid.h"
#include "plot/types/plottableselection.h"
#include "plot/types/plottablesettingid.h"
#include "plot/types/uniqueplottableid.h"
#include "plot/types/uniquesourceid.h"

#include <QColor>
#include <QObject>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

class Config;
class DistinctColorSelector;
class DistinctScatterShapeSelector;
class Marker;
class MarkerOnPlottable;
class Plottable;
class PlottableParts;
class PlotLayers;
class ProjectNode;

// One plot group: pairs a horizontal and a vertical axis of a plot and holds one plottable for
// every pair of their sources that belong to the same dataset: a graph when the horizontal axis
// is a time axis, otherwise a curve. It follows the axes as sources come and go and as an axis
// is replaced or deleted, gives each new plottable a distinct colour and data-point shape, hands
// the data view's settings, the plottable selection and the mouse position down to its
// plottables, relays their signals up with the group's identity added, and keeps track of which
// of its plottables is closest to the mouse.
//
// The plot creates, numbers and deletes groups and owns them; the group owns its plottables and
// deletes them (each with its plottablesChanged) before it goes; it never deletes an axis.
// Deleting an axis leaves the group without that axis and without plottables; the group records
// its axes in the data view's project node. GUI thread only.
class PlottableGroup : public QObject, public Base::Util::InstanceOf<PlottableGroup>
{
    Q_OBJECT

public:
    // What the plot lends each group; nothing is owned. dataViewNode may be null (a plot without
    // project), then nothing is recorded.
    struct Context
    {
        Config *configuration = nullptr;
        ProjectNode *dataViewNode = nullptr;
    };
    struct Resources
    {
        DistinctColorSelector *colors = nullptr;
        DistinctScatterShapeSelector *shapes = nullptr;
        PlotLayers *layers = nullptr;
        // Makes each plottable's markers and statistic items; may be null.
        PlottableParts *plottableParts = nullptr;
    };

    using Plottables = std::map<Types::PlottableID, std::unique_ptr<Plottable>>;

    PlottableGroup(const Context &context, Types::PlottableGroupID id, const Resources &resources);
    ~PlottableGroup() override;

    PlottableGroup(const PlottableGroup &) = delete;
    PlottableGroup &operator=(const PlottableGroup &) = delete;

    Types::PlottableGroupID id() const { return m_id; }
    const Context &context() const { return m_context; }
    Axis *horizontalAxis() const { return m_horizontalAxis; }
    Axis *verticalAxis() const { return m_verticalAxis; }
    const Plottables &plottables() const { return m_plottables; }
    // The plottable of the identifier; null when the group has none.
    Plottable *findPlottable(const Types::PlottableID &id) const;
    const MouseInfo &closestMouseInfo() const { return m_closestMouseInfo; }
    // The plottable closest to the mouse within the group, and within the whole plot when it
    // is one of the group's; nothing when there is none.
    const std::optional<Types::PlottableID> &closestInGroup() const { return m_closestInGroup; }
    const std::optional<Types::PlottableID> &closestInPlot() const { return m_closestInPlot; }
    const DataViewSettings &dataViewSettings() const { return m_dataViewSettings; }

    // Replaces an axis (null: none) and rebuilds every plottable; the same axis again does
    // nothing.
    void setHorizontalAxis(Axis *axis);
    void setVerticalAxis(Axis *axis);

    // Creates the plottable of a source pair when both belong to one dataset and the group has
    // none for the pair yet.
    void addPlottable(const UniqueSourceID &horizontal, const UniqueSourceID &vertical);
    void removePlottable(const Types::PlottableID &id);
    // Removes every plottable at once, for a plot that goes: one report of the deselected
    // markers, one of the removed markers and one of the removed plottables. Removed one by one,
    // each report would walk the marker tables and managers again.
    void removeAllPlottablesTogether();
    // Removes the named plottables at once, reported as removeAllPlottablesTogether does; those
    // the group does not hold are passed over.
    void removePlottablesTogether(const std::vector<Types::PlottableID> &ids);

    // The group's plottables that use the source in the axis' direction, when the axis is the
    // group's axis of that direction; empty otherwise.
    std::set<Plottable *> plottablesUsingSource(const Axis *axis,
                                                const UniqueSourceID &source) const;
    // Adds, per direction and axis identifier, every plottable whose source in that direction is
    // the source.
    void collectSourceUse(
            const UniqueSourceID &source,
            std::map<Types::AxisDirection, std::map<Types::AxisID, std::set<UniquePlottableID>>>
                    &use) const;
    // Every plottable of the group, under the group's identifier.
    PlottableSelection plottableSelection() const;

    // Applies a data-view setting to every plottable and keeps it; true when some plottable
    // changed.
    bool setDataViewSetting(int id, const QVariant &value);

    // Markers (plottablegroupmarkers.cpp). The marker of that number on that plottable; null when
    // either is missing.
    MarkerOnPlottable *findMarker(const Types::PlottableID &plottable,
                                  Types::MarkerID number) const;
    // Adds the marker of that number of every plottable that has one.
    void markersWithID(Types::MarkerID number, std::set<MarkerOnPlottable *> &found) const;
    // The smallest number at or above start that no plottable of the group uses.
    Types::MarkerID nextFreeMarkerID(Types::MarkerID start) const;
    // The handle of the marker's axis marker of the direction takes the place with the commands
    // (the marker managers keep the handles of one line together this way); false when the
    // marker is not one of this group's or the place did not change.
    bool setMarkerHandlePosition(const UniqueMarkerID &marker, Types::AxisDirection direction,
                                 const MarkerHandlePosition &position,
                                 MarkerHandlePositionCommands commands);
    // Places the marker's x handle again for its display state, with the commands; nothing for
    // a marker that is not one of this group's.
    void refreshMarkerHandle(const UniqueMarkerID &marker, MarkerHandlePositionCommands commands);

signals:
    void redrawRequested();
    void axisChanged(Zv::Plot::PlottableGroup &group, Zv::Plot::Types::AxisDirection direction,
                     Zv::Plot::Axis *axis);
    void mousePosChanged(Zv::Plot::MousePos pos);
    void closestMouseInfoInGroupChanged(Zv::Plot::MouseInfo info);
    void markerModeChanged(Zv::Plot::Types::MarkerMode mode);
    void dataViewSettingChanged(int id, QVariant value);
    void plottableSettingChanged(Zv::Plot::Types::PlottableID plottable,
                                 Zv::Plot::Types::PlottableSettingId id, QVariant value);
    void plottablesChanged(Zv::Plot::PlottableGroup &group, Zv::Plot::PlottableIDSet added,
                           Zv::Plot::PlottableIDSet removed, Zv::Plot::PlottableIDSet changed);
    void plottableSelectionChanged(Zv::Plot::PlottableGroup &group,
                                   Zv::Plot::PlottableIDSet selected,
                                   Zv::Plot::PlottableIDSet deselected);
    void plottableVisibilityChanged(Zv::Plot::PlottableGroup &group,
                                    Zv::Plot::Types::PlottableID plottable, bool visible);
    void plottableHighlightChanged(Zv::Plot::PlottableGroup &group,
                                   Zv::Plot::Types::PlottableID plottable,
                                   Zv::Plot::PlottableHighlightStates states);
    void mouseMarkerChanged(Zv::Plot::Types::PlottableGroupID group,
                            Zv::Plot::Types::PlottableID plottable,
                            Zv::Plot::MouseMarkerPosition position);
    void plotResized();
    // The markers of the plottables, with the group's identity added.
    void markerInteractionChanged(Zv::Plot::UniqueMarkerID marker,
                                  Zv::Plot::MarkerInteraction interaction);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void markerMouseHitStateCalculated(Zv::Plot::MousePos pos, Zv::Plot::Marker &marker,
                                       Zv::Plot::Types::MarkerID number, bool hit);
    void markerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                     Zv::Plot::MarkerHandlePosition position,
                                     Zv::Plot::MarkerHandlePositionCommands commands,
                                     Zv::Plot::UniqueMarkerID marker);
    void mouseMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                          Zv::Plot::MarkerHandlePosition position,
                                          Zv::Plot::MarkerHandlePositionCommands commands,
                                          Zv::Plot::UniquePlottableID plottable);

public slots:
    void changeHorizontalSources(Zv::Plot::Axis &axis, Zv::Plot::SourceIDSet added,
                                 Zv::Plot::SourceIDSet removed, Zv::Plot::SourceIDSet changed);
    void changeVerticalSources(Zv::Plot::Axis &axis, Zv::Plot::SourceIDSet added,
                               Zv::Plot::SourceIDSet removed, Zv::Plot::SourceIDSet changed);
    void setMousePos(Zv::Plot::MousePos pos);
    // Selects exactly the named plottables; the change goes out as one plottableSelectionChanged.
    void setPlottableSelection(const Zv::Plot::PlottableIDSet &selection);
    void setClosestMouseInfoInPlot(Zv::Plot::MouseInfo info);
    void onMouseInfoChanged(Zv::Plot::MouseInfo info);
    // An axis tells its plottables of a new range one after the other, and asks for a redraw
    // when it has told them all.
    void onAxisRangeSpreading();
    void onAxisRangeSpread();
    // A wheel step set the surface's ranges: the plottables take their mouse records now.
    void onWheelRangesChanged();
    void onHorizontalAxisAboutToBeDeleted();
    void onVerticalAxisAboutToBeDeleted();
    void onPlottableSelectedChanged(Zv::Plot::Plottable &plottable, bool selected);
    void onPlottableVisibilityChanged(Zv::Plot::Plottable &plottable, bool visible);
    void onPlottableHighlightChanged(Zv::Plot::Plottable &plottable,
                                     Zv::Plot::PlottableHighlightStates states);
    void onPlottableColorChanged(Zv::Plot::Plottable &plottable, QColor color, QColor oldColor);
    void onClosestMouseInfoInGroupChanged(Zv::Plot::MouseInfo info);
    void onMouseMarkerChanged(Zv::Plot::Types::PlottableID plottable,
                              Zv::Plot::MouseMarkerPosition position);
    void onDataViewSettingChanged(int id, QVariant value);
    void onAxisChanged(Zv::Plot::PlottableGroup &group, Zv::Plot::Types::AxisDirection direction,
                       Zv::Plot::Axis *axis);
    // Markers (plottablegroupmarkers.cpp): each plottable receives the part of the selection
    // that names it.
    void setMarkerSelection(Zv::Plot::MarkerSelection selection);
    void onMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                       Zv::Plot::MarkerHandlePosition position,
                                       Zv::Plot::MarkerHandlePositionCommands commands,
                                       Zv::Plot::Types::PlottableID plottable,
                                       Zv::Plot::Types::MarkerID number);
    void onMouseMarkerHandlePositionChanged(Zv::Plot::Types::AxisDirection direction,
                                            Zv::Plot::MarkerHandlePosition position,
                                            Zv::Plot::MarkerHandlePositionCommands commands,
                                            Zv::Plot::Types::PlottableID plottable);

private:
    void setAxis(Types::AxisDirection direction, Axis *axis);
    void rebuildPlottables();
    void removeAllPlottables();
    void connectPlottable(Plottable &plottable);
    void connectPlottableMarkers(Plottable &plottable);
    // Gives the plottable's colour and shape back to the sets for the plottables that follow.
    void releaseStyleOf(const Plottable &plottable);
    // Deletes the plottables taken out of the map with one report of each kind; lookForClosest:
    // when one of them was the closest to the mouse, the closest among those left is sought.
    void removeTogether(Plottables going, bool lookForClosest);
    void followSources(Types::AxisDirection direction, const SourceIDSet &added,
                       const SourceIDSet &removed);
    void recordAxis(Types::AxisDirection direction, const Axis *axis);
    std::optional<Types::PlottableID> closestOf(const MouseInfo &info) const;
    // Has every plottable answer with its new mouse record (askAll), then looks for the closest
    // record once, not once per answer (which cost the square of the plottables).
    template<class AskAll>
    void collectMouseInfos(AskAll askAll);

    Context m_context;
    Types::PlottableGroupID m_id;
    Axis *m_horizontalAxis = nullptr;
    Axis *m_verticalAxis = nullptr;
    Plottables m_plottables;
    DistinctColorSelector *m_colors;
    DistinctScatterShapeSelector *m_shapes;
    PlotLayers *m_layers;
    PlottableParts *m_plottableParts;
    MouseInfo m_closestMouseInfo;
    // While a mouse position or an axis range goes out to the plottables, their new records
    // only note that the closest one is to be looked for when it has reached them all.
    bool m_spreadingMousePos = false;
    bool m_spreadingAxisRange = false;
    bool m_mouseInfoPending = false;
    std::optional<Types::PlottableID> m_closestInGroup;
    std::optional<Types::PlottableID> m_closestInPlot;
    DataViewSettings m_dataViewSettings;
    // The plottables selected and deselected while setPlottableSelection runs.
    std::optional<std::pair<PlottableIDSet, PlottableIDSet>> m_selectionChange;
};

} // namespace Zv::Plot
