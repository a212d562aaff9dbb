/*
 * Shows the statistics model in a table view, keeps its columns fitted to their contents and
 * passes scrolling, widths, focus and selected columns on as signals. Changes in the model reach
 * onRequestSizeAdjust, which gathers them into one delayed runSizeAdjust. Its resize fires
 * sectionResized, which queues reportColumnWidth calls; receivers may answer with setColumnWidth
 * before releasePainting lets the table draw again. That order rests on scheduling the reports
 * during the resize and the release after it, on the same DelayedCallManager. For copying, the
 * model's first column tells which plot a row belongs to.
 */
#include "plot/tables/statisticstable.h"

#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/visibilitychangedscrollbar.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScrollBar>

namespace Zv::Plot {

StatisticsTable::StatisticsTable(const DataViewTableContext &context, QWidget *parent)
    : CopyableTableView(context.system, parent)
    , m_context(context)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameShape(QFrame::NoFrame);

    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    // Needed for headerColumnWidthChanged: eventFilter gets to see the header's resize events
    // through this.
    verticalHeader()->installEventFilter(this);

    // The header row above shows the selectors; all widths come from contents.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &StatisticsTable::handleColumnResizeLater);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *vertical = new VisibilityChangedScrollBar(this);
    setVerticalScrollBar(vertical);
    // setVerticalScrollPosition raises the flag, so a position received from outside is not sent
    // back as if the user had scrolled.
    connect(vertical, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScroll)
            emit verticalScrollChanged(value);
    });
    connect(vertical, &VisibilityChangedScrollBar::visibilityChanged, this,
            &StatisticsTable::verticalScrollbarVisibilityChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &StatisticsTable::horizontalScrollChanged);

    Plot *plot = context.plot();
    // Without a plot, or with a model of another type, the table runs on a null model: it shows no
    // columns, and copyRowName returns empty names.
    setStatisticsModel(plot ? qobject_cast<StatisticsModel *>(plot->statisticsModel()) : nullptr);

    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
}

StatisticsModel *StatisticsTable::statisticsModel() const
{
    return m_model.data();
}

StatisticsTable::~StatisticsTable() = default;

void StatisticsTable::setStatisticsModel(StatisticsModel *model)
{
    // Setting another model brings a new selection model, and the old one can live on, so its
    // connection is cut while it can still be reached.
    if (QItemSelectionModel *selection = selectionModel())
        disconnect(selection, &QItemSelectionModel::selectionChanged, this,
                   &StatisticsTable::onSelectionChanged);
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                &StatisticsTable::onRequestSizeAdjust);
        connect(model, &StatisticsModel::algorithmChanged, this,
                &StatisticsTable::onRequestSizeAdjust);
        connect(model, &StatisticsModel::rangeStartChanged, this,
                &StatisticsTable::onRequestSizeAdjust);
        connect(model, &StatisticsModel::rangeStopChanged, this,
                &StatisticsTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::columnsRemoved, this,
                &StatisticsTable::onColumnsRemoved);
    }
    // Selected columns of the old model are dropped without a statisticSelectionChanged.
    m_selection.clear();
    QTableView::setModel(model);
    // This has to follow setModel, since the selection model asked for here must be the one that
    // belongs to the new model.
    if (QItemSelectionModel *selection = selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &StatisticsTable::onSelectionChanged);
    resizeColumnsToContents();
}

// The first request starts the delay and later ones do not extend it: changes at 0, 200 and 450 ms
// lead to one run at about 500 ms, and a change at 600 ms then starts a new delay that ends at
// about 1100 ms.
void StatisticsTable::onRequestSizeAdjust()
{
    if (m_sizeAdjustPending)
        return;
    m_sizeAdjustPending = true;
    m_sizeAdjustWaitTurns = 0;
    m_delayedCalls.schedule(sizeAdjustDelayMs, this, &StatisticsTable::runSizeAdjust);
}

void StatisticsTable::runSizeAdjust()
{
    // A width set from outside is reported first, so that the resize's own widths stay apart
    // from it; a report that never comes holds the resize back only for a few turns.
    if (m_widths.hasMarks() && m_sizeAdjustWaitTurns < sizeAdjustMaxWaitTurns) {
        // The pending flag stays set while waiting, so new requests join this run. With a limit of
        // 10, up to ten calls are put off, and the eleventh resizes even if marks remain.
        ++m_sizeAdjustWaitTurns;
        m_delayedCalls.schedule(0, this, &StatisticsTable::runSizeAdjust);
        return;
    }
    // Cleared before the resize, so a change arriving from here on starts a run of its own.
    m_sizeAdjustPending = false;
    ++m_sizeAdjustRuns;
    // The answers to the resize's reports may set columns back to the header row's widths a
    // turn later; until then the table keeps showing what it showed before.
    const bool hold = !m_paintingHeld && updatesEnabled();
    if (hold)
        setUpdatesEnabled(false);
    // resizeColumnsToContents emits sectionResized before it returns, and handleColumnResizeLater
    // then sets the flag; afterwards it tells whether a column really changed.
    m_resizedByAdjust = false;
    resizeColumnsToContents();
    // Either an earlier run holds the painting and its release is already scheduled, or other code
    // switched updates off and has to switch them on again.
    if (!hold)
        return;
    if (m_resizedByAdjust) {
        m_paintingHeld = true;
        // Scheduled after the reports the resize scheduled, so it runs after them.
        m_delayedCalls.schedule(0, this, &StatisticsTable::releasePainting);
    } else {
        // No column changed, so this resize has no reports to wait for and painting resumes at
        // once.
        setUpdatesEnabled(true);
    }
}

