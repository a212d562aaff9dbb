#pragma once

#include <QColor>

namespace Zv::Plot {

// What the project applier restores of one plot: visibility, colour and the three highlights.
struct PlottableRestoreSettings
{
    bool visible = true;
    QColor color;
    bool fillHighlight = false;
    bool lineHighlight = false;
    bool samplesHighlight = false;
};

} // namespace Zv::Plot
