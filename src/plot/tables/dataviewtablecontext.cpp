/*
 * Resolves the context's plain pointers on each call; without a system the node reference gets a
 * null configuration, and a null subject yields null from both casts.
 */
#include "plot/tables/dataviewtablecontext.h"

#include "plot/data/system.h"
#include "plot/plot/plot.h"

#include <QAbstractItemModel>

namespace Zv::Plot {

DataViewNodeRef DataViewTableContext::nodeRef() const
{
    return DataViewNodeRef(dataViewId, system ? system->config() : nullptr);
}

QAbstractItemModel *DataViewTableContext::model() const
{
    return qobject_cast<QAbstractItemModel *>(subject);
}

Plot *DataViewTableContext::plot() const
{
    return qobject_cast<Plot *>(subject);
}

} // namespace Zv::Plot
