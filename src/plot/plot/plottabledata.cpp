#include "plot/plot/plottabledata.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

template<typename Container>
Types::PointF nearestIn(const Container &data, double sortValue)
{
    auto it = data.findBegin(sortValue, true);
    if (it == data.constEnd())
        return {};
    const auto next = it + 1;
    if (next != data.constEnd()
        && std::abs(sortValue - it->sortKey()) > std::abs(sortValue - next->sortKey()))
        it = next;
    return Types::PointF(it->mainKey(), it->mainValue(), true);
}

template<typename Container>
Types::PointF pointIn(const Container &data, int index, bool indexValid)
{
    if (!indexValid || data.isEmpty())
        return {};
    const int i = std::clamp(index, 0, data.size() - 1);
    const auto it = data.at(i);
    return Types::PointF(it->mainKey(), it->mainValue(), true);
}

} // namespace

Types::PointF nearestDataPoint(const QCPCurve &curve, double sortValue)
{
    return nearestIn(*curve.data(), sortValue);
}

Types::PointF dataPointAt(const QCPCurve &curve, int index, bool indexValid)
{
    return pointIn(*curve.data(), index, indexValid);
}

void appendCurvePoint(QCPCurve &curve, double key, double value)
{
    const QCPCurveDataContainer &data = *curve.data();
    const double t = data.isEmpty() ? 0.0 : (data.constEnd() - 1)->t + 1.0;
    curve.addData(t, key, value);
}

int addGraphSelectionRanges(int depth, int begin, int end, QCPDataSelection &selection)
{
    if (end <= begin)
        return 0;
    const double third = (end - begin) / 3.0;
    if (depth > 1 && third >= 2.0) {
        const int a = begin + int(std::ceil(third));
        const int b = end - int(std::floor(third));
        const int r1 = addGraphSelectionRanges(depth - 1, begin, a, selection);
        const int r2 = addGraphSelectionRanges(depth - 1, a + 1, b - 1, selection);
        const int r3 = addGraphSelectionRanges(depth - 1, b, end, selection);
        return std::max({r1, r2, r3});
    }
    selection.addDataRange(QCPDataRange(begin, end), false);
    selection.simplify();
    return end - begin;
}

} // namespace Zv::Plot
