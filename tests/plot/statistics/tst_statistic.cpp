// The statistic column: a cell shows "pending" at once, "busy" once it has been quiet for the
// quiet time, then its value; requests while waiting start the quiet time anew; a column without
// markers or without algorithm answers with its error in every row; rows keep their plottables
// as they are inserted and removed; while a hold lasts, a cell stays pending and is calculated
// once when the last hold ends.

#include "common/eventturns.h"
#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statistichold.h"

#include <QSignalSpy>
#include <QTest>

#include <set>

using namespace Zv::Plot;

namespace {

const std::vector<quint64> statisticTimes = {1000, 2000, 3000, 4000, 5000, 6000};
const std::vector<float> statisticValues = {10, 20, 35, 40, 25, 60};

QList<StatisticValue::Kind> kindsOf(const QSignalSpy &spy)
{
    QList<StatisticValue::Kind> kinds;
    for (const QList<QVariant> &signal : spy)
        kinds.append(signal.at(2).value<StatisticValue>().kind);
    return kinds;
}

// Counts steps and records every plottable a calculation was prepared for.
class RecordingCount : public StatisticCount
{
public:
    RecordingCount(Plot *plot, std::vector<UniquePlottableID> &prepared)
        : StatisticCount(plot, StatisticCount::CountSteps, QString(), 0)
        , m_prepared(prepared)
    { }

protected:
    bool prepare() override
    {
        m_prepared.push_back(rangeStart().plottable);
        return StatisticCount::prepare();
    }

private:
    std::vector<UniquePlottableID> &m_prepared;
};

} // namespace

