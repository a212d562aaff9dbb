// The state a plottable keeps apart from its chart object: the feeding steps while its dataset
// loads, the highlight switches and the key of its project element.

#include "plot/plot/plottablefeed.h"
#include "plot/plot/plottablehighlight.h"
#include "plot/plot/plottablenodekey.h"

#include <QTest>

#include <vector>

using namespace Zv::Plot;
using State = Zv::Plot::Types::PlottableHighlightState;

// The feed and the highlight functions are called directly, without a chart, a dataset or an event
// loop, so the tests play the part of the caller that runs the scheduled steps.
class TestPlottableState : public QObject
{
    Q_OBJECT

private slots:
    void samplesPresentAtStartFeedInBatches()
    {
        PlottableFeed feed;
        feed.setHorizontalCount(250);
        feed.setVerticalCount(250);
        QCOMPARE(feed.pending(), 250u);
        // True tells the caller to arrange a step. The second call returns false because that step
        // is still outstanding, which keeps one step from being queued twice.
        QVERIFY(feed.scheduleIfPending());
        QVERIFY(!feed.scheduleIfPending());

        std::vector<std::uint32_t> fed;
        // The callback gets the first index and a count, here 0 and 100, the starting batch size.
        // step() returns true because 250 - 100 = 150 samples are left, and the feed stays
        // scheduled for the next step.
        QVERIFY(feed.step([&](std::uint32_t first, std::uint32_t count) {
            for (std::uint32_t index = first; index < first + count; ++index)
                fed.push_back(index);
        }));
        QCOMPARE(fed.size(), std::size_t(100));
        QCOMPARE(fed.front(), 0u);
        QCOMPARE(fed.back(), 99u);
        QCOMPARE(feed.fedCount(), 100u);
        QCOMPARE(feed.pending(), 150u);
        QVERIFY(feed.isScheduled());
    }

    void batchAdaptsOnlyAfterAFullStep_data()
    {
        QTest::addColumn<std::uint32_t>("fed");
        QTest::addColumn<double>("milliseconds");
        QTest::addColumn<std::uint32_t>("batch");
        // The new size is the old one times 10 ms over the time taken: 100 * 10 / 5 = 200, and 100
        // * 10 / 40 = 25.
        QTest::newRow("full batch in 5 ms doubles") << 100u << 5.0 << 200u;
        QTest::newRow("full batch in 40 ms quarters") << 100u << 40.0 << 25u;
        QTest::newRow("under a millisecond counts as one") << 100u << 0.2 << 1000u;
        // 100 * 10 / 3 ends as 333; a factor cut to a whole number first, 10 / 3 = 3, would give
        // 300.
        QTest::newRow("fraction kept in double") << 100u << 3.0 << 333u;
        // The formula gives 0.2 here. A batch of zero would feed nothing, so the size stops at 1.
        QTest::newRow("never below one") << 100u << 5000.0 << 1u;
        // Thirty samples do not fill the batch of 100, so their time says nothing about a full one
        // and the size stays.
        QTest::newRow("short last step keeps the batch") << 30u << 50.0 << 100u;
        QTest::newRow("empty step keeps the batch") << 0u << 0.0 << 100u;
    }

    void batchAdaptsOnlyAfterAFullStep()
    {
        QFETCH(std::uint32_t, fed);
        QFETCH(double, milliseconds);
        QFETCH(std::uint32_t, batch);
        PlottableFeed feed;
        feed.finishStep(milliseconds, fed);
        QCOMPARE(feed.batchSize(), batch);
    }

    void batchNeverExceedsAMillion()
    {
        PlottableFeed feed;
        // Passing the current batch size makes each step a full one, without which the size would
        // not change. Zero time counts as 1 ms, so the size grows tenfold a round, from 100 to
        // 1000 and on, until the maximum holds it.
        for (int i = 0; i < 8; ++i)
            feed.finishStep(0.0, feed.batchSize());
        QCOMPARE(feed.batchSize(), PlottableFeed::maximumBatchSize);
    }

    void onlySamplesOfBothSourcesAreFed()
    {
        PlottableFeed feed;
        // The two arguments are the first and last index, both included, so 0 to 9 are 10 samples.
        // Nothing can be fed until the vertical source has samples too: pending() is the smaller
        // of the two counts.
        QVERIFY(!feed.onHorizontalAdded(0, 9));
        QCOMPARE(feed.horizontalPending(), 10u);
        QCOMPARE(feed.pending(), 0u);
        QVERIFY(feed.onVerticalAdded(0, 3));
        QCOMPARE(feed.pending(), 4u);
        // A burst of reports schedules one step.
        QVERIFY(!feed.onVerticalAdded(4, 5));
        QCOMPARE(feed.pending(), 6u);

        std::uint32_t highest = 0;
        // Six samples fit into one batch, so step() returns false and clears the schedule. The
        // four horizontal samples without a partner keep waiting.
        QVERIFY(!feed.step([&](std::uint32_t first, std::uint32_t count) {
            highest = first + count - 1;
        }));
        QCOMPARE(highest, 5u);
        QCOMPARE(feed.fedCount(), 6u);
        QCOMPARE(feed.horizontalPending(), 4u);
        QCOMPARE(feed.verticalPending(), 0u);
        QVERIFY(!feed.isScheduled());

        // A late report about samples already fed must not wrap around to a huge count.
        QVERIFY(!feed.onVerticalAdded(0, 2));
        // The report ends at index 2, so it stands for 3 samples while 6 are fed; 3 - 6 in
        // unsigned arithmetic would be 4294967293.
        QCOMPARE(feed.verticalPending(), 0u);
        QVERIFY(feed.onVerticalAdded(6, 9));
        QCOMPARE(feed.pending(), 4u);
    }

