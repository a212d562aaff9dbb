/*
 * Describes one marker on a plot as a set of child nodes for its type, placement and selection.
 * The constructor sets up only the element itself; createChildNodes fills it and is to be called
 * once, before the marker is used. Position and UTC offset are separate point nodes that belong
 * together, so code that changes how a position is stored has to consider both.
 */
#include "plot/schema/projectnodemarker.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

#include <limits>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeMarker::ProjectNodeMarker(ProjectModelHooks *model, const QString &uniqueId,
                                     Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(
            model, Ids::MarkerElement, uniqueId, applyState, 11, QStringLiteral("Marker"),
            QStringLiteral("Marker"),
            QStringLiteral("This group contains the information about a single marker "
                           "associated with the plot."),
            QStringLiteral("marker"))
{ }

bool ProjectNodeMarker::createChildNodes(ProjectModelHooks *model)
{
    // One argument object serves all five nodes, so none of them gets a command-line option of its
    // own.
    const ProjectNodeArgument arg = noOptionArgument();
    auto type = makeMarkerGroupTypeNode(model, Ids::MarkerType, QStringLiteral("Type"),
                                        QStringLiteral("Marker Type"),
                                        QStringLiteral("The type of the marker."),
                                        QStringLiteral("marker-type"), QStringLiteral("Line"), arg);
    // The position type says how the position below is to be read, so the two values have to be
    // kept consistent.
    auto positionType = makeMarkerPositionTypeNode(
            model, Ids::MarkerPositionType, QStringLiteral("Position Type"),
            QStringLiteral("Marker Position Type"),
            QStringLiteral("The position type of the marker."), QStringLiteral("marker-pos-type"),
            QStringLiteral("OnData"), arg);
    auto position = makePositionNode(model, Ids::MarkerPosition, QStringLiteral("Position"),
                                     QStringLiteral("Marker Position"),
                                     QStringLiteral("The position of the marker."),
                                     QStringLiteral("marker-pos"), QPointF(0, 0), arg);
    // Not a number in projects written before the offsets were kept: nothing to move by.
    constexpr double notSaved = std::numeric_limits<double>::quiet_NaN();
    // The offsets are kept for each coordinate: with time on x in a zone two hours ahead of UTC
    // and a plain value on y, the point is (7200, 0). Zero is thus a real entry and cannot mean
    // "none written". Test for the default with std::isnan, since NaN compares unequal even to
    // itself.
    auto offset = makePositionNode(
            model, Ids::MarkerPositionUtcOffset, QStringLiteral("Position UTC Offset"),
            QStringLiteral("Marker Position UTC Offset"),
            QStringLiteral("The offset from UTC in seconds of the local time zone at each "
                           "coordinate of the marker's position when it was written (0 for a "
                           "coordinate that is no time); not a number when none was written."),
            QStringLiteral("marker-pos-utc-offset"), QPointF(notSaved, notSaved), arg);
    auto selected = makeBoolNode(model, Ids::MarkerSelected, QStringLiteral("Selected"),
                                 QStringLiteral("Marker Selected"),
                                 QStringLiteral("Whether or not the marker is selected."),
                                 QStringLiteral("marker-selected"), false, arg);
    // The argument order is the child order. The moves empty the local pointers, so any further
    // setup of a node belongs above this call.
    return attachInOrder(*this, std::move(type), std::move(positionType), std::move(position),
                         std::move(offset), std::move(selected));
}

} // namespace Zv::Plot

#include "moc_projectnodemarker.cpp"
