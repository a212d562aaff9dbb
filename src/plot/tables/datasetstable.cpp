#include "plot/tables/datasetstable.h"

#include "plot/data/datasetssortfilterproxymodel.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/tables/selectiondifference.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace Zv::Plot {

DataSetsTable::DataSetsTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTableBase(context, parent)
    , m_proxy(DataSetsSortFilterProxyModel::create())
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (QAbstractItemModel *model = context.model()) {
        m_proxy->setSourceModel(model);
        setModel(m_proxy.get());
        horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        setSortingEnabled(true);
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &DataSetsTable::onSelectionChanged);
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &DataSetsTable::onCurrentRowChanged);
    }
}

DataSetsTable::~DataSetsTable()
{
    // The view lets go of the proxy before the proxy is deleted.
    setModel(nullptr);
}

bool DataSetsTable::selectRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return false;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                     | QItemSelectionModel::Rows);
    return true;
}

int DataSetsTable::sourceRow(const QModelIndex &index) const
{
    return m_proxy->mapToSource(index).row();
}

void DataSetsTable::onSelectionChanged()
{
    DatasetSelection now;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        if (sourceRow(index) >= 0)
            now.insert(sourceRow(index));
    const DatasetSelection selected = selectionDifference(now, m_selection);
    const DatasetSelection deselected = selectionDifference(m_selection, now);
    m_selection = now;
    if (!selected.empty() || !deselected.empty())
        emit datasetSelectionChanged(selected, deselected);
}

void DataSetsTable::onCurrentRowChanged(const QModelIndex &current)
{
    System *system = context().system;
    const int row = current.isValid() ? sourceRow(current) : -1;
    TagDataSet *dataSet = nullptr;
    if (system && system->tagStorage() && row >= 0)
        dataSet = system->tagStorage()->dataSets().dataSet(Types::DataSetIdxType(row));
    setCurrentDataSet(dataSet);
}

} // namespace Zv::Plot
