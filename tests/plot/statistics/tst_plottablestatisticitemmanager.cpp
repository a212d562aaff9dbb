// The statistic item manager of a plottable: which of the algorithms sharing a statistic may
// draw, old items leaving the plot when a statistic is calculated again, items offered by others
// deleted at once, and items following the plottable's colour, visibility and lifetime.

#include "../plot/plottablefixture.h"

#include "plot/statistics/plottablestatisticitemline.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/plottablestatisticparts.h"
#include "plot/statistics/statisticnone.h"

#include <QPointer>
#include <QTest>

using namespace Zv::Plot;

namespace {

// Drives the statistic item manager directly, using algorithms that have no plot, so registration,
// adding items and clean-up are checked without any calculation. Each test fetches the manager of
// a graph with of() and registers an algorithm before it offers items, because updateItems()
// refuses one that does not own its key. The key is the type plus range start and stop, so two
// algorithms built alike compete for it. Item counts in the plot are compared with a count taken
// beforehand, so items already there do not matter.
const std::vector<quint64> managerTimes = {1000, 2000, 3000};
const std::vector<float> values = {1.0f, 2.0f, 3.0f};

// An algorithm bound (without a plot) to the plottable's markers 0 and 1.
std::unique_ptr<StatisticAlgorithm> boundAlgorithm(const UniquePlottableID &plottable,
                                                   Types::MarkerID stop = 1)
{
    // The type is the same for every algorithm made here, so for one plottable only a different
    // stop marker gives a different key.
    auto algorithm = std::make_unique<StatisticNone>(nullptr, QStringLiteral("Off"), 0);
    algorithm->setRange(plottable, 0, stop);
    return algorithm;
}

std::unique_ptr<PlottableStatisticItem> line(double y)
{
    // Both ends share y, so the line is horizontal. The caller owns the item until it is moved
    // into updateItems().
    return std::make_unique<PlottableStatisticItemLine>(StatisticLineStyle(), QPointF(1.5, y),
                                                        QPointF(2.5, y));
}

bool registerFor(PlottableStatisticItemManager &manager, const StatisticAlgorithm &algorithm)
{
    // True means that the algorithm may draw now; false means that it is registered but has to
    // leave the drawing to another.
    return manager.registerStatistic(algorithm, algorithm.type(), algorithm.rangeStart(),
                                     algorithm.rangeStop());
}

bool unregisterFor(PlottableStatisticItemManager &manager, const StatisticAlgorithm &algorithm)
{
    // True means that the key is gone. After "+a +b", removing a answers false because b still
    // uses the key; removing b then answers true.
    return manager.unregisterStatistic(algorithm, algorithm.type(), algorithm.rangeStart(),
                                       algorithm.rangeStop());
}

} // namespace

class TestPlottableStatisticItemManager : public QObject
{
    Q_OBJECT

private slots:
    // Each step: algorithm (a or b) registers (+) or unregisters (-); expected answer.
    void registrationRounds_data()
    {
        QTest::addColumn<QString>("steps");
        // One answer per step, each with the meaning of its sign: may draw for +, key cleared for
        // -.
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("one algorithm draws at every registration") << "+a +a +a" << QList<bool>{true, true, true};
        // a and b have equal type and range. a gets the first yes, b joins with a no, and the
        // second pass repeats the pattern.
        QTest::newRow("the second sharing a key waits for the round") << "+a +b +a +b" << QList<bool>{true, false, true, false};
        // b asks twice in a row and is refused both times; the next yes goes to a.
        QTest::newRow("the one completing the round draws") << "+a +b +b +a" << QList<bool>{true, false, false, true};
        QTest::newRow("unregistering one of two keeps the key") << "+a +b -a" << QList<bool>{true, false, false};
        QTest::newRow("unregistering the last clears the key") << "+a +b -a -b" << QList<bool>{true, false, false, true};
        // a was the one drawing. Once it has left, b gets a yes at its next registration, where it
        // got a no before.
        QTest::newRow("after the drawer left, the other draws") << "+a +b -a +b" << QList<bool>{true, false, false, true};
        // The answer is the same false as for a key still in use, so false alone does not show
        // that the key exists.
        QTest::newRow("unregistering an unknown key") << "-a" << QList<bool>{false};
    }

    void registrationRounds()
    {
        QFETCH(QString, steps);
        QFETCH(QList<bool>, answers);
        PlottableFixture fixture(managerTimes, values);
        const auto graph = fixture.graph();
        PlottableStatisticItemManager &manager = PlottableStatisticItemManager::of(*graph);
        const auto a = boundAlgorithm(graph->uniqueId());
        const auto b = boundAlgorithm(graph->uniqueId());
        const QStringList list = steps.split(QLatin1Char(' '));
        // A row with too few answers has to fail here, before the loop indexes past the end of the
        // list.
        QCOMPARE(list.size(), answers.size());
        for (int i = 0; i < list.size(); ++i) {
            const StatisticAlgorithm &algorithm = list[i][1] == QLatin1Char('a') ? *a : *b;
            const bool answer = list[i][0] == QLatin1Char('+') ? registerFor(manager, algorithm)
                                                               : unregisterFor(manager, algorithm);
            QVERIFY2(answer == answers[i], qPrintable(QStringLiteral("step %1").arg(i + 1)));
        }
    }

    void onlyTheOwnerOfARegisteredKeyAddsItems()
    {
        PlottableFixture fixture(managerTimes, values);
        const auto graph = fixture.graph();
        PlottableStatisticItemManager &manager = PlottableStatisticItemManager::of(*graph);
        const auto owner = boundAlgorithm(graph->uniqueId());
        const auto other = boundAlgorithm(graph->uniqueId());
        // Stop marker 2 instead of 1 makes this a key that nobody registers in this test.
        const auto unregistered = boundAlgorithm(graph->uniqueId(), 2);
        QVERIFY(registerFor(manager, *owner));
        QVERIFY(!registerFor(manager, *other));
        const int before = fixture.surface.plot.itemCount();

        auto refused = line(1.0);
        // The watcher must be taken before the move, which leaves refused empty. A QPointer turns
        // null when its object is deleted, so it shows whether the refused item was destroyed.
        QPointer<PlottableStatisticItem> watched = refused.get();
        // Being registered is not enough: other shares the key, but owner was first and holds the
        // right to draw.
        QVERIFY(!manager.updateItems(*other, std::move(refused)));
        QVERIFY(watched.isNull());
        QVERIFY(!manager.updateItems(*unregistered, line(1.0)));
        QCOMPARE(fixture.surface.plot.itemCount(), before);

        // The returned pointer does not own the item; it only gives access to what the manager now
        // keeps.
        PlottableStatisticItem *taken = manager.updateItems(*owner, line(2.0));
        QVERIFY(taken);
        QCOMPARE(taken->plottable(), graph.get());
        QCOMPARE(fixture.surface.plot.itemCount(), before + 1);
        // The cast holds because line() creates nothing but PlottableStatisticItemLine.
        auto *chartLine = static_cast<PlottableStatisticItemLine *>(taken)->line();
        QCOMPARE(chartLine->layer(), fixture.surface.layers.items());
        QVERIFY(!chartLine->selectable());
    }

    void calculatingAgainReplacesTheItems()
    {
        PlottableFixture fixture(managerTimes, values);
        const auto graph = fixture.graph();
        PlottableStatisticItemManager &manager = PlottableStatisticItemManager::of(*graph);
        const auto algorithm = boundAlgorithm(graph->uniqueId());
        const int before = fixture.surface.plot.itemCount();
        // The first round only fills the manager. The later ones show the replacement: without it
        // the count would be 4 after the second round and 6 after the third.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(registerFor(manager, *algorithm));
            QVERIFY(manager.updateItems(*algorithm, line(1.0)));
            // A second item within the same round is added beside the first, so a round ends with
            // two.
            QVERIFY(manager.updateItems(*algorithm, line(2.0)));
            QCOMPARE(fixture.surface.plot.itemCount(), before + 2);
            QCOMPARE(manager.itemCount(), std::size_t(2));
        }
        // The algorithm is the only user of the key, so unregistering it clears the key and takes
        // both items out of the plot.
        QVERIFY(unregisterFor(manager, *algorithm));
        QCOMPARE(fixture.surface.plot.itemCount(), before);
        QCOMPARE(manager.itemCount(), std::size_t(0));
    }

    // The manager either belongs to the plottable (made by the statistics parts) or is made on
    // first use; the colour is darkened exactly once either way.
    void itemsFollowThePlottable_data()
    {
        QTest::addColumn<bool>("ownedByPlottable");
        QTest::newRow("made on first use") << false;
        QTest::newRow("owned by the plottable") << true;
    }

    void itemsFollowThePlottable()
    {
        QFETCH(bool, ownedByPlottable);
        PlottableFixture fixture(managerTimes, values);
        // Declared before the graph, so that it is destroyed after the graph that may point to it.
        PlottableStatisticParts parts;
        PlottableContext context = fixture.context();
        if (ownedByPlottable)
            context.parts = &parts;
        auto graph = std::make_unique<Graph>(context, Types::PlottableID(fixture.timeId(), fixture.data.tag(0)),
                                             nullptr, fixture.time.get(), fixture.timeId(),
                                             fixture.value.get(), fixture.data.tag(0),
                                             &fixture.surface.layers);
        // Set before any item exists, so the first item has to take its colour from the
        // plottable's current state, not from a later change.
        graph->setColor(QColor(200, 100, 50));
        PlottableStatisticItemManager &manager = PlottableStatisticItemManager::of(*graph);
        // With parts in the context, the graph itself hands out the manager that of() returns;
        // without them, statisticItems() must not return it.
        QCOMPARE(graph->statisticItems() == &manager, ownedByPlottable);
        const auto algorithm = boundAlgorithm(graph->uniqueId());
        QVERIFY(registerFor(manager, *algorithm));
        auto *item = static_cast<PlottableStatisticItemLine *>(
                manager.updateItems(*algorithm, line(1.0)));
        QVERIFY(item);
        // darker(200) halves the brightness: (200, 100, 50) becomes about (100, 50, 25). Darkening
        // twice would give about half of that again and fail here.
        QCOMPARE(item->line()->pen().color(), QColor(200, 100, 50).darker(200));
        QVERIFY(item->line()->visible());

        // The expected colour is derived from the new plottable colour, about (0, 0, 125), not
        // from the item's already darkened one.
        graph->setColor(QColor(0, 0, 250));
        QCOMPARE(item->line()->pen().color(), QColor(0, 0, 250).darker(200));
        QVERIFY(graph->setVisible(false));
        QVERIFY(!item->line()->visible());
        QVERIFY(graph->setVisible(true));
        QVERIFY(item->line()->visible());

        // The item goes with its plottable (with the plottable's own markers, more items go).
        QCPAbstractItem *const chartLine = item->line();
        // Checked before the reset too, since the check after it would also pass for a line that
        // never was in the plot. Afterwards chartLine dangles and is only looked up, not
        // dereferenced.
        QVERIFY(fixture.surface.plot.hasItem(chartLine));
        graph.reset();
        QVERIFY(!fixture.surface.plot.hasItem(chartLine));
    }
};

QTEST_MAIN(TestPlottableStatisticItemManager)
#include "tst_plottablestatisticitemmanager.moc"
