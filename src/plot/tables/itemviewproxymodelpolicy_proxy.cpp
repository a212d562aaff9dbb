/*
 * Shows each source model through a proxy of its own and translates between source indexes, which
 * callers use, and view indexes, which belong to the proxy. Incoming indexes are mapped and handed
 * to the base policy, whose operations work on whatever the view shows; results and notifications
 * are mapped back. setModel() makes a fresh proxy, the inherited model change calls
 * aboutToSetViewModel() to put it in place, and the old proxy lives until the view has let go of
 * it. Sort and filter state is saved per source model, next to the base's view state.
 */
#include "plot/tables/itemviewproxymodelpolicy_proxy.h"

#include "plot/data/sortfilterproxymodel.h"
#include "plot/tables/setfilterdialog.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace Zv::Plot {

// The factory is called for each new source model; if it is empty, no proxy is made and the view
// gets no model.
ItemViewProxyModelPolicy_Proxy::ItemViewProxyModelPolicy_Proxy(ProxyFactory factory)
    : m_factory(std::move(factory))
{ }

ItemViewProxyModelPolicy_Proxy::~ItemViewProxyModelPolicy_Proxy()
{
    // The members here, proxies included, are destroyed before the base destructor runs, so the
    // watches have to end now and not only there.
    stopWatching();
}

QAbstractItemModel *ItemViewProxyModelPolicy_Proxy::sourceModel() const
{
    // Asks the proxy and not m_sourceModel: setModel() has already changed m_sourceModel when
    // saveViewState() runs, while the proxy still names the old source under which the state
    // belongs.
    return m_proxyModel ? m_proxyModel->sourceModel() : nullptr;
}

QItemSelection ItemViewProxyModelPolicy_Proxy::sourceSelection() const
{
    return mapSelectionToSource(viewSelection());
}

QModelIndex ItemViewProxyModelPolicy_Proxy::sourceCurrentIndex() const
{
    return mapToSource(viewCurrentIndex());
}

QModelIndexList ItemViewProxyModelPolicy_Proxy::sourceSelectedRows() const
{
    return mapListToSource(viewSelectedRows());
}

QModelIndexList ItemViewProxyModelPolicy_Proxy::sourceSelectedColumns() const
{
    return mapListToSource(viewSelectedColumns());
}

// Mapping can turn one source range into several view ranges once the proxy sorts, and rows
// filtered out drop away.
void ItemViewProxyModelPolicy_Proxy::setSourceSelection(const QItemSelection &selection)
{
    setViewSelection(mapSelectionFromSource(selection));
}

void ItemViewProxyModelPolicy_Proxy::setSourceCurrentIndex(const QModelIndex &index)
{
    setViewCurrentIndex(mapFromSource(index));
}

void ItemViewProxyModelPolicy_Proxy::selectSourceRow(const QModelIndex &index, bool select)
{
    selectViewRow(mapFromSource(index), select);
}

void ItemViewProxyModelPolicy_Proxy::selectSourceRows(const std::set<QModelIndex> &indexes,
                                                      bool select)
{
    // The new set is ordered by view row, which rowSelection() needs for its runs. If source rows
    // 2 and 9 map to view rows 4 and 5, they become one range.
    std::set<QModelIndex> mapped;
    for (const QModelIndex &index : indexes)
        mapped.insert(mapFromSource(index));
    // The qualified call runs the base version, which takes these indexes as view indexes.
    ItemViewProxyModelPolicy_NoProxy::selectSourceRows(mapped, select);
}

void ItemViewProxyModelPolicy_Proxy::selectSourceRowRange(const QModelIndex &first,
                                                          const QModelIndex &last, bool select)
{
    ItemViewProxyModelPolicy_NoProxy::selectSourceRowRange(mapFromSource(first),
                                                           mapFromSource(last), select);
}

void ItemViewProxyModelPolicy_Proxy::selectSourceColumn(const QModelIndex &index, bool select)
{
    selectViewColumn(mapFromSource(index), select);
}

// Gives an index of the source model; viewIndexOfSourceRow() maps it on to the view.
QModelIndex ItemViewProxyModelPolicy_Proxy::sourceRowIndex(int row) const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->index(row, 0) : QModelIndex();
}

QModelIndex ItemViewProxyModelPolicy_Proxy::sourceColumnIndex(int column) const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->index(0, column) : QModelIndex();
}

