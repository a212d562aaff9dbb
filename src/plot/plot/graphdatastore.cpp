#include "plot/plot/graphdatastore.h"

#include <qcustomplot.h>

#include <algorithm>
#include <climits>

namespace Zv::Plot {

namespace {

// The container keeps its points in a protected vector and offers no way to reserve room.
struct GraphPointsAccess : QCPGraphDataContainer
{
    static QVector<QCPGraphData> &points(QCPGraphDataContainer &container)
    {
        return container.*(&GraphPointsAccess::mData);
    }
};

} // namespace

void reserveGraphPoints(QCPGraph &graph, int total)
{
    QVector<QCPGraphData> &points = GraphPointsAccess::points(*graph.data());
    const int capacity = points.capacity();
    if (total <= capacity)
        return;
    // While a dataset still loads the total grows with every batch: grow by half at least, so
    // that the points are moved a few times only and not at every step.
    const qint64 grown = qint64(capacity) + capacity / 2;
    points.reserve(int(std::min<qint64>(std::max<qint64>(total, grown), INT_MAX)));
}

} // namespace Zv::Plot
