/*
 * Reads and changes selection, current cell and hidden sections straight through the view's
 * selection model and QTableView, and carries out the model change for both policies. setModel()
 * leads to changeViewModel(), which saves the state of the old model, swaps the model and restores
 * what was saved for the new one. The states are keyed by model pointer, so models are watched and
 * their entries dropped on destruction. Calls such as sourceModel() and saveViewState() are
 * virtual: in the proxy policy the same steps work on the proxy's source model.
 */
#include "plot/tables/itemviewproxymodelpolicy_noproxy.h"

#include "plot/tables/setfilterdialog.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace Zv::Plot {

namespace {

// The indexes as ranges of consecutive rows. The set orders them by row, so each run of rows
// of one column and parent becomes one range: selecting thousands of rows stays linear, where
// merging them one by one would compare every new row with every range so far.
QItemSelection rowSelection(const std::set<QModelIndex> &indexes)
{
    QItemSelection selection;
    // first and last bound the run being built. Both stay invalid until a valid index comes, so an
    // empty set gives an empty selection.
    QModelIndex first;
    QModelIndex last;
    for (const QModelIndex &index : indexes) {
        // An invalid index has row -1 and sorts first; the proxy policy passes one for rows that
        // its filter leaves out.
        if (!index.isValid())
            continue;
        // Rows 2, 3, 4 and 7 of column 0 give two ranges, 2 to 4 and 7 alone: 7 is not 4 + 1, so
        // the run is closed and a new one starts.
        if (last.isValid() && index.row() == last.row() + 1 && index.column() == last.column()
            && index.parent() == last.parent() && index.model() == last.model()) {
            last = index;
            continue;
        }
        if (first.isValid())
            selection.append(QItemSelectionRange(first, last));
        first = last = index;
    }
    // The loop closes a run when the next one starts, so the last run is still open here.
    if (first.isValid())
        selection.append(QItemSelectionRange(first, last));
    return selection;
}

} // namespace

ItemViewProxyModelPolicy_NoProxy::ItemViewProxyModelPolicy_NoProxy() = default;

ItemViewProxyModelPolicy_NoProxy::~ItemViewProxyModelPolicy_NoProxy()
{
    // No destroyed model may reach a policy that is going away.
    stopWatching();
}

void ItemViewProxyModelPolicy_NoProxy::stopWatching()
{
    // The list may still hold connections of models already destroyed; disconnecting those has no
    // effect.
    for (const QMetaObject::Connection &connection : m_watches)
        QObject::disconnect(connection);
    m_watches.clear();
    m_watched.clear();
}

QAbstractItemModel *ItemViewProxyModelPolicy_NoProxy::sourceModel() const
{
    return model();
}

QItemSelection ItemViewProxyModelPolicy_NoProxy::sourceSelection() const
{
    const QItemSelectionModel *selections = selectionModel();
    return selections ? selections->selection() : QItemSelection();
}

QModelIndex ItemViewProxyModelPolicy_NoProxy::sourceCurrentIndex() const
{
    const QItemSelectionModel *selections = selectionModel();
    return selections ? selections->currentIndex() : QModelIndex();
}

// selectedRows(0) gives the column 0 index of rows selected across all columns; a row with just
// some cells selected is not listed.
QModelIndexList ItemViewProxyModelPolicy_NoProxy::sourceSelectedRows() const
{
    const QItemSelectionModel *selections = selectionModel();
    return selections ? selections->selectedRows(0) : QModelIndexList();
}

QModelIndexList ItemViewProxyModelPolicy_NoProxy::sourceSelectedColumns() const
{
    const QItemSelectionModel *selections = selectionModel();
    return selections ? selections->selectedColumns(0) : QModelIndexList();
}

void ItemViewProxyModelPolicy_NoProxy::setSourceSelection(const QItemSelection &selection)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->select(selection, QItemSelectionModel::ClearAndSelect);
}

// ClearAndSelect also replaces the selection by this one cell, so a wider selection has to be set
// afterwards, as restoreViewState() does.
void ItemViewProxyModelPolicy_NoProxy::setSourceCurrentIndex(const QModelIndex &index)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// The current cell stays as it is; just the selection is emptied.
void ItemViewProxyModelPolicy_NoProxy::clearSelection()
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->clearSelection();
}

// The Rows flag widens the cell to its whole row, so the column of the index does not matter. No
// Clear flag is given, so other selected rows stay selected.
void ItemViewProxyModelPolicy_NoProxy::selectSourceRow(const QModelIndex &index, bool select)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->select(index, (select ? QItemSelectionModel::Select
                                          : QItemSelectionModel::Deselect)
                                          | QItemSelectionModel::Rows);
}

