// Room reserved in a graph's point container keeps the points already there and those added, and
// points appended a block at a time end up as the graph's own addData leaves them.

#include "plot/plot/graphdatastore.h"

#include <QTest>
#include <qcustomplot.h>

using namespace Zv::Plot;

// Checks two helpers that fill a QCPGraph in bulk against the graph's own addData. One test
// reserves room between two runs of addData and then samples the points. The other feeds the same
// blocks to two graphs of one plot, point by point and through appendGraphPoints, and compares
// them index by index. Each data function supplies the rows for the test of the same name, so a
// column's name and type must match its QFETCH.
class TestGraphDataStore : public QObject
{
    Q_OBJECT

private slots:
    void reservingKeepsPoints_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<int>("after");
        QTest::newRow("empty graph, room for all") << 0 << 1000 << 1000;
        QTest::newRow("room for fewer than present") << 500 << 10 << 20;
        QTest::newRow("more added than reserved") << 10 << 20 << 100;
        QTest::newRow("negative room") << 5 << -1 << 5;
    }

    void reservingKeepsPoints()
    {
        QFETCH(int, before);
        QFETCH(int, reserve);
        QFETCH(int, after);
        QCustomPlot plot;
        QCPGraph *graph = plot.addGraph();
        for (int i = 0; i < before; ++i)
            graph->addData(i, -i);
        reserveGraphPoints(*graph, reserve);
        for (int i = before; i < before + after; ++i)
            graph->addData(i, -i);
        QCOMPARE(graph->dataCount(), before + after);
        // Every seventh point is sampled. With 5 points before and 5 after, indices 0 and 7 are
        // read, one from each side of the reservation.
        for (int i = 0; i < before + after; i += 7) {
            QCOMPARE(graph->data()->at(i)->key, double(i));
            QCOMPARE(graph->data()->at(i)->value, double(-i));
        }
    }

    // Each block is a list of keys, appended at once; the value of a point is its key times ten.
    void appendingBlocksKeepsKeyOrder_data()
    {
        QTest::addColumn<QList<QList<double>>>("blocks");
        QTest::newRow("ordered blocks") << QList<QList<double>>{{1, 2, 3}, {4, 5}, {6}};
        // Keys 1 and 2 belong before 10, so appending at the end is not enough: the expected order
        // is 1, 2, 10, 11, 12.
        QTest::newRow("block before the last point") << QList<QList<double>>{{10, 11, 12}, {1, 2}};
        QTest::newRow("disorder inside a block") << QList<QList<double>>{{1, 2}, {7, 3, 5}};
        QTest::newRow("first block unordered") << QList<QList<double>>{{3, 1, 2}};
        QTest::newRow("negative keys on an empty graph") << QList<QList<double>>{{-5, -4}, {-3}};
        QTest::newRow("empty block") << QList<QList<double>>{{1}, {}, {2}};
    }

    void appendingBlocksKeepsKeyOrder()
    {
        QFETCH(QList<QList<double>>, blocks);
        QCustomPlot plot;
        QCPGraph *pointByPoint = plot.addGraph();
        QCPGraph *blockwise = plot.addGraph();
        for (const QList<double> &block : blocks) {
            for (double key : block)
                pointByPoint->addData(key, key * 10);
            // The callback fills the point at index n of the block through its two reference
            // parameters.
            appendGraphPoints(*blockwise, block.size(), [&](int n, double &key, double &value) {
                key = block.at(n);
                value = key * 10;
            });
        }
        // The counts are compared first because a failed QCOMPARE leaves the test, so the loop
        // below reads no index that one graph lacks.
        QCOMPARE(blockwise->dataCount(), pointByPoint->dataCount());
        for (int i = 0; i < pointByPoint->dataCount(); ++i) {
            QCOMPARE(blockwise->data()->at(i)->key, pointByPoint->data()->at(i)->key);
            QCOMPARE(blockwise->data()->at(i)->value, pointByPoint->data()->at(i)->value);
        }
    }
};

QTEST_MAIN(TestGraphDataStore)
#include "tst_graphdatastore.moc"
