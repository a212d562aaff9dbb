/*
 * Registers connected markers on plottable markers, gives them identifiers and keeps their project
 * nodes in step in both directions. The attachment sets share ownership of the markers, while the
 * other lookups hold plain pointers and a count of attachments. addConnectedMarker has the marker
 * attach itself, then writes its node and announces it; the first attachment sets up identifier
 * and connections, and the last detachment takes down the bookkeeping. Changes of text, line
 * position and selection go from the marker to its node, and edits of the node come back through
 * onProjectNodeChanged. Hits are collected anew for each mouse position.
 */
#include "plot/markers/connectedmarkermanager.h"

#include "base/util/log.h"
#include "plot/data/projectnodelookups.h"
#include "plot/markers/connectedmarker.h"
#include "plot/markers/deltayxmarker.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/singlelineconnectedmarker.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedeltamarker.h"
#include "plot/schema/projectnodedeltamarkers.h"
#include "plot/schema/projectnodenotemarker.h"
#include "plot/schema/projectnodenotemarkers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Adds the element of the key to the group (a stored element keeps its values and is marked
// applied); returns it when it was newly added, null otherwise. Logs a refused element.
template<typename Group>
ProjectNodeConnectedMarker *addElement(Group &group, const QString &key, const char *kind)
{
    auto [element, added] = group.insertElementByUid(
            key, group.makeElement(key, Types::ProjectNodeApplyState::Applied), false);
    if (!element) {
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to add %1 marker project node (id = %2) in %3")
                        .arg(QLatin1String(kind), key, group.keyPath()));
        return nullptr;
    }
    // Null for an element that was already there, which keeps the callers from writing over its
    // stored text, position or type.
    return added ? dynamic_cast<ProjectNodeConnectedMarker *>(element) : nullptr;
}

} // namespace

ConnectedMarkerManager::ConnectedMarkerManager(const DataViewNodeRef &dataView, QObject *parent)
    : QObject(parent)
    , m_dataView(dataView)
{
    // Without a configuration no project changes are followed.
    if (Config *config = m_dataView.configuration())
        connect(&config->project(), &ProjectModel::nodeChanged, this,
                &ConnectedMarkerManager::onProjectNodeChanged);
}

ConnectedMarkerManager::~ConnectedMarkerManager()
{
    // The markers go with their last shared owner; they must not call back into a manager that
    // is half gone.
    for (auto &[marker, connections] : m_markerConnections)
        for (const QMetaObject::Connection &connection : connections)
            disconnect(connection);
    // Cuts the manager's own signals, so that listeners hear nothing while the markers go.
    disconnect();
    // Swapped into a local so that these references drop at the end of the destructor, when the
    // members are already empty; code reached from a marker's destructor then finds no attachments
    // here.
    std::map<Marker *, std::set<SharedMarker>> attachments;
    attachments.swap(m_attachments);
    m_markersById.clear();
    m_attachmentCounts.clear();
}

ProjectNode *ConnectedMarkerManager::dataViewNode()
{
    return m_dataView.projectNode();
}

ProjectNode *ConnectedMarkerManager::markerElement(Types::ConnectedMarkerID id)
{
    return findConnectedMarkerNode(dataViewNode(), id);
}

// Returns {false, 0} for a null marker or one that could not be connected, otherwise true with the
// identifier. A marker that is already connected passes through again without attaching twice.
ConnectedMarkerManager::Result
ConnectedMarkerManager::addConnectedMarker(const std::shared_ptr<ConnectedMarker> &marker)
{
    if (!marker)
        return {false, 0};
    if (marker->connectToMarkers(*this)) {
        // The selection is pulled in here because an attached marker that was selected earlier
        // sends no signal for it now.
        marker->refreshAttachedMarkerSelected();
        marker->updateAll();
        marker->setConnected(true);
    }
    // Asked separately because the state also depends on an identifier, which is dereferenced just
    // below.
    const bool ok = marker->isConnected();
    if (!ok)
        return {false, 0};
    const Types::ConnectedMarkerID id = *marker->id();
    // Qt::UniqueConnection keeps a marker that is added a second time from reporting each change
    // twice.
    if (auto *line = dynamic_cast<SingleLineConnectedMarker *>(marker.get()))
        connect(line, &SingleLineConnectedMarker::lineStartPosChanged, this,
                &ConnectedMarkerManager::onSingleLineConnectedMarkerLinePosChanged,
                Qt::UniqueConnection);
    if (auto *note = dynamic_cast<NoteMarker *>(marker.get())) {
        connect(note, &NoteMarker::textChanged, this,
                &ConnectedMarkerManager::onNoteMarkerTextChanged, Qt::UniqueConnection);
        addNoteMarkerNode(*note);
    }
    if (auto *delta = dynamic_cast<DeltaYXMarker *>(marker.get()))
        addDeltaMarkerNode(*delta);
    // Sent after the node was written, so that a listener can already look up the element.
    emit connectedMarkerAdded(id, *marker);
    emit redrawRequested();
    return {true, id};
}

