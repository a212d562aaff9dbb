/*
 * Keeps the marker identifiers of a marker item in step when datasets are renumbered or tags move.
 * Each connection has its own identifier group, and all reads and writes find it through
 * connectedMarkerIdGroup(). Because the references lie in those groups and not in the unique id,
 * the overrides for datasets and tags walk the connections up to connectionCount().
 * refersToLostTag() and followMovedTags() share connectedMarkerTagNow(), so they agree on which
 * tags are lost.
 */
#include "plot/schema/projectnodeconnectedmarker.h"

#include "plot/project/projectnodefactories.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

#include <limits>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

// Only the "selected" child is added here. The identifier groups depend on the number of
// connections, and connectionCount() is pure virtual and cannot be called from this constructor.
// Until the groups exist, the lookups below return nullptr and the setters return false.
ProjectNodeConnectedMarker::ProjectNodeConnectedMarker(
        ProjectModelHooks *model, Types::ProjectNodeID id, const QString &uniqueId,
        Types::ProjectNodeApplyState applyState, const QString &name,
        const QString &shortDescription, const QString &longDescription, const QString &key)
    : ProjectNodeDatasetRefElement(model, id, uniqueId, applyState, 12, name, shortDescription,
                                   longDescription, key)
{
    addChild(makeBoolNode(model, Ids::ConnectedMarkerSelected, QStringLiteral("Selected"),
                          QStringLiteral("Selected"),
                          QStringLiteral("Whether or not the marker item is selected. NOTE: If a "
                                         "marker that this marker item is connected to is "
                                         "selected the marker item is always considered "
                                         "selected."),
                          QStringLiteral("selected"), false, noOptionArgument()));
}

ProjectNodeConnectedMarkerId *ProjectNodeConnectedMarker::connectedMarkerIdGroup(int i) const
{
    // The node id is computed as ConnectedMarkerId0 + i, so an index outside 0 and 1 would address
    // an unrelated node.
    if (i < 0 || i > 1)
        return nullptr;
    // The cast lets one const lookup serve both the readers and the writers. dynamic_cast gives
    // nullptr for a missing node and for one of another type, so callers have a single case to
    // test.
    return dynamic_cast<ProjectNodeConnectedMarkerId *>(
            const_cast<ProjectNodeConnectedMarker *>(this)->findNode(Ids::ConnectedMarkerId0 + i,
                                                                     false));
}

bool ProjectNodeConnectedMarker::setConnectedMarkerId(int i, const MarkerIdIndices &indices)
{
    ProjectNodeConnectedMarkerId *group = connectedMarkerIdGroup(i);
    if (!group)
        return false;
    // Values written before a refusal stay: if the vertical dataset is refused, the group id and
    // both horizontal values are already the new ones.
    return group->setValue<int>(Ids::ConnectedMarkerGroupId, indices.groupId)
            && group->setValue<int>(Ids::ConnectedMarkerHorDatasetIdx, indices.horizontalDataset)
            && group->setValue<int>(Ids::ConnectedMarkerHorTagIdx, indices.horizontalTag)
            && group->setValue<int>(Ids::ConnectedMarkerVerDatasetIdx, indices.verticalDataset)
            && group->setValue<int>(Ids::ConnectedMarkerVerTagIdx, indices.verticalTag)
            && group->setValue<int>(Ids::ConnectedMarkerMarkerId, indices.markerId);
}

bool ProjectNodeConnectedMarker::connectedMarkerId(int i, MarkerIdIndices &out) const
{
    const ProjectNodeConnectedMarkerId *group = connectedMarkerIdGroup(i);
    return group && group->readIndices(out);
}

bool ProjectNodeConnectedMarker::renumberDataset(int i, unsigned oldIndex, unsigned newIndex)
{
    ProjectNodeConnectedMarkerId *group = connectedMarkerIdGroup(i);
    // The index is stored as a signed int. A larger one would turn negative, and the comparisons
    // below would no longer recognise it as a dataset.
    if (!group || newIndex > unsigned(std::numeric_limits<qint32>::max()))
        return false;
    int horizontal = 0;
    int vertical = 0;
    // Both values are read before either is written, so an unreadable one leaves the identifier
    // unchanged.
    if (!group->getValue<int>(Ids::ConnectedMarkerHorDatasetIdx, horizontal)
        || !group->getValue<int>(Ids::ConnectedMarkerVerDatasetIdx, vertical))
        return false;
    bool ok = true;
    // The sign is tested before the cast, because -1 as unsigned is 4294967295 and could equal a
    // large index. When both directions use the dataset, both change: renumbering 2 to 5 turns 2
    // and 2 into 5 and 5.
    if (horizontal >= 0 && unsigned(horizontal) == oldIndex)
        ok = group->setValue<int>(Ids::ConnectedMarkerHorDatasetIdx, int(newIndex)) && ok;
    // The write stands before "&& ok", so it is attempted even when the horizontal one was
    // refused; the result still reports that refusal.
    if (vertical >= 0 && unsigned(vertical) == oldIndex)
        ok = group->setValue<int>(Ids::ConnectedMarkerVerDatasetIdx, int(newIndex)) && ok;
    return ok;
}

