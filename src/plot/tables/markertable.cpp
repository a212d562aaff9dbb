/*
 * Shows the marker model as a table view and turns its cell selection into a selection of whole
 * units: a plot is the cells from the group to the description column, a marker is its X and Y
 * cell. Each selection change passes through onSelectionChanged, which widens or drops cells to
 * whole units, keeps m_plottables and m_markers in step and reports just what those two sets
 * gained or lost. Selections set from outside take the same path, since the setters only select or
 * deselect cells. Identifier widgets are persistent editors opened for the first rows and the rows
 * in sight, usually on the next turn of the event loop. Column fitting is likewise gathered into
 * one delayed run.
 */
#include "plot/tables/markertable.h"

#include "plot/data/plottablemimetype.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/plotiddelegate.h"
#include "plot/tables/plottablegroupmodel.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace {

bool isPlottablePayload(const QMimeData *data)
{
    return data && data->hasFormat(PlottableMimeType::format());
}

// Uses find rather than the index operator, so asking for an unknown group gives false and adds no
// empty group.
bool holdsPlottable(const PlottableSelection &selection, const UniquePlottableID &plot)
{
    const auto group = selection.find(plot.group);
    return group != selection.end() && group->second.count(plot.plottable) > 0;
}

// Cells gathered row by row while a change is read, then given as one range per run of
// consecutive rows in the same columns: merging them cell by cell would compare each with every
// range before it, and the selection model compares the ranges it is given with its own.
class CellRuns
{
public:
    // Rows may come in any order and more than once; selection() sorts them and drops the repeats.
    void add(int row, int firstColumn, int lastColumn)
    {
        m_rows[{firstColumn, lastColumn}].push_back(row);
    }
    bool isEmpty() const { return m_rows.empty(); }
    // The rows of each column span sorted, each once.
    QItemSelection selection(const QAbstractItemModel &model)
    {
        QItemSelection cells;
        // Rows 7, 3, 4, 4 of one span become 3, 4, 7 and give two ranges, 3 to 4 and 7 alone.
        for (auto &[columns, rows] : m_rows) {
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            auto it = rows.begin();
            while (it != rows.end()) {
                const int top = *it;
                int bottom = top;
                // The increment also steps onto the row that ends the run, so that row is the top
                // of the next one.
                while (++it != rows.end() && *it == bottom + 1)
                    bottom = *it;
                cells.append(QItemSelectionRange(model.index(top, columns.first),
                                                 model.index(bottom, columns.second)));
            }
        }
        return cells;
    }

private:
    // Keyed by first and last column. Spans are not joined with each other, even where their
    // columns touch.
    std::map<std::pair<int, int>, std::vector<int>> m_rows;
};

} // namespace

MarkerTable::MarkerTable(const DataViewTableContext &context, QWidget *parent)
    : CopyableTableView(context.system, parent)
    , m_context(context)
    , m_plot(context.plot())
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setDefaultDropAction(Qt::MoveAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    horizontalHeader()->setFixedHeight(2 * verticalHeader()->minimumSectionSize());
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    // With a fixed height per row no row is measured by its contents, and setWordWrap(false) keeps
    // the texts to one line.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());

    // Scrolling done by setVerticalScrollPosition is not reported, so a receiver that passes
    // positions on does not get its own value back.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScroll)
            emit verticalScrollChanged(value);
    });

    // Without a plot, or with a model of another type, this passes null and the table stays empty.
    setMarkerModel(m_plot ? qobject_cast<MarkerModel *>(m_plot->markerModel()) : nullptr);

    QPalette look = palette();
    look.setColor(QPalette::Base, QColor::fromRgba(baseRgb));
    setPalette(look);
}

MarkerModel *MarkerTable::markerModel() const
{
    return m_model.data();
}

MarkerTable::~MarkerTable()
{
    // The identifier widgets go before their delegate, at once: released by the reset below,
    // each would be hidden, placed again with the columns and deleted later.
    if (m_model)
        for (int row = m_model->rowCount() - 1; row >= 0; --row)
            delete indexWidget(m_model->index(row, m_identifierColumn));
    // The delegate is a member and is destroyed before the base view, so the view lets go of it
    // and of the model here.
    setItemDelegateForColumn(m_identifierColumn, nullptr);
    QTableView::setModel(nullptr);
}

