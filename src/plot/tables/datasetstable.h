#pragma once

#include "plot/tables/dataviewtable.h"
#include "plot/tables/itemviewproxymodelpolicy_proxy.h"
#include "plot/tables/selectiontypes.h"

class QItemSelection;

namespace Zv::Plot {

// The table of the loaded datasets of a data view: the datasets model of the context behind a
// sort proxy of its own. The selection decides the table's current dataset (the current row
// when it is selected, else the first selected row) and is reported as dataset indices; the
// sort column and direction live in the data view's project node. GUI thread only.
class DataSetsTable : public DataViewTable<ItemViewProxyModelPolicy_Proxy>
{
    Q_OBJECT

public:
    DataSetsTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetsTable() override;

    // Selects the dataset's row, deselecting the current dataset's row; false when there is no
    // such row. -1 only deselects the current dataset's row and yields true.
    bool selectRow(int dataSetIndex);

signals:
    void datasetSelectionChanged(Zv::Plot::DatasetSelection selected,
                                 Zv::Plot::DatasetSelection deselected);

public slots:
    void onSourceCurrentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void onSourceSelectionChanged(const QItemSelection &selected,
                                  const QItemSelection &deselected) override;
    void onSortIndicatorChanged(int column, Qt::SortOrder order) override;
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node) override;

protected:
    void adjustCopyOptions(CopyOptions &options) override;

private:
    bool m_constructing = true;
};

} // namespace Zv::Plot
