/*
 * Keeps a row of selector widgets in step with a statistics model and reports column widths and
 * keyboard moves as signals. The model's add and remove signals change the column count, and
 * addSelectorCell opens a persistent editor for a new column through the delegate. A selector's
 * size report refits the columns; the resulting sectionResized signals pass through m_widths and
 * come out of reportColumnWidth on a later event-loop turn. Tab handling rebuilds the list of
 * fields with selectorFields and works with indices into it. The selectors depend on their
 * delegate, so the columns are emptied before the delegate is replaced or dropped.
 */
#include "plot/tables/statisticsheader.h"

#include "base/util/widgets/focuschain.h"
#include "plot/plot/plot.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/hiddenscrollbar.h"
#include "plot/tables/statisticselectordelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace Zv::Plot {

StatisticsHeader::StatisticsHeader(Plot *plot, QWidget *parent)
    : QTableWidget(parent)
    , m_plot(plot)
{
    setFrameShape(QFrame::NoFrame);
    setRowCount(1);
    setColumnCount(0);
    horizontalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &StatisticsHeader::handleColumnResizeLater);
    // The row caption column exists only with an item; its size hint gives it its width.
    setVerticalHeaderItem(0, new QTableWidgetItem());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new HiddenScrollBar(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A missing plot or a model of another type gives null here, which leaves the header with no
    // columns and no delegate.
    setStatisticsModel(plot ? qobject_cast<StatisticsModel *>(plot->statisticsModel()) : nullptr);
    const int rowHeight = 2 * verticalHeader()->minimumSectionSize();
    setRowHeight(0, rowHeight);
    // The widget is exactly one row high: with a minimum section size of 20, row and widget are
    // both 40 pixels, and there is no frame to add to that.
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
}

StatisticsModel *StatisticsHeader::statisticsModel() const
{
    return m_model.data();
}

StatisticsHeader::~StatisticsHeader()
{
    // The selectors go before the delegate whose connections they hold.
    setColumnCount(0);
}

// Calling this again with the current model does not double the signals, because the old
// connections to this header are cut first and the cells are rebuilt.
void StatisticsHeader::setStatisticsModel(StatisticsModel *model)
{
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (!model) {
        setColumnCount(0);
        m_delegate.reset();
        return;
    }
    connect(model, &StatisticsModel::statisticAdded, this, &StatisticsHeader::onStatisticAdded);
    connect(model, &StatisticsModel::statisticsRemoved, this,
            &StatisticsHeader::onStatisticsRemoved);
    // Selectors of the previous delegate go first: they are connected to its model.
    setColumnCount(0);
    // Counting up from zero gives cells without items, which is what addSelectorCell must find
    // before it makes a selector.
    setColumnCount(model->columnCount());
    auto delegate = std::make_unique<StatisticSelectorDelegate>(model);
    connect(delegate.get(), &StatisticSelectorDelegate::sizeOfColumnChanged, this,
            &StatisticsHeader::onSelectorSizeChanged);
    // The view does not own a row delegate, so it gets the new one before the assignment below
    // destroys the old one.
    setItemDelegateForRow(0, delegate.get());
    m_delegate = std::move(delegate);
    for (int column = 0; column < columnCount(); ++column)
        addSelectorCell(column);
}

// An existing item marks a cell that already has its selector, so a repeated call for the same
// column does nothing.
void StatisticsHeader::addSelectorCell(int column)
{
    if (column < 0 || column >= columnCount() || item(0, column) || !m_delegate)
        return;
    auto *cell = new QTableWidgetItem();
    setItem(0, column, cell);
    setItemDelegateForRow(0, m_delegate.get());
    // Opening the editor makes the view call the delegate's createEditor, which builds the
    // selector; it has to exist before the columns are fitted below.
    openPersistentEditor(cell);
    resizeColumnsToContents();
}

void StatisticsHeader::onStatisticAdded(int column)
{
    if (!m_model)
        return;
    // The count is taken from the model, not raised by one, and new columns appear at the right
    // end; addSelectorCell then fills the given column if its cell is still empty.
    setColumnCount(m_model->columnCount());
    addSelectorCell(column);
}

void StatisticsHeader::onStatisticsRemoved(int first, int last)
{
    if (last < first)
        return;
    // Each removal moves the later columns one to the left, so the same index is removed every
    // time: for first 2 and last 4, column 2 goes three times and takes the former columns 2, 3
    // and 4 with it.
    for (int i = first; i <= last; ++i)
        removeColumn(first);
    m_widths.removeColumns(first, last);
}

void StatisticsHeader::onSelectorSizeChanged(int column)
{
    Q_UNUSED(column)
    resizeColumnsToContents();
}

void StatisticsHeader::setColumnWidth(int column, int width)
{
    m_widths.setColumnWidth(*horizontalHeader(), column, width);
}

