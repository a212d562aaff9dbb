#pragma once

#include "plot/tables/itemviewproxymodelpolicy.h"

#include <QList>
#include <QPersistentModelIndex>

#include <QMetaObject>

#include <map>
#include <vector>
#include <utility>

namespace Zv::Plot {

// The view state of one model, saved when the table leaves it and restored when it shows it
// again: the selection ranges, the current cell, and per orientation the section order and
// sizes (only the horizontal ones are used).
struct SavedViewState
{
    QList<std::pair<QPersistentModelIndex, QPersistentModelIndex>> selection;
    int currentRow = -1;
    int currentColumn = -1;
    std::map<Qt::Orientation, SectionOrder> sectionOrder;
    std::map<Qt::Orientation, QList<int>> sectionSizes;
};

// The policy of a table that shows its models as they are: the source model is the view's
// model and source indexes are view indexes. Keeps the view state of every model it showed
// until the model is destroyed. GUI thread only.
class ItemViewProxyModelPolicy_NoProxy : public ItemViewProxyModelPolicy
{
public:
    ItemViewProxyModelPolicy_NoProxy();
    ~ItemViewProxyModelPolicy_NoProxy() override;

    QAbstractItemModel *sourceModel() const override;
    QItemSelection sourceSelection() const override;
    QModelIndex sourceCurrentIndex() const override;
    QModelIndexList sourceSelectedRows() const override;
    QModelIndexList sourceSelectedColumns() const override;
    void setSourceSelection(const QItemSelection &selection) override;
    void setSourceCurrentIndex(const QModelIndex &index) override;
    void clearSelection() override;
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
    void setModel(QAbstractItemModel *model) override;

    void onViewCurrentRowChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void onViewSelectionChanged(const QItemSelection &selected,
                                const QItemSelection &deselected) override;
    std::unique_ptr<SetFilterDialog> createSetFilterDialog(QWidget *parent,
                                                           const QString &text) override;

    void saveViewState() override;
    void restoreViewState() override;

    // The saved view state of a model; null when there is none.
    const SavedViewState *savedViewState(const QAbstractItemModel *model) const;
    std::size_t savedViewStateCount() const { return m_savedStates.size(); }

protected:
    // The model sequence shared by both policies: save, swap, restore.
    void changeViewModel(QAbstractItemModel *model);
    // Calls forget(model) once the model is destroyed (once per model).
    void watchDestruction(QAbstractItemModel *model);
    virtual void forgetModel(const QAbstractItemModel *model);
    // Drops every watch; run before a policy deletes models or goes away.
    void stopWatching();

private:
    std::map<const QAbstractItemModel *, SavedViewState> m_savedStates;
    std::set<const QAbstractItemModel *> m_watched;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace Zv::Plot
