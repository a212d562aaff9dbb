/*
 * Wraps the datasets table in a titled panel and turns the table's signals into the panel's own,
 * so that listeners need not connect to the table. The panel keeps no dataset state; code that
 * sets the sort order, for instance, reaches the table through table().
 */
#include "plot/dataview/datasetsdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/datasetstable.h"

#include <QGridLayout>

namespace Zv::Plot {

DataSetsDisplay::DataSetsDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Datasets"), parent)
{
    m_table = new DataSetsTable(context, this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_table, &DataViewTableBase::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(m_table, &DataViewTableBase::currentDataSetChanged, this,
            &DataSetsDisplay::currentDataSetChanged);
    connect(m_table, &DataSetsTable::datasetSelectionChanged, this,
            &DataSetsDisplay::datasetSelectionChanged);
    connect(m_table, &DataViewTableBase::sectionResized, this, &DataSetsDisplay::sectionResized);
    // With this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent.
    // Its point is relative to this widget, which is why the slot converts it before emitting.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &DataSetsDisplay::onCustomContextMenuRequested);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(m_table, 1, 0);
}

DataSetsDisplay::~DataSetsDisplay()
{
    // A deleted child leaves its parent's list, so the QWidget destructor does not delete the
    // table a second time.
    delete m_table;
}

void DataSetsDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

void DataSetsDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

} // namespace Zv::Plot

#include "moc_datasetsdisplay.cpp"