// Records one marker on one plottable marker and fails when that pair is already known. A marker
// that hangs on two plottable markers comes through twice: the first call sets the count to 1 and
// does the one-time setup, the second only raises it to 2.
ConnectedMarkerManager::Result
ConnectedMarkerManager::registerAttachment(Marker &plottableMarker,
                                           const std::shared_ptr<ConnectedMarker> &marker)
{
    if (!marker)
        return {false, 0};
    if (!m_attachments[&plottableMarker].insert(marker).second)
        return {false, 0};
    ConnectedMarker *raw = marker.get();
    const auto count = m_attachmentCounts.find(raw);
    if (count == m_attachmentCounts.end()) {
        m_attachmentCounts[raw] = 1;
        // A preset identifier is kept while it is free, as for a marker restored from the project.
        // If 0, 1 and 2 are taken and the marker asks for 2, it gets 3.
        if (!raw->id() || m_markersById.count(*raw->id()))
            raw->setId(nextFreeConnectedMarkerId());
        m_markersById[*raw->id()] = raw;
        connectRegistered(*raw);
    } else {
        ++count->second;
    }
    // Several connected markers may hang on the same plottable marker, yet its deletion must be
    // handled once.
    connect(&plottableMarker, &Marker::aboutToBeDeleted, this,
            &ConnectedMarkerManager::onMarkerDeleted, Qt::UniqueConnection);
    return {true, *raw->id()};
}

void ConnectedMarkerManager::connectRegistered(ConnectedMarker &marker)
{
    ConnectedMarker *raw = &marker;
    // The handles are stored so that exactly these connections can be cut at the last detachment
    // or when the manager goes.
    std::vector<QMetaObject::Connection> &connections = m_markerConnections[raw];
    connections.push_back(connect(raw, qOverload<bool>(&Marker::selectedChanged), this,
                                  [this, raw](bool selected) {
                                      onConnectedMarkerSelectedChanged(*raw, selected);
                                  }));
    connections.push_back(connect(
            raw,
            qOverload<Types::ConnectedMarkerID, MarkerInteraction>(
                    &ConnectedMarker::interactionChanged),
            this, &ConnectedMarkerManager::onConnectedMarkerInteractionChanged));
}

// Undoes one registerAttachment. The identifier is released at the first detachment, while the
// selection, interaction and connections are cleared at the last: a marker on two plottable
// markers goes from 2 to 1 and keeps them, then from 1 to 0 and loses them.
void ConnectedMarkerManager::unregisterAttachment(Marker &plottableMarker,
                                                  const std::shared_ptr<ConnectedMarker> &marker)
{
    const auto entry = m_attachments.find(&plottableMarker);
    if (entry == m_attachments.end() || !marker)
        return;
    // Keeps the marker alive to the end of this call, whoever else lets go of it.
    const SharedMarker keep = marker;
    ConnectedMarker *raw = marker.get();
    const Types::ConnectedMarkerID id = raw->id().value_or(0);
    const auto byId = m_markersById.find(id);
    // The pointer is compared as well, because the number may already belong to another marker
    // once it was released by an earlier detachment.
    if (raw->id() && byId != m_markersById.end() && byId->second == raw)
        m_markersById.erase(byId);
    const auto count = m_attachmentCounts.find(raw);
    if (count != m_attachmentCounts.end() && --count->second <= 0) {
        // The handlers are called directly, so that the sets and their listeners are brought up to
        // date before the marker's connections are cut. The selection handler also writes to the
        // project element, so callers remove that element only afterwards.
        onConnectedMarkerInteractionChanged(id, MarkerInteraction());
        onConnectedMarkerSelectedChanged(*raw, false);
        m_attachmentCounts.erase(count);
        for (const QMetaObject::Connection &connection : m_markerConnections[raw])
            disconnect(connection);
        m_markerConnections.erase(raw);
    }
    entry->second.erase(marker);
    plottableMarker.forgetConnectedMarker(raw);
    // Empty sets are dropped, so that a plottable marker found in the map has at least one marker
    // hanging on it.
    if (entry->second.empty())
        m_attachments.erase(entry);
}