// Order matters: the base view makes a new selection model for a new model, so the old one is
// disconnected before QTableView::setModel and the new one is connected after it.
void MarkerTable::setMarkerModel(MarkerModel *model)
{
    if (QItemSelectionModel *selection = selectionModel())
        disconnect(selection, &QItemSelectionModel::selectionChanged, this,
                   &MarkerTable::onSelectionChanged);
    if (m_model)
        m_model->disconnect(this);

    m_model = model;
    // The stored units belong to the old selection. Left in place, they would count as already
    // selected in the new model and selecting them would not be reported. Clearing them here emits
    // no signal.
    m_plottables.clear();
    m_markers.clear();
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &MarkerTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MarkerTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MarkerTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::columnsInserted, this,
                &MarkerTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::columnsRemoved, this,
                &MarkerTable::onRequestSizeAdjust);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MarkerTable::onRowsInserted);
    }
    QTableView::setModel(model);
    // The view does not own its delegates. It is detached before the assignment or reset below
    // destroys the old one.
    setItemDelegateForColumn(m_identifierColumn, nullptr);
    if (model) {
        auto *groups = m_plot ? qobject_cast<PlottableGroupModel *>(m_plot->plottableGroupModel())
                              : nullptr;
        m_delegate = std::make_unique<PlotIDDelegate>(PlotIDDelegate::MarkerTableMode, groups,
                                                      model);
        setItemDelegateForColumn(m_identifierColumn, m_delegate.get());
        openEditorsInView();
    } else {
        m_delegate.reset();
    }
    if (QItemSelectionModel *selection = selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &MarkerTable::onSelectionChanged);
}

// Clamps the span to the rows there are: 0 to 9 in a table of 3 rows opens 0 to 2, and in an empty
// table last becomes -1 and the loop does not run.
void MarkerTable::openIdentifierEditors(int first, int last)
{
    if (!m_model || !m_delegate)
        return;
    last = std::min(last, m_model->rowCount() - 1);
    for (int row = std::max(first, 0); row <= last; ++row) {
        const QModelIndex cell = m_model->index(row, m_identifierColumn);
        // A persistent editor is found as the cell's index widget, so calls with overlapping spans
        // open each cell once.
        if (!indexWidget(cell))
            openPersistentEditor(cell);
    }
}

void MarkerTable::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || !m_model || !m_delegate || last < first)
        return;
    // Opened together on the next turn: each opening lays out the table anew, which plotting
    // many sources (one inserted row each) would do once per row.
    openEditorsLater();
}

void MarkerTable::rowsInserted(const QModelIndex &parent, int start, int end)
{
    Q_UNUSED(parent)
    Q_UNUSED(start)
    Q_UNUSED(end)
    // The new rows only need the table laid out again, once after a burst of insertions (the
    // vertical header has asked for that). The base view would place the open identifier
    // widgets at once, and that lays the whole table out for every inserted row.
    scheduleDelayedItemsLayout();
}

// Requests made before the timer fires share one run. The timer is bound to this object and does
// not fire once the table is gone.
void MarkerTable::openEditorsLater()
{
    if (m_editorsPending || !m_delegate)
        return;
    m_editorsPending = true;
    QTimer::singleShot(0, this, &MarkerTable::openEditorsInView);
}

void MarkerTable::openEditorsInView()
{
    // Cleared before any editor opens: a request caused by the opening itself, for instance
    // through updateGeometries, then gets another turn instead of being lost.
    m_editorsPending = false;
    if (!m_model || !m_delegate)
        return;
    const int rows = m_model->rowCount();
    // The first rows get their widgets whether they are in sight or not.
    openIdentifierEditors(0, eagerWidgetRows - 1);
    // rowAt gives -1 where no row lies. At the top edge that means there is nothing in sight to
    // open; at the bottom edge it means the rows end above it, so the span runs to the last row.
    // With 12 rows, row 4 on top and space left below, rows 4 to 11 are opened.
    const int top = rowAt(0);
    if (top < 0)
        return;
    const int bottom = rowAt(viewport()->height() - 1);
    openIdentifierEditors(top, bottom < 0 ? rows - 1 : bottom);
}

