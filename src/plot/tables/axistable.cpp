#include "plot/tables/axistable.h"

#include "plot/plot/plot.h"
#include "plot/tables/selectiondifference.h"

namespace Zv::Plot {

AxisTable::AxisTable(const DataViewTableContext &context, QWidget *parent)
    : QTreeView(parent)
    , m_context(context)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Plot *plot = context.plot())
        setModel(plot->axisModel());
}

AxisTable::~AxisTable() = default;

void AxisTable::setAxisSelection(AxisSelection selectedAxes)
{
    const AxisSelection selected = selectionDifference(selectedAxes, m_axes);
    const AxisSelection deselected = selectionDifference(m_axes, selectedAxes);
    m_axes = selectedAxes;
    if (!selected.empty() || !deselected.empty())
        emit axisSelectionChanged(selected, deselected);
}

void AxisTable::setSourceSelection(SourceSelection selectedSources)
{
    const SourceSelection selected = selectionDifference(selectedSources, m_sources);
    const SourceSelection deselected = selectionDifference(m_sources, selectedSources);
    m_sources = selectedSources;
    if (!selected.empty() || !deselected.empty())
        emit sourceSelectionChanged(selected, deselected);
}

void AxisTable::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    emit focusChanged(true);
}

void AxisTable::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot
