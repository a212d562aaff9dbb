/*
 * Creates the proxy of the dataset table and marks its id, tag count and sample count columns as
 * numeric before the caller takes ownership of it.
 */
#include "plot/data/datasetssortfilterproxymodel.h"

#include "plot/data/tagdatasetsmodel.h"

namespace Zv::Plot {

std::unique_ptr<DataSetsSortFilterProxyModel> DataSetsSortFilterProxyModel::create()
{
    auto proxy = std::make_unique<DataSetsSortFilterProxyModel>();
    proxy->setNumericColumns({TagDataSetsModel::IdColumn, TagDataSetsModel::TagCountColumn,
                              TagDataSetsModel::SampleCountColumn});
    return proxy;
}

} // namespace Zv::Plot

#include "moc_datasetssortfilterproxymodel.cpp"
