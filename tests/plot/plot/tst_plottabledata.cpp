// Look-ups on the points of graphs and curves: nearest point, point at an index, key searches,
// the numbering of curve points and the runs of selected samples. A graph's points are read in
// place from a dataset's columns (time stamps in ms, float samples).

#include "plot/plot/curvechart.h"
#include "plot/plot/graphpoints.h"
#include "plot/plot/plottabledata.h"

#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <vector>

using namespace Zv::Plot;
using Zv::Plot::Types::PointF;

// Lets a list of data ranges serve as a test column: QTest::addColumn and QFETCH look a column's
// type up in Qt's meta type system.
Q_DECLARE_METATYPE(QList<QCPDataRange>)

namespace {

// Columns of a graph: keys in seconds become time stamps in ms.
struct PlottableDataColumns
{
    // This vector and the next are the storage behind what points() returns, so the object must
    // stay alive and unchanged while those points are read.
    std::vector<quint64> milliseconds;
    std::vector<float> samples;

    // The lists may differ in length: graphValuesPastTheColumnAreMissing passes four keys and two
    // samples.
    PlottableDataColumns(std::initializer_list<double> keys, std::initializer_list<float> values)
        : samples(values)
    {
        // The cast drops fractions of a millisecond, and keys must not be negative because the
        // target is unsigned. A key of 2 is stored as 2000.
        for (double key : keys)
            milliseconds.push_back(quint64(key * 1000.0));
    }

    // A negative count stands for every time stamp, whatever the number of samples. An explicit 0
    // gives points without content over columns that do hold data.
    GraphPoints points(int count = -1) const
    {
        GraphPoints points;
        points.keys = CoordinateColumn::ofTimestamps({milliseconds.data(), milliseconds.size()});
        points.values = CoordinateColumn::ofSamples({samples.data(), samples.size()});
        points.count = count < 0 ? int(milliseconds.size()) : count;
        return points;
    }
};

} // namespace

