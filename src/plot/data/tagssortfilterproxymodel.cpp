/*
 * Builds the tag table's proxy: create() marks the ID, minimum and maximum columns as numeric and
 * gives the caller ownership.
 */
#include "plot/data/tagssortfilterproxymodel.h"

#include "plot/data/tagsmodel.h"

namespace Zv::Plot {

std::unique_ptr<TagsSortFilterProxyModel> TagsSortFilterProxyModel::create()
{
    auto proxy = std::make_unique<TagsSortFilterProxyModel>();
    proxy->setNumericColumns(
            {TagsModel::IdColumn, TagsModel::MinimumColumn, TagsModel::MaximumColumn});
    return proxy;
}

} // namespace Zv::Plot

#include "moc_tagssortfilterproxymodel.cpp"
