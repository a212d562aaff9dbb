/*
 * Puts a marker table under the base class's title label and links the two by signals. Selection
 * changes made in the table leave through the panel's signals of the same names, selections set on
 * the panel go straight to the table, and context menu requests go out converted by globalPoint.
 */
#include "plot/dataview/markerdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/markertable.h"

#include <QGridLayout>

namespace Zv::Plot {

MarkerDisplay::MarkerDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Markers"), parent)
{
    m_table = new MarkerTable(context, this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The slot named is the base's, but it is virtual, so the override below runs and also hands a
    // gained focus on.
    connect(m_table, &MarkerTable::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(m_table, &MarkerTable::plottableSelectionChanged, this,
            &MarkerDisplay::plottableSelectionChanged);
    connect(m_table, &MarkerTable::markerSelectionChanged, this,
            &MarkerDisplay::markerSelectionChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &MarkerDisplay::onCustomContextMenuRequested);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(m_table, 1, 0);
}

MarkerDisplay::~MarkerDisplay()
{
    // Deleted while the panel is still whole; QWidget's own child cleanup would come only after
    // the MarkerDisplay part is gone.
    delete m_table;
}

void MarkerDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

void MarkerDisplay::setPlottableSelection(PlottableSelection selectedPlottables)
{
    m_table->setPlottableSelection(selectedPlottables);
}

void MarkerDisplay::setMarkerSelection(MarkerSelection markerSelection)
{
    m_table->setMarkerSelection(markerSelection);
}

void MarkerDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

} // namespace Zv::Plot

#include "moc_markerdisplay.cpp"
