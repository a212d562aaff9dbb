// The plot's part of a splitter: what the other sections give up so that the plot keeps its
// share when the window shrinks, how an arrangement fits a splitter that shrank or grew again,
// and what the plot keeps when hidden panels come back.

#include "plot/dataview/plotshare.h"

#include <QTest>

using namespace Zv::Plot;

class TestPlotShare : public QObject
{
    Q_OBJECT

private slots:
    void raisePlot_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("plot");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QList<int>>("minimums");
        QTest::addColumn<QList<int>>("raised");
        const QList<int> none{0, 0, 0};
        QTest::newRow("plot already large enough")
                << QList<int>{300, 200, 100} << 0 << 250 << none << QList<int>{300, 200, 100};
        QTest::newRow("others give in proportion")
                << QList<int>{100, 200, 100} << 0 << 250 << none << QList<int>{250, 100, 50};
        QTest::newRow("rounding is taken one by one")
                << QList<int>{100, 101, 100} << 0 << 201 << none << QList<int>{201, 50, 50};
        QTest::newRow("hidden sections stay hidden")
                << QList<int>{100, 300, 0} << 0 << 250 << none << QList<int>{250, 150, 0};
        QTest::newRow("minimums are kept") << QList<int>{100, 200, 100} << 0 << 300
                                           << QList<int>{0, 150, 80} << QList<int>{170, 150, 80};
        QTest::newRow("plot in the middle")
                << QList<int>{200, 100, 200} << 1 << 300 << none << QList<int>{100, 300, 100};
        QTest::newRow("no other shown section")
                << QList<int>{100, 0, 0} << 0 << 300 << none << QList<int>{100, 0, 0};
        QTest::newRow("plot index outside")
                << QList<int>{100, 200} << 2 << 300 << QList<int>{0, 0} << QList<int>{100, 200};
    }
    void raisePlot()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, plot);
        QFETCH(int, floor);
        QFETCH(QList<int>, minimums);
        QFETCH(QList<int>, raised);
        QCOMPARE(PlotShare::raisePlot(sizes, plot, floor, minimums), raised);
    }

    void shrinkFloor_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("plot");
        QTest::addColumn<int>("afterTotal");
        QTest::addColumn<int>("floor");
        QTest::newRow("a large plot keeps half") << QList<int>{700, 300} << 0 << 400 << 200;
        QTest::newRow("a small plot keeps its share")
                << QList<int>{200, 600, 200} << 0 << 500 << 100;
        QTest::newRow("nothing before") << QList<int>{0, 0} << 0 << 400 << 0;
        QTest::newRow("plot index outside") << QList<int>{100} << 1 << 400 << 0;
    }
    void shrinkFloor()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, plot);
        QFETCH(int, afterTotal);
        QFETCH(int, floor);
        QCOMPARE(PlotShare::shrinkFloor(before, plot, afterTotal), floor);
    }

    void fitToLength_data()
    {
        QTest::addColumn<QList<int>>("arranged");
        QTest::addColumn<int>("plot");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("minimums");
        QTest::addColumn<QList<int>>("fitted");
        const QList<int> none{0, 0, 0};
        const QList<int> arranged{600, 150, 350};
        QTest::newRow("same length: as arranged") << arranged << 0 << 1100 << none << arranged;
        QTest::newRow("longer: the plot takes the rest")
                << arranged << 0 << 1400 << none << QList<int>{900, 150, 350};
        QTest::newRow("a little shorter: the plot gives while above its share")
                << arranged << 0 << 1000 << none << QList<int>{500, 150, 350};
        // 600 of 1100 is more than half: the plot keeps half of 500, taken from the others in
        // proportion to what they hold above their minimums (100 and 300 of 400).
        QTest::newRow("much shorter: the others give way")
                << arranged << 0 << 500 << QList<int>{0, 50, 50} << QList<int>{250, 87, 163};
        QTest::newRow("the plot's minimum holds")
                << QList<int>{100, 150, 350} << 0 << 500 << QList<int>{300, 50, 50}
                << QList<int>{300, 75, 125};
        QTest::newRow("others at their minimums")
                << arranged << 0 << 300 << QList<int>{250, 50, 50} << QList<int>{200, 50, 50};
        QTest::newRow("hidden sections stay hidden")
                << QList<int>{600, 0, 350} << 0 << 700 << none << QList<int>{350, 0, 350};
        QTest::newRow("plot in the middle")
                << QList<int>{200, 900, 150} << 1 << 1600 << none
                << QList<int>{200, 1250, 150};
        QTest::newRow("plot index outside") << QList<int>{100, 200} << 2 << 400
                                            << QList<int>{0, 0} << QList<int>{100, 200};
    }
    void fitToLength()
    {
        QFETCH(QList<int>, arranged);
        QFETCH(int, plot);
        QFETCH(int, length);
        QFETCH(QList<int>, minimums);
        QFETCH(QList<int>, fitted);
        const QList<int> result = PlotShare::fitToLength(arranged, plot, length, minimums);
        QCOMPARE(result, fitted);
    }

    // Panels hidden one after another and shown again: the plot keeps the share it had before
    // the first of them went, until the last is back.
    void hiddenPanelsComeBackWithoutThePlotsShare()
    {
        PlotShare share;
        QCOMPARE(share.floorAfterShow(1, 1000), 0);
        share.noteCollapse(1, {600, 300, 100}, 0);
        QVERIFY(share.isKeeping());
        // Later collapses do not change what is kept: the plot is larger by then.
        share.noteCollapse(2, {900, 0, 100}, 0);
        // A section that was not collapsed in the run comes too; the run goes on.
        QCOMPARE(share.floorAfterShow(3, 500), 300);
        QCOMPARE(share.floorAfterShow(2, 1000), 600);
        QVERIFY(share.isKeeping());
        QCOMPARE(share.floorAfterShow(1, 1000), 600);
        QVERIFY(!share.isKeeping());
        QCOMPARE(share.floorAfterShow(1, 1000), 0);

        // The plot's own section and a hidden plot start nothing.
        share.noteCollapse(0, {600, 400}, 0);
        share.noteCollapse(1, {0, 400}, 0);
        QVERIFY(!share.isKeeping());
        // The user's own arrangement ends the run.
        share.noteCollapse(1, {600, 400}, 0);
        share.forget();
        QCOMPARE(share.floorAfterShow(1, 1000), 0);
    }
};

QTEST_MAIN(TestPlotShare)
#include "tst_plotshare.moc"
