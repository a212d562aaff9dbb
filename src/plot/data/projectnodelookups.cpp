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

ProjectNodeDynamicGroupElement *elementIn(ProjectNode *group, const QString &uniqueId)
{
    auto *dynamicGroup = dynamic_cast<ProjectNodeDynamicGroup *>(group);
    return dynamicGroup ? dynamicGroup->elementByUid(uniqueId) : nullptr;
}

UniqueSourceID sourceAt(const TagDataSets &datasets, qint32 datasetIndex, qint32 tagIndex)
{
    UniqueSourceID source;
    if (datasetIndex < datasets.size())
        source.dataset = datasets.dataSet(Types::DataSetIdxType(datasetIndex));
    if (!source.dataset)
        return UniqueSourceID();
    source.tagIndex = tagIndex < 0 ? Types::timestampsTagIndex : quint32(tagIndex);
    return source;
}

bool toIndices(const UniqueSourceID &source, qint32 &datasetIndex, qint32 &tagIndex)
{
    if (!source.dataset || source.dataset->index() < 0)
        return false;
    if (source.tagIndex != Types::timestampsTagIndex
        && source.tagIndex > quint32(std::numeric_limits<qint32>::max()))
        return false;
    datasetIndex = source.dataset->index();
    tagIndex = source.tagIndex == Types::timestampsTagIndex ? -1 : qint32(source.tagIndex);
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
    const QString uniqueId = QString::number(axisId);
    for (const Types::ProjectNodeID groupId : groups) {
        auto *axes = dynamic_cast<ProjectNodeAxes *>(dataView->findNode(groupId, true));
        if (ProjectNodeDynamicGroupElement *element = elementIn(axes, uniqueId))
            return dynamic_cast<ProjectNodeAxis *>(element);
    }
    return nullptr;
}

ProjectNodePlot *findPlotNode(ProjectNode *plots, const UniquePlottableID &plottable)
{
    if (!plots || !plottable.horizontal.dataset || !plottable.vertical.dataset)
        return nullptr;
    const QString key = ProjectNodePlots::plotKey(
            plottable.groupId, quint32(plottable.horizontal.dataset->index()),
            plottable.horizontal.tagIndex, quint32(plottable.vertical.dataset->index()),
            plottable.vertical.tagIndex);
    return dynamic_cast<ProjectNodePlot *>(elementIn(plots, key));
}

ProjectNodeConnectedMarker *findConnectedMarkerNode(ProjectNode *dataView,
                                                    Types::ConnectedMarkerID markerId)
{
    if (!dataView)
        return nullptr;
    const QString uniqueId = QString::number(markerId);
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
    out.plottable.groupId = Types::PlottableGroupID(indices.groupId);
    out.plottable.horizontal = sourceAt(datasets, indices.horizontalDataset, indices.horizontalTag);
    out.plottable.vertical = sourceAt(datasets, indices.verticalDataset, indices.verticalTag);
    out.markerId = Types::MarkerID(indices.markerId);
    return true;
}

bool setConnectedMarkerId(ProjectNodeConnectedMarker &marker, int i, const UniqueMarkerID &id)
{
    constexpr quint32 largest = quint32(std::numeric_limits<qint32>::max());
    MarkerIdIndices indices;
    if (id.plottable.groupId > largest || id.markerId > largest
        || !toIndices(id.plottable.horizontal, indices.horizontalDataset, indices.horizontalTag)
        || !toIndices(id.plottable.vertical, indices.verticalDataset, indices.verticalTag))
        return false;
    indices.groupId = qint32(id.plottable.groupId);
    indices.markerId = qint32(id.markerId);
    return marker.setConnectedMarkerId(i, indices);
}

} // namespace Zv::Plot
