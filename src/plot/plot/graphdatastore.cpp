#include "plot/plot/graphdatastore.h"

#include "plot/data/columnvector.h"
#include "plot/plot/graphchart.h"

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
    // Ten million points fault in forty thousand small pages, but eighty huge ones.
    ColumnMemory::adviseHugePages(points.data(),
                                  std::size_t(points.capacity()) * sizeof(QCPGraphData));
}

void appendGraphPoints(QCPGraph &graph, int count,
                       const std::function<void(int, double &, double &)> &fill)
{
    if (count <= 0)
        return;
    QCPGraphDataContainer &container = *graph.data();
    QVector<QCPGraphData> &points = GraphPointsAccess::points(container);
    const int old = points.size();
    const bool wasEmpty = container.isEmpty();
    const double lastKey = wasEmpty ? 0.0 : (container.constEnd() - 1)->key;
    points.resize(old + count);
    QCPGraphData *block = points.data() + old;
    bool ordered = true;
    double previous = lastKey;
    for (int n = 0; n < count; ++n) {
        fill(n, block[n].key, block[n].value);
        // NaN keys compare false both ways, as they do in the graph's own ordering.
        if (block[n].key < previous && (n > 0 || !wasEmpty))
            ordered = false;
        previous = block[n].key;
    }
    if (!ordered) {
        container.sort();
        resetGraphChartSummary(graph);
    }
}

} // namespace Zv::Plot