void StatisticsTable::releasePainting()
{
    m_paintingHeld = false;
    // The scroll bars follow the columns' widths as they are now, before the one paint.
    updateGeometries();
    // Enabling updates also requests a repaint of the widget, so the table is drawn with the
    // settled widths.
    setUpdatesEnabled(true);
}

void StatisticsTable::setColumnWidth(int column, int width)
{
    m_widths.setColumnWidth(*horizontalHeader(), column, width);
}

// Runs for resizes of any origin, so m_resizedByAdjust has a meaning just between its reset and
// its test in runSizeAdjust.
void StatisticsTable::handleColumnResizeLater(int column, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    Q_UNUSED(newSize)
    m_resizedByAdjust = true;
    if (m_widths.beginReport(column))
        m_delayedCalls.schedule(0, this, &StatisticsTable::reportColumnWidth, column);
}

void StatisticsTable::reportColumnWidth(int column)
{
    // A directly connected receiver may call setColumnWidth from inside the signal, so a column
    // can be resized again before this returns.
    if (const std::optional<int> width = m_widths.finishReport(*horizontalHeader(), column))
        emit columnWidthChanged(column, *width);
}

void StatisticsTable::onColumnsRemoved(const QModelIndex &parent, int first, int last)
{
    // A valid parent would mean columns below some item; just the top-level ones are columns of
    // this table.
    if (!parent.isValid())
        m_widths.removeColumns(first, last);
}

void StatisticsTable::onSelectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    StatisticSelection added;
    StatisticSelection removed;
    // Cell ranges are reduced to columns: the insertion succeeds the first time a column is met,
    // so ten newly selected cells in column 2 give one entry.
    for (const QItemSelectionRange &range : selected)
        for (int column = range.left(); column <= range.right(); ++column)
            if (m_selection.insert(column).second)
                added.insert(column);
    // Deselections are applied last and win. If column 2 is listed and the selection moves from
    // one of its cells to another, the insertion above changes nothing and this loop removes 2, so
    // it is reported as deselected although a cell in it is selected.
    for (const QItemSelectionRange &range : deselected)
        for (int column = range.left(); column <= range.right(); ++column)
            if (m_selection.erase(column) != 0)
                removed.insert(column);
    // Extending the selection within columns already listed leaves both sets empty, and nothing is
    // emitted.
    if (!added.empty() || !removed.empty())
        emit statisticSelectionChanged(added, removed);
}

void StatisticsTable::setVerticalScrollPosition(int value)
{
    if (verticalScrollBar()->value() == value)
        return;
    // valueChanged is emitted inside setValue, so the flag has to be up just for that one call.
    m_settingScroll = true;
    verticalScrollBar()->setValue(value);
    m_settingScroll = false;
}

bool StatisticsTable::eventFilter(QObject *watched, QEvent *event)
{
    // A resize event arrives once the new geometry is in place, so width() already gives the new
    // width.
    if (watched == verticalHeader() && event->type() == QEvent::Resize)
        emit headerColumnWidthChanged(verticalHeader()->width());
    return CopyableTableView::eventFilter(watched, event);
}

void StatisticsTable::focusInEvent(QFocusEvent *event)
{
    CopyableTableView::focusInEvent(event);
    emit focusChanged(true);
}

void StatisticsTable::focusOutEvent(QFocusEvent *event)
{
    CopyableTableView::focusOutEvent(event);
    emit focusChanged(false);
}

void StatisticsTable::adjustCopyOptions(CopyOptions &options)
{
    options.rowNameCaption = QStringLiteral("Plot");
}

QString StatisticsTable::copyRowName(int row) const
{
    // Every column holds the rows' plots in the same order.
    const Statistic *cells = m_model ? m_model->statistic(0) : nullptr;
    Plot *plot = m_context.plot();
    // The model may have no columns, and the row may lie outside them: with three rows, 0 to 2 are
    // accepted and 3 gives an empty name.
    if (!cells || !plot || row < 0 || row >= cells->rowCount())
        return QString();
    const UniquePlottableID &id = cells->plottable(row);
    // The row holds an identifier, not a pointer, so the plottable is looked up at each call, and
    // an identifier that finds nothing gives an empty name.
    const Plottable *plottable = plot->findPlottable(id.group, id.plottable);
    return plottable ? plottable->name() : QString();
}

} // namespace Zv::Plot

#include "moc_statisticstable.cpp"
