#include "plot/tables/markertable.h"

#include "plot/plot/plot.h"
#include "plot/tables/selectiondifference.h"

#include <QScrollBar>

namespace Zv::Plot {

MarkerTable::MarkerTable(const DataViewTableContext &context, QWidget *parent)
    : QTableView(parent)
    , m_context(context)
{
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Plot *plot = context.plot())
        setModel(plot->markerModel());
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScroll)
            emit verticalScrollChanged(value);
    });
}

MarkerTable::~MarkerTable() = default;

void MarkerTable::setPlottableSelection(PlottableSelection selectedPlottables)
{
    const PlottableSelection selected = selectionDifference(selectedPlottables, m_plottables);
    const PlottableSelection deselected = selectionDifference(m_plottables, selectedPlottables);
    m_plottables = selectedPlottables;
    if (!selected.empty() || !deselected.empty())
        emit plottableSelectionChanged(selected, deselected);
}

void MarkerTable::setMarkerSelection(MarkerSelection markerSelection)
{
    const MarkerSelection selected = selectionDifference(markerSelection, m_markers);
    const MarkerSelection deselected = selectionDifference(m_markers, markerSelection);
    m_markers = markerSelection;
    if (!selected.empty() || !deselected.empty())
        emit markerSelectionChanged(selected, deselected);
}

void MarkerTable::setVerticalScrollPosition(int value)
{
    m_settingScroll = true;
    verticalScrollBar()->setValue(value);
    m_settingScroll = false;
}

void MarkerTable::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit focusChanged(true);
}

void MarkerTable::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot
