// The cursor over a plottable's samples: the positions a walk between two keys visits (the start
// key, every real sample strictly between, exactly the stop key), forwards and backwards, with
// values interpolated between samples and stored values (NaN included) on samples.

#include "plottablefixture.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plottabledatacursor.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zv::Plot;

namespace {

// Serves as the missing sample, as the expected value outside the data, and as a NaN key or stop
// in the tables below.
const double noValue = std::numeric_limits<double>::quiet_NaN();

// Samples at 1 .. 6 s; the third has no value.
const std::vector<quint64> cursorTimes = {1000, 2000, 3000, 4000, 5000, 6000};
// Each entry belongs to the time at the same index in cursorTimes. The NaN also makes every
// interpolated value between 2 s and 4 s NaN, because one of the two neighbours is missing there.
const std::vector<float> values = {10.0f, 20.0f, float(noValue), 40.0f, 50.0f, 60.0f};

// A copy of the cursor's state at one stop of the walk, taken before the next step changes it, so
// that a visited walk can be compared with an expected one field by field.
struct Position
{
    double x;
    double y;
    bool interpolated;
    bool atEnd;
};

bool sameValue(double a, double b)
{
    // A NaN matches only another NaN. Without this branch the comparison below would be false for
    // two NaNs, and a correctly reported missing sample would fail.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // The tolerance grows with the expected value but never drops below 1e-9: for 45 it is 4.5e-8.
    // It absorbs rounding differences between two ways of interpolating.
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

// The value at x from the fixture's samples: the sample's own at a sample time, linear between
// the two samples around x otherwise.
Position expectedAt(double x)
{
    for (std::size_t i = 0; i < cursorTimes.size(); ++i) {
        // Whole seconds divide exactly, so comparing with == is reliable for the sample times used
        // here.
        const double t = double(cursorTimes[i]) / 1000.0;
        if (t == x)
            return Position{x, double(values[i]), false, false};
        // The index check comes first because the last sample has no right-hand neighbour to read.
        if (i + 1 < cursorTimes.size() && t < x && x < double(cursorTimes[i + 1]) / 1000.0) {
            const double t1 = double(cursorTimes[i + 1]) / 1000.0;
            // For x = 1.5 this gives 10 + 0.5 * (20 - 10) / 1 = 15. For x = 2.5 the right-hand
            // sample is NaN and so is the result.
            const double y = double(values[i]) + (x - t) * (double(values[i + 1]) - double(values[i])) / (t1 - t);
            return Position{x, y, true, false};
        }
    }
    // Reached only for a key outside the sample times or for NaN; the walks in the tables stay
    // within 1 to 6.
    return Position{x, noValue, false, false};
}

// The walk from `from` to `to` by its definition: both ends and the sample times strictly
// between, in walking order; the last one is the end when the keys differ.
std::vector<Position> expectedWalk(double from, double to)
{
    // The start is a position of its own even when both keys are equal; in that case it is the
    // whole walk.
    std::vector<Position> walk{expectedAt(from)};
    const bool forward = to > from;
    std::vector<double> between;
    for (const quint64 t : cursorTimes) {
        const double x = double(t) / 1000.0;
        // Strict comparisons keep the two ends out, so an end that falls on a sample is not listed
        // twice. From 2 to 4 only 3 is collected.
        if (std::min(from, to) < x && x < std::max(from, to))
            between.push_back(x);
    }
    // The times were collected in ascending order. From 4.5 to 1.5 they are 2, 3, 4 and have to be
    // visited as 4, 3, 2.
    if (!forward)
        std::reverse(between.begin(), between.end());
    for (const double x : between)
        walk.push_back(expectedAt(x));
    // With equal keys no step reaches an end, so the single position keeps atEnd false.
    if (to != from) {
        walk.push_back(expectedAt(to));
        walk.back().atEnd = true;
    }
    return walk;
}

} // namespace

class TestPlottableDataCursor : public QObject
{
    Q_OBJECT

private slots:
    void walkVisitsEndsAndSamplesBetween_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // Visits 1.5 (15), 2 (20), 3 (NaN), 4 (40) and 4.5 (45): the missing sample is still a
        // position of the walk.
        QTest::newRow("between samples, a NaN sample inside") << 1.5 << 4.5;
        QTest::newRow("both ends on samples") << 2.0 << 4.0;
        QTest::newRow("start on a sample, stop between") << 1.0 << 2.5;
        QTest::newRow("ends on the same x") << 2.5 << 2.5;
        QTest::newRow("ends on the same sample") << 4.0 << 4.0;
        // Two interpolated positions and nothing else: 4.2 with value 42 and 4.8 with value 48.
        QTest::newRow("no sample between") << 4.2 << 4.8;
        QTest::newRow("neighbouring samples") << 4.0 << 5.0;
        QTest::newRow("whole data") << 1.0 << 6.0;
        QTest::newRow("backwards between samples") << 4.5 << 1.5;
        QTest::newRow("backwards onto the first sample") << 2.5 << 1.0;
        QTest::newRow("backwards from the last sample to the first") << 6.0 << 1.0;
        QTest::newRow("backwards, no sample between") << 4.8 << 4.2;
    }

