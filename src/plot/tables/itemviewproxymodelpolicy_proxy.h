#pragma once

#include "plot/tables/itemviewproxymodelpolicy_noproxy.h"

#include <QRegExp>

#include <functional>
#include <map>
#include <memory>

namespace Zv::Plot {

class SortFilterProxyModel;

// The sort and filter state of one source model, saved when the table leaves it.
struct SavedProxyState
{
    std::map<Qt::Orientation, SortIndicator> sortIndicator;
    int filterKeyColumn = 0;
    QRegExp filterPattern;
    bool filterEnabled = true;
};

// The policy of a table that shows its source models through a sort-and-filter proxy of its
// own: every new source model gets a new proxy from the factory; the source-side operations map
// through it. Besides the view state it keeps each source model's sort indicators and filter.
// GUI thread only.
class ItemViewProxyModelPolicy_Proxy : public ItemViewProxyModelPolicy_NoProxy
{
public:
    using ProxyFactory = std::function<std::unique_ptr<SortFilterProxyModel>()>;

    explicit ItemViewProxyModelPolicy_Proxy(ProxyFactory factory);
    ~ItemViewProxyModelPolicy_Proxy() override;

    QAbstractItemModel *sourceModel() const override;
    QItemSelection sourceSelection() const override;
    QModelIndex sourceCurrentIndex() const override;
    QModelIndexList sourceSelectedRows() const override;
    QModelIndexList sourceSelectedColumns() const override;
    void setSourceSelection(const QItemSelection &selection) override;
    void setSourceCurrentIndex(const QModelIndex &index) override;
    void selectSourceRow(const QModelIndex &index, bool select) override;
    void selectSourceRows(const std::set<QModelIndex> &indexes, bool select) override;
    void selectSourceRowRange(const QModelIndex &first, const QModelIndex &last,
                              bool select) override;
    void selectSourceColumn(const QModelIndex &index, bool select) override;
    QModelIndex sourceRowIndex(int row) const override;
    QModelIndex sourceColumnIndex(int column) const override;
    void setSourceColumnHidden(const QModelIndex &index, bool hidden) override;
    void setSourceRowHidden(const QModelIndex &index, bool hidden) override;
    bool isSourceColumnHidden(const QModelIndex &index) const override;
    bool isSourceRowHidden(const QModelIndex &index) const override;
    int hiddenColumnCount() const override;
    int hiddenRowCount() const override;
    int sourceColumnCount() const override;
    int sourceRowCount() const override;
    // Shows the source model through a new proxy; nothing when it is the current one.
    void setModel(QAbstractItemModel *model) override;

    void onViewCurrentRowChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void onViewSelectionChanged(const QItemSelection &selected,
                                const QItemSelection &deselected) override;
    std::unique_ptr<SetFilterDialog> createSetFilterDialog(QWidget *parent,
                                                           const QString &text) override;
    void aboutToSetViewModel(QAbstractItemModel *model) override;
    void saveViewState() override;
    void restoreViewState() override;

    SortFilterProxyModel *proxyModel() const { return m_proxyModel.get(); }

    // The view-side twins of the source operations: they act on the view's own indexes.
    QItemSelection viewSelection() const;
    QModelIndex viewCurrentIndex() const;
    QModelIndexList viewSelectedRows() const;
    QModelIndexList viewSelectedColumns() const;
    void setViewSelection(const QItemSelection &selection);
    void setViewCurrentIndex(const QModelIndex &index);
    void selectViewRow(const QModelIndex &index, bool select);
    void selectViewColumn(const QModelIndex &index, bool select);
    QModelIndex viewIndexOfSourceRow(int row) const;
    QModelIndex viewIndexOfSourceColumn(int column) const;
    void setViewColumnHidden(const QModelIndex &index, bool hidden);
    void setViewRowHidden(const QModelIndex &index, bool hidden);

    QItemSelection mapSelectionToSource(const QItemSelection &selection) const;
    QModelIndexList mapListToSource(const QModelIndexList &indexes) const;
    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndexList mapListFromSource(const QModelIndexList &indexes) const;
    QItemSelection mapSelectionFromSource(const QItemSelection &selection) const;
    QModelIndex mapFromSource(const QModelIndex &index) const;

    void saveSortState();
    void restoreSortState();
    void saveFilterState();
    void restoreFilterState();

    bool remembersSort() const { return m_rememberSort; }
    void setRememberSort(bool remember) { m_rememberSort = remember; }
    bool remembersFilter() const { return m_rememberFilter; }
    void setRememberFilter(bool remember) { m_rememberFilter = remember; }
    const SavedProxyState *savedProxyState(const QAbstractItemModel *model) const;

protected:
    void forgetModel(const QAbstractItemModel *model) override;

private:
    ProxyFactory m_factory;
    std::unique_ptr<SortFilterProxyModel> m_proxyModel;
    QAbstractItemModel *m_sourceModel = nullptr;
    std::map<const QAbstractItemModel *, SavedProxyState> m_savedProxyStates;
    bool m_rememberSort = true;
    bool m_rememberFilter = true;
    // The proxy the factory made for the model change under way.
    std::unique_ptr<SortFilterProxyModel> m_newProxy;
};

} // namespace Zv::Plot
