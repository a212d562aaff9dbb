#pragma once

#include "base/util/instance.h"
#include "plot/markers/connectedmarker.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/markerlayerorder.h"
#include "plot/markers/markerstate.h"
#include "plot/plot/dataviewnoderef.h"
#include "plot/plot/mousepos.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/plotids.h"
#include "plot/types/projectnodeid.h"

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

class ConnectedMarker;
class DeltaYXMarker;
class Marker;
class NoteMarker;
class ProjectNode;
class SingleLineConnectedMarker;

// The notes and delta markers of one plot. Holds their shared ownership, hands out their
// identifiers (the smallest free number), records which plottable marker each hangs on and
// removes them with a plottable marker that goes away, tracks which are hovered, dragged and
// selected, offers the one under the mouse to the marker manager, and mirrors them in the data
// view's project node: one element per note in "note-markers" and per delta marker in
// "delta-markers", kept in step both ways (selection, note text and label offset).
//
// Without a data view node (or its marker groups) the project is left alone. GUI thread only;
// the project model reports changes synchronously, so a write can come back through
// onProjectNodeChanged before it returns.
class ConnectedMarkerManager : public QObject, public Base::Util::InstanceOf<ConnectedMarkerManager>
{
    Q_OBJECT

public:
    using Result = std::pair<bool, Types::ConnectedMarkerID>;
    using MarkerSet = std::set<ConnectedMarker *, MarkerLayerOrder>;

    explicit ConnectedMarkerManager(const DataViewNodeRef &dataView, QObject *parent = nullptr);
    ~ConnectedMarkerManager() override;

    // Hangs the marker on its plottable markers, registers it and writes its project element;
    // (false, 0) when it could not be attached.
    Result addConnectedMarker(const std::shared_ptr<ConnectedMarker> &marker);
    // One attachment of a connected marker to a plottable marker; the first one gives the
    // marker its identifier. Refused for a marker already attached there.
    Result registerAttachment(Marker &plottableMarker,
                              const std::shared_ptr<ConnectedMarker> &marker);
    void unregisterAttachment(Marker &plottableMarker,
                              const std::shared_ptr<ConnectedMarker> &marker);
    // Detaches the marker of the identifier everywhere and deletes its element; false when the
    // identifier is not registered.
    bool removeConnectedMarker(Types::ConnectedMarkerID id);
    // Removes the markers of ids, or with allExcept every other one; true when any went.
    bool removeConnectedMarkers(const ConnectedMarkerSelection &ids, bool allExcept);
    ConnectedMarker *connectedMarker(Types::ConnectedMarkerID id) const;
    Types::ConnectedMarkerID nextFreeConnectedMarkerId() const;
    // The marker the mouse acts on in the current update: the dragged one (dragging true) or
    // the topmost one under the mouse; nothing when none is under the mouse.
    void currentMouseMarker(MarkerSet &out, bool &dragging) const;
    const std::set<ConnectedMarker *> &notHitMarkers() const { return m_notHitMarkers; }
    const std::map<Types::ConnectedMarkerID, ConnectedMarker *> &markersById() const
    {
        return m_markersById;
    }
    const ConnectedMarkerSelection &selectedIds() const { return m_selectedIds; }
    const ConnectedMarkerSelection &interactingIds() const { return m_interactingIds; }
    const ConnectedMarkerSelection &draggingIds() const { return m_draggingIds; }

    void addNoteMarkerNode(NoteMarker &marker);
    void addDeltaMarkerNode(DeltaYXMarker &marker);
    void removeConnectedMarkerNode(Types::ConnectedMarkerID id);

signals:
    void redrawRequested();
    void connectedMarkerSelectionChanged(Zv::Plot::ConnectedMarkerSelection selected,
                                         Zv::Plot::ConnectedMarkerSelection deselected);
    void connectedMarkerInteractionChanged(Zv::Plot::ConnectedMarkerSelection interacting,
                                           Zv::Plot::ConnectedMarkerSelection dragging);
    void connectedMarkerAdded(Zv::Plot::Types::ConnectedMarkerID id,
                              Zv::Plot::ConnectedMarker &connectedMarker);
    void connectedMarkerRemoved(Zv::Plot::Types::ConnectedMarkerID id);

public slots:
    void setMousePos(Zv::Plot::MousePos pos);
    void onMarkerDeleted();
    void onConnectedMarkerInteractionChanged(Zv::Plot::Types::ConnectedMarkerID connectedMarkerID,
                                             Zv::Plot::MarkerInteraction interaction);
    void onConnectedMarkerMouseHitStateCalculated(Zv::Plot::MousePos pos,
                                                  Zv::Plot::ConnectedMarker &marker,
                                                  Zv::Plot::Types::ConnectedMarkerID ID,
                                                  bool hitState);
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID nodeId, Zv::Plot::ProjectNode &node);
    void onSingleLineConnectedMarkerLinePosChanged(
            const Zv::Plot::SingleLineConnectedMarker &connectedMarker, QPointF pos);
    void onNoteMarkerTextChanged(const Zv::Plot::NoteMarker &noteMarker, QString text);

public:
    virtual void onConnectedMarkerSelectedChanged(ConnectedMarker &marker, bool selected);

private:
    using SharedMarker = std::shared_ptr<ConnectedMarker>;

    ProjectNode *dataViewNode();
    // The element of the identifier in the data view; null without one.
    ProjectNode *markerElement(Types::ConnectedMarkerID id);
    void connectRegistered(ConnectedMarker &marker);

    DataViewNodeRef m_dataView;
    std::map<Marker *, std::set<SharedMarker>> m_attachments;
    std::map<Types::ConnectedMarkerID, ConnectedMarker *> m_markersById;
    std::map<ConnectedMarker *, int> m_attachmentCounts;
    std::map<ConnectedMarker *, std::vector<QMetaObject::Connection>> m_markerConnections;
    ConnectedMarkerSelection m_interactingIds;
    ConnectedMarkerSelection m_draggingIds;
    std::map<ConnectedMarker *, Types::ConnectedMarkerID, MarkerLayerOrder> m_hitCandidates;
    std::set<ConnectedMarker *> m_notHitMarkers;
    std::map<Types::ConnectedMarkerID, ConnectedMarker *> m_hitMarkersById;
    ConnectedMarkerSelection m_selectedIds;
};

} // namespace Zv::Plot
