/*
 * Measures in pixels how far the mouse is from one graph segment and tells which of two samples
 * lies nearer by key, keeping no state between calls.
 */
#include "plot/plot/mousegeometry.h"

#include <cmath>

namespace Zv::Plot {

namespace {

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

double graphSegmentDistance(const QPointF &p0, const QPointF &p1, const QPointF &mouse,
                            int tolerance)
{
    // A sample with no place on the screen gives the segment none either.
    if (!isFinite(p0) || !isFinite(p1) || !isFinite(mouse))
        return std::nan("");
    const double y0 = p0.y();
    const double y1 = p1.y();
    const double my = mouse.y();
    // Sorts the ends by height. With y0 = 10, y1 = 50 and tolerance 5, a mouse at y = 3 is above
    // 10 - 5 and gets its distance to p0.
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
    // Equal columns would divide by zero in the slope.
    if (p0.x() == p1.x())
        return std::nan("");
    const double m = (y1 - y0) / (p1.x() - p0.x());
    return std::abs(y0 - m * p0.x() + m * mouse.x() - my) / std::sqrt(m * m + 1.0);
}

bool laterSampleIsNearer(double u, double key0, double key1)
{
    // Keys 2 and 6 with u = 4 give !(2 > 2), so the later sample.
    return !(key1 - u > u - key0);
}

} // namespace Zv::Plot
