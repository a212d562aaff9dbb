// The data view's panels and selections as the commands follow them.

#include "plot/dataview/dataview.h"

#include "plot/plot/plot.h"

namespace Zv::Plot {

// A panel without an entry in the map counts as hidden, so false means either set to hidden or
// never set.
bool DataView::isViewVisible(Types::DataViewViewId id) const
{
    const auto it = m_viewVisibility.find(id);
    return it != m_viewVisibility.end() && it->second;
}

void DataView::setViewVisible(Types::DataViewViewId id, bool visible)
{
    const auto it = m_viewVisibility.find(id);
    // Only a stored value that is equal ends the call. The first call for a panel stores and
    // reports its state even when that is false.
    if (it != m_viewVisibility.end() && it->second == visible)
        return;
    m_viewVisibility[id] = visible;
    emit viewVisibilityChanged(id, visible);
}

bool DataView::isViewFocused(Types::DataViewViewId id) const
{
    // m_focusedView means something only once m_hasFocusedView is true. Until then no id matches,
    // whatever the member holds.
    return m_hasFocusedView && m_focusedView == id;
}

void DataView::focusView(Types::DataViewViewId id)
{
    if (isViewFocused(id))
        return;
    const bool hadFocus = m_hasFocusedView;
    const Types::DataViewViewId previous = m_focusedView;
    // Both members change before either signal goes out, so a slot that calls isViewFocused() gets
    // the new state. The panel that loses the focus is reported first, and the first focus of all
    // has no loser to report.
    m_hasFocusedView = true;
    m_focusedView = id;
    if (hadFocus)
        emit viewFocusChanged(previous, false);
    emit viewFocusChanged(id, true);
}

Plot *DataView::plot() const
{
    return m_plot.data();
}

void DataView::setPlot(Plot *plot)
{
    m_plot = plot;
}

// The selection is taken by value and moved into a new SharedSelection. Nothing is compared, so
// setting an equal selection emits the signal again.
#define CURVALO_DATAVIEW_SELECTION(Type, name, Name)                                               \
    void DataView::set##Name##Selection(Type selection)                                            \
    {                                                                                              \
        m_selections.name = SharedSelection<Type>(std::move(selection));                           \
        emit name##SelectionChanged();                                                             \
    }

// This line, for example, defines setSourceSelection(), which fills m_selections.source and emits
// sourceSelectionChanged().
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

} // namespace Zv::Plot