void MarkerTable::showEvent(QShowEvent *event)
{
    CopyableTableView::showEvent(event);
    openEditorsLater();
}

void MarkerTable::scrollContentsBy(int dx, int dy)
{
    CopyableTableView::scrollContentsBy(dx, dy);
    // Sideways scrolling brings no new rows into sight.
    if (dy != 0)
        openEditorsLater();
}

void MarkerTable::updateGeometries()
{
    CopyableTableView::updateGeometries();
    // The viewport may show other rows now (resized, rows inserted or removed above).
    openEditorsLater();
}

void MarkerTable::adjustCopyOptions(CopyOptions &options)
{
    options.rowNameCaption = QStringLiteral("Plot");
}

// The name is looked up at the time of copying; a row outside the table or a plot that is not
// found gives an empty name.
QString MarkerTable::copyRowName(int row) const
{
    UniquePlottableID id;
    const Plottable *plottable =
            m_plot && plotOfRow(row, id) ? m_plot->findPlottable(id.group, id.plottable) : nullptr;
    return plottable ? plottable->name() : QString();
}

bool MarkerTable::plotOfRow(int row, UniquePlottableID &plot) const
{
    return m_model && row >= 0 && row < m_model->rowCount() && m_model->plotOfRow(row, plot);
}

// The number is that of the column pair. Whether the row's plot carries a marker of that number is
// not checked here.
bool MarkerTable::markerOfCell(int row, int pair, UniqueMarkerID &marker) const
{
    if (!m_model || pair < 0 || std::size_t(pair) >= m_model->columnMarkers().size())
        return false;
    if (!plotOfRow(row, marker.plottable))
        return false;
    marker.markerId = m_model->columnMarkers()[std::size_t(pair)];
    return true;
}

QItemSelection MarkerTable::markerCells(int row, int pair) const
{
    QItemSelection cells;
    if (m_model) {
        // Pair 0 starts at firstMarkerColumn, pair 2 four columns further on, at X, with its Y
        // next to it.
        const int x = firstMarkerColumn + 2 * pair;
        cells.select(m_model->index(row, x), m_model->index(row, x + 1));
    }
    return cells;
}

// The reverse of markerOfCell. It is empty when the plot has no row or the number no columns, so
// merging the result for such a marker adds nothing.
QItemSelection MarkerTable::cellsOfMarker(const UniqueMarkerID &marker) const
{
    if (!m_model)
        return {};
    const int row = m_model->rowOfPlottable(marker.plottable.group, marker.plottable.plottable);
    const std::vector<Types::MarkerID> &numbers = m_model->columnMarkers();
    const auto found = std::find(numbers.begin(), numbers.end(), marker.markerId);
    if (row < 0 || found == numbers.end())
        return {};
    return markerCells(row, int(found - numbers.begin()));
}

