/*
 * Shows datasets as selectable rows through a sorting proxy and turns view events into dataset
 * terms. A selection change arrives in source-model rows, goes out as sets of row numbers, and
 * then settles which dataset is current. A source row number doubles as the dataset's index, so
 * the sort order of the view never enters these sets. The sort indicator travels both ways: a
 * change in the view is written to the data view's project node, and a change of those node values
 * is applied to the indicator.
 */
#include "plot/tables/datasetstable.h"

#include "plot/data/datasetssortfilterproxymodel.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

std::unique_ptr<SortFilterProxyModel> makeDataSetsProxy()
{
    return DataSetsSortFilterProxyModel::create();
}

// Columns are ignored: a range over rows 2 to 4 gives 2, 3 and 4 however wide it is. A
// default-made range has top and bottom -1 and would add row -1 without the validity check.
DatasetSelection rowsOf(const QItemSelection &selection)
{
    DatasetSelection rows;
    for (const QItemSelectionRange &range : selection)
        if (range.isValid())
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.insert(row);
    return rows;
}

} // namespace

DataSetsTable::DataSetsTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTable<ItemViewProxyModelPolicy_Proxy>(context, parent, &makeDataSetsProxy)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *columns = horizontalHeader();
    columns->setMinimumSectionSize(headerMinimumSectionSize(*this));
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    setSectionSizesRestored(Qt::Horizontal, true);
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rows->minimumSectionSize());
    rows->hide();
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    // The model must be set before the widths, since the header has no sections to size until
    // then.
    setModel(context.model());
    // Until the data view applies stored widths, each column is as wide as its caption with a
    // sort arrow: the counts fit below their captions, the description takes the rest.
    for (int section = 0; section < columns->count(); ++section)
        columns->resizeSection(section, columns->sectionSizeHint(section));
    // Cleared last, so that sort indicator changes during the setup above are not stored in the
    // project.
    m_constructing = false;
}

DataSetsTable::~DataSetsTable() = default;

void DataSetsTable::adjustCopyOptions(CopyOptions &options)
{
    // Runs after the copy settings are read, so it overrides a stored wish for row captions.
    options.includeVerticalHeader = false;
}

void DataSetsTable::onSourceCurrentChanged(const QModelIndex &, const QModelIndex &)
{ }

void DataSetsTable::onSourceSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    const QModelIndexList rows = sourceSelectedRows();
    const QModelIndex current = sourceCurrentIndex();
    QModelIndex chosen;
    // The current row wins while it is selected, otherwise the first selected row; with nothing
    // selected the index stays invalid and the current dataset becomes null.
    if (!rows.isEmpty())
        chosen = rows.contains(current) ? current : rows.first();

    TagDataSet *dataSet = nullptr;
    const auto *dataSetsModel = qobject_cast<const TagDataSetsModel *>(sourceModel());
    if (chosen.isValid() && dataSetsModel && dataSetsModel->dataSets())
        dataSet = dataSetsModel->dataSets()->dataSet(Types::DataSetIdxType(chosen.row()));

    const DatasetSelection selectedRows = rowsOf(selected);
    const DatasetSelection deselectedRows = rowsOf(deselected);
    if (!selectedRows.empty() || !deselectedRows.empty())
        emit datasetSelectionChanged(selectedRows, deselectedRows);
    // Comes after the signal, so its receivers still find the previous current dataset.
    setCurrentDataSet(dataSet);
}

// With 5 rows, index 5 returns false and changes nothing, while -1 deselects the current dataset's
// row and returns true.
bool DataSetsTable::selectRow(int dataSetIndex)
{
    if (!proxyModel() || dataSetIndex >= proxyModel()->rowCount())
        return false;
    if (currentDataSet() && currentDataSet()->index() != dataSetIndex)
        selectSourceRow(sourceRowIndex(currentDataSet()->index()), false);
    if (dataSetIndex < 0)
        return true;
    // The dataset's index is its source row: the proxy's sort puts it elsewhere in the view.
    const QModelIndex row = sourceRowIndex(dataSetIndex);
    selectSourceRow(row, true);
    // Asks the selection itself, so the result tells whether the row really ended up selected.
    return sourceSelectedRows().contains(row);
}

void DataSetsTable::onSortIndicatorChanged(int column, Qt::SortOrder order)
{
    if (m_constructing)
        return;
    ProjectNodeDataView *node = dataView().projectNode();
    if (!node)
        return;
    node->setValue(Ids::DatasetSortColumn, column);
    node->setValue(Ids::DatasetSortAscending, order == Qt::AscendingOrder);
}

void DataSetsTable::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id != Ids::DatasetSortColumn && id != Ids::DatasetSortAscending)
        return;
    ProjectNodeDataView *own = dataView().projectNode();
    if (!own || !node.isDescendantOf(own, false))
        return;
    const QVariant value = node.value();
    if (!value.isValid())
        return;
    // Each node holds half of the indicator, so the other half is kept: at column 2 ascending, a
    // false for the ascending node gives column 2 descending.
    const SortIndicator current = sortIndicator(Qt::Horizontal);
    if (id == Ids::DatasetSortColumn) {
        if (value.canConvert<int>())
            setSortIndicator(Qt::Horizontal, SortIndicator{value.toInt(), current.order});
    } else if (value.canConvert<bool>()) {
        setSortIndicator(Qt::Horizontal,
                         SortIndicator{current.section,
                                       value.toBool() ? Qt::AscendingOrder : Qt::DescendingOrder});
    }
}

} // namespace Zv::Plot

#include "moc_datasetstable.cpp"