bool ProjectNodeConnectedMarker::usesDataset(int i, unsigned datasetIndex) const
{
    const ProjectNodeConnectedMarkerId *group = connectedMarkerIdGroup(i);
    if (!group)
        return false;
    int horizontal = 0;
    if (!group->getValue<int>(Ids::ConnectedMarkerHorDatasetIdx, horizontal))
        return false;
    if (horizontal >= 0 && unsigned(horizontal) == datasetIndex)
        return true;
    int vertical = 0;
    return group->getValue<int>(Ids::ConnectedMarkerVerDatasetIdx, vertical) && vertical >= 0
            && unsigned(vertical) == datasetIndex;
}

bool ProjectNodeConnectedMarker::referencesDatasetElsewhere(unsigned datasetIndex) const
{
    for (int i = 0; i < connectionCount(); ++i) {
        if (usesDataset(i, datasetIndex))
            return true;
    }
    return false;
}

// The unique id is that of the marker item. Reporting a position would let a number in it pass for
// a dataset index.
void ProjectNodeConnectedMarker::datasetIndexPositions(std::set<unsigned> &) const
{ }

void ProjectNodeConnectedMarker::onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex)
{
    for (int i = 0; i < connectionCount(); ++i) {
        if (!renumberDataset(i, oldIndex, newIndex))
            return;
    }
}

namespace {

// Where moves has the tag of a marker identifier's source: the tag index that the source's
// dataset and tag (-1: the timestamps, which never move) give now, none for a lost tag.
std::optional<qint32> connectedMarkerTagNow(qint32 dataset, qint32 tag, unsigned datasetIndex,
                                            const ProjectNodeDatasetRefElement::TagMoves &moves)
{
    // A tag of another dataset and a negative tag come back unchanged. With moves of 3 to 5 and 4
    // to nothing, tag 3 gives 5, tag 4 gives none, and tag 7, which has no entry, stays 7.
    if (dataset < 0 || unsigned(dataset) != datasetIndex || tag < 0)
        return tag;
    const auto move = moves.find(unsigned(tag));
    if (move == moves.end())
        return tag;
    // A target too large for the stored type is treated like a lost tag.
    if (!move->second || *move->second > unsigned(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*move->second);
}

} // namespace

bool ProjectNodeConnectedMarker::refersToLostTag(unsigned datasetIndex, const TagMoves &moves) const
{
    for (int i = 0; i < connectionCount(); ++i) {
        MarkerIdIndices indices;
        if (!connectedMarkerId(i, indices))
            continue;
        // The test asks whether a tag index is present, not what it is, so a tag that is now at
        // index 0 does not count as lost. One lost direction in one connection is enough.
        if (!connectedMarkerTagNow(indices.horizontalDataset, indices.horizontalTag, datasetIndex,
                                   moves)
            || !connectedMarkerTagNow(indices.verticalDataset, indices.verticalTag, datasetIndex,
                                      moves))
            return true;
    }
    return false;
}

QString ProjectNodeConnectedMarker::followMovedTags(unsigned datasetIndex, const TagMoves &moves)
{
    for (int i = 0; i < connectionCount(); ++i) {
        MarkerIdIndices indices;
        if (!connectedMarkerId(i, indices))
            continue;
        // Both directions are looked up from the old tags before anything is written, so a swap of
        // 1 and 2 works: each tag is moved exactly once.
        const std::optional<qint32> horizontal = connectedMarkerTagNow(
                indices.horizontalDataset, indices.horizontalTag, datasetIndex, moves);
        const std::optional<qint32> vertical = connectedMarkerTagNow(
                indices.verticalDataset, indices.verticalTag, datasetIndex, moves);
        // When either tag is lost, the connection is left as it was instead of being moved in one
        // direction only.
        if (!horizontal || !vertical)
            continue; // a lost tag: the element goes
        if (*horizontal == indices.horizontalTag && *vertical == indices.verticalTag)
            continue;
        // Only the two tags change in the copy; the group, datasets and marker id are written back
        // with the values just read.
        indices.horizontalTag = *horizontal;
        indices.verticalTag = *vertical;
        setConnectedMarkerId(i, indices);
    }
    // The unique id contains no tag index, so it is the same before and after the moves.
    return uniqueId();
}

} // namespace Zv::Plot

#include "moc_projectnodeconnectedmarker.cpp"
