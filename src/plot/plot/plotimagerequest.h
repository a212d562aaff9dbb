#pragma once

namespace Zv::Plot {

// How the report wants the picture of a plot: with fit, scaled (keeping its proportions) to
// fit into fitWidth by fitHeight widget units; otherwise at the widget's size.
struct PlotImageRequest
{
    double fitWidth = 0.0;
    double fitHeight = 0.0;
    bool fit = false;
};

} // namespace Zv::Plot
