#pragma once

#include "plot/types/plotids.h"
#include "plot/types/sourcetype.h"

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeAxes;
class ProjectNodeAxis;
class ProjectNodeConnectedMarker;
class ProjectNodeConnectedMarkerId;
class ProjectNodePlot;
class TagDataSets;
struct UniqueMarkerID;
struct UniquePlottableID;

// Lookups of the project nodes that keep one axis, plot or marker item of a data view. Each
// answers nullptr at once for a null node and when what it finds is of another class.

// The axes group of a direction and kind (25 to 28) of a data-view node.
ProjectNodeAxes *findAxesNode(ProjectNode *dataView, Types::AxisDirection direction,
                              const SourceType &sourceType);
// The element of an axis, looked for among the data axes of the direction first, then the
// time axes.
ProjectNodeAxis *findAxisNode(ProjectNode *dataView, Types::AxisDirection direction,
                              Types::AxisID axisId);
// The element of a plot in a data view's plots group (18), by the plot's key.
ProjectNodePlot *findPlotNode(ProjectNode *plots, const UniquePlottableID &plottable);
// The element of a marker item, among the note markers first, then the delta markers.
ProjectNodeConnectedMarker *findConnectedMarkerNode(ProjectNode *dataView,
                                                    Types::ConnectedMarkerID markerId);

// Reads a marker identifier group into a marker id. A dataset index past the end of the list
// or at an empty position gives an empty source (the result is still true); false, out
// unchanged, when the stored values are unusable.
bool connectedMarkerId(const ProjectNodeConnectedMarkerId &group, UniqueMarkerID &out,
                       const TagDataSets &datasets);
// Writes a marker id into connection i of a marker item. False when a source has no dataset,
// a number does not fit the nodes, the group is missing or a value is refused.
bool setConnectedMarkerId(ProjectNodeConnectedMarker &marker, int i, const UniqueMarkerID &id);

} // namespace Zv::Plot
