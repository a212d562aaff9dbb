#include "plot/tables/tagtable.h"

#include "plot/data/tagdataset.h"
#include "plot/data/tagsmodel.h"
#include "plot/data/tagssortfilterproxymodel.h"
#include "plot/tables/selectiondifference.h"
#include "plot/tables/setfilterdialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace Zv::Plot {

TagTable::TagTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTable<ItemViewProxyModelPolicy_NoProxy>(context, parent)
    , m_proxy(TagsSortFilterProxyModel::create())
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(m_proxy.get(), &SortFilterProxyModel::filteredSourceRowsUpdated, this,
            &TagTable::filteredSourceRowsUpdated);
    connect(m_proxy.get(), &SortFilterProxyModel::filterRegExpChanged, this,
            &TagTable::filterRegExpChanged);
    connect(m_proxy.get(), &SortFilterProxyModel::filterKeyColumnChanged, this,
            &TagTable::filterKeyColumnChanged);
    connect(m_proxy.get(), &SortFilterProxyModel::filterEnabledChanged, this,
            &TagTable::filterEnabledChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, &TagTable::onDoubleClicked);
}

TagTable::~TagTable()
{
    setModel(nullptr);
}

SortFilterProxyModel *TagTable::filterProxyModel() const
{
    return currentDataSet() ? m_proxy.get() : nullptr;
}

void TagTable::restoreSort(int column, Qt::SortOrder order)
{
    sortByColumn(column, order);
}

std::unique_ptr<QDialog> TagTable::createFilterDialog(QWidget *parent, const QString &title)
{
    SortFilterProxyModel *proxy = filterProxyModel();
    if (!proxy)
        return nullptr;
    return std::make_unique<SetFilterDialog>(*proxy, title, parent);
}

void TagTable::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet != currentDataSet()) {
        if (!m_selection.empty()) {
            const SourceSelection deselected = m_selection;
            m_selection = SourceSelection();
            emit tagSelectionChanged(SourceSelection(), deselected);
        }
        setModel(nullptr);
        m_proxy->setSourceModel(dataSet ? dataSet->tagsModel() : nullptr);
        if (dataSet) {
            setModel(m_proxy.get());
            connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &TagTable::onSelectionChanged);
        }
    }
    DataViewTableBase::setCurrentDataSet(dataSet);
}

void TagTable::setTagSelection(SourceSelection selection)
{
    if (!selectionModel() || !currentDataSet())
        return;
    QItemSelection rows;
    for (const UniqueSourceID &source : selection) {
        if (source.dataSet != currentDataSet() || source.isTimeSource())
            continue;
        const QModelIndex index = m_proxy->mapFromSource(
                m_proxy->sourceModel()->index(int(source.tag), 0));
        if (index.isValid())
            rows.select(index, index);
    }
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect
                                           | QItemSelectionModel::Rows);
}

void TagTable::onSelectionChanged()
{
    SourceSelection now;
    // In the order the rows were selected as far as the view keeps it: by selection range.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
            if (source.isValid())
                now.insert(UniqueSourceID(currentDataSet(), quint32(source.row())));
        }
    const SourceSelection selected = selectionDifference(now, m_selection);
    const SourceSelection deselected = selectionDifference(m_selection, now);
    m_selection = now;
    if (!selected.empty() || !deselected.empty())
        emit tagSelectionChanged(selected, deselected);
}

void TagTable::onDoubleClicked(const QModelIndex &index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    if (source.isValid() && currentDataSet())
        emit plotRequested(UniqueSourceID(currentDataSet(), quint32(source.row())));
}

} // namespace Zv::Plot
