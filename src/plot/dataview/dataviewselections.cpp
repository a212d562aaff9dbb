// The data view's selections as the commands follow them, the slots of the selection hub and
// the project mirroring that build on them, and the relays of the plot's changes.

#include "plot/dataview/dataview.h"

#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

#define CURVALO_DATAVIEW_SELECTION(Type, name, Name)                                               \
    void DataView::set##Name##Selection(Type selection)                                            \
    {                                                                                              \
        m_selections.name = SharedSelection<Type>(std::move(selection));                           \
        emit name##SelectionChanged();                                                             \
    }

CURVALO_DATAVIEW_SELECTION(SourceSelection, source, Source)
CURVALO_DATAVIEW_SELECTION(SourceAxisSelection, sourceAxis, SourceAxis)
CURVALO_DATAVIEW_SELECTION(AxisInGroupSelection, axisInGroup, AxisInGroup)
CURVALO_DATAVIEW_SELECTION(AxisSelection, axis, Axis)
CURVALO_DATAVIEW_SELECTION(AxisTypeSelection, axisType, AxisType)
CURVALO_DATAVIEW_SELECTION(GroupSelection, group, Group)
CURVALO_DATAVIEW_SELECTION(PlottableSelection, plottable, Plottable)
CURVALO_DATAVIEW_SELECTION(DatasetSelection, dataset, Dataset)
CURVALO_DATAVIEW_SELECTION(MarkerSelection, marker, Marker)
CURVALO_DATAVIEW_SELECTION(ConnectedMarkerSelection, connectedMarker, ConnectedMarker)
CURVALO_DATAVIEW_SELECTION(StatisticSelection, statistic, Statistic)

#undef CURVALO_DATAVIEW_SELECTION

// ---- selection hub: the panels' and the plot's reports (not pushed on yet) ----

void DataView::onPlotAxisSelectionChanged(AxisSelection, AxisSelection) { }
void DataView::onTagTableSourceSelectionChanged(SourceSelection, SourceSelection) { }
void DataView::onFilteredSourceRowsUpdated(QVector<int>) { }
void DataView::onAxisTableAxisSelectionChanged(AxisSelection, AxisSelection) { }
void DataView::onGroupTableAxisInGroupSelectionChanged(AxisInGroupSelection, AxisInGroupSelection)
{ }
void DataView::onAxisTableSourceSelectionChanged(SourceSelection, SourceSelection) { }
void DataView::onAxisTableSourceAxisSelectionChanged(SourceAxisSelection, SourceAxisSelection) { }
void DataView::onAxisTableAxisTypeSelectionChanged(AxisTypeSelection, AxisTypeSelection) { }
void DataView::onGroupTableGroupSelectionChanged(GroupSelection, GroupSelection) { }
void DataView::onDataSetsTableDatasetSelectionChanged(DatasetSelection, DatasetSelection) { }
void DataView::onPlottableSelectionChanged(PlottableSelection, PlottableSelection) { }
void DataView::onGroupTablePlottableSelectionChanged(PlottableSelection, PlottableSelection) { }
void DataView::onMarkerTablePlottableSelectionChanged(PlottableSelection, PlottableSelection) { }
void DataView::onMarkerTableMarkerSelectionChanged(MarkerSelection, MarkerSelection) { }
void DataView::onPlotMarkerSelectionChanged(MarkerSelection, MarkerSelection) { }
void DataView::onPlotConnectedMarkerSelectionChanged(ConnectedMarkerSelection,
                                                     ConnectedMarkerSelection)
{ }
void DataView::onStatisticSelectionChanged(StatisticSelection, StatisticSelection) { }

// ---- project mirroring (nodes of this view are not acted on yet) ----

void DataView::onProjectNodeChanged(Types::ProjectNodeID, ProjectNode &) { }
void DataView::onCurrentDataSetChanged(TagDataSet *) { }
void DataView::onDatasetsAdded(Types::DataSetIdxType, Types::DataSetIdxType) { }
void DataView::onAboutToRemoveDatasets(Types::DataSetIdxType, Types::DataSetIdxType) { }
void DataView::onDataSetsSectionSizeChanged(int, int, int) { }
void DataView::onTagsSectionSizeChanged(int, int, int) { }

void DataView::onLegendVisibilityChanged(bool visible)
{
    if (ProjectNodeDataView *node = dataViewNode())
        node->setValue<bool>(Types::NodeIds::DataViewLegendVisible, visible);
    emit legendVisibilityChanged(visible);
}

void DataView::onBackgroundColorChanged(QColor) { }

// ---- the plot's elements ----

void DataView::onAxesChanged(Types::AxisDirection direction, AxisIDSet added, AxisIDSet removed)
{
    emit axesChanged(direction, added, removed);
}

void DataView::onGroupsChanged(GroupIDSet added, GroupIDSet removed)
{
    emit groupsChanged(added, removed);
}

void DataView::onSourcesChanged(Types::AxisDirection direction, Types::AxisID axis,
                                SourceIDSet added, SourceIDSet removed, SourceIDSet changed)
{
    emit sourcesChanged(direction, axis, added, removed, changed);
}

void DataView::onAxisVisibleRangeChanged(Types::AxisDirection direction, Types::AxisID axis,
                                         Range range)
{
    emit axisVisibleRangeChanged(direction, axis, range);
}

void DataView::onPlottablesChanged(Types::PlottableGroupID, PlottableIDSet, PlottableIDSet,
                                   PlottableIDSet)
{ }
void DataView::onAxisColorChanged(Types::AxisDirection, Types::AxisID, SourceType, QColor) { }
void DataView::onAxisGridColorChanged(Types::AxisDirection, Types::AxisID, SourceType, QColor) { }
void DataView::onAxisNameChanged(Types::AxisDirection, Types::AxisID, SourceType, QString, bool) { }
void DataView::onAxisVisibilityChangedAlt(Types::AxisDirection, Types::AxisID, SourceType, bool) { }
void DataView::onAxisGridShowModeChanged(Types::AxisDirection, Types::AxisID, SourceType,
                                         Types::AxisGridShowMode)
{ }
void DataView::onMarkersChanged(MarkerSelection, MarkerSelection, MarkerSelection) { }

} // namespace Zv::Plot
