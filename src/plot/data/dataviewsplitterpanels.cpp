/*
 * Holds the fixed table of panels under each splitter index and gives it out whole by reference,
 * or one entry as a copy.
 */
#include "plot/data/dataviewsplitterpanels.h"

namespace Zv::Plot {

namespace {

using Panel = Types::DataViewViewId;

// Markers and Statistics stand under both 1 and 3, so a panel alone does not tell its splitter.
const DataViewSplitterPanels splitterPanels = {
        {0, {Panel::Datasets, Panel::Tags}},
        {1, {Panel::View, Panel::Markers, Panel::Statistics, Panel::Data}},
        {3, {Panel::Markers, Panel::Statistics}},
        {2, {Panel::Plots, Panel::Axes}},
};

} // namespace

const DataViewSplitterPanels &dataViewSplitterPanels()
{
    return splitterPanels;
}

DataViewPanelSet dataViewSplitterPanelsOf(int splitterIndex)
{
    const auto it = splitterPanels.find(splitterIndex);
    return it == splitterPanels.end() ? DataViewPanelSet() : it->second;
}

} // namespace Zv::Plot
