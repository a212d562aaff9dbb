/*
 * Builds the "Plots" panel as a thin shell around one PlottableGroupTable. Selection changes made
 * in the table leave through the panel's own signals, and the selection setters go straight to the
 * table, so the panel holds no selection state itself.
 */
#include "plot/dataview/plottablegroupdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/plottablegrouptable.h"

#include <QGridLayout>

namespace Zv::Plot {

PlottableGroupDisplay::PlottableGroupDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Plots"), parent)
{
    m_table = new PlottableGroupTable(context, this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // onFocusChanged is virtual, so this connection ends in the override below: focus reported by
    // the table passes through passFocusTo as well.
    connect(m_table, &PlottableGroupTable::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(m_table, &PlottableGroupTable::groupSelectionChanged, this,
            &PlottableGroupDisplay::groupSelectionChanged);
    connect(m_table, &PlottableGroupTable::axisInGroupSelectionChanged, this,
            &PlottableGroupDisplay::axisInGroupSelectionChanged);
    connect(m_table, &PlottableGroupTable::plottableSelectionChanged, this,
            &PlottableGroupDisplay::plottableSelectionChanged);
    // Qt emits customContextMenuRequested only under this policy.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &PlottableGroupDisplay::onCustomContextMenuRequested);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(m_table, 1, 0);
}

PlottableGroupDisplay::~PlottableGroupDisplay()
{
    // The table is a child and would be deleted by the QWidget destructor anyway. Deleting it here
    // ends it while the panel is still a complete PlottableGroupDisplay, the receiver of its
    // signals; it also leaves the child list, so it is not deleted twice.
    delete m_table;
}

void PlottableGroupDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

void PlottableGroupDisplay::setAxisSelection(AxisSelection selectedAxes)
{
    m_table->setAxisSelection(selectedAxes);
}

void PlottableGroupDisplay::setGroupSelection(GroupSelection selectedGroups)
{
    m_table->setGroupSelection(selectedGroups);
}

void PlottableGroupDisplay::setPlottableSelection(PlottableSelection selectedPlottables)
{
    m_table->setPlottableSelection(selectedPlottables);
}

void PlottableGroupDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

} // namespace Zv::Plot

#include "moc_plottablegroupdisplay.cpp"
