// Room reserved in a graph's point container keeps the points already there and those added.

#include "plot/plot/graphdatastore.h"

#include <QTest>
#include <qcustomplot.h>

using namespace Zv::Plot;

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
        for (int i = 0; i < before + after; i += 7) {
            QCOMPARE(graph->data()->at(i)->key, double(i));
            QCOMPARE(graph->data()->at(i)->value, double(-i));
        }
    }
};

QTEST_MAIN(TestGraphDataStore)
#include "tst_graphdatastore.moc"
