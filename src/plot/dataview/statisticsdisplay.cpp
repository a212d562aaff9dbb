#include "plot/dataview/statisticsdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace Zv::Plot {

StatisticsDisplay::StatisticsDisplay(const DataViewTableContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("Statistics"), parent)
    , m_context(context)
{
    m_header = new StatisticsHeader(context.plot(), this);
    m_table = new StatisticsTable(context, this);
    connect(m_table, &StatisticsTable::statisticSelectionChanged, this,
            &StatisticsDisplay::statisticSelectionChanged);
    connect(m_table, &StatisticsTable::horizontalScrollChanged, m_header,
            &StatisticsHeader::setHorizontalScrollPosition);
    connect(m_table, &StatisticsTable::verticalScrollbarVisibilityChanged, m_header,
            &StatisticsHeader::setVerticalScrollbarVisible);
    connect(m_table, &StatisticsTable::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(m_table, &StatisticsTable::headerColumnWidthChanged, m_header,
            &StatisticsHeader::setHeaderColumnWidth);
    connect(m_header, &StatisticsHeader::columnWidthChanged, this,
            &StatisticsDisplay::onHeaderColumnWidthChanged);
    connect(m_table, &StatisticsTable::columnWidthChanged, this,
            &StatisticsDisplay::onTableColumnWidthChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &StatisticsDisplay::onCustomContextMenuRequested);

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *stack = new QVBoxLayout(frame);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_header, 0);
    stack->addWidget(m_table, 0);
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0);
    layout->addWidget(frame, 1, 0);
}

StatisticsDisplay::~StatisticsDisplay()
{
    // Neither side may reach the width rule while the other one is gone.
    m_table->disconnect(this);
    m_header->disconnect(this);
    delete m_table;
    delete m_header;
}

void StatisticsDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    passFocusTo(m_table, hasFocus);
}

void StatisticsDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

void StatisticsDisplay::onHeaderColumnWidthChanged(int column, int width)
{
    const int recorded = m_table->recordedWidth(column);
    if (width < recorded)
        m_header->setColumnWidth(column, recorded);
    else
        m_table->setColumnWidth(column, width);
}

void StatisticsDisplay::onTableColumnWidthChanged(int column, int width)
{
    const int recorded = m_header->recordedWidth(column);
    if (width < recorded)
        m_table->setColumnWidth(column, recorded);
    else
        m_header->setColumnWidth(column, width);
}

} // namespace Zv::Plot

#include "moc_statisticsdisplay.cpp"
