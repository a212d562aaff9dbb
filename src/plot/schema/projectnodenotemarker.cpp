/*
 * Builds one note marker item: a text with its own position, tied to a single marker. As with
 * delta marker items, the constructor also attaches the children, so an item needs no further call
 * before use. The reference to the marker goes in first, followed by the note's position and its
 * text.
 */
#include "plot/schema/projectnodenotemarker.h"

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeNoteMarker::ProjectNodeNoteMarker(ProjectModelHooks *model, const QString &uniqueId,
                                             Types::ProjectNodeApplyState applyState)
    : ProjectNodeSingleConnectedMarker(
            model, Ids::NoteMarkerElement, uniqueId, applyState, QStringLiteral("Note Marker Item"),
            QStringLiteral("Note Marker Item"),
            QStringLiteral("This group contains the information about a single note marker "
                           "item."),
            QStringLiteral("note-marker"))
{
    // Index 0 is the only one used, as a note is connected to one marker.
    addChild(std::make_unique<ProjectNodeConnectedMarkerId>(model, 0));
    createChildNodes(model);
}

bool ProjectNodeNoteMarker::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // The empty default is wrapped as a string, which gives a valid variant of string type; a
    // default-constructed QVariant would be invalid.
    auto text
            = makeStringNode(model, Ids::NoteMarkerText, QStringLiteral("Text"),
                             QStringLiteral("Text"), QStringLiteral("The text of the note marker."),
                             QStringLiteral("text"), QVariant(QString()), arg);
    // Set while the local pointer still owns the node, since the attach below moves it away.
    text->setMultiLine();
    auto position = makePositionNode(model, Ids::NoteMarkerPosition, QStringLiteral("Position"),
                                     QStringLiteral("Position"),
                                     QStringLiteral("The position of the note of the note "
                                                    "marker."),
                                     QStringLiteral("position"), QPointF(0, 0), arg);
    // Position comes before text although the text is built first; this call, not the order of
    // construction, decides the child order.
    return attachInOrder(*this, std::move(position), std::move(text));
}

} // namespace Zv::Plot

#include "moc_projectnodenotemarker.cpp"