bool ConnectedMarkerManager::removeConnectedMarker(Types::ConnectedMarkerID id)
{
    // Collected first, because unregisterAttachment erases from the containers walked here. The
    // copies also keep the marker alive until its node is removed and the signals are sent.
    std::vector<std::pair<Marker *, SharedMarker>> found;
    for (const auto &[plottableMarker, markers] : m_attachments)
        for (const SharedMarker &marker : markers)
            if (marker->id() && *marker->id() == id)
                found.emplace_back(plottableMarker, marker);
    if (found.empty())
        return false;
    for (const auto &[plottableMarker, marker] : found)
        unregisterAttachment(*plottableMarker, marker);
    // Done once, after all detachments: a marker on two plottable markers gives two entries in the
    // list but has one element.
    removeConnectedMarkerNode(id);
    emit redrawRequested();
    return true;
}

// Removes the given markers, or with allExcept those not given: with 0, 1 and 2 registered and {1}
// passed, 0 and 2 go. Returns true when at least one was removed.
bool ConnectedMarkerManager::removeConnectedMarkers(const ConnectedMarkerSelection &ids,
                                                    bool allExcept)
{
    // The targets are gathered before the first removal, since removing a marker changes the
    // counts walked here.
    ConnectedMarkerSelection targets;
    if (allExcept) {
        for (const auto &[marker, count] : m_attachmentCounts)
            if (marker->id() && !ids.count(*marker->id()))
                targets.insert(*marker->id());
    } else {
        targets = ids;
    }
    bool any = false;
    for (const Types::ConnectedMarkerID id : targets)
        any = removeConnectedMarker(id) || any;
    return any;
}

ConnectedMarker *ConnectedMarkerManager::connectedMarker(Types::ConnectedMarkerID id) const
{
    const auto it = m_markersById.find(id);
    return it == m_markersById.end() ? nullptr : it->second;
}

// Finds the smallest unused number: 0, 1 and 3 give 2, while 0, 1 and 2 give 3, and an empty map
// gives 0. This works because the entries are visited in ascending order of identifier.
Types::ConnectedMarkerID ConnectedMarkerManager::nextFreeConnectedMarkerId() const
{
    Types::ConnectedMarkerID next = 0;
    for (const auto &entry : m_markersById) {
        if (entry.first != next)
            break;
        ++next;
    }
    return next;
}

// Reports from the hits of the last setMousePos, so that must run first. Without a hit the set is
// left as it was and dragging is false; the set is added to, not cleared.
void ConnectedMarkerManager::currentMouseMarker(MarkerSet &out, bool &dragging) const
{
    dragging = false;
    if (m_hitCandidates.empty())
        return;
    Types::ConnectedMarkerID chosen = m_hitCandidates.begin()->second;
    // A drag takes precedence over the first hit, so that the marker being moved is not swapped
    // for another one it passes over.
    if (!m_draggingIds.empty()) {
        chosen = *m_draggingIds.begin();
        dragging = true;
    }
    const auto it = m_hitMarkersById.find(chosen);
    if (it != m_hitMarkersById.end())
        out.insert(it->second);
}

void ConnectedMarkerManager::setMousePos(MousePos pos)
{
    // Hits of the previous position are dropped first, so that currentMouseMarker cannot answer
    // with a marker the mouse has left.
    m_hitCandidates.clear();
    m_notHitMarkers.clear();
    m_hitMarkersById.clear();
    // A copy: a hover change may reach code that registers or removes markers.
    const auto markers = m_markersById;
    for (const auto &[id, marker] : markers) {
        const bool hit = marker->updateMouseHit(pos);
        onConnectedMarkerMouseHitStateCalculated(pos, *marker, id, hit);
    }
}