// All rows go into a single select() call, so the selection model reports one change instead of
// one per row.
void ItemViewProxyModelPolicy_NoProxy::selectSourceRows(const std::set<QModelIndex> &indexes,
                                                        bool select)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->select(rowSelection(indexes), (select ? QItemSelectionModel::Select
                                                          : QItemSelectionModel::Deselect)
                                                          | QItemSelectionModel::Rows);
}

void ItemViewProxyModelPolicy_NoProxy::selectSourceRowRange(const QModelIndex &first,
                                                            const QModelIndex &last, bool select)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->select(QItemSelection(first, last), (select ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect)
                                                                | QItemSelectionModel::Rows);
}

void ItemViewProxyModelPolicy_NoProxy::selectSourceColumn(const QModelIndex &index, bool select)
{
    if (QItemSelectionModel *selections = selectionModel())
        selections->select(index, (select ? QItemSelectionModel::Select
                                          : QItemSelectionModel::Deselect)
                                          | QItemSelectionModel::Columns);
}

QModelIndex ItemViewProxyModelPolicy_NoProxy::sourceRowIndex(int row) const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->index(row, 0) : QModelIndex();
}

QModelIndex ItemViewProxyModelPolicy_NoProxy::sourceColumnIndex(int column) const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->index(0, column) : QModelIndex();
}

// Any valid cell of the column will do, as its column number alone is used.
void ItemViewProxyModelPolicy_NoProxy::setSourceColumnHidden(const QModelIndex &index, bool hidden)
{
    if (QTableView *view = tableView(); view && index.isValid())
        view->setColumnHidden(index.column(), hidden);
}

// An invalid index is ignored. The proxy policy relies on this for rows that have no place in the
// view.
void ItemViewProxyModelPolicy_NoProxy::setSourceRowHidden(const QModelIndex &index, bool hidden)
{
    if (QTableView *view = tableView(); view && index.isValid())
        view->setRowHidden(index.row(), hidden);
}

// Also false for an invalid index and when the object is no table view.
bool ItemViewProxyModelPolicy_NoProxy::isSourceColumnHidden(const QModelIndex &index) const
{
    const QTableView *view = tableView();
    return view && index.isValid() && view->isColumnHidden(index.column());
}

bool ItemViewProxyModelPolicy_NoProxy::isSourceRowHidden(const QModelIndex &index) const
{
    const QTableView *view = tableView();
    return view && index.isValid() && view->isRowHidden(index.row());
}

int ItemViewProxyModelPolicy_NoProxy::hiddenColumnCount() const
{
    const QTableView *view = tableView();
    if (!view)
        return 0;
    // Each hidden column adds 1: of three columns with the middle one hidden, the sum is 0 + 1 + 0
    // = 1.
    int hidden = 0;
    for (int column = 0, count = sourceColumnCount(); column < count; ++column)
        hidden += view->isColumnHidden(column) ? 1 : 0;
    return hidden;
}

int ItemViewProxyModelPolicy_NoProxy::hiddenRowCount() const
{
    const QTableView *view = tableView();
    if (!view)
        return 0;
    int hidden = 0;
    // Asks the view about every row, so the cost grows with the model.
    for (int row = 0, count = sourceRowCount(); row < count; ++row)
        hidden += view->isRowHidden(row) ? 1 : 0;
    return hidden;
}

int ItemViewProxyModelPolicy_NoProxy::sourceColumnCount() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->columnCount() : 0;
}

int ItemViewProxyModelPolicy_NoProxy::sourceRowCount() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->rowCount() : 0;
}

void ItemViewProxyModelPolicy_NoProxy::setModel(QAbstractItemModel *model)
{
    changeViewModel(model);
}

void ItemViewProxyModelPolicy_NoProxy::changeViewModel(QAbstractItemModel *newModel)
{
    // Setting the shown model again must not save, restore or call the hooks.
    if (newModel == model())
        return;
    // Comes first because it reads the selection and headers, which still belong to the old model
    // here.
    saveViewState();
    disconnectSelectionModel();
    // The proxy policy exchanges its proxies in this hook, so from here on sourceModel() can
    // already answer for the new model while the view still shows the old one.
    aboutToSetViewModel(newModel);
    setViewModel(newModel);
    viewModelSet(newModel);
    connectSelectionModel();
    // Selects through the view's selection model and asks sourceModel(), so the view must already
    // show the new model.
    restoreViewState();
    modelChanged(newModel);
}

// View indexes are source indexes here, so they are passed on unmapped; the proxy policy overrides
// this to map them.
void ItemViewProxyModelPolicy_NoProxy::onViewCurrentRowChanged(const QModelIndex &current,
                                                               const QModelIndex &previous)
{
    onSourceCurrentChanged(current, previous);
}