    void walkVisitsEndsAndSamplesBetween()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        PlottableFixture fixture(cursorTimes, values);
        const auto graph = fixture.graph();

        // The cursor gets a plain pointer to the graph. Being declared after the graph and the
        // fixture, it is destroyed before both.
        PlottableDataCursor cursor(graph.get(), from);
        std::vector<Position> visited;
        // A step onto the stop key leaves the cursor valid with atEnd set, so the end is still
        // recorded. The step after that invalidates the cursor and ends the loop.
        while (cursor.valid) {
            visited.push_back(Position{cursor.x, cursor.y, cursor.interpolated, cursor.atEnd});
            // On a sample the cursor names it; between samples it names none.
            QCOMPARE(cursor.keySource != nullptr, !cursor.interpolated);
            // Equal keys take the forward branch, where the first step cannot move and ends the
            // walk after one position.
            if (to >= from)
                cursor.stepForward(to);
            else
                cursor.stepBackward(to);
        }
        // A cursor that has run off the end drops its last value and its end mark instead of
        // keeping the state of the stop key.
        QCOMPARE(cursor.y, 0.0);
        QVERIFY(!cursor.atEnd);

        const std::vector<Position> expected = expectedWalk(from, to);
        // QCOMPARE leaves the test on failure, so the loop below can index both lists by the
        // expected size.
        QCOMPARE(visited.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(visited[i].x, expected[i].x);
            QVERIFY2(sameValue(visited[i].y, expected[i].y),
                     qPrintable(QStringLiteral("position %1: %2, expected %3")
                                        .arg(i)
                                        .arg(visited[i].y)
                                        .arg(expected[i].y)));
            QCOMPARE(visited[i].interpolated, expected[i].interpolated);
            QCOMPARE(visited[i].atEnd, expected[i].atEnd);
        }
    }

    // Taking the samples between in blocks visits the same positions as stepping one by one,
    // whatever the block size, and leaves the cursor where the single steps would.
    void blockWalkVisitsTheSamePositions_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<quint32>("capacity");
        // The longest walk has four samples between its ends, so capacities 1 to 3 need several
        // blocks, while 100 exceeds everything there is to take.
        for (const quint32 capacity : {1u, 2u, 3u, 100u}) {
            // The capacity goes into the row name to keep the rows of the outer loop apart. The
            // returned reference lets the caller go on streaming the columns.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1, blocks of %2").arg(QLatin1String(what)).arg(capacity)));
            };
            row("between samples, a NaN sample inside") << 1.5 << 4.5 << capacity;
            row("both ends on samples") << 2.0 << 4.0 << capacity;
            row("whole data") << 1.0 << 6.0 << capacity;
            row("no sample between") << 4.2 << 4.8 << capacity;
            row("neighbouring samples") << 4.0 << 5.0 << capacity;
            row("ends on the same sample") << 4.0 << 4.0 << capacity;
        }
    }

    void blockWalkVisitsTheSamePositions()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(quint32, capacity);
        PlottableFixture fixture(cursorTimes, values);
        const auto graph = fixture.graph();

        PlottableDataCursor cursor(graph.get(), from);
        std::vector<Position> visited;
        // One slot more than the capacity, filled with a key no sample has, shows a write past the
        // limit.
        std::vector<double> keys(capacity + 1, -1.0);
        std::vector<double> ys(capacity + 1, -1.0);
        // Each round records the cursor, takes a block of samples and then makes one single step.
        // From 1 to 6 with capacity 1 it records 1, takes 2, steps to 3, takes 4, steps to 5,
        // takes nothing and steps to 6.
        while (cursor.valid) {
            visited.push_back(Position{cursor.x, cursor.y, cursor.interpolated, cursor.atEnd});
            const quint32 taken = cursor.takeSamples(to, capacity, keys.data(), ys.data());
            QVERIFY(taken <= capacity);
            // Nothing is written beyond the capacity.
            QCOMPARE(keys[capacity], -1.0);
            // A block holds only real samples before the stop key, so neither flag applies to
            // them. The end always comes from a single step.
            for (quint32 i = 0; i < taken; ++i)
                visited.push_back(Position{keys[i], ys[i], false, false});
            if (taken > 0) {
                // The cursor stands on the last sample taken.
                QCOMPARE(cursor.x, keys[taken - 1]);
                QVERIFY(!cursor.interpolated);
                // The index has to move along with x, otherwise the next step would start from a
                // sample already taken.
                QCOMPARE(cursor.keySource->coordinateAt(cursor.index), cursor.x);
            }
            // Starts from the last sample taken, or from the unmoved cursor if none was, and
            // reaches the next position without repeating one.
            cursor.stepForward(to);
        }

        const std::vector<Position> expected = expectedWalk(from, to);
        QCOMPARE(visited.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(visited[i].x, expected[i].x);
            QVERIFY2(sameValue(visited[i].y, expected[i].y),
                     qPrintable(QStringLiteral("position %1: %2, expected %3")
                                        .arg(i)
                                        .arg(visited[i].y)
                                        .arg(expected[i].y)));
            QCOMPARE(visited[i].atEnd, expected[i].atEnd);
        }
    }

    // Nothing is taken where a single step decides: between samples, at the end, or invalid.
    void blockWalkLeavesTheEndsToSingleSteps()
    {
        PlottableFixture fixture(cursorTimes, values);
        const auto graph = fixture.graph();
        // Eight slots exceed the six samples, so a result of 0 cannot be due to the capacity.
        double keys[8];
        double ys[8];
        // Samples 2 to 5 lie ahead, yet none is taken from an interpolated position; a single step
        // must first bring the cursor onto a sample. The refused call leaves x where it was.
        PlottableDataCursor between(graph.get(), 1.5);
        QCOMPARE(between.takeSamples(6.0, 8, keys, ys), 0u);
        QCOMPARE(between.x, 1.5);
        // The stop key lies beyond the data, but no sample follows the last one.
        PlottableDataCursor onLast(graph.get(), 6.0);
        QCOMPARE(onLast.takeSamples(7.0, 8, keys, ys), 0u);
        PlottableDataCursor atStop(graph.get(), 2.0);
        QCOMPARE(atStop.takeSamples(2.0, 8, keys, ys), 0u);
        // A default-constructed cursor has no plottable and is invalid; taking samples from it
        // gives 0.
        PlottableDataCursor none;
        QCOMPARE(none.takeSamples(6.0, 8, keys, ys), 0u);
    }

    void cursorOnASampleNamesItsIndex()
    {
        PlottableFixture fixture(cursorTimes, values);
        const auto graph = fixture.graph();
        PlottableDataCursor cursor(graph.get(), 4.0);
        QVERIFY(cursor.valid);
        // The cursor names the graph's horizontal source, and index counts within that source: 4.0
        // s is the fourth sample, index 3.
        QCOMPARE(cursor.keySource, graph->horizontalSource());
        QCOMPARE(cursor.index, Types::TimestampIdxType(3));
        // One step goes to the next sample only, not to the stop key: from 4 towards 6 it halts at
        // 5.
        cursor.stepForward(6.0);
        QCOMPARE(cursor.index, Types::TimestampIdxType(4));
        QCOMPARE(cursor.x, 5.0);
        // Each step gets its own stop key, so a walk can turn round midway. Going back towards 1
        // halts at 4, index 3 again.
        cursor.stepBackward(1.0);
        QCOMPARE(cursor.index, Types::TimestampIdxType(3));
    }

    void cursorCannotBePlaced_data()
    {
        QTest::addColumn<bool>("curve");
        QTest::addColumn<double>("x");
        QTest::newRow("before the data") << false << 0.5;
        QTest::newRow("after the data") << false << 6.5;
        QTest::newRow("NaN key") << false << noValue;
        // A key that lies within the stored values does not help: 20.0 is one of them, and a
        // cursor on a curve is invalid all the same.
        QTest::newRow("curve inside its data") << true << 20.0;
    }

    void cursorCannotBePlaced()
    {
        QFETCH(bool, curve);
        QFETCH(double, x);
        // Both value lists are the same, so 20.0 is inside the range of either one.
        PlottableFixture fixture(cursorTimes, values, values);
        std::unique_ptr<Plottable> plottable;
        if (curve)
            plottable = fixture.curve();
        else
            plottable = fixture.graph();
        PlottableDataCursor cursor(plottable.get(), x);
        QVERIFY(!cursor.valid);
        // A failed placement leaves the same cleared state as a finished walk, with no flag set
        // and a value of 0.
        QVERIFY(!cursor.interpolated);
        QVERIFY(!cursor.atEnd);
        QCOMPARE(cursor.y, 0.0);
    }

    void stepThatCannotMoveInvalidates_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("stopX");
        QTest::addColumn<bool>("forward");
        // A step that cannot move in its direction ends the walk instead of standing still;
        // otherwise a loop on valid would never finish.
        QTest::newRow("forward to the same x") << 2.0 << 2.0 << true;
        QTest::newRow("forward to a lower x") << 3.0 << 2.0 << true;
        QTest::newRow("forward to NaN") << 2.0 << noValue << true;
        QTest::newRow("backward to a higher x") << 2.0 << 3.0 << false;
        QTest::newRow("backward from the first sample") << 1.0 << 0.5 << false;
        // The stop key lies past the data. The cursor does not go on to 7.0 but becomes invalid at
        // the last sample.
        QTest::newRow("forward from the last sample") << 6.0 << 7.0 << true;
    }

    void stepThatCannotMoveInvalidates()
    {
        QFETCH(double, x);
        QFETCH(double, stopX);
        QFETCH(bool, forward);
        PlottableFixture fixture(cursorTimes, values);
        const auto graph = fixture.graph();
        PlottableDataCursor cursor(graph.get(), x);
        // The placement must succeed first, so that the invalid state below comes from the step
        // alone.
        QVERIFY(cursor.valid);
        if (forward)
            cursor.stepForward(stopX);
        else
            cursor.stepBackward(stopX);
        QVERIFY(!cursor.valid);
    }

    void cursorWithoutPlottableIsInvalid()
    {
        PlottableDataCursor cursor(nullptr, 1.0);
        QVERIFY(!cursor.valid);
        // Stepping is allowed on an invalid cursor and leaves it invalid, so callers need not
        // check before a step.
        cursor.stepForward(2.0);
        QVERIFY(!cursor.valid);
    }
};

QTEST_MAIN(TestPlottableDataCursor)
#include "tst_plottabledatacursor.moc"
