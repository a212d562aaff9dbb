/*
 * Supplies the note marker group of the project tree, with the key "note-markers" for the group
 * and "note-marker" for its elements. A caller working through the base class gets a new entry
 * from createElement, which picks the next unique id; code that already knows the id calls
 * makeElement. Both paths end in the same constructor call.
 */
#include "plot/schema/projectnodenotemarkers.h"

#include "plot/schema/projectnodenotemarker.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeNoteMarkers::ProjectNodeNoteMarkers(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::NoteMarkers,
                              QStringLiteral("Note Marker Items"),
                              QStringLiteral("Note Marker Items"),
                              QStringLiteral("This group contains the information about the note "
                                             "marker items."),
                              QStringLiteral("note-markers"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeNoteMarkers::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

// The unique id is the marker item's id, so an element's position in the group says nothing about
// its identity.
bool ProjectNodeNoteMarkers::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeNoteMarkers::elementKeyPrefix() const
{
    return QStringLiteral("note-marker");
}

std::unique_ptr<ProjectNodeNoteMarker>
ProjectNodeNoteMarkers::makeElement(const QString &uniqueId,
                                    Types::ProjectNodeApplyState applyState)
{
    return std::make_unique<ProjectNodeNoteMarker>(modelHooks(), uniqueId, applyState);
}

} // namespace Zv::Plot

#include "moc_projectnodenotemarkers.cpp"
