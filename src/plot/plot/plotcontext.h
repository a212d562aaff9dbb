#pragma once

#include "plot/plot/dataviewnoderef.h"

#include <memory>

namespace Zv::Plot {

class DistinctColorSet;
class DistinctScatterShapeSet;

// What a data view hands its plot: the reference to the data view's project node (and through
// it the configuration), and the program-wide distinct colours and data-point shapes, shared.
struct PlotContext
{
    DataViewNodeRef dataView;
    std::shared_ptr<DistinctColorSet> colors;
    std::shared_ptr<DistinctScatterShapeSet> shapes;
};

} // namespace Zv::Plot