class TestPlottableData : public QObject
{
    Q_OBJECT

private slots:
    void nearestGraphPoint_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<PointF>("expected");
        // 2.5 lies 0.5 from both neighbours, and the tie goes to the point with the lower index.
        QTest::newRow("equal distance keeps the lower") << 2.5 << PointF(2, 20, true);
        QTest::newRow("nearer to the upper") << 2.6 << PointF(3, 30, true);
        QTest::newRow("exact") << 1.0 << PointF(1, 10, true);
        // Keys outside the data are not refused: the first or the last point answers, still marked
        // valid.
        QTest::newRow("before the first") << -5.0 << PointF(1, 10, true);
        QTest::newRow("after the last") << 99.0 << PointF(3, 30, true);
    }

    void nearestGraphPoint()
    {
        QFETCH(double, key);
        QFETCH(PointF, expected);
        const PlottableDataColumns columns({1, 2, 3}, {10, 20, 30});
        QCOMPARE(columns.points().nearest(key), expected);
    }

    void emptyPlottablesHaveNoPoints()
    {
        // Both columns hold two samples, so only the count of 0 passed to points() makes the
        // plottable empty. The look-ups have to go by that count and not by the column sizes.
        const PlottableDataColumns columns({1, 2}, {1, 2});
        QVERIFY(!nearestCurvePoint(columns.points(0), 1.0).valid);
        QVERIFY(!columns.points(0).nearest(1.0).valid);
        QVERIFY(!columns.points(0).at(0, true).valid);
        // Default-constructed points have no columns assigned, and even a look-up with a valid
        // index must come back invalid.
        QVERIFY(!GraphPoints().at(0, true).valid);
    }

    void pointAtAnIndexIsLimitedToThePoints_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("indexValid");
        QTest::addColumn<PointF>("expected");
        QTest::newRow("inside") << 3 << true << PointF(3, -3, true);
        // Out-of-range indices are clamped to the first or last point: with ten points 15 becomes
        // 9, and -2 in the next row becomes 0.
        QTest::newRow("past the end") << 15 << true << PointF(9, -9, true);
        QTest::newRow("negative") << -2 << true << PointF(0, 0, true);
        // The flag outranks the index: 3 is in range, yet the result is a default PointF.
        QTest::newRow("invalid index") << 3 << false << PointF();
    }

    void pointAtAnIndexIsLimitedToThePoints()
    {
        QFETCH(int, index);
        QFETCH(bool, indexValid);
        QFETCH(PointF, expected);
        const PlottableDataColumns columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                   {0, -1, -2, -3, -4, -5, -6, -7, -8, -9});
        QCOMPARE(columns.points().at(index, indexValid), expected);
    }

    // The searches answer as QCustomPlot's data container does, equal keys included.
    void graphKeySearches_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        // The keys are 1, 2, 2, 3, 4 at indices 0 to 4. Begin is the first index whose key is not
        // below the searched one, and end is one past the last index whose key is not above it.
        // For 2.5 both are 3, an empty range.
        QTest::newRow("between") << 2.5 << false << 3 << 3;
        // Expanding takes in one more point on either side: begin 3 becomes 2 and end 3 becomes 4.
        QTest::newRow("between, expanded") << 2.5 << true << 2 << 4;
        QTest::newRow("on equal keys") << 2.0 << false << 1 << 3;
        QTest::newRow("on equal keys, expanded") << 2.0 << true << 0 << 4;
        // Expansion stops at the data's limits. Begin is already 0 and stays there, while end
        // moves from 0 to 1. For 9.0 begin moves from 5 to 4 and end stays 5.
        QTest::newRow("before the first, expanded") << 0.0 << true << 0 << 1;
        QTest::newRow("after the last, expanded") << 9.0 << true << 4 << 5;
        QTest::newRow("after the last") << 9.0 << false << 5 << 5;
    }

    void graphKeySearches()
    {
        QFETCH(double, key);
        QFETCH(bool, expanded);
        QFETCH(int, begin);
        QFETCH(int, end);
        const PlottableDataColumns columns({1, 2, 2, 3, 4}, {1, 2, 3, 4, 5});
        const GraphPoints points = columns.points();
        QCOMPARE(points.findBegin(key, expanded), begin);
        QCOMPARE(points.findEnd(key, expanded), end);

        // The same expected indices are checked against the library's own container, so a wrong
        // row in the table fails here too.
        QCustomPlot plot;
        QCPGraph *graph = plot.addGraph();
        // The last argument says that the keys are sorted already, which holds for this list.
        graph->setData({1, 2, 2, 3, 4}, {1, 2, 3, 4, 5}, true);
        const QCPGraphDataContainer &data = *graph->data();
        // The container answers with iterators; their distance from constBegin() is the index the
        // table holds.
        QCOMPARE(int(data.findBegin(key, expanded) - data.constBegin()), begin);
        QCOMPARE(int(data.findEnd(key, expanded) - data.constBegin()), end);
    }

    // Points beyond a tag's stored samples (while its file loads) read as missing; the count
    // never reaches past the time stamps.
    void graphValuesPastTheColumnAreMissing()
    {
        PlottableDataColumns columns({1, 2, 3, 4}, {10, 20});
        // The count comes from the time stamps and is 4, so indices 2 and 3 exist as points
        // although only two samples are stored.
        const GraphPoints points = columns.points();
        QCOMPARE(points.value(1), 20.0);
        QVERIFY(std::isnan(points.value(2)));
        // The key is still readable where the value is missing, so at(3, true) gives a point whose
        // y alone is NaN.
        QCOMPARE(points.key(3), 4.0);
        QVERIFY(std::isnan(points.at(3, true).y));
    }

    // A curve's points are in sample order, numbered by t = index; its keys go back and forth.
    void curvePointsKeepTheirSampleOrder()
    {
        // Key 1 occurs twice, with values 10 and 11, so the results below show which of the two
        // points was picked.
        std::vector<float> keys{5, 1, 4, 1};
        std::vector<float> values{50, 10, 40, 11};
        GraphPoints points;
        points.keys = CoordinateColumn::ofSamples({keys.data(), keys.size()});
        points.values = CoordinateColumn::ofSamples({values.data(), values.size()});
        points.count = 4;
        for (int i = 0; i < 4; ++i)
            QCOMPARE(points.at(i, true), PointF(keys[i], values[i], true));
        // Near by parameter, not by key.
        QCOMPARE(nearestCurvePoint(points, 1.4), PointF(1, 10, true));
        // A tie again goes to the lower index: 2.5 lies between indices 2 and 3 and gives index 2,
        // the point (4, 40).
        QCOMPARE(nearestCurvePoint(points, 2.5), PointF(4, 40, true));
        QCOMPARE(nearestCurvePoint(points, 2.6), PointF(1, 11, true));
        // Parameters outside 0 to 3 give the first or the last point.
        QCOMPARE(nearestCurvePoint(points, -3), PointF(5, 50, true));
        QCOMPARE(nearestCurvePoint(points, 9), PointF(1, 11, true));
    }

    void selectionRunsOfAGraph_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QList<QCPDataRange>>("ranges");
        // Ranges are half-open: {0, 4} covers samples 0 to 3. Samples 4 and 6 belong to no run,
        // and these gaps keep neighbouring runs from touching. The longest run has 4 samples.
        QTest::newRow("ten samples")
                << 4 << 0 << 10 << 4
                << QList<QCPDataRange>{{0, 4}, {5, 6}, {7, 10}};
        QTest::newRow("too short to split") << 4 << 2 << 7 << 5 << QList<QCPDataRange>{{2, 7}};
        // With a depth of one the whole range stays a single run, however long it is.
        QTest::newRow("depth one") << 1 << 0 << 100 << 100 << QList<QCPDataRange>{{0, 100}};
        QTest::newRow("empty") << 4 << 5 << 5 << 0 << QList<QCPDataRange>{};
        // A begin above the end is treated like an empty range: no run is added and the longest
        // length is 0.
        QTest::newRow("reversed") << 4 << 9 << 3 << 0 << QList<QCPDataRange>{};
        // The runs have 4, 1, 3, 3, 1, 2, 4, 1 and 3 samples, 22 together. The 8 single-sample
        // gaps between them make up the rest of the 30.
        QTest::newRow("two levels")
                << 3 << 0 << 30 << 4
                << QList<QCPDataRange>{{0, 4}, {5, 6}, {7, 10}, {11, 14}, {15, 16},
                                       {17, 19}, {20, 24}, {25, 26}, {27, 30}};
    }

    void selectionRunsOfAGraph()
    {
        QFETCH(int, depth);
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(int, longest);
        QFETCH(QList<QCPDataRange>, ranges);
        QCPDataSelection selection;
        // The runs are added to the selection passed in, which starts empty here, and the return
        // value is the length of the longest one.
        QCOMPARE(addGraphSelectionRanges(depth, begin, end, selection), longest);
        QCOMPARE(selection.dataRanges(), ranges);
    }
};

QTEST_MAIN(TestPlottableData)
#include "tst_plottabledata.moc"