// Reads the whole change first, then corrects the cells, then reports. A click on the description
// cell of row 2 with nothing selected stores the plot and gathers columns 1 to 4 of that row.
// Selecting them calls this function again with columns 1 to 3; the plot is already stored, so
// that inner call reports nothing, and its own select changes no cell, which ends the recursion.
// The outer call then reports the plot.
void MarkerTable::onSelectionChanged(const QItemSelection &selected,
                                     const QItemSelection &deselected)
{
    QItemSelectionModel *selection = selectionModel();
    if (!m_model || !selection)
        return;
    const int rows = m_model->rowCount();
    CellRuns extension;
    CellRuns removal;
    PlottableSelection plotsSelected;
    PlottableSelection plotsDeselected;
    MarkerSelection markersSelected;
    MarkerSelection markersDeselected;
    // The identifier column is left out: its cell is not part of the selected unit.
    const auto addPlotCells = [](CellRuns &cells, int row) {
        cells.add(row, MarkerModel::groupColumn, MarkerModel::descriptionColumn);
    };
    const auto addMarkerCells = [](CellRuns &cells, int row, int pair) {
        const int x = firstMarkerColumn + 2 * pair;
        cells.add(row, x, x + 1);
    };
    const auto deselectPlotOfRow = [&](int row) {
        UniquePlottableID plot;
        if (row >= rows || !plotOfRow(row, plot))
            return;
        const auto group = m_plottables.find(plot.group);
        // erase gives 0 for a plot that is not stored, so further ranges of the same row do not
        // report it again. A group goes with its last plot, so no empty groups stay behind.
        if (group != m_plottables.end() && group->second.erase(plot.plottable) != 0) {
            if (group->second.empty())
                m_plottables.erase(group);
            plotsDeselected[plot.group].insert(plot.plottable);
        }
    };
    // A plain click on a cell of a selected unit (among others selected) keeps that cell and
    // drops the rest, the unit's other cells with it: the clicked unit stays, alone. Any other
    // deselection of part of a unit (a Ctrl click, a shift range moving on) takes the unit.
    const QModelIndex current = selection->currentIndex();
    // The selection model has already applied the change here. After a Ctrl click that switches a
    // cell off, that cell is current but no longer selected, so its unit is dropped.
    const bool currentStaysSelected = current.isValid() && selection->isSelected(current);
    // If columns 1 to 4 of row 3 are selected and column 2 is clicked, columns 1, 3 and 4 arrive
    // as deselected. The current cell lies in the same span, so the four cells are selected again
    // and the plot stays stored without a signal.
    const auto clickedIn = [&](int row, int firstColumn, int lastColumn) {
        return currentStaysSelected && current.row() == row && current.column() >= firstColumn
                && current.column() <= lastColumn;
    };

    // A range may cover plot cells and marker cells at once; each part is handled on its own.
    for (const QItemSelectionRange &range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (range.left() < firstMarkerColumn) {
                // A selected identifier cell is dropped again, while the plot it stands for is
                // taken through the other columns.
                removal.add(row, m_identifierColumn, m_identifierColumn);
                addPlotCells(extension, row);
                UniquePlottableID plot;
                if (row < rows && plotOfRow(row, plot)
                    && m_plottables[plot.group].insert(plot.plottable).second)
                    plotsSelected[plot.group].insert(plot.plottable);
            }
            for (int column = std::max(range.left(), firstMarkerColumn);
                 column <= range.right(); ++column) {
                // Offsets 0 and 1 give pair 0, offsets 2 and 3 give pair 1. The second column of a
                // pair finds its marker already stored, and CellRuns drops the repeated row.
                const int pair = (column - firstMarkerColumn) / 2;
                addMarkerCells(extension, row, pair);
                UniqueMarkerID marker;
                if (row < rows && markerOfCell(row, pair, marker) && m_markers.insert(marker).second)
                    markersSelected.insert(marker);
            }
        }
    }

    for (const QItemSelectionRange &range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // The table's own dropping of the identifier cell starts at column 0: not a user's
            // deselection of the plot.
            if (range.left() >= MarkerModel::groupColumn
                && range.left() <= MarkerModel::descriptionColumn) {
                if (clickedIn(row, MarkerModel::groupColumn, MarkerModel::descriptionColumn)) {
                    addPlotCells(extension, row);
                } else {
                    addPlotCells(removal, row);
                    deselectPlotOfRow(row);
                }
            }
            for (int column = std::max(range.left(), firstMarkerColumn);
                 column <= range.right(); ++column) {
                const int pair = (column - firstMarkerColumn) / 2;
                const int x = firstMarkerColumn + 2 * pair;
                if (clickedIn(row, x, x + 1)) {
                    addMarkerCells(extension, row, pair);
                    continue;
                }
                addMarkerCells(removal, row, pair);
                UniqueMarkerID marker;
                if (row < rows && markerOfCell(row, pair, marker) && m_markers.erase(marker) != 0)
                    markersDeselected.insert(marker);
            }
        }
    }

    // Both call this function again at once; the stored sets report each unit once.
    if (!extension.isEmpty())
        selection->select(extension.selection(*m_model), QItemSelectionModel::Select);
    // Runs after the selecting, so a cell gathered in both ends up deselected.
    if (!removal.isEmpty())
        selection->select(removal.selection(*m_model), QItemSelectionModel::Deselect);

    // Sent last, when the cells and the stored sets already agree, so a receiver that asks the
    // table sees the finished state.
    if (!plotsSelected.empty() || !plotsDeselected.empty())
        emit plottableSelectionChanged(plotsSelected, plotsDeselected);
    if (!markersSelected.empty() || !markersDeselected.empty())
        emit markerSelectionChanged(markersSelected, markersDeselected);
}

