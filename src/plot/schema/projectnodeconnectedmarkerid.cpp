/*
 * Builds a group that holds the address of one marker as six read-only ints, and reads that
 * address back as one checked MarkerIdIndices. The constructor derives the group's id, texts and
 * key from n and fills the group at once, so no separate call to createChildNodes is needed
 * afterwards. readIndices asks the group for the same six ids and hands out a result only when all
 * of them were read and lie in range.
 */
#include "plot/schema/projectnodeconnectedmarkerid.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ProjectNodeConnectedMarkerId::ProjectNodeConnectedMarkerId(ProjectModelHooks *model, int n)
    : ProjectNodeGroup(model, Ids::ConnectedMarkerId0 + n, QStringLiteral("Marker ID #%1").arg(n),
                       QStringLiteral("Marker ID #%1").arg(n),
                       QStringLiteral("The id of connected marker #%1").arg(n),
                       QStringLiteral("connected-marker-id-%1").arg(n))
{
    // The child ids do not depend on n, so the groups for n = 0 and n = 1 hold children with the
    // same six ids. A lookup must therefore start at the right group, as readIndices does by
    // calling getValue on itself.
    createChildNodes(model);
}

bool ProjectNodeConnectedMarkerId::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    const auto make = [&](Types::ProjectNodeID id, const char *key, const char *name,
                          const char *longDescription) {
        // The default is 0 and no minimum or maximum is passed, so the range rules for these
        // values are kept in readIndices and not in the nodes.
        auto node = makeIntNode(model, id, QString::fromLatin1(name), QString::fromLatin1(name),
                                QString::fromLatin1(longDescription), QString::fromLatin1(key), 0,
                                std::nullopt, std::nullopt, arg);
        node->setReadOnly(true, true);
        return node;
    };
    auto group = make(Ids::ConnectedMarkerGroupId, "group-id", "Group ID",
                      "The group ID of the plot associated with the marker.");
    auto horizontalDataset = make(
            Ids::ConnectedMarkerHorDatasetIdx, "hor-dataset-idx", "Horizontal Dataset Index",
            "The marker item is connected to a marker that is associated with a plot that has "
            "this dataset as source for its y-axis.");
    auto horizontalTag = make(
            Ids::ConnectedMarkerHorTagIdx, "hor-tag-idx", "Horizontal Tag Index",
            "The marker item is connected to a marker that is associated with a plot that has "
            "this tag as source for its x-axis.");
    auto verticalDataset = make(
            Ids::ConnectedMarkerVerDatasetIdx, "ver-dataset-idx", "Vertical Dataset Index",
            "The marker item is connected to a marker that is associated with a plot that has "
            "this dataset as source for its y-axis.");
    auto verticalTag = make(
            Ids::ConnectedMarkerVerTagIdx, "ver-tag-idx", "Vertical Tag Index",
            "The marker item is connected to a marker that is associated with a plot that has "
            "this tag as source for its y-axis.");
    auto marker = make(Ids::ConnectedMarkerMarkerId, "marker-id", "Marker ID",
                       "The marker item is connected to a marker with this marker ID.");
    return attachInOrder(*this, std::move(group), std::move(horizontalDataset),
                         std::move(horizontalTag), std::move(verticalDataset),
                         std::move(verticalTag), std::move(marker));
}

bool ProjectNodeConnectedMarkerId::readIndices(MarkerIdIndices &out) const
{
    // The values go into a local copy because the && chain stops at the first failed read. Writing
    // to out directly would leave it half filled.
    MarkerIdIndices read;
    const bool complete = getValue<int>(Ids::ConnectedMarkerGroupId, read.groupId)
            && getValue<int>(Ids::ConnectedMarkerHorDatasetIdx, read.horizontalDataset)
            && getValue<int>(Ids::ConnectedMarkerHorTagIdx, read.horizontalTag)
            && getValue<int>(Ids::ConnectedMarkerVerDatasetIdx, read.verticalDataset)
            && getValue<int>(Ids::ConnectedMarkerVerTagIdx, read.verticalTag)
            && getValue<int>(Ids::ConnectedMarkerMarkerId, read.markerId);
    if (!complete)
        return false;
    // Only the two tag indices may be -1. A horizontal tag of -1 passes and -2 fails, while a
    // dataset index of -1 already rejects the whole set.
    if (read.groupId < 0 || read.horizontalDataset < 0 || read.verticalDataset < 0
        || read.markerId < 0 || read.horizontalTag < -1 || read.verticalTag < -1)
        return false;
    out = read;
    return true;
}

} // namespace Zv::Plot

#include "moc_projectnodeconnectedmarkerid.cpp"
