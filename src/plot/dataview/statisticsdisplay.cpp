/*
 * Couples the statistics table to the selector header above it and routes the keyboard between
 * them. Scrolling runs one way, from the table to the header, while column widths run both ways
 * through two slots that compare each new width with the one the other side recorded. An event
 * filter on the table takes over Tab and Shift+Tab only where the table would wrap around.
 */
#include "plot/dataview/statisticsdisplay.h"

#include "base/util/widgets/focuschain.h"
#include "plot/dataview/displaylabel.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Zv::Plot {

namespace {

// The first (or last) shown section in visual order; -1 for none.
int statisticsEdgeSection(const QHeaderView &header, bool last)
{
    const int count = header.count();
    for (int i = 0; i < count; ++i) {
        // Sections can be moved or hidden, so the walk uses visual positions. With 4 sections and
        // last set, it tries visual 3 first and, if that one is hidden, visual 2.
        const int logical = header.logicalIndex(last ? count - 1 - i : i);
        if (!header.isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// Whether Tab (next) or Shift+Tab would wrap around the table: its current cell is the last
// (or the first) one, or there is none.
bool statisticsTableAtEdge(const QTableView &table, bool next)
{
    const QModelIndex current = table.currentIndex();
    // In an empty table there is no current cell, so Tab counts as being at the edge and can
    // leave. Otherwise both row and column must match: with 5 rows and 3 columns, all shown and
    // unmoved, only row 4, column 2 is the edge for Tab.
    return !current.isValid()
            || (current.row() == statisticsEdgeSection(*table.verticalHeader(), next)
                && current.column() == statisticsEdgeSection(*table.horizontalHeader(), next));
}

} // namespace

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
    // A visible vertical scroll bar narrows the table's viewport but not the header, so the header
    // has to be told.
    connect(m_table, &StatisticsTable::verticalScrollbarVisibilityChanged, m_header,
            &StatisticsHeader::setVerticalScrollbarVisible);
    connect(m_table, &StatisticsTable::focusChanged, this, &DataViewDisplay::onFocusChanged);
    // Key presses reach the table, not the panel, so the panel has to filter them there.
    m_table->installEventFilter(this);
    connect(m_header, &StatisticsHeader::selectorFieldFocused, this,
            &StatisticsDisplay::onSelectorFieldFocused);
    connect(m_table, &StatisticsTable::headerColumnWidthChanged, m_header,
            &StatisticsHeader::setHeaderColumnWidth);
    connect(m_header, &StatisticsHeader::columnWidthChanged, this,
            &StatisticsDisplay::onHeaderColumnWidthChanged);
    connect(m_table, &StatisticsTable::columnWidthChanged, this,
            &StatisticsDisplay::onTableColumnWidthChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &StatisticsDisplay::onCustomContextMenuRequested);

    // One frame surrounds both widgets, and the stack has no margins or spacing, so the header's
    // columns sit directly over the table's.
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
    // The filter uses both the table and the header, so it is taken off before either is deleted.
    m_table->removeEventFilter(this);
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

bool StatisticsDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table || event->type() != QEvent::KeyPress)
        return DataViewDisplay::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab combined with Ctrl or Alt is left to the table and its normal handling.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Shift+Tab usually arrives as Key_Backtab, but a Tab key with the Shift modifier is accepted
    // as the same request.
    const bool backwards = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    const bool forwards = !backwards && key->key() == Qt::Key_Tab;
    // Past the first test exactly one direction is set, so forwards alone tells the edge check
    // which end to look at. Returning false lets the table move between its cells.
    if (!(backwards || forwards) || !statisticsTableAtEdge(*m_table, forwards))
        return false;
    if (backwards && m_header->columnCount() > 0)
        m_header->setFocus(Qt::BacktabFocusReason); // the header hands it to its last field
    else
        Base::Util::moveFocusPast(*this, forwards);
    // Consuming the key keeps the table from wrapping to its other end after the focus has moved.
    return true;
}

void StatisticsDisplay::onSelectorFieldFocused(int column)
{
    // The table's scrolling moves the header with it.
    const QAbstractItemModel *cells = m_table->model();
    // The current row is kept as the scroll target so that the view stays near the current cell.
    // Without a current cell the row is -1, which becomes 0. A selector column the model doesn't
    // have is ignored.
    if (cells && cells->rowCount() > 0 && column < cells->columnCount())
        m_table->scrollTo(cells->index(std::max(0, m_table->currentIndex().row()), column));
}

void StatisticsDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

void StatisticsDisplay::onHeaderColumnWidthChanged(int column, int width)
{
    // With 80 recorded in the table, a header column dragged to 60 is set back to 80, while one
    // dragged to 120 widens the table's column to 120.
    const int recorded = m_table->recordedWidth(column);
    if (width < recorded)
        m_header->setColumnWidth(column, recorded);
    else
        m_table->setColumnWidth(column, width);
}

void StatisticsDisplay::onTableColumnWidthChanged(int column, int width)
{
    // The same rule with the roles swapped. An equal width is not smaller, so it takes the second
    // branch and hands the header a width it has already recorded.
    const int recorded = m_header->recordedWidth(column);
    if (width < recorded)
        m_table->setColumnWidth(column, recorded);
    else
        m_header->setColumnWidth(column, width);
}

} // namespace Zv::Plot

#include "moc_statisticsdisplay.cpp"