// Changes only the difference: with A and B stored and B and C wanted, A is deselected, C is
// selected and B is left alone. m_plottables is not written here; onSelectionChanged does that
// when the cells change.
void MarkerTable::setPlottableSelection(PlottableSelection selectedPlottables)
{
    QItemSelectionModel *selection = selectionModel();
    // A receiver of plottableSelectionChanged may call back while the cells are being changed; the
    // flag makes that inner call return at once.
    if (!m_model || !selection || m_applyingPlottables)
        return;
    m_applyingPlottables = true;
    // Both sets of cells are gathered before either is applied, because each select changes
    // m_plottables through onSelectionChanged and would upset the loop over it.
    CellRuns off;
    CellRuns on;
    for (const auto &[group, plots] : m_plottables)
        for (const Types::PlottableID &plot : plots)
            if (!holdsPlottable(selectedPlottables, UniquePlottableID(group, plot))) {
                const int row = m_model->rowOfPlottable(group, plot);
                if (row >= 0)
                    off.add(row, MarkerModel::groupColumn, MarkerModel::descriptionColumn);
            }
    for (const auto &[group, plots] : selectedPlottables)
        for (const Types::PlottableID &plot : plots)
            if (!holdsPlottable(m_plottables, UniquePlottableID(group, plot))) {
                // A plot without markers has no row. It is passed over and does not enter
                // m_plottables.
                const int row = m_model->rowOfPlottable(group, plot);
                if (row >= 0)
                    on.add(row, MarkerModel::groupColumn, MarkerModel::descriptionColumn);
            }
    // A plot's cells go off in one call. The current cell among them is then no longer selected,
    // so onSelectionChanged does not take this for a click inside the unit and bring it back.
    if (!off.isEmpty())
        selection->select(off.selection(*m_model), QItemSelectionModel::Deselect);
    if (!on.isEmpty())
        selection->select(on.selection(*m_model), QItemSelectionModel::Select);
    m_applyingPlottables = false;
}

// Works as setPlottableSelection does, with a flag of its own, so a change of plots and a change
// of markers do not block each other.
void MarkerTable::setMarkerSelection(MarkerSelection markerSelection)
{
    QItemSelectionModel *selection = selectionModel();
    if (!m_model || !selection || m_applyingMarkers)
        return;
    m_applyingMarkers = true;
    // Gathered before anything is applied, since onSelectionChanged alters m_markers while the
    // cells change.
    QItemSelection off;
    QItemSelection on;
    for (const UniqueMarkerID &marker : m_markers)
        if (!markerSelection.contains(marker))
            off.merge(cellsOfMarker(marker), QItemSelectionModel::Select);
    for (const UniqueMarkerID &marker : markerSelection.selectionOrder())
        if (!m_markers.contains(marker))
            on.merge(cellsOfMarker(marker), QItemSelectionModel::Select);
    if (!off.isEmpty())
        selection->select(off, QItemSelectionModel::Deselect);
    if (!on.isEmpty())
        selection->select(on, QItemSelectionModel::Select);
    m_applyingMarkers = false;
}

void MarkerTable::setVerticalScrollPosition(int value)
{
    if (verticalScrollBar()->value() == value)
        return;
    // The scroll bar sends valueChanged from within setValue, so the flag needs to be up just for
    // that call.
    m_settingScroll = true;
    verticalScrollBar()->setValue(value);
    m_settingScroll = false;
}

// Later requests neither add a run nor restart the wait. They are covered all the same, because
// the contents are measured when the run starts.
void MarkerTable::onRequestSizeAdjust()
{
    if (m_adjustPending)
        return;
    m_adjustPending = true;
    m_delayedCalls.schedule(m_adjustDelay, this, &MarkerTable::adjustSize);
}

