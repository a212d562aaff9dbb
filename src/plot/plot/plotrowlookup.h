#pragma once

#include "plot/types/uniqueplottableid.h"

namespace Zv::Plot {

// What the plot's report rows need of its marker table beyond the cells: the plot a row
// shows. The marker table's model implements it beside QAbstractItemModel; the plot finds it
// by a cast of its marker model. GUI thread only.
class PlotRowLookup
{
public:
    virtual ~PlotRowLookup() = default;

    // The plot of a row; false when the row shows none.
    virtual bool plotOfRow(int row, UniquePlottableID &plot) const = 0;
};

} // namespace Zv::Plot