    void highlightSwitches_data()
    {
        QTest::addColumn<PlottableHighlightStates>("before");
        // The state travels as a number and is cast back in the test: 0 stands for none, 1 for
        // fill and 2 for line.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<PlottableHighlightStates>("after");

        const PlottableHighlightStates none;
        const PlottableHighlightStates line{State::Line};
        const PlottableHighlightStates fillLine{State::Fill, State::Line};
        // `last` is {Fill, Samples} in every row.
        const PlottableHighlightStates last{State::Fill, State::Samples};

        QTest::newRow("none on clears") << fillLine << 0 << true << false << true << none;
        QTest::newRow("none on, empty") << none << 0 << true << false << false << none;
        // Toggling none on an empty set brings back the last states, while without toggle there is
        // nothing to clear and the call reports false.
        QTest::newRow("none on, empty, toggle") << none << 0 << true << true << true << last;
        QTest::newRow("line on twice") << line << 2 << true << false << false << line;
        // A state that is already as asked is flipped when toggle is set: line, already on, goes
        // off.
        QTest::newRow("line on twice, toggle") << line << 2 << true << true << true << none;
        QTest::newRow("fill on") << line << 1 << true << false << true << fillLine;
        QTest::newRow("none off, empty") << none << 0 << false << false << false << none;
        QTest::newRow("none off, empty, toggle") << none << 0 << false << true << true << last;
        // The result is true although the set stays as it was, so it must not be read as a sign of
        // change.
        QTest::newRow("none off keeps") << line << 0 << false << false << true << line;
        QTest::newRow("none off, toggle clears") << line << 0 << false << true << true << none;
        QTest::newRow("fill off") << fillLine << 1 << false << false << true << line;
        QTest::newRow("fill off, absent") << line << 1 << false << false << false << line;
        QTest::newRow("fill off, absent, toggle")
                << line << 1 << false << true << true << fillLine;
    }

    void highlightSwitches()
    {
        QFETCH(PlottableHighlightStates, before);
        QFETCH(int, state);
        QFETCH(bool, on);
        QFETCH(bool, toggle);
        QFETCH(bool, applied);
        QFETCH(PlottableHighlightStates, after);
        // This must equal the set of the same name in the data function, from which the expected
        // results are taken.
        const PlottableHighlightStates last{State::Fill, State::Samples};
        PlottableHighlightStates states = before;
        QCOMPARE(applyHighlightState(states, last, State(state), on, toggle), applied);
        QVERIFY(states == after);
    }

    void highlightToggleSwitchesAllOffAndBack()
    {
        const PlottableHighlightStates last{State::Line};
        PlottableHighlightStates states{State::Fill};
        QVERIFY(toggleHighlightStates(states, last));
        QVERIFY(states.empty());
        // The second toggle brings back the set passed as last, {Line}, and not the {Fill} just
        // cleared, so remembering the states is up to the caller.
        QVERIFY(toggleHighlightStates(states, last));
        QVERIFY(states == last);
        PlottableHighlightStates empty;
        QVERIFY(!toggleHighlightStates(empty, PlottableHighlightStates()));
    }

    void projectKeys_data()
    {
        QTest::addColumn<unsigned>("group");
        QTest::addColumn<quint32>("hSet");
        QTest::addColumn<quint32>("hTag");
        QTest::addColumn<quint32>("vSet");
        QTest::addColumn<quint32>("vTag");
        QTest::addColumn<QString>("key");
        // The parts are group, horizontal set and tag, then vertical set and tag. A tag of
        // 0xFFFFFFFF is written as a dash, while 4294967294, one below it, is still written as a
        // number.
        QTest::newRow("graph") << 0u << 2u << 0xFFFFFFFFu << 2u << 5u << "0.2.-.2.5";
        QTest::newRow("curve") << 12u << 0u << 3u << 1u << 4294967294u << "12.0.3.1.4294967294";
    }

    void projectKeys()
    {
        QFETCH(unsigned, group);
        QFETCH(quint32, hSet);
        QFETCH(quint32, hTag);
        QFETCH(quint32, vSet);
        QFETCH(quint32, vTag);
        QFETCH(QString, key);
        QCOMPARE(plottableProjectNodeKey(Types::PlottableGroupID(group), hSet, hTag, vSet, vTag),
                 key);
    }
};

// Without widgets or painting, a QCoreApplication is enough, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPlottableState)
#include "tst_plottablestate.moc"
