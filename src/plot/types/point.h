#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot::Types {

// A point in pixels, with a flag telling whether it is known.
struct Point
{
    qint32 x = 0;
    qint32 y = 0;
    bool valid = false;

    friend bool operator==(const Point &a, const Point &b)
    {
        return a.x == b.x && a.y == b.y && a.valid == b.valid;
    }
    friend bool operator!=(const Point &a, const Point &b) { return !(a == b); }
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::Point)
