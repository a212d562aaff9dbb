#include "plot/plot/graphpointsqueries.h"

#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

namespace Zv::Plot {

bool surfaceSkipsHitTests(const QCPAbstractPlottable &chart)
{
    const auto *surface = qobject_cast<const FPSPlot *>(chart.parentPlot());
    return surface && surface->skipsPlottableHitTests();
}

bool takesSelectTest(const QCPAbstractPlottable &chart, int pointCount, const QPointF &pos,
                     bool onlySelectable)
{
    if ((onlySelectable && chart.selectable() == QCP::stNone) || pointCount == 0)
        return false;
    if (!chart.keyAxis() || !chart.valueAxis())
        return false;
    return chart.keyAxis()->axisRect()->rect().contains(pos.toPoint())
            || chart.parentPlot()->interactions().testFlag(QCP::iSelectPlottablesBeyondAxisRect);
}

QCPDataSelection pointsInPixelRect(const QCPAbstractPlottable &chart, const GraphPoints &points,
                                   const QRectF &rect, bool onlySelectable, bool sortedKeys)
{
    QCPDataSelection result;
    if ((onlySelectable && chart.selectable() == QCP::stNone) || points.count == 0)
        return result;
    if (!chart.keyAxis() || !chart.valueAxis())
        return result;
    double key1 = 0.0;
    double value1 = 0.0;
    double key2 = 0.0;
    double value2 = 0.0;
    chart.pixelsToCoords(rect.topLeft(), key1, value1);
    chart.pixelsToCoords(rect.bottomRight(), key2, value2);
    const QCPRange keyRange(key1, key2);
    const QCPRange valueRange(value1, value2);
    const int begin = sortedKeys ? points.findBegin(keyRange.lower, false) : 0;
    const int end = sortedKeys ? points.findEnd(keyRange.upper, false) : points.count;
    int segmentBegin = -1;
    for (int i = begin; i < end; ++i) {
        const bool inside = valueRange.contains(points.value(i)) && keyRange.contains(points.key(i));
        if (segmentBegin == -1 && inside) {
            segmentBegin = i;
        } else if (segmentBegin != -1 && !inside) {
            result.addDataRange(QCPDataRange(segmentBegin, i), false);
            segmentBegin = -1;
        }
    }
    if (segmentBegin != -1)
        result.addDataRange(QCPDataRange(segmentBegin, end), false);
    result.simplify();
    return result;
}

} // namespace Zv::Plot
