#pragma once

#include "plot/types/settingenums.h"

#include <map>
#include <set>

namespace Zv::Plot {

using DataViewPanelSet = std::set<Types::DataViewViewId>;
using DataViewSplitterPanels = std::map<int, DataViewPanelSet>;

// Which panels of a data view share one splitter of its window: a splitter is shown while at
// least one of its panels is visible. Built once before main runs; shared and never changed.
const DataViewSplitterPanels &dataViewSplitterPanels();

// The panels of one splitter; an empty set for an index without an entry. The shared table is
// left untouched.
DataViewPanelSet dataViewSplitterPanelsOf(int splitterIndex);

} // namespace Zv::Plot