class TestStatistic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStatisticMetaTypes(); }

    void cellGoesPendingBusyThenValue()
    {
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.5));
        QVERIFY(f.addMarker(1, 4.5));
        Statistic column(3, f.plot.get());
        column.setAlgorithm(std::make_unique<StatisticCount>(f.plot.get(), StatisticCount::CountSteps,
                                                            QString(), 0));
        column.setStartMarker(0);
        column.setStopMarker(1);
        QSignalSpy spy(&column, &Statistic::valueChanged);
        column.insertRow(0, f.graph->uniqueId());
        QCOMPARE(kindsOf(spy), QList<StatisticValue::Kind>{StatisticValue::Pending});
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(0).at(1).toInt(), 3);

        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(kindsOf(spy), (QList<StatisticValue::Kind>{StatisticValue::Pending, StatisticValue::Busy,
                                                            StatisticValue::Value}));
        const StatisticValue value = spy.at(2).at(2).value<StatisticValue>();
        QCOMPARE(value.kind, StatisticValue::Value);
        // 1.5, 2, 3, 4, 4.5
        QCOMPARE(value.text.toDouble(), 5.0);
        QCOMPARE(column.value(0), value);
    }

    // Cells that are done early share a slice: a column of many short cells delivers its results
    // in far fewer turns of the event loop than it has cells, and every cell gets its result.
    void shortCellsShareASlice()
    {
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.5));
        QVERIFY(f.addMarker(1, 4.5));
        Statistic column(0, f.plot.get());
        column.setAlgorithm(std::make_unique<StatisticCount>(f.plot.get(), StatisticCount::CountSteps,
                                                            QString(), 0));
        column.setStartMarker(0);
        column.setStopMarker(1);
        // A turn ends where the event loop runs the posted count; results of one slice see the
        // same count.
        int turn = 0;
        int results = 0;
        std::set<int> turnsWithResults;
        connect(&column, &Statistic::valueChanged, this, [&](int, int, StatisticValue value) {
            if (value.kind == StatisticValue::Pending || value.kind == StatisticValue::Busy)
                return;
            ++results;
            turnsWithResults.insert(turn);
            QMetaObject::invokeMethod(this, [&turn] { ++turn; }, Qt::QueuedConnection);
        });
        const int cells = 40;
        std::vector<UniquePlottableID> rows{f.graph->uniqueId()};
        for (int other = 1; other < cells; ++other)
            rows.emplace_back(Types::PlottableGroupID(quint32(100 + other)), f.graph->id());
        column.insertRows(0, rows);
        QCOMPARE(column.rowCount(), cells);
        QTRY_COMPARE(results, cells);
        QVERIFY2(int(turnsWithResults.size()) <= cells / 2,
                 qPrintable(QString::number(turnsWithResults.size())));
        QCOMPARE(column.value(0).kind, StatisticValue::Value);
        QCOMPARE(column.value(0).text.toDouble(), 5.0);
        for (int row = 1; row < cells; ++row)
            QVERIFY(column.value(row).kind != StatisticValue::Pending
                    && column.value(row).kind != StatisticValue::Busy);
    }

    // The quiet time is counted in ticks of the countdown, driven here by hand: a request while
    // the cell waits starts it anew, and the cell turns busy only after the last request has
    // been quiet for the whole of it.
    void requestsWhileWaitingStartTheQuietTimeAnew()
    {
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.0));
        QVERIFY(f.addMarker(1, 6.0));
        Statistic column(0, f.plot.get());
        column.setAlgorithm(std::make_unique<StatisticAverage>(f.plot.get(), QString(), 0));
        column.setStartMarker(0);
        column.setStopMarker(1);
        QSignalSpy spy(&column, &Statistic::valueChanged);
        constexpr int ticks = Statistic::quietTimeMs / Statistic::countdownTickMs;
        column.insertRow(0, f.graph->uniqueId());
        // Asked again four times, each a tick short of the quiet time after the one before:
        // the cell stays pending; equal values are not reported again.
        for (int request = 0; request < 4; ++request) {
            for (int tick = 1; tick < ticks; ++tick)
                column.calculatePendingCountdownImpl();
            QCOMPARE(column.value(0).kind, StatisticValue::Pending);
            column.recalculate(f.graph->uniqueId());
        }
        for (int tick = 1; tick < ticks; ++tick)
            column.calculatePendingCountdownImpl();
        QCOMPARE(column.value(0).kind, StatisticValue::Pending);
        column.calculatePendingCountdownImpl();
        QCOMPARE(column.value(0).kind, StatisticValue::Busy);
        QTRY_COMPARE(column.value(0).kind, StatisticValue::Value);
        QCOMPARE(kindsOf(spy), (QList<StatisticValue::Kind>{StatisticValue::Pending, StatisticValue::Busy,
                                                            StatisticValue::Value}));
        double sum = 0;
        for (const float v : statisticValues)
            sum += v;
        QCOMPARE(column.value(0).text,
                 f.graph->verticalSource()->valueText(sum / double(statisticValues.size()), {}));
    }

    void columnErrorsInEveryRow_data()
    {
        QTest::addColumn<bool>("algorithm");
        QTest::addColumn<bool>("markers");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no algorithm")
                << false << true << int(StatisticValue::Error) << "no algorithm chosen";
        QTest::newRow("no markers")
                << true << false << int(StatisticValue::RangeError) << "no markers";
    }

    void columnErrorsInEveryRow()
    {
        QFETCH(bool, algorithm);
        QFETCH(bool, markers);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        StatisticsFixture f(statisticTimes, statisticValues);
        Statistic column(0, f.plot.get());
        if (algorithm)
            column.setAlgorithm(std::make_unique<StatisticCount>(
                    f.plot.get(), StatisticCount::CountSteps, QString(), 0));
        if (markers) {
            column.setStartMarker(0);
            column.setStopMarker(1);
        }
        const UniquePlottableID other(Types::PlottableGroupID(7), f.graph->id());
        column.insertRow(0, f.graph->uniqueId());
        column.insertRow(1, other);
        QTRY_COMPARE(int(column.value(0).kind), kind);
        QTRY_COMPARE(int(column.value(1).kind), kind);
        QCOMPARE(column.value(0).reason, reason);
        QCOMPARE(column.value(1).reason, reason);
    }

    void rowsFollowInsertionsAndRemovals()
    {
        StatisticsFixture f(statisticTimes, statisticValues);
        Statistic column(0, f.plot.get());
        const auto id = [&](unsigned group) { return UniquePlottableID(Types::PlottableGroupID(group), f.graph->id()); };
        column.insertRow(0, id(1));
        column.insertRow(1, id(2)); // appended: row equal to the count
        column.insertRow(0, id(3));
        column.insertRow(5, id(4)); // beyond the end: ignored
        column.insertRow(0, id(1)); // already there: ignored
        column.insertRow(-1, id(5));
        QCOMPARE(column.rowCount(), 3);
        QCOMPARE(column.plottable(0), id(3));
        QCOMPARE(column.plottable(1), id(1));
        QCOMPARE(column.plottable(2), id(2));
        QCOMPARE(column.row(id(2)), 2);
        column.removeRow(1);
        column.removeRow(7);
        QCOMPARE(column.rowCount(), 2);
        QCOMPARE(column.row(id(1)), -1);
        QCOMPARE(column.row(id(2)), 1);
        // The removed cell's late result finds no row.
        QTRY_COMPARE(column.value(1).kind, StatisticValue::Error);
        QCOMPARE(column.rowCount(), 2);
    }

    // A block of rows comes at once, in its order; every cell is found at its row afterwards.
    void blocksOfRowsAreInsertedTogether_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<unsigned>>("block");
        QTest::addColumn<QList<unsigned>>("rows");
        QTest::newRow("at the top") << 0 << QList<unsigned>{7, 8} << QList<unsigned>{7, 8, 1, 2, 3};
        QTest::newRow("middle") << 2 << QList<unsigned>{7, 8} << QList<unsigned>{1, 2, 7, 8, 3};
        QTest::newRow("at the end") << 3 << QList<unsigned>{7, 8} << QList<unsigned>{1, 2, 3, 7, 8};
        QTest::newRow("past the end") << 4 << QList<unsigned>{7, 8} << QList<unsigned>{1, 2, 3};
        QTest::newRow("before the start") << -1 << QList<unsigned>{7} << QList<unsigned>{1, 2, 3};
        QTest::newRow("one there already") << 0 << QList<unsigned>{7, 2} << QList<unsigned>{1, 2, 3};
    }

    void blocksOfRowsAreInsertedTogether()
    {
        QFETCH(int, first);
        QFETCH(QList<unsigned>, block);
        QFETCH(QList<unsigned>, rows);
        StatisticsFixture f(statisticTimes, statisticValues);
        Statistic column(0, f.plot.get());
        const auto id = [&](unsigned group) {
            return UniquePlottableID(Types::PlottableGroupID(group), f.graph->id());
        };
        for (unsigned group : {1u, 2u, 3u})
            column.insertRow(column.rowCount(), id(group));
        std::vector<UniquePlottableID> plottables;
        for (unsigned group : block)
            plottables.push_back(id(group));
        column.insertRows(first, plottables);
        QCOMPARE(column.rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(column.plottable(row), id(rows.at(row)));
            QCOMPARE(column.row(id(rows.at(row))), row);
        }
    }

    // A range of rows goes at once; the part outside the column is ignored, and every cell
    // left keeps its plottable and is found at its new row.
    void rangesOfRowsAreRemovedTogether_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<unsigned>>("left");
        QTest::newRow("middle") << 2 << 3 << QList<unsigned>{1, 2, 5, 6};
        QTest::newRow("first row") << 0 << 0 << QList<unsigned>{2, 3, 4, 5, 6};
        QTest::newRow("past the end") << 4 << 9 << QList<unsigned>{1, 2, 3, 4};
        QTest::newRow("before the start") << -2 << 1 << QList<unsigned>{3, 4, 5, 6};
        QTest::newRow("empty range") << 3 << 2 << QList<unsigned>{1, 2, 3, 4, 5, 6};
        QTest::newRow("outside") << 6 << 8 << QList<unsigned>{1, 2, 3, 4, 5, 6};
        QTest::newRow("all") << 0 << 5 << QList<unsigned>{};
    }

    void rangesOfRowsAreRemovedTogether()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<unsigned>, left);
        StatisticsFixture f(statisticTimes, statisticValues);
        Statistic column(0, f.plot.get());
        const auto id = [&](unsigned group) {
            return UniquePlottableID(Types::PlottableGroupID(group), f.graph->id());
        };
        for (unsigned group = 1; group <= 6; ++group)
            column.insertRow(column.rowCount(), id(group));

        column.removeRows(first, last);

        QCOMPARE(column.rowCount(), left.size());
        for (int row = 0; row < left.size(); ++row) {
            QCOMPARE(column.plottable(row), id(left.at(row)));
            QCOMPARE(column.row(id(left.at(row))), row);
        }
        for (unsigned group = 1; group <= 6; ++group)
            if (!left.contains(group))
                QCOMPARE(column.row(id(group)), -1);
    }

    // A removed row takes its calculation with it, whether it was still counting down its
    // quiet time or waiting for its turn: the column never calculates a plottable it no longer
    // shows. The column's timers are driven by hand, so nothing runs in between.
    void removedRowsDropTheirCalculation_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("counting down") << 0;
        QTest::newRow("waiting for its turn") << 1;
    }

    void removedRowsDropTheirCalculation()
    {
        QFETCH(int, stage);
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.0));
        QVERIFY(f.addMarker(1, 6.0));
        Statistic column(0, f.plot.get());
        std::vector<UniquePlottableID> prepared;
        column.setAlgorithm(std::make_unique<RecordingCount>(f.plot.get(), prepared));
        column.setStartMarker(0);
        column.setStopMarker(1);
        const UniquePlottableID graph = f.graph->uniqueId();
        const auto quietTimePasses = [&column]() {
            for (int t = 0; t <= Statistic::quietTimeMs / Statistic::countdownTickMs; ++t)
                column.calculatePendingCountdownImpl();
        };

        column.insertRow(0, graph);
        if (stage >= 1) {
            quietTimePasses();
            QCOMPARE(column.value(0).kind, StatisticValue::Busy);
        }
        column.removeRow(0);
        quietTimePasses();
        for (int slice = 0; slice < 3; ++slice)
            column.calculatePendingImpl();
        QCOMPARE(prepared.size(), std::size_t(0));

        // Shown again, the row is calculated (a slice ends when its time is up: slices follow
        // until the cell has its value).
        column.insertRow(0, graph);
        quietTimePasses();
        for (int slice = 0; slice < 10000 && column.value(0).kind != StatisticValue::Value; ++slice)
            column.calculatePendingImpl();
        QCOMPARE(prepared.size(), std::size_t(1));
        QCOMPARE(prepared.back(), graph);
        QCOMPARE(column.value(0).kind, StatisticValue::Value);
    }

    // A hold keeps every cell that is asked for, or that counts down or waits for its turn when
    // the hold begins, pending and uncalculated however often the column's timers run; a cell
    // that had a value does not show it as final meanwhile. The end of the last hold calculates
    // each cell once.
    void holdKeepsCellsPendingUntilItEnds_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("requests");
        QTest::newRow("asked during the hold") << 0 << 3;
        QTest::newRow("counting down when the hold begins") << 1 << 0;
        QTest::newRow("waiting for its turn when the hold begins") << 2 << 0;
        QTest::newRow("calculated before, asked again during the hold") << 3 << 2;
    }

    void holdKeepsCellsPendingUntilItEnds()
    {
        QFETCH(int, stage);
        QFETCH(int, requests);
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.5));
        QVERIFY(f.addMarker(1, 4.5));
        Statistic column(0, f.plot.get());
        std::vector<UniquePlottableID> prepared;
        column.setAlgorithm(std::make_unique<RecordingCount>(f.plot.get(), prepared));
        column.setStartMarker(0);
        column.setStopMarker(1);
        const UniquePlottableID graph = f.graph->uniqueId();
        const auto runTimers = [&column]() {
            for (int t = 0; t <= Statistic::quietTimeMs / Statistic::countdownTickMs; ++t)
                column.calculatePendingCountdownImpl();
            for (int slice = 0; slice < 3; ++slice)
                column.calculatePendingImpl();
        };
        // From stage 1 on, the row is there before the hold.
        if (stage > 0) {
            column.insertRow(0, graph);
            if (stage >= 2) {
                for (int t = 0; t <= Statistic::quietTimeMs / Statistic::countdownTickMs; ++t)
                    column.calculatePendingCountdownImpl();
                QCOMPARE(column.value(0).kind, StatisticValue::Busy);
            }
            if (stage == 3) {
                for (int slice = 0;
                     slice < 10000 && column.value(0).kind != StatisticValue::Value; ++slice)
                    column.calculatePendingImpl();
                QCOMPARE(column.value(0).kind, StatisticValue::Value);
            }
        }
        const std::size_t preparedBefore = prepared.size();
        {
            auto outer = std::make_unique<StatisticHold>();
            if (stage == 0)
                column.insertRow(0, graph);
            {
                const StatisticHold inner;
                // The column's own timers first, in their order (each is due within a tick),
                // then driven by hand.
                QVERIFY(TestCommon::waitForTimersDueWithin(Statistic::countdownTickMs));
                for (int request = 0; request < requests; ++request) {
                    column.recalculate(graph);
                    runTimers();
                }
                runTimers();
                QCOMPARE(column.value(0).kind, StatisticValue::Pending);
            }
            // The outer hold still holds.
            QVERIFY(TestCommon::waitForTimersDueWithin(Statistic::countdownTickMs));
            runTimers();
            QCOMPARE(column.value(0).kind, StatisticValue::Pending);
            QCOMPARE(prepared.size(), preparedBefore);
            QCOMPARE(StatisticHold::notedCount(), 1);
            outer.reset();
        }
        QCOMPARE(StatisticHold::notedCount(), 0);
        QTRY_COMPARE(column.value(0).kind, StatisticValue::Value);
        // 1.5, 2, 3, 4, 4.5
        QCOMPARE(column.value(0).text.toDouble(), 5.0);
        QCOMPARE(prepared.size(), preparedBefore + 1);
        QCOMPARE(prepared.back(), graph);
    }

    // A column that goes away during the hold is not calculated by its end.
    void columnRemovedDuringTheHoldIsForgotten()
    {
        StatisticsFixture f(statisticTimes, statisticValues);
        QVERIFY(f.addMarker(0, 1.5));
        QVERIFY(f.addMarker(1, 4.5));
        std::vector<UniquePlottableID> prepared;
        StatisticHold hold;
        {
            Statistic column(0, f.plot.get());
            column.setAlgorithm(std::make_unique<RecordingCount>(f.plot.get(), prepared));
            column.setStartMarker(0);
            column.setStopMarker(1);
            column.insertRow(0, f.graph->uniqueId());
            QCOMPARE(StatisticHold::notedCount(), 1);
        }
        QCOMPARE(StatisticHold::notedCount(), 0);
        QCOMPARE(prepared.size(), std::size_t(0));
    }
};

QTEST_MAIN(TestStatistic)
#include "tst_statistic.moc"
