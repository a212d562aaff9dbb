#pragma once

#include <QColor>

namespace Zv::Plot {

// The colour plots get unless told otherwise.
inline QColor defaultPlottableColor()
{
    return QColor(Qt::blue);
}

// What a new plot element starts with.
struct PlotNodeProperties
{
    bool visible = true;
    QColor color = defaultPlottableColor();
    bool highlightFill = false;
    bool highlightLine = false;
    bool highlightSamples = false;
};

} // namespace Zv::Plot
