#pragma once

class QCPAbstractLegendItem;
class QCPLegend;

namespace Zv::Plot {

// The surface's legend, with one entry per plot. Its entries are laid out, drawn and selected as
// any legend's, but a walk of the layout tree does not go into them: the chart finds its axis
// rect by such a walk for every new item, twice per item position, and with one entry per plot
// placing a marker would cost more the more plots there are. (Only QCustomPlot::layoutElementAt,
// which this program does not use, no longer reaches the entries.)
QCPLegend *makeSurfaceLegend();

// Whether legend was made by makeSurfaceLegend.
bool isSurfaceLegend(const QCPLegend *legend);

// Deletes every entry of a legend made by makeSurfaceLegend, oldest first. Each is taken out of
// its cell here: taken out by the grid, it would first become a child of the chart and then be
// searched for among the chart's many children as it is deleted; now it only leaves the
// legend's lists, at their front.
void deleteSurfaceLegendEntries(QCPLegend &legend);

// Adds entry to legend in the cell QCPLegend::addItem gives it: the first free one in the
// legend's fill order. In a legend made by makeSurfaceLegend the search goes on from the cell
// filled last, as long as no element has left the legend and its grid kept its size: searching
// from the first cell for every new entry grew with the square of the number of plots.
bool addLegendEntry(QCPLegend &legend, QCPAbstractLegendItem *entry);

} // namespace Zv::Plot