void ItemViewProxyModelPolicy_NoProxy::onViewSelectionChanged(const QItemSelection &selected,
                                                              const QItemSelection &deselected)
{
    onSourceSelectionChanged(selected, deselected);
}

// There is no proxy that a filter could be set on, so callers must be ready for null.
std::unique_ptr<SetFilterDialog> ItemViewProxyModelPolicy_NoProxy::createSetFilterDialog(QWidget *,
                                                                                         const QString &)
{
    return nullptr;
}

void ItemViewProxyModelPolicy_NoProxy::saveViewState()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    const QItemSelection selection = sourceSelection();
    const QModelIndex current = sourceCurrentIndex();
    // The entry's key is a plain pointer, so the watch is set up before the entry is made.
    watchDestruction(source);
    SavedViewState &state = m_savedStates[source];
    // The entry may stem from an earlier visit to this model; its old ranges must not mix with the
    // new ones.
    state.selection.clear();
    // Persistent corners follow the model while another one is shown: a range over rows 2 to 4
    // stands at 3 to 5 after a row is inserted above it.
    for (const QItemSelectionRange &range : selection)
        if (range.isValid())
            state.selection.append({QPersistentModelIndex(range.topLeft()),
                                    QPersistentModelIndex(range.bottomRight())});
    // Kept as plain numbers; both are -1 when there is no current cell.
    state.currentRow = current.row();
    state.currentColumn = current.column();
    // When sections cannot be moved, an order saved earlier stays in the entry.
    if (sectionsMovable(Qt::Horizontal))
        state.sectionOrder[Qt::Horizontal] = sectionOrder(Qt::Horizontal);
    if (sectionSizesRestored(Qt::Horizontal))
        state.sectionSizes[Qt::Horizontal] = sectionSizes(Qt::Horizontal);
}

void ItemViewProxyModelPolicy_NoProxy::restoreViewState()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    const auto found = m_savedStates.find(source);
    // A model shown for the first time has no entry, and the view keeps what the swap left.
    if (found == m_savedStates.end())
        return;
    const SavedViewState &state = found->second;
    QItemSelection selection;
    // A corner whose row or column was removed has become invalid, and its whole range is left
    // out.
    for (const auto &range : state.selection)
        if (range.first.isValid() && range.second.isValid())
            selection.select(range.first, range.second);
    // Saved numbers of -1, or beyond a model that has shrunk, give an invalid index, and no
    // current cell is set.
    const QModelIndex current = source->index(state.currentRow, state.currentColumn);
    if (current.isValid())
        setSourceCurrentIndex(current);
    // Must follow the current cell, whose setting selects that one cell; this call replaces it
    // with the saved ranges, or with nothing if none are left.
    setSourceSelection(selection);
    if (sectionsMovable(Qt::Horizontal)) {
        const auto order = state.sectionOrder.find(Qt::Horizontal);
        if (order != state.sectionOrder.end())
            setSectionOrder(Qt::Horizontal, order->second);
    }
    if (sectionSizesRestored(Qt::Horizontal)) {
        const auto sizes = state.sectionSizes.find(Qt::Horizontal);
        if (sizes != state.sectionSizes.end())
            setSectionSizes(Qt::Horizontal, sizes->second);
    }
}

// The pointer leads into the map: it holds while other models are added, and dangles once
// forgetModel() erases this entry.
const SavedViewState *
ItemViewProxyModelPolicy_NoProxy::savedViewState(const QAbstractItemModel *model) const
{
    const auto found = m_savedStates.find(model);
    return found != m_savedStates.end() ? &found->second : nullptr;
}

void ItemViewProxyModelPolicy_NoProxy::watchDestruction(QAbstractItemModel *model)
{
    // The policy is no QObject itself; the table it is part of serves as context, so Qt also ends
    // the connection when that object goes.
    auto *context = dynamic_cast<QObject *>(this);
    // insert() stands last, so a model is recorded as watched only if the connection really
    // follows. For a model already recorded, second is false and no further connection is made.
    if (!model || !context || !m_watched.insert(model).second)
        return;
    // The call to forgetModel() is virtual, so the proxy policy's own state is dropped too. The
    // model is being destroyed at that point and its pointer serves as a key alone.
    m_watches.push_back(QObject::connect(model, &QObject::destroyed, context,
                                         [this, model] { forgetModel(model); }));
}

void ItemViewProxyModelPolicy_NoProxy::forgetModel(const QAbstractItemModel *model)
{
    // A later model at the same address must not receive this one's state.
    m_savedStates.erase(model);
    // Lets a later model at the same address be watched anew.
    m_watched.erase(model);
}

} // namespace Zv::Plot
