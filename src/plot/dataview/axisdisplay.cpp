/*
 * Shows an axis table below a title label and stands between it and the surrounding view.
 * Selections set from outside go down to the table, and the table's own selection signals are
 * passed on as signals of this widget.
 */
#include "plot/dataview/axisdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/axistable.h"

#include <QGridLayout>

namespace Zv::Plot {

AxisDisplay::AxisDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Axes"), parent)
{
    m_table = new AxisTable(context, this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_table, &AxisTable::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(m_table, &AxisTable::axisSelectionChanged, this, &AxisDisplay::axisSelectionChanged);
    connect(m_table, &AxisTable::sourceSelectionChanged, this,
            &AxisDisplay::sourceSelectionChanged);
    connect(m_table, &AxisTable::axisTypeSelectionChanged, this,
            &AxisDisplay::axisTypeSelectionChanged);
    connect(m_table, &AxisTable::sourceAxisSelectionChanged, this,
            &AxisDisplay::sourceAxisSelectionChanged);
    // Under this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent;
    // the connection below depends on it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &AxisDisplay::onCustomContextMenuRequested);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(m_table, 1, 0);
}

AxisDisplay::~AxisDisplay()
{
    // Deleting the table here ends it before the base class parts are destroyed; it leaves its
    // parent's child list, so QWidget does not delete it again.
    delete m_table;
}

void AxisDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

void AxisDisplay::setAxisSelection(AxisSelection selectedAxes)
{
    m_table->setAxisSelection(selectedAxes);
}

void AxisDisplay::setSourceSelection(SourceSelection selectedSources)
{
    m_table->setSourceSelection(selectedSources);
}

void AxisDisplay::onCustomContextMenuRequested(QPoint point)
{
    // Qt reports the point in this widget's coordinates, hence the conversion before it is
    // emitted.
    emit contextMenuRequested(globalPoint(point));
}

} // namespace Zv::Plot

#include "moc_axisdisplay.cpp"
