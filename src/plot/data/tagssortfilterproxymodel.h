#pragma once

#include "plot/data/sortfilterproxymodel.h"

#include <memory>

namespace Zv::Plot {

// The sort and filter proxy of the tag table.
class TagsSortFilterProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    using SortFilterProxyModel::SortFilterProxyModel;

    // A new proxy with the numeric columns of the tag table set.
    static std::unique_ptr<TagsSortFilterProxyModel> create();
};

} // namespace Zv::Plot