void StatisticsHeader::setHeaderColumnWidth(int width)
{
    QTableWidgetItem *caption = verticalHeaderItem(0);
    if (!caption) {
        caption = new QTableWidgetItem();
        setVerticalHeaderItem(0, caption);
    }
    // The vertical header takes its width from the caption's size hint; updateGeometries makes the
    // table read that hint again and place the cells to match.
    caption->setSizeHint(QSize(width, verticalHeader()->height()));
    updateGeometries();
}

// The bar itself stays out of sight, but its value still scrolls the columns; setValue clamps
// values beyond its range.
void StatisticsHeader::setHorizontalScrollPosition(int value)
{
    if (horizontalScrollBar()->value() != value)
        horizontalScrollBar()->setValue(value);
}

void StatisticsHeader::setVerticalScrollbarVisible(bool visible)
{
    setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// The sizes passed in are ignored, because finishReport gets the header itself when the delayed
// call runs. A call is scheduled just when beginReport returns true.
void StatisticsHeader::handleColumnResizeLater(int column, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    Q_UNUSED(newSize)
    if (m_widths.beginReport(column))
        m_delayedCalls.schedule(0, this, &StatisticsHeader::reportColumnWidth, column);
}

std::vector<StatisticsHeader::SelectorField> StatisticsHeader::selectorFields() const
{
    std::vector<SelectorField> fields;
    for (int column = 0; column < columnCount(); ++column) {
        QWidget *selector = indexWidget(model()->index(0, column));
        if (!selector || isColumnHidden(column))
            continue;
        // The fields in the selector's own focus order (the chain of the whole window).
        for (QWidget *w = selector->nextInFocusChain(); w != selector; w = w->nextInFocusChain()) {
            // The focus chain is a ring through the window's widgets, so the walk ends on
            // returning to the selector, and widgets outside it have to be filtered out here.
            if (selector->isAncestorOf(w) && Base::Util::takesTabFocus(*w, *selector))
                fields.push_back({w, column});
        }
    }
    return fields;
}

void StatisticsHeader::focusSelectorField(const SelectorField &field, Qt::FocusReason reason)
{
    field.widget->setFocus(reason);
    // Focus moves first, so receivers of the signal find the keyboard already in the field.
    emit selectorFieldFocused(field.column);
}

// QWidget hands Tab from a child to its parent, so this runs for fields inside the selectors as
// well as for the header. It turns the focused widget into a target index: from a listed field it
// steps by one, and an index outside the list leaves the row.
bool StatisticsHeader::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || (focused != this && !isAncestorOf(focused)))
        return QTableWidget::focusNextPrevChild(next);
    const std::vector<SelectorField> fields = selectorFields();
    // These starting values hold when the header itself has the focus: Tab enters at the first
    // field, while Shift+Tab keeps -1 and leaves backwards.
    int to = next ? 0 : -1;
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [focused](const SelectorField &f) { return f.widget == focused; });
    if (at != fields.end()) {
        to = int(at - fields.begin()) + (next ? 1 : -1);
    } else if (focused != this) {
        // A selector part that Tab does not stop at (the visualisation button): on from its
        // column, to the next column's first field or back to its own column's last one.
        int column = -1;
        for (int c = 0; c < columnCount() && column < 0; ++c) {
            QWidget *selector = indexWidget(model()->index(0, c));
            if (selector && selector->isAncestorOf(focused))
                column = c;
        }
        // With three fields each in columns 0 and 1 (indices 0 to 5) and the focus on a button in
        // column 0, Tab finds index 3 and Shift+Tab ends at index 2. From column 1, Tab finds no
        // later column, keeps 6 and leaves the row. The backward search has no break because it
        // wants the last match.
        to = next ? int(fields.size()) : -1;
        for (int i = 0; i < int(fields.size()); ++i) {
            const int fieldColumn = fields[std::size_t(i)].column;
            if (next && fieldColumn > column) {
                to = i;
                break;
            }
            if (!next && fieldColumn <= column)
                to = i;
        }
    }
    if (to >= 0 && to < int(fields.size())) {
        focusSelectorField(fields[std::size_t(to)],
                           next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Past the last field or before the first: on from the header's own place.
    return Base::Util::moveFocusPast(*this, next);
}

void StatisticsHeader::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    const bool tab = event->reason() == Qt::TabFocusReason;
    // Focus from a click or from code stays on the header; just Tab and Shift+Tab are passed on to
    // a field.
    if (!tab && event->reason() != Qt::BacktabFocusReason)
        return;
    const std::vector<SelectorField> fields = selectorFields();
    // With no fields the header keeps the focus, and the next Tab leaves through
    // focusNextPrevChild.
    if (!fields.empty())
        focusSelectorField(tab ? fields.front() : fields.back(), event->reason());
}

void StatisticsHeader::reportColumnWidth(int column)
{
    if (const std::optional<int> width = m_widths.finishReport(*horizontalHeader(), column))
        emit columnWidthChanged(column, *width);
}

} // namespace Zv::Plot

#include "moc_statisticsheader.cpp"
