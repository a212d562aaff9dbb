#pragma once

#include <functional>

class QCPAbstractPlottable;
class QCPAxis;

namespace Zv::Plot {

// Makes a chart plottable on keyAxis's plot with make and gives it its legend entry as the plot
// would, without the plot's look for an entry it has already: that walks every entry of the
// legend, once per new chart, and a new chart has none. The entry measures its name once per
// name and font, not at every layout of the legend.
void makeChartWithLegendEntry(QCPAxis *keyAxis,
                              const std::function<QCPAbstractPlottable *()> &make);

} // namespace Zv::Plot
