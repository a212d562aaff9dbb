#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/types/axisselection.h"
#include "plot/types/plottableselection.h"

namespace Zv::Plot {

class DataView;

// Selections the commands make in a data view after they changed its plot (the plot's change
// renews the tables, so what the user just acted on is selected again). Each adds to (select)
// or takes from the current selection of the place that shows the items: the axes of the
// plot, which the data view hands on to its axes and plot-group panels; the sources of the
// tags table; the groups of the plot-groups tree. A panel the view lacks is skipped.
// GUI thread only.
namespace ViewSelectionRequests {

void selectAxes(DataView &view, const AxisSelection &axes, bool select);
void selectSources(DataView &view, const SourceSelection &sources, bool select);
void selectGroups(DataView &view, const GroupSelection &groups, bool select);

} // namespace ViewSelectionRequests

} // namespace Zv::Plot
