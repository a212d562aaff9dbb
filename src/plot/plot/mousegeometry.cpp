#include "plot/plot/mousegeometry.h"

#include <cmath>

namespace Zv::Plot {

namespace {

double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

} // namespace

double graphSegmentDistance(QPoint p0, QPoint p1, QPoint mouse, int tolerance)
{
    const int y0 = p0.y();
    const int y1 = p1.y();
    const int my = mouse.y();
    if (y0 > y1) {
        if (my > y0 + tolerance)
            return distance(p0, mouse);
        if (y1 - tolerance > my)
            return distance(p1, mouse);
    } else {
        if (y0 - tolerance > my)
            return distance(p0, mouse);
        if (my > y1 + tolerance)
            return distance(p1, mouse);
    }
    if (p0.x() == p1.x())
        return std::nan("");
    const double m = double(y1 - y0) / double(p1.x() - p0.x());
    return std::abs(y0 - m * p0.x() + m * mouse.x() - my) / std::sqrt(m * m + 1.0);
}

bool laterSampleIsNearer(double u, double key0, double key1)
{
    return !(key1 - u > u - key0);
}

} // namespace Zv::Plot
