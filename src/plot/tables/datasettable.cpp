#include "plot/tables/datasettable.h"

#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasetmodel.h"

namespace Zv::Plot {

DataSetTable::DataSetTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTableBase(context, parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

DataSetTable::~DataSetTable()
{
    setModel(nullptr);
}

void DataSetTable::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet != currentDataSet())
        setModel(dataSet ? dataSet->dataSetModel() : nullptr);
    DataViewTableBase::setCurrentDataSet(dataSet);
}

} // namespace Zv::Plot