void ItemViewProxyModelPolicy_Proxy::setSourceColumnHidden(const QModelIndex &index, bool hidden)
{
    setViewColumnHidden(mapFromSource(index), hidden);
}

// A row that the filter leaves out maps to an invalid index, and the base version then does
// nothing.
void ItemViewProxyModelPolicy_Proxy::setSourceRowHidden(const QModelIndex &index, bool hidden)
{
    setViewRowHidden(mapFromSource(index), hidden);
}

bool ItemViewProxyModelPolicy_Proxy::isSourceColumnHidden(const QModelIndex &index) const
{
    // The view knows its own columns: asked unmapped, it would answer for another column once
    // the proxy sorts or filters.
    return ItemViewProxyModelPolicy_NoProxy::isSourceColumnHidden(mapFromSource(index));
}

bool ItemViewProxyModelPolicy_Proxy::isSourceRowHidden(const QModelIndex &index) const
{
    return ItemViewProxyModelPolicy_NoProxy::isSourceRowHidden(mapFromSource(index));
}

int ItemViewProxyModelPolicy_Proxy::hiddenColumnCount() const
{
    return ItemViewProxyModelPolicy_NoProxy::hiddenColumnCount();
}

int ItemViewProxyModelPolicy_Proxy::hiddenRowCount() const
{
    return ItemViewProxyModelPolicy_NoProxy::hiddenRowCount();
}

int ItemViewProxyModelPolicy_Proxy::sourceColumnCount() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->columnCount() : 0;
}

int ItemViewProxyModelPolicy_Proxy::sourceRowCount() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->rowCount() : 0;
}

void ItemViewProxyModelPolicy_Proxy::setModel(QAbstractItemModel *source)
{
    // The same source model again changes nothing; no model takes away a proxy still shown
    // (also one whose source model went).
    if (source == m_sourceModel && (source ? m_proxyModel != nullptr : m_proxyModel == nullptr))
        return;
    // Set before the model change because aboutToSetViewModel() gives this model to the new proxy.
    m_sourceModel = source;
    if (source && m_factory)
        m_newProxy = m_factory();
    // Watched from the start, before any state is saved, so that m_sourceModel is cleared even if
    // the model goes while it is shown for the first time.
    if (source)
        watchDestruction(source);
    // Going from source S to T, with old proxy P and new proxy Q: the state is saved under S, the
    // hook makes Q current and parks P in m_newProxy, the view switches to Q, and the state of T
    // is restored.
    changeViewModel(m_newProxy ? static_cast<QAbstractItemModel *>(m_newProxy.get()) : nullptr);
    // Deletes the old proxy, parked here by aboutToSetViewModel(), now that the view no longer
    // shows it.
    m_newProxy.reset();
}

void ItemViewProxyModelPolicy_Proxy::aboutToSetViewModel(QAbstractItemModel *model)
{
    // saveSortState() returns early when there is no source model, so sorting is switched off here
    // for that case too, before the models are exchanged.
    setSortingEnabled(false);
    if (!model) {
        // Without a model there is no proxy and no source model whose state could come back;
        // the old proxy is held until the view has let go of it.
        m_newProxy = std::move(m_proxyModel);
        return;
    }
    // A model that setModel() did not prepare leaves the proxies alone.
    if (model != m_newProxy.get())
        return;
    // The view lets go of the old proxy before it is deleted: it is held until the model
    // change is through.
    std::unique_ptr<SortFilterProxyModel> old = std::move(m_proxyModel);
    m_proxyModel = std::move(m_newProxy);
    m_newProxy = std::move(old);
    // The source is set before the view receives the proxy, so the view meets a proxy that already
    // has its rows and columns.
    m_proxyModel->setSourceModel(m_sourceModel);
}

// The indexes must belong to the current proxy. That is why changeViewModel() disconnects the
// selection model before the proxies are exchanged.
void ItemViewProxyModelPolicy_Proxy::onViewCurrentRowChanged(const QModelIndex &current,
                                                             const QModelIndex &previous)
{
    onSourceCurrentChanged(mapToSource(current), mapToSource(previous));
}

void ItemViewProxyModelPolicy_Proxy::onViewSelectionChanged(const QItemSelection &selected,
                                                            const QItemSelection &deselected)
{
    onSourceSelectionChanged(mapSelectionToSource(selected), mapSelectionToSource(deselected));
}

