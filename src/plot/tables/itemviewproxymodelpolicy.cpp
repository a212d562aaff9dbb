/*
 * Gives the hooks of the model change and of the source notifications empty bodies, so that a
 * table overrides just the ones it needs.
 */
#include "plot/tables/itemviewproxymodelpolicy.h"

#include <QTableView>

namespace Zv::Plot {

ItemViewProxyModelPolicy::~ItemViewProxyModelPolicy() = default;

void ItemViewProxyModelPolicy::modelChanged(QAbstractItemModel *) { }
void ItemViewProxyModelPolicy::aboutToSetViewModel(QAbstractItemModel *) { }
void ItemViewProxyModelPolicy::viewModelSet(QAbstractItemModel *) { }
void ItemViewProxyModelPolicy::onSourceCurrentChanged(const QModelIndex &, const QModelIndex &) { }
void ItemViewProxyModelPolicy::onSourceSelectionChanged(const QItemSelection &,
                                                        const QItemSelection &)
{ }
void ItemViewProxyModelPolicy::saveViewState() { }
void ItemViewProxyModelPolicy::restoreViewState() { }

QTableView *ItemViewProxyModelPolicy::tableView() const
{
    // The cast crosses to a sibling base of the whole object; const_cast comes first because
    // dynamic_cast cannot drop const.
    return dynamic_cast<QTableView *>(const_cast<ItemViewProxyModelPolicy *>(this));
}

} // namespace Zv::Plot
