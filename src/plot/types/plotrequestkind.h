#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// What a plot request asks of the plot; the value is also the plot action's kind.
enum class PlotRequestKind : qint32 {
    PlotOnMatchingAxes = 0,
    PlotOnSelectedYAxes = 1,
    PlotOnSelectedXAxes = 2,
    PlotOnSelectedXAndYAxes = 3,
    PlotOnMultipleNewYAxes = 4,
    PlotOnMultipleNewXAxes = 5,
    PlotOnMultipleNewXAndYAxes = 6,
    PlotOnSingleNewYAxis = 7,
    PlotOnSingleNewXAxis = 8,
    PlotOnSingleNewXAndYAxis = 9,
    ScatterPlotOnMatchingAxes = 10,
    ScatterPlotOnSelectedAxes = 11,
    EmptyScatterPlotOnNewXY = 12,
    EmptyPlotOnNewY = 13,
    EmptyPlotOnNewX = 14,
    EmptyPlotOnNewXY = 15,
    RemovePlot = 16,
    HidePlot = 17,
    ShowPlot = 18,
    TogglePlotVisibility = 19,
    UnhighlightPlot = 20,
    TogglePlotHighlight = 21,
    HighlightPlotFill = 22,
    HighlightPlotLine = 23,
    HighlightPlotSamples = 24,
};

} // namespace Zv::Plot::Types
