/*
 * Finds the nodes of axes, plots and markers below a data view, and translates marker ids between
 * dataset pointers and stored indices. Most finders fetch a group by its node id, then ask
 * elementIn for the element with a text key, and cast the result last. connectedMarkerId and
 * setConnectedMarkerId are opposites: sourceAt turns a pair of indices into a dataset and tag,
 * toIndices turns them back.
 */
#include "plot/data/projectnodelookups.h"

#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/project/projectnode.h"
#include "plot/schema/markeridindices.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodeconnectedmarker.h"
#include "plot/schema/projectnodeconnectedmarkerid.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/types/nodeids.h"
#include "plot/types/uniquemarkerid.h"

#include <limits>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

bool isHorizontal(Types::AxisDirection direction)
{
    return direction == Types::AxisDirection::Horizontal;
}

// A null group is allowed, since dynamic_cast of null gives null; callers therefore pass on the
// result of a failed findNode unchecked.
ProjectNodeDynamicGroupElement *elementIn(ProjectNode *group, const QString &uniqueId)
{
    auto *dynamicGroup = dynamic_cast<ProjectNodeDynamicGroup *>(group);
    return dynamicGroup ? dynamicGroup->elementByUid(uniqueId) : nullptr;
}

UniqueSourceID sourceAt(const TagDataSets &datasets, qint32 datasetIndex, qint32 tagIndex)
{
    UniqueSourceID source;
    if (datasetIndex < datasets.size())
        source.dataSet = datasets.dataSet(Types::DataSetIdxType(datasetIndex));
    // The tag is given up along with the dataset, so the result is an empty source and not a tag
    // without an owner.
    if (!source.dataSet)
        return UniqueSourceID();
    // A negative stored tag stands for the timestamps: -1 gives timestampsTagIndex, 3 gives tag 3.
    source.tag = tagIndex < 0 ? Types::timestampsTagIndex : quint32(tagIndex);
    return source;
}

// Both outputs are written only after every check has passed, so they keep their values when the
// answer is false.
bool toIndices(const UniqueSourceID &source, qint32 &datasetIndex, qint32 &tagIndex)
{
    if (!source.dataSet || source.dataSet->index() < 0)
        return false;
    // The timestamps tag is exempt from the range check because it is stored as -1, whatever its
    // own number.
    if (source.tag != Types::timestampsTagIndex
        && source.tag > quint32(std::numeric_limits<qint32>::max()))
        return false;
    datasetIndex = source.dataSet->index();
    tagIndex = source.tag == Types::timestampsTagIndex ? -1 : qint32(source.tag);
    return true;
}

} // namespace

ProjectNodeAxes *findAxesNode(ProjectNode *dataView, Types::AxisDirection direction,
                              const SourceType &sourceType)
{
    if (!dataView)
        return nullptr;
    ProjectNode *directionGroup = dataView->findNode(
            isHorizontal(direction) ? Ids::HorizontalAxes : Ids::VerticalAxes, true);
    if (!directionGroup)
        return nullptr;
    return dynamic_cast<ProjectNodeAxes *>(
            directionGroup->findNode(ProjectNodeAxes::groupId(direction, sourceType), true));
}

ProjectNodeAxis *findAxisNode(ProjectNode *dataView, Types::AxisDirection direction,
                              Types::AxisID axisId)
{
    if (!dataView)
        return nullptr;
    const Types::ProjectNodeID groups[2]
            = {isHorizontal(direction) ? Ids::HorizontalDataAxes : Ids::VerticalDataAxes,
               isHorizontal(direction) ? Ids::HorizontalTimeAxes : Ids::VerticalTimeAxes};
    const QString uniqueId = QString::number(axisId.value());
    for (const Types::ProjectNodeID groupId : groups) {
        auto *axes = dynamic_cast<ProjectNodeAxes *>(dataView->findNode(groupId, true));
        // The first group that holds the id ends the search, even when the element is of another
        // class and the cast gives null.
        if (ProjectNodeDynamicGroupElement *element = elementIn(axes, uniqueId))
            return dynamic_cast<ProjectNodeAxis *>(element);
    }
    return nullptr;
}

ProjectNodePlot *findPlotNode(ProjectNode *plots, const UniquePlottableID &plottable)
{
    if (!plots)
        return nullptr;
    const UniqueSourceID &horizontal = plottable.plottable.horizontal;
    const UniqueSourceID &vertical = plottable.plottable.vertical;
    // The key below needs the index of both datasets.
    if (!horizontal.dataSet || !vertical.dataSet)
        return nullptr;
    // The key is built from dataset positions, so it matches only while the datasets have the
    // indices the node was stored under.
    const QString key = ProjectNodePlots::plotKey(
            plottable.group.value(), quint32(horizontal.dataSet->index()), horizontal.tag,
            quint32(vertical.dataSet->index()), vertical.tag);
    return dynamic_cast<ProjectNodePlot *>(elementIn(plots, key));
}

ProjectNodeConnectedMarker *findConnectedMarkerNode(ProjectNode *dataView,
                                                    Types::ConnectedMarkerID markerId)
{
    if (!dataView)
        return nullptr;
    const QString uniqueId = QString::number(markerId);
    // The order matters when both groups hold the id: the note marker wins.
    for (const Types::ProjectNodeID groupId : {Ids::NoteMarkers, Ids::DeltaMarkers}) {
        if (ProjectNodeDynamicGroupElement *element
            = elementIn(dataView->findNode(groupId, true), uniqueId))
            return dynamic_cast<ProjectNodeConnectedMarker *>(element);
    }
    return nullptr;
}

bool connectedMarkerId(const ProjectNodeConnectedMarkerId &group, UniqueMarkerID &out,
                       const TagDataSets &datasets)
{
    MarkerIdIndices indices;
    if (!group.readIndices(indices))
        return false;
    // True says only that the indices could be read; a caller must still test both dataSet
    // pointers before using them.
    out.plottable.group = Types::PlottableGroupID(quint32(indices.groupId));
    out.plottable.plottable.horizontal
            = sourceAt(datasets, indices.horizontalDataset, indices.horizontalTag);
    out.plottable.plottable.vertical
            = sourceAt(datasets, indices.verticalDataset, indices.verticalTag);
    out.markerId = Types::MarkerID(indices.markerId);
    return true;
}

bool setConnectedMarkerId(ProjectNodeConnectedMarker &marker, int i, const UniqueMarkerID &id)
{
    // Ids are unsigned here but signed in the nodes: 2147483647 still fits, while 2147483648 would
    // not survive the casts below.
    constexpr quint32 largest = quint32(std::numeric_limits<qint32>::max());
    MarkerIdIndices indices;
    // All checks come before the marker is touched, so an id refused here leaves the node as it
    // was.
    if (id.plottable.group.value() > largest || id.markerId > largest
        || !toIndices(id.plottable.plottable.horizontal, indices.horizontalDataset,
                      indices.horizontalTag)
        || !toIndices(id.plottable.plottable.vertical, indices.verticalDataset,
                      indices.verticalTag))
        return false;
    indices.groupId = qint32(id.plottable.group.value());
    indices.markerId = qint32(id.markerId);
    return marker.setConnectedMarkerId(i, indices);
}

} // namespace Zv::Plot
