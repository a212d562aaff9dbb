#pragma once

#include "plot/data/sortfilterproxymodel.h"

#include <memory>

namespace Zv::Plot {

// The sort and filter proxy of the dataset table.
class DataSetsSortFilterProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    using SortFilterProxyModel::SortFilterProxyModel;

    // A new proxy with the numeric columns of the dataset table set.
    static std::unique_ptr<DataSetsSortFilterProxyModel> create();
};

} // namespace Zv::Plot
