#pragma once

#include <memory>

namespace Zv::Plot {

class DistinctColorSet;
class DistinctScatterShapeSet;
class System;

// What a new data view is made with: the program's shared colour and scatter-shape pools (every
// plot draws from the same two) and the System. The data view keeps its own references to the
// pools for as long as it lives.
struct DataViewContext
{
    std::shared_ptr<DistinctColorSet> colorSet;
    std::shared_ptr<DistinctScatterShapeSet> scatterShapeSet;
    System *system = nullptr;
};

} // namespace Zv::Plot