void ConnectedMarkerManager::onConnectedMarkerMouseHitStateCalculated(MousePos pos,
                                                                      ConnectedMarker &marker,
                                                                      Types::ConnectedMarkerID ID,
                                                                      bool hitState)
{
    Q_UNUSED(pos)
    if (hitState) {
        // Kept by marker and by identifier, because currentMouseMarker chooses an identifier and
        // then needs its marker.
        m_hitCandidates.emplace(&marker, ID);
        m_hitMarkersById[ID] = &marker;
    } else {
        m_notHitMarkers.insert(&marker);
    }
}

void ConnectedMarkerManager::onMarkerDeleted()
{
    // Taken as the base type because the signal comes from a marker that is on its way out.
    auto *deleted = qobject_cast<Marker *>(sender());
    if (!deleted)
        return;
    const auto entry = m_attachments.find(deleted);
    if (entry == m_attachments.end())
        return;
    // Every connected marker on the deleted marker lets go of every marker it hangs on; the
    // references are kept until the end so that the markers go after their elements.
    std::map<Marker *, std::vector<SharedMarker>> detach;
    // Only collected here, since unregistering changes the attachments being walked. If a marker
    // hangs on A and B and A is deleted, it is listed under both, so that B lets go of it too.
    for (const SharedMarker &marker : entry->second)
        for (PlottableMarker *attached : marker->attachedMarkers()) {
            const auto registered = m_attachments.find(attached);
            if (registered != m_attachments.end() && registered->second.count(marker))
                detach[attached].push_back(marker);
        }
    ConnectedMarkerSelection removed;
    for (const auto &[plottableMarker, markers] : detach)
        for (const SharedMarker &marker : markers) {
            if (marker->id())
                removed.insert(*marker->id());
            unregisterAttachment(*plottableMarker, marker);
        }
    // The set holds each identifier once, so a marker detached from two plottable markers has its
    // node removed and announced a single time.
    for (const Types::ConnectedMarkerID id : removed)
        removeConnectedMarkerNode(id);
    if (!removed.empty())
        emit redrawRequested();
}

void ConnectedMarkerManager::onConnectedMarkerInteractionChanged(
        Types::ConnectedMarkerID connectedMarkerID, MarkerInteraction interaction)
{
    // A hit or a drag counts as interacting; removal, or neither of the two, clears the identifier
    // from both sets. Listeners receive the complete sets on each call, even when nothing changed.
    if (interaction.isRemoved() || (!interaction.isHit() && !interaction.isDragging())) {
        m_interactingIds.erase(connectedMarkerID);
        m_draggingIds.erase(connectedMarkerID);
    } else {
        m_interactingIds.insert(connectedMarkerID);
        if (interaction.isDragging())
            m_draggingIds.insert(connectedMarkerID);
    }
    emit connectedMarkerInteractionChanged(m_interactingIds, m_draggingIds);
}

void ConnectedMarkerManager::onConnectedMarkerSelectedChanged(ConnectedMarker &marker,
                                                              bool selected)
{
    if (!marker.id())
        return;
    const Types::ConnectedMarkerID id = *marker.id();
    // The set tells whether this is news, so a repeated state sends no signal. The signal carries
    // added identifiers first and removed ones second: selecting 3 sends {3} and an empty set.
    const bool changed = selected ? m_selectedIds.insert(id).second : m_selectedIds.erase(id) > 0;
    if (changed) {
        if (selected)
            emit connectedMarkerSelectionChanged({id}, {});
        else
            emit connectedMarkerSelectionChanged({}, {id});
    }
    // Written even when the set did not change, so that the element follows the reported state.
    if (ProjectNode *element = markerElement(id))
        element->setValue<bool>(Ids::ConnectedMarkerSelected, selected);
}

void ConnectedMarkerManager::addNoteMarkerNode(NoteMarker &marker)
{
    ProjectNode *dataView = dataViewNode();
    auto *group = dataView ? qobject_cast<ProjectNodeNoteMarkers *>(
                                     dataView->findNode(Ids::NoteMarkers, true))
                           : nullptr;
    if (!group || !marker.id())
        return;
    // The identifier in decimal is the element's key, so marker 7 is stored under "7";
    // onProjectNodeChanged turns the key back into a number to find the marker.
    ProjectNodeConnectedMarker *element
            = addElement(*group, QString::number(*marker.id()), "note");
    // Each write runs only if the one before it succeeded, and the selection comes last.
    if (element && setConnectedMarkerId(*element, 0, marker.markerId())
        && element->setValue<QString>(Ids::NoteMarkerText, marker.text())
        && element->setValue<QPointF>(Ids::NoteMarkerPosition, marker.lineStartPos()))
        element->setValue<bool>(Ids::ConnectedMarkerSelected, marker.isSelected());
}

