#pragma once

#include "plot/types/id1.h"

namespace Zv::Plot {

class Config;
class PlottableParts;
class ProjectNode;

// What a plot group hands down to each of its plottables: the program configuration (settings
// and project model) and the data view's project node, neither owned and either may be null,
// and the group's own identifier, by which a plottable is named, keyed and layered; and the maker
// of its markers and statistic items (not owned, may be null: then it carries none).
struct PlottableContext
{
    Config *configuration = nullptr;
    ProjectNode *dataViewNode = nullptr;
    Types::PlottableGroupID groupId;
    PlottableParts *parts = nullptr;
};

} // namespace Zv::Plot
