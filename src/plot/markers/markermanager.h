#pragma once

#include "plot/markers/markerstate.h"
#include "plot/plot/currentmousemarkers.h"
#include "plot/plot/mousemarkerposition.h"
#include "plot/plot/mousepos.h"
#include "plot/types/axisdirection.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/id1.h"
#include "plot/types/markerhandleposition.h"
#include "plot/types/plotids.h"
#include "plot/types/plottableid.h"

#include <QObject>

#include <memory>
#include <utility>

namespace Zv::Plot {

class ConnectedMarker;
class ConnectedMarkerManager;
class Marker;
class MouseMarkerManager;
class Plot;
class PlottableMarkerManager;

// The plot's single entry point for markers. Owns the plottable-marker, connected-marker and
// mouse-marker managers, re-emits their signals, forwards the plot's marker events to them, and
// for every mouse position decides which one set of markers (plottable markers of one number,
// or one note or delta marker) gets the click, press, double click and drag: a running drag
// first, then the marker drawn on top, a plottable marker when both lie on the same layer.
//
// Created by the plot's parts with the plot and deleted before it; wires itself to the plot's
// relayed plot-group marker signals. GUI thread only; all connections are direct.
class MarkerManager : public QObject
{
    Q_OBJECT

public:
    explicit MarkerManager(Plot &plot, QObject *parent = nullptr);
    ~MarkerManager() override;

    PlottableMarkerManager &plottableMarkers() const { return *m_plottableMarkers; }
    ConnectedMarkerManager &connectedMarkers() const { return *m_connectedMarkers; }
    MouseMarkerManager &mouseMarkers() const { return *m_mouseMarkers; }

    std::pair<bool, Types::ConnectedMarkerID>
    addConnectedMarker(const std::shared_ptr<ConnectedMarker> &marker);

signals:
    void redrawRequested();
    void defaultMarkersCreated();
    void markerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                const Zv::Plot::MarkerSelection &deselected);
    void connectedMarkerSelectionChanged(Zv::Plot::ConnectedMarkerSelection selected,
                                         Zv::Plot::ConnectedMarkerSelection deselected);
    void markersChanged(const Zv::Plot::MarkerSelection &added, const Zv::Plot::MarkerSelection &removed,
                        const Zv::Plot::MarkerSelection &changed);
    void mouseMarkerChanged(Zv::Plot::Types::CurrentMouseMarkers markers);
    void interactionChanged();
    void connectedMarkerAdded(Zv::Plot::Types::ConnectedMarkerID id,
                              Zv::Plot::ConnectedMarker &connectedMarker);
    void connectedMarkerRemoved(Zv::Plot::Types::ConnectedMarkerID id);

public slots:
    void setMousePos(Zv::Plot::MousePos pos);
    void updateDefaultMarkersLater();
    void updateDefaultMarkersNow();
    void processMarkerInteractionChanged(Zv::Plot::UniqueMarkerID markerID,
                                         Zv::Plot::MarkerInteraction interaction);
    void processMarkerMouseHitStateCalculated(Zv::Plot::MousePos pos, Zv::Plot::Marker &marker,
                                              Zv::Plot::Types::MarkerID ID, bool hitState);
    void processPlottableGroupMarkerSelectionChanged(const Zv::Plot::MarkerSelection &selected,
                                                     const Zv::Plot::MarkerSelection &deselected);
    void processPlottableGroupMarkersChanged(const Zv::Plot::MarkerSelection &added,
                                             const Zv::Plot::MarkerSelection &removed,
                                             const Zv::Plot::MarkerSelection &changed);
    void processMouseMarkerChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                   Zv::Plot::Types::PlottableID plottableID,
                                   Zv::Plot::MouseMarkerPosition position);
    void processPlottableGroupMarkerHandlePositionChanged(
            Zv::Plot::Types::AxisDirection axisDirection, Zv::Plot::MarkerHandlePosition position,
            Zv::Plot::MarkerHandlePositionCommands changeCommands,
            Zv::Plot::UniqueMarkerID markerId);
    void processPlottableGroupMouseMarkerHandlePositionChanged(
            Zv::Plot::Types::AxisDirection axisDirection, Zv::Plot::MarkerHandlePosition position,
            Zv::Plot::MarkerHandlePositionCommands changeCommands,
            Zv::Plot::UniquePlottableID plottableId);

private:
    // Deleted in the order mouse-marker, connected-marker, plottable-marker manager.
    std::unique_ptr<PlottableMarkerManager> m_plottableMarkers;
    std::unique_ptr<ConnectedMarkerManager> m_connectedMarkers;
    std::unique_ptr<MouseMarkerManager> m_mouseMarkers;
};

} // namespace Zv::Plot
