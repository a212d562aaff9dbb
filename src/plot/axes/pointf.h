#pragma once

#include "plot/types/nearlyequal.h"

#include <QMetaType>

namespace Zv::Plot::Types {

// A position in data coordinates. Two points are equal only when both coordinates are nearly
// equal and the valid flags agree, so points with NaN coordinates always differ.
struct PointF
{
    double x = 0.0;
    double y = 0.0;
    bool valid = false;

    PointF() = default;
    PointF(double px, double py, bool isValid)
        : x(px)
        , y(py)
        , valid(isValid)
    { }

    friend bool operator==(const PointF &a, const PointF &b)
    {
        return a.valid == b.valid && isNearlyEqual(a.x, b.x) && isNearlyEqual(a.y, b.y);
    }
    friend bool operator!=(const PointF &a, const PointF &b) { return !(a == b); }
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::PointF)
