#pragma once

#include "plot/tables/dataviewtablebase.h"
#include "plot/tables/selectiontypes.h"

#include <memory>

class QItemSelection;

namespace Zv::Plot {

class DataSetsSortFilterProxyModel;

// The table of the loaded datasets of a data view: the datasets model of the context, sorted
// through its own proxy. The row that becomes current makes its dataset the table's current
// dataset; selected rows are reported as dataset indices. GUI thread only.
class DataSetsTable : public DataViewTableBase
{
    Q_OBJECT

public:
    DataSetsTable(const DataViewTableContext &context, QWidget *parent = nullptr);
    ~DataSetsTable() override;

    const DatasetSelection &datasetSelection() const { return m_selection; }
    // Makes the row (of the view) current and selected; false when it does not exist.
    bool selectRow(int row);

signals:
    void datasetSelectionChanged(Zv::Plot::DatasetSelection selected,
                                 Zv::Plot::DatasetSelection deselected);

private:
    void onSelectionChanged();
    void onCurrentRowChanged(const QModelIndex &current);
    int sourceRow(const QModelIndex &index) const;

    std::unique_ptr<DataSetsSortFilterProxyModel> m_proxy;
    DatasetSelection m_selection;
};

} // namespace Zv::Plot
