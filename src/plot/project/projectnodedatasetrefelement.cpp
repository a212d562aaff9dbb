/*
 * Keeps an element's unique id in step when datasets are renumbered or tags move. The subclass
 * says which positions of the id hold dataset or tag indices; remapDatasetIndex and
 * followMovedTags work out a new id without storing it, and changeUniqueId stores one.
 * m_referencedDatasets caches dataset indices from the id. It cannot be filled in this
 * constructor, where the subclass's position method is not yet in reach, so referencesDataset
 * fills it on demand.
 */
#include "plot/project/projectnodedatasetrefelement.h"

#include "plot/project/indexpath.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"

namespace Zv::Plot {

ProjectNodeDatasetRefElement::ProjectNodeDatasetRefElement(
        ProjectModelHooks *model, Types::ProjectNodeID id, const QString &uniqueId,
        Types::ProjectNodeApplyState applyState, int applyOrder, const QString &name,
        const QString &shortDescription, const QString &longDescription, const QString &key)
    : ProjectNodeDynamicGroupElement(model, id, uniqueId, applyState, applyOrder, name,
                                     shortDescription, longDescription, key)
{
    auto references = std::make_unique<ProjectNodeBool>(
            model, referencesDatasetNodeId, QStringLiteral("References Dataset"),
            QStringLiteral("References Dataset"),
            QStringLiteral("Indicates that this item references a dataset. If the index of the "
                           "referenced dataset changes, the id of this item is changed as well to "
                           "match the new dataset index."),
            QString(), QVariant(true), ProjectNodeArgument());
    references->setReadOnly(true, true);
    addChild(std::move(references));
}

void ProjectNodeDatasetRefElement::rebuildReferencedDatasets(const QString &newUniqueId)
{
    std::vector<unsigned> oldPath;
    std::vector<unsigned> newPath;
    // Both ids are parsed before the set is touched, so an id that is no index path leaves it as
    // it was.
    if (!parseIndexPath(uniqueId(), oldPath) || !parseIndexPath(newUniqueId, newPath))
        return;
    std::set<unsigned> positions;
    datasetIndexPositions(positions);
    for (const unsigned position : positions) {
        if (position < oldPath.size())
            m_referencedDatasets.erase(oldPath[position]);
        if (position < newPath.size())
            m_referencedDatasets.insert(newPath[position]);
    }
}

bool ProjectNodeDatasetRefElement::changeUniqueId(const QString &uniqueId)
{
    // Comes before setUniqueId because the rebuild reads the old indices from the current id.
    if (uniqueId != this->uniqueId())
        rebuildReferencedDatasets(uniqueId);
    if (this->uniqueId() == uniqueId)
        return false;
    setUniqueId(uniqueId);
    return true;
}

bool ProjectNodeDatasetRefElement::remapDatasetIndex(unsigned oldIndex, unsigned newIndex,
                                                     QString &uniqueId) const
{
    std::vector<unsigned> path;
    if (!parseIndexPath(this->uniqueId(), path))
        return false;
    std::set<unsigned> positions;
    datasetIndexPositions(positions);
    // With dataset position 0, "2.5.2" and a change from 2 to 7 give "7.5.2": the last 2 is not at
    // a dataset position and stays. The result is true even when nothing matched.
    for (const unsigned position : positions) {
        if (position < path.size() && path[position] == oldIndex)
            path[position] = newIndex;
    }
    uniqueId = indexPathToText(path);
    return true;
}

// With no positions named, refersToLostTag returns false and followMovedTags returns the current
// id.
void ProjectNodeDatasetRefElement::tagIndexPositions(
        std::vector<std::pair<unsigned, unsigned>> &) const
{ }

bool ProjectNodeDatasetRefElement::refersToLostTag(unsigned datasetIndex,
                                                   const TagMoves &moves) const
{
    std::vector<unsigned> path;
    std::vector<std::pair<unsigned, unsigned>> positions;
    tagIndexPositions(positions);
    if (positions.empty() || !parseIndexPath(uniqueId(), path))
        return false;
    for (const auto &[datasetPosition, tagPosition] : positions) {
        if (datasetPosition >= path.size() || tagPosition >= path.size()
            || path[datasetPosition] != datasetIndex)
            continue;
        // A tag missing from moves stays in place; only an entry without an index means that it is
        // gone.
        const auto move = moves.find(path[tagPosition]);
        if (move != moves.end() && !move->second)
            return true;
    }
    return false;
}

QString ProjectNodeDatasetRefElement::followMovedTags(unsigned datasetIndex, const TagMoves &moves)
{
    std::vector<unsigned> path;
    std::vector<std::pair<unsigned, unsigned>> positions;
    tagIndexPositions(positions);
    if (positions.empty() || !parseIndexPath(uniqueId(), path))
        return uniqueId();
    for (const auto &[datasetPosition, tagPosition] : positions) {
        if (datasetPosition >= path.size() || tagPosition >= path.size()
            || path[datasetPosition] != datasetIndex)
            continue;
        // The index is looked up once for a pair, so swapped tags do not chain: with 1 to 2 and 2
        // to 1, tag 1 in "4.1" gives "4.2". A lost tag keeps its old index here.
        const auto move = moves.find(path[tagPosition]);
        if (move != moves.end() && move->second)
            path[tagPosition] = *move->second;
    }
    return indexPathToText(path);
}

bool ProjectNodeDatasetRefElement::referencesDataset(unsigned datasetIndex)
{
    // An empty set is taken as not built yet. Passing the current id as the new one makes the old
    // and new paths equal, so an index is erased and put straight back. referencedDatasets() does
    // no such filling.
    if (m_referencedDatasets.empty())
        rebuildReferencedDatasets(uniqueId());
    return m_referencedDatasets.count(datasetIndex) > 0;
}

} // namespace Zv::Plot

#include "moc_projectnodedatasetrefelement.cpp"