void ConnectedMarkerManager::addDeltaMarkerNode(DeltaYXMarker &marker)
{
    ProjectNode *dataView = dataViewNode();
    auto *group = dataView ? qobject_cast<ProjectNodeDeltaMarkers *>(
                                     dataView->findNode(Ids::DeltaMarkers, true))
                           : nullptr;
    if (!group || !marker.id())
        return;
    ProjectNodeConnectedMarker *element
            = addElement(*group, QString::number(*marker.id()), "delta");
    // Index 0 holds the first marker and index 1 the second, where a note uses index 0 alone.
    if (element && setConnectedMarkerId(*element, 0, marker.firstMarkerId())
        && setConnectedMarkerId(*element, 1, marker.secondMarkerId())
        && element->setValue<QString>(Ids::DeltaMarkerType, Types::toString(marker.type())))
        element->setValue<bool>(Ids::ConnectedMarkerSelected, marker.isSelected());
}

// The removal is announced even when no element was found, so listeners can drop what they keep
// for the identifier.
void ConnectedMarkerManager::removeConnectedMarkerNode(Types::ConnectedMarkerID id)
{
    if (ProjectNode *element = markerElement(id)) {
        if (auto *group = dynamic_cast<ProjectNodeDynamicGroup *>(element->parent()))
            group->takeElementByUid(QString::number(id));
    }
    emit connectedMarkerRemoved(id);
}

void ConnectedMarkerManager::onNoteMarkerTextChanged(const NoteMarker &noteMarker, QString text)
{
    if (!noteMarker.id())
        return;
    if (ProjectNode *element = markerElement(*noteMarker.id()))
        element->setValue<QString>(Ids::NoteMarkerText, text);
}

void ConnectedMarkerManager::onSingleLineConnectedMarkerLinePosChanged(
        const SingleLineConnectedMarker &connectedMarker, QPointF pos)
{
    if (!connectedMarker.id())
        return;
    // Every single-line marker reports its line start here, not just notes, and all share this one
    // position node.
    if (ProjectNode *element = markerElement(*connectedMarker.id()))
        element->setValue<QPointF>(Ids::NoteMarkerPosition, pos);
}

// Carries an edit of the project over to the marker. The signal covers the whole project, so the
// checks narrow it down step by step: the range of node types, this data view, a marker element as
// parent, a numeric key and a registered marker.
void ConnectedMarkerManager::onProjectNodeChanged(Types::ProjectNodeID nodeId, ProjectNode &node)
{
    // A cheap test before the tree is searched; it relies on the node types handled below lying
    // between these two values.
    if (nodeId < Ids::ConnectedMarkerGroupId || nodeId > Ids::NoteMarkerPosition)
        return;
    ProjectNode *dataView = dataViewNode();
    // Other data views may hold markers with the same numbers, and their edits must not reach the
    // markers here.
    if (!dataView || !node.isDescendantOf(dataView, false))
        return;
    auto *element = dynamic_cast<ProjectNodeConnectedMarker *>(node.parent());
    if (!element)
        return;
    bool ok = false;
    // A key that is not a number leaves ok false, and the change is then ignored.
    const uint id = element->uniqueId().toUInt(&ok);
    ConnectedMarker *marker = ok ? connectedMarker(id) : nullptr;
    const QVariant value = node.value();
    if (!marker || !value.isValid())
        return;
    // Each case tests the conversion first, so that a value of the wrong type is skipped instead
    // of arriving as false, an empty text or the origin.
    switch (nodeId) {
    case Ids::ConnectedMarkerSelected:
        if (value.canConvert<bool>())
            marker->setSelected(value.toBool());
        break;
    case Ids::NoteMarkerText:
        if (auto *note = dynamic_cast<NoteMarker *>(marker); note && value.canConvert<QString>())
            note->setText(value.toString());
        break;
    case Ids::NoteMarkerPosition:
        if (auto *line = dynamic_cast<SingleLineConnectedMarker *>(marker);
            line && value.canConvert<QPointF>())
            line->setLineStartPos(value.toPointF());
        break;
    default:
        break;
    }
}

} // namespace Zv::Plot

#include "moc_connectedmarkermanager.cpp"
