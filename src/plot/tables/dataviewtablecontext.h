#pragma once

#include "plot/plot/dataviewnoderef.h"
#include "plot/types/dataviewid.h"

class QAbstractItemModel;
class QObject;

namespace Zv::Plot {

class Plot;
class ProjectNodeDataView;
class System;

// What a panel hands to its table's constructor: the data view's identifier, the system, the
// cache of the data view's project node (empty at first) and the subject the table shows (the
// source item model, or the data view's plot). Nothing is owned. A plain copyable value.
struct DataViewTableContext
{
    Types::DataViewID dataViewId = 0;
    System *system = nullptr;
    ProjectNodeDataView *dataViewNode = nullptr;
    QObject *subject = nullptr;

    // The reference through which the table finds its data view's project node.
    DataViewNodeRef nodeRef() const;
    // The subject as an item model or as the plot; null when it is something else.
    QAbstractItemModel *model() const;
    Plot *plot() const;
};

} // namespace Zv::Plot
