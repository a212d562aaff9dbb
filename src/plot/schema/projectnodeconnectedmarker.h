#pragma once

#include "plot/project/projectnodedatasetrefelement.h"

namespace Zv::Plot {

struct MarkerIdIndices;
class ProjectNodeConnectedMarkerId;

// Base of the marker items of a data view (note and delta markers): a dataset-referencing
// element with apply order 12 and the child 181 "selected". It refers to datasets through the
// marker-identifier groups 173 + i of its connections, not through its unique id (the
// marker item's id).
class ProjectNodeConnectedMarker : public ProjectNodeDatasetRefElement
{
    Q_OBJECT

public:
    ProjectNodeConnectedMarker(ProjectModelHooks *model, Types::ProjectNodeID id,
                               const QString &uniqueId, Types::ProjectNodeApplyState applyState,
                               const QString &name, const QString &shortDescription,
                               const QString &longDescription, const QString &key);

    // How many markers the item is attached to (1 or 2).
    virtual int connectionCount() const = 0;

    // The identifier group of connection i; nullptr when it is missing.
    ProjectNodeConnectedMarkerId *connectedMarkerIdGroup(int i) const;

    // Writes the identifier into the group of connection i, stopping at the first value the
    // group refuses. False when the group is missing or a value was refused.
    bool setConnectedMarkerId(int i, const MarkerIdIndices &indices);
    // Reads the identifier of connection i; false when the group is missing or unusable.
    bool connectedMarkerId(int i, MarkerIdIndices &out) const;
    // Replaces the dataset index oldIndex by newIndex in connection i. False when a dataset
    // index cannot be read or a write is refused; true otherwise, also when nothing matched.
    bool renumberDataset(int i, unsigned oldIndex, unsigned newIndex);
    // Whether connection i refers to the dataset.
    bool usesDataset(int i, unsigned datasetIndex) const;

    bool referencesDatasetElsewhere(unsigned datasetIndex) const override;
    void datasetIndexPositions(std::set<unsigned> &positions) const override;
    // Renumbers connection 0, and each further connection only while the earlier succeeded.
    void onDatasetIndexRemapped(unsigned oldIndex, unsigned newIndex) override;
    // The tags of the connections' marker identifiers.
    bool refersToLostTag(unsigned datasetIndex, const TagMoves &moves) const override;
    QString followMovedTags(unsigned datasetIndex, const TagMoves &moves) override;
};

} // namespace Zv::Plot