void MarkerTable::adjustSize()
{
    // Lowered first, so a change that arrives from here on asks for a run of its own.
    m_adjustPending = false;
    // The first run waits for the delay the member starts with, each later one for adjustDelayMs.
    m_adjustDelay = adjustDelayMs;
    ++m_adjustRuns;
    // The description keeps the width it has: only the other columns fit their contents.
    const bool descriptionHidden = isColumnHidden(MarkerModel::descriptionColumn);
    setColumnHidden(MarkerModel::descriptionColumn, true);
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // Puts back the state found above, so a description column that was hidden before stays
    // hidden.
    setColumnHidden(MarkerModel::descriptionColumn, descriptionHidden);
}

void MarkerTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QVector<int> &roles)
{
    // The base repaints the whole viewport for any range of more than one cell, and with it every
    // row's identifier widget: a marker moved on every plot would repaint the whole table on each
    // move. A range without editors in a plain grid (no moved sections) needs only its own cells
    // repainted; everything else goes the base's way.
    const bool plainRange = topLeft.isValid() && bottomRight.isValid() && topLeft != bottomRight
            && topLeft.parent() == rootIndex() && bottomRight.parent() == rootIndex()
            && (m_identifierColumn < topLeft.column() || m_identifierColumn > bottomRight.column())
            && isVisible() && !QAccessible::isActive()
            && sizeAdjustPolicy() != QAbstractScrollArea::AdjustToContents
            && !horizontalHeader()->sectionsMoved() && !verticalHeader()->sectionsMoved();
    // A hidden row or column gives an empty rectangle, and the change then goes to the base view.
    const QRect first = plainRange ? visualRect(topLeft) : QRect();
    const QRect last = plainRange ? visualRect(bottomRight) : QRect();
    if (first.isEmpty() || last.isEmpty()) {
        CopyableTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // With no sections moved, the rectangle around the two corner cells covers the cells between
    // them. If a marker's pair changes in rows 0 to 199 while rows 40 to 60 are in sight, only
    // that strip of those rows is repainted; a range wholly out of sight repaints nothing.
    const QRect cells = (first | last).intersected(viewport()->rect());
    if (!cells.isEmpty())
        viewport()->update(cells);
}

void MarkerTable::startDrag(Qt::DropActions supportedActions)
{
    // Done before the base view collects the selected cells for the drag, so the marker cells are
    // not among them.
    if (!m_markers.empty())
        setMarkerSelection({});
    CopyableTableView::startDrag(supportedActions);
}

void MarkerTable::dragEnterEvent(QDragEnterEvent *event)
{
    if (isPlottablePayload(event->mimeData())) {
        // Copied before the call below, which empties m_plottables by way of onSelectionChanged.
        // The copy is held until the drag leaves or drops.
        m_savedPlottables = m_plottables;
        setPlottableSelection({});
    }
    CopyableTableView::dragEnterEvent(event);
}

void MarkerTable::dragLeaveEvent(QDragLeaveEvent *event)
{
    restoreSavedPlottables();
    CopyableTableView::dragLeaveEvent(event);
}

void MarkerTable::dropEvent(QDropEvent *event)
{
    // The base view hands the drop to the model first. The saved plots are then looked up by
    // identifier, so they are selected in the rows they have after the move.
    CopyableTableView::dropEvent(event);
    if (isPlottablePayload(event->mimeData()))
        restoreSavedPlottables();
}

void MarkerTable::restoreSavedPlottables()
{
    // Nothing is saved when the drag that entered carried no plots, and the current selection is
    // then left as it is.
    if (!m_savedPlottables)
        return;
    // Taken out and reset before it is applied, so signals sent while selecting find nothing left
    // to restore.
    const PlottableSelection saved = *m_savedPlottables;
    m_savedPlottables.reset();
    setPlottableSelection(saved);
}

void MarkerTable::focusInEvent(QFocusEvent *event)
{
    CopyableTableView::focusInEvent(event);
    emit focusChanged(true);
}

void MarkerTable::focusOutEvent(QFocusEvent *event)
{
    CopyableTableView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot

#include "moc_markertable.cpp"