std::unique_ptr<SetFilterDialog> ItemViewProxyModelPolicy_Proxy::createSetFilterDialog(QWidget *parent,
                                                                                       const QString &text)
{
    if (!m_proxyModel || !sourceModel())
        return nullptr;
    // The dialog works on the current proxy, which the next change of the source model deletes; it
    // must not be used beyond that.
    return std::make_unique<SetFilterDialog>(parent, text, *m_proxyModel);
}

void ItemViewProxyModelPolicy_Proxy::saveViewState()
{
    // Filter and sort state are read from the old proxy and the headers, which are still in place.
    // The sort indicators must be read before saveSortState() switches sorting off.
    saveFilterState();
    saveSortState();
    ItemViewProxyModelPolicy_NoProxy::saveViewState();
}

void ItemViewProxyModelPolicy_Proxy::restoreViewState()
{
    // The selection is mapped before the saved filter is applied, because a row that the filter
    // leaves out has no view index to select.
    ItemViewProxyModelPolicy_NoProxy::restoreViewState();
    restoreSortState();
    restoreFilterState();
}

// The base's "source" operations act on the view's own model, so they serve as view operations
// here. The qualified name is essential: an unqualified call would reach the override in this
// class, which calls back here without end. The same holds for the other view helpers below.
QItemSelection ItemViewProxyModelPolicy_Proxy::viewSelection() const
{
    return ItemViewProxyModelPolicy_NoProxy::sourceSelection();
}

QModelIndex ItemViewProxyModelPolicy_Proxy::viewCurrentIndex() const
{
    return ItemViewProxyModelPolicy_NoProxy::sourceCurrentIndex();
}

QModelIndexList ItemViewProxyModelPolicy_Proxy::viewSelectedRows() const
{
    return ItemViewProxyModelPolicy_NoProxy::sourceSelectedRows();
}

QModelIndexList ItemViewProxyModelPolicy_Proxy::viewSelectedColumns() const
{
    return ItemViewProxyModelPolicy_NoProxy::sourceSelectedColumns();
}

void ItemViewProxyModelPolicy_Proxy::setViewSelection(const QItemSelection &selection)
{
    ItemViewProxyModelPolicy_NoProxy::setSourceSelection(selection);
}

void ItemViewProxyModelPolicy_Proxy::setViewCurrentIndex(const QModelIndex &index)
{
    ItemViewProxyModelPolicy_NoProxy::setSourceCurrentIndex(index);
}

void ItemViewProxyModelPolicy_Proxy::selectViewRow(const QModelIndex &index, bool select)
{
    ItemViewProxyModelPolicy_NoProxy::selectSourceRow(index, select);
}

void ItemViewProxyModelPolicy_Proxy::selectViewColumn(const QModelIndex &index, bool select)
{
    ItemViewProxyModelPolicy_NoProxy::selectSourceColumn(index, select);
}

// Invalid if the row does not exist or the filter leaves it out.
QModelIndex ItemViewProxyModelPolicy_Proxy::viewIndexOfSourceRow(int row) const
{
    return mapFromSource(sourceRowIndex(row));
}

QModelIndex ItemViewProxyModelPolicy_Proxy::viewIndexOfSourceColumn(int column) const
{
    return mapFromSource(sourceColumnIndex(column));
}

void ItemViewProxyModelPolicy_Proxy::setViewColumnHidden(const QModelIndex &index, bool hidden)
{
    ItemViewProxyModelPolicy_NoProxy::setSourceColumnHidden(index, hidden);
}

void ItemViewProxyModelPolicy_Proxy::setViewRowHidden(const QModelIndex &index, bool hidden)
{
    ItemViewProxyModelPolicy_NoProxy::setSourceRowHidden(index, hidden);
}

QItemSelection ItemViewProxyModelPolicy_Proxy::mapSelectionToSource(const QItemSelection &selection) const
{
    return m_proxyModel ? m_proxyModel->mapSelectionToSource(selection) : QItemSelection();
}

// Keeps the order of the list; without a proxy the result is empty.
QModelIndexList ItemViewProxyModelPolicy_Proxy::mapListToSource(const QModelIndexList &indexes) const
{
    QModelIndexList mapped;
    if (m_proxyModel)
        for (const QModelIndex &index : indexes)
            mapped.append(m_proxyModel->mapToSource(index));
    return mapped;
}

