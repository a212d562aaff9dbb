#pragma once

#include "plot/tables/itemviewbase.h"

#include <QItemSelection>
#include <QModelIndex>

#include <set>

class QTableView;

namespace Zv::Plot {

// The model side of a table that swaps its model: the operations that speak of the source
// model whatever the view shows, the model change with saving and restoring of the view state,
// and hooks for the table. The NoProxy and Proxy policies implement it. GUI thread only.
class ItemViewProxyModelPolicy : public virtual ItemViewBase
{
public:
    ~ItemViewProxyModelPolicy() override;

    virtual QAbstractItemModel *sourceModel() const = 0;
    virtual QItemSelection sourceSelection() const = 0;
    virtual QModelIndex sourceCurrentIndex() const = 0;
    virtual QModelIndexList sourceSelectedRows() const = 0;
    virtual QModelIndexList sourceSelectedColumns() const = 0;
    virtual void setSourceSelection(const QItemSelection &selection) = 0;
    virtual void setSourceCurrentIndex(const QModelIndex &index) = 0;
    virtual void clearSelection() = 0;
    virtual void selectSourceRow(const QModelIndex &index, bool select) = 0;
    virtual void selectSourceRows(const std::set<QModelIndex> &indexes, bool select) = 0;
    virtual void selectSourceRowRange(const QModelIndex &first, const QModelIndex &last,
                                      bool select) = 0;
    virtual void selectSourceColumn(const QModelIndex &index, bool select) = 0;
    virtual QModelIndex sourceRowIndex(int row) const = 0;
    virtual QModelIndex sourceColumnIndex(int column) const = 0;
    virtual void setSourceColumnHidden(const QModelIndex &index, bool hidden) = 0;
    virtual void setSourceRowHidden(const QModelIndex &index, bool hidden) = 0;
    virtual bool isSourceColumnHidden(const QModelIndex &index) const = 0;
    virtual bool isSourceRowHidden(const QModelIndex &index) const = 0;
    virtual int hiddenColumnCount() const = 0;
    virtual int hiddenRowCount() const = 0;
    virtual int sourceColumnCount() const = 0;
    virtual int sourceRowCount() const = 0;
    virtual void setModel(QAbstractItemModel *model) = 0;

    // Hooks of the model change and of the notifications in source terms; they do nothing here.
    virtual void modelChanged(QAbstractItemModel *model);
    virtual void aboutToSetViewModel(QAbstractItemModel *model);
    virtual void viewModelSet(QAbstractItemModel *model);
    virtual void onSourceCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    virtual void onSourceSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected);
    virtual void saveViewState();
    virtual void restoreViewState();

protected:
    // The table view this policy is part of; null when the object is no table view.
    QTableView *tableView() const;
};

} // namespace Zv::Plot