QModelIndex ItemViewProxyModelPolicy_Proxy::mapToSource(const QModelIndex &index) const
{
    return m_proxyModel ? m_proxyModel->mapToSource(index) : QModelIndex();
}

// Rows filtered out stay in the list as invalid indexes, so positions still match the input.
QModelIndexList ItemViewProxyModelPolicy_Proxy::mapListFromSource(const QModelIndexList &indexes) const
{
    QModelIndexList mapped;
    if (m_proxyModel)
        for (const QModelIndex &index : indexes)
            mapped.append(m_proxyModel->mapFromSource(index));
    return mapped;
}

QItemSelection ItemViewProxyModelPolicy_Proxy::mapSelectionFromSource(const QItemSelection &selection) const
{
    return m_proxyModel ? m_proxyModel->mapSelectionFromSource(selection) : QItemSelection();
}

// Without a proxy the result is invalid, which the hide and query operations of the base take as
// nothing to do.
QModelIndex ItemViewProxyModelPolicy_Proxy::mapFromSource(const QModelIndex &index) const
{
    return m_proxyModel ? m_proxyModel->mapFromSource(index) : QModelIndex();
}

void ItemViewProxyModelPolicy_Proxy::saveSortState()
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    // Shares one entry per source model with saveFilterState(); each of the two writes its own
    // fields.
    if (m_rememberSort) {
        SavedProxyState &state = m_savedProxyStates[source];
        state.sortIndicator[Qt::Horizontal] = sortIndicator(Qt::Horizontal);
        state.sortIndicator[Qt::Vertical] = sortIndicator(Qt::Vertical);
    }
    // Switched off even when the sort state is not remembered, so that the model change runs
    // unsorted.
    setSortingEnabled(false);
}

void ItemViewProxyModelPolicy_Proxy::restoreSortState()
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    if (m_rememberSort) {
        const auto found = m_savedProxyStates.find(source);
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            // Without a saved indicator this default applies, section 0 ascending, so the sort of
            // the model shown before is not carried over.
            SortIndicator indicator;
            if (found != m_savedProxyStates.end()) {
                const auto saved = found->second.sortIndicator.find(orientation);
                if (saved != found->second.sortIndicator.end())
                    indicator = saved->second;
            }
            setSortIndicator(orientation, indicator);
        }
    }
    // Comes after the indicators, so that sorting starts from the restored ones. It is switched on
    // whether or not a state was found.
    setSortingEnabled(true);
}

void ItemViewProxyModelPolicy_Proxy::saveFilterState()
{
    const QAbstractItemModel *source = sourceModel();
    // The entry is left untouched while filters are not remembered.
    if (!m_proxyModel || !source || !m_rememberFilter)
        return;
    SavedProxyState &state = m_savedProxyStates[source];
    state.filterKeyColumn = m_proxyModel->filterKeyColumn();
    state.filterPattern = m_proxyModel->filterExpression();
    state.filterEnabled = m_proxyModel->isFilterEnabled();
}

void ItemViewProxyModelPolicy_Proxy::restoreFilterState()
{
    const QAbstractItemModel *source = sourceModel();
    if (!m_proxyModel || !source || !m_rememberFilter)
        return;
    const auto found = m_savedProxyStates.find(source);
    // Without an entry the new proxy keeps the filter settings that the factory gave it.
    if (found == m_savedProxyStates.end())
        return;
    // Flag, pattern and key column go in with one call, so no half-restored filter is ever set
    // from here.
    m_proxyModel->setFilter(found->second.filterEnabled, found->second.filterPattern,
                            found->second.filterKeyColumn);
}

// Points into the map, so it must not be kept beyond the destruction of the model.
const SavedProxyState *
ItemViewProxyModelPolicy_Proxy::savedProxyState(const QAbstractItemModel *model) const
{
    const auto found = m_savedProxyStates.find(model);
    return found != m_savedProxyStates.end() ? &found->second : nullptr;
}

void ItemViewProxyModelPolicy_Proxy::forgetModel(const QAbstractItemModel *model)
{
    m_savedProxyStates.erase(model);
    // Without this, setModel() could take a new model at the same address for the old one and
    // return early.
    if (model == m_sourceModel)
        m_sourceModel = nullptr;
    // The base part drops the view state and the watch record of the same model.
    ItemViewProxyModelPolicy_NoProxy::forgetModel(model);
}

} // namespace Zv::Plot
