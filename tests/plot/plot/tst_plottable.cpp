// Graphs and curves on a real surface: feeding while the dataset loads, the project key and the
// plot element, the look of highlights, colours and selection, the detailed mode and the point
// look-ups of both kinds.

#include "plottablefixture.h"
#include "pointftostring.h"

#include "plot/axes/axissource.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Zv::Plot;
using State = Zv::Plot::Types::PlottableHighlightState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

using Runs = QList<QPair<int, int>>;

// Time stamps lie one second apart and are given in thousands, while graph keys come out in
// seconds: secondsFrom(100, 250) yields 100000 to 349000, and the graph built on it ends at key
// 349.0. A count of 0 gives an empty vector.
std::vector<quint64> secondsFrom(quint64 first, int count)
{
    std::vector<quint64> times;
    for (int i = 0; i < count; ++i)
        times.push_back((first + quint64(i)) * 1000);
    return times;
}

// Each value is its index times the scale, so tests can work out an expected value from a sample's
// index. The results compared exactly, such as 249 * 0.5 = 124.5, have an exact float form.
std::vector<float> ramp(int count, float scale = 1.0f)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(float(i) * scale);
    return values;
}

// Turns a selection into plain pairs that compare directly with a Runs literal. The end is
// exclusive, as in QCPDataRange: {0, 4} covers samples 0 to 3.
Runs rangesOf(const QCPDataSelection &selection)
{
    Runs ranges;
    for (const QCPDataRange &range : selection.dataRanges())
        ranges.append({range.begin(), range.end()});
    return ranges;
}

// The plottable's element in the plots node of the fixture's data view.
ProjectNode *plotElement(PlottableFixture &fixture, const QString &key)
{
    // The cast gives null for a missing node as well as for a node of another type, so both cases
    // end as nullptr. The fixture must have a data view, since the pointer is used unchecked.
    auto *plots = dynamic_cast<ProjectNodeDynamicGroup *>(
            fixture.dataView->findNode(Ids::DataViewPlots, false));
    return plots ? plots->elementByUid(key) : nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name with _data
// fills a table. The tests build their own fixture and share no state, so their order does not
// matter. Feeding happens in the event loop: a test has to wait, with a spy or QTRY_ macro, before
// it reads fed points or anything that depends on the graph being attached.
class TestPlottable : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Signal spies store arguments as QVariants, which requires the
    // argument types to be known to the meta-object system by then.
    void initTestCase() { registerPlottableMetaTypes(); }

    // Follows a graph from creation to the last sample. The checks before the first wait see the
    // state in which no event has been processed: everything pending, nothing attached, nothing in
    // the chart.
    void graphFeedsTheSamplesPresentAtStartInSteps()
    {
        PlottableFixture fixture(secondsFrom(100, 250), ramp(250, 0.5f));
        auto graph = fixture.graph();
        QCOMPARE(graph->feed().pending(), 250u);
        QVERIFY(!graph->isAttached());
        QCOMPARE(graph->chartGraph()->dataCount(), 0);

        // The spy must exist before the event loop runs, or the redraw request of the first step
        // could be missed.
        QSignalSpy redraws(graph.get(), &Plottable::redrawRequested);
        QVERIFY(redraws.wait());
        // The first step attaches the graph to a layer of its own and feeds one batch.
        QVERIFY(graph->isAttached());
        QVERIFY(fixture.surface.layers.layerOf(graph->uniqueId()));
        QCOMPARE(graph->plotLayer(), fixture.surface.layers.layerOf(graph->uniqueId()));
        // An upper bound, because the point here is that one step must not push the whole dataset
        // into the chart at once.
        QVERIFY(graph->chartGraph()->dataCount() <= int(PlottableFeed::initialBatchSize));

        // Keeps processing events until the remaining steps have run; a plain QCOMPARE would still
        // see the first batch.
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 250);
        QCOMPARE(graph->feed().pending(), 0u);
        QVERIFY(!graph->feed().isScheduled());
        // The chart reads the samples in place: it keeps no copy of its own.
        QVERIFY(graph->chartGraph()->data()->isEmpty());
        // Points are read through the one-dimensional interface because the chart's own container
        // stays empty. Code that goes through data() would find no samples.
        const QCPPlottableInterface1D &points = *graph->chartGraph()->interface1D();
        QCOMPARE(points.dataMainKey(0), 100.0);
        QCOMPARE(points.dataMainValue(0), 0.0);
        // Last of 250 samples: key 100 + 249 = 349, value 249 * 0.5 = 124.5.
        QCOMPARE(points.dataMainKey(249), 349.0);
        QCOMPARE(points.dataMainValue(249), 124.5);
    }

    // Covers fairness between graphs that wait for feeding together: no graph may be fed to its
    // end while another still waits for its first batch.
    void graphsAskingTogetherAreFedOneStepEachPerTurn()
    {
        PlottableFixture fixture(secondsFrom(0, 250), ramp(250));
        auto first = fixture.graph(1);
        auto gone = fixture.graph(2);
        auto last = fixture.graph(3);
        // A graph deleted while its step waits is passed over; the others are fed.
        gone.reset();

        // The spy sits on the graph created last. Once that one has asked for a redraw, the first
        // graph must have had its step in the same turn as well.
        QSignalSpy lastRedraws(last.get(), &Plottable::redrawRequested);
        QVERIFY(lastRedraws.wait());
        // One turn: each graph attached with one batch; the rest waits for the next turn.
        for (const Graph *graph : {first.get(), last.get()}) {
            QVERIFY(graph->isAttached());
            // Exactly one batch, no more: a larger count would mean that a graph got a second step
            // before the turn was over. The check relies on the 250 samples being more than one
            // batch.
            QCOMPARE(graph->feed().fedCount(), PlottableFeed::initialBatchSize);
            QVERIFY(graph->feed().isScheduled());
        }

        QTRY_COMPARE(first->chartGraph()->dataCount(), 250);
        QTRY_COMPARE(last->chartGraph()->dataCount(), 250);
        QVERIFY(!first->feed().isScheduled());
        QVERIFY(!last->feed().isScheduled());
    }

    // A sample can be drawn once both its horizontal and its vertical value are there, so the feed
    // counts the two sources separately and takes the part they have in common.
    void samplesArrivingLaterAreFedWhenBothSourcesHaveThem()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 3);

        // One source alone makes nothing ready; the second makes both samples ready.
        graph->onHDataAdded(3, 4);
        // The announced indices are inclusive at both ends: 3 to 4 are two samples. They stay out
        // of pending() because the vertical source has not reported them.
        QCOMPARE(graph->feed().horizontalPending(), 2u);
        QCOMPARE(graph->feed().pending(), 0u);
        QVERIFY(!graph->feed().isScheduled());

        fixture.data.dataSet.addTagData(
                {TagData(3000, 0, 30.0f), TagData(4000, 0, 40.0f), TagData(5000, 0, 50.0f)});
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 6);
        QCOMPARE(graph->chartGraph()->interface1D()->dataMainValue(5), 50.0);
        // Three samples from the start plus three new ones make 6. Indices 3 and 4, announced by
        // hand above, must not be counted a second time.
        QCOMPARE(graph->feed().fedCount(), 6u);
    }

    // The largest quint32 as horizontal tag stands for the time stamps and is written as a dash.
    // The value just below it is an ordinary tag, 4294967294, which also shows that tags are
    // printed unsigned.
    void projectNodeKeys_data()
    {
        QTest::addColumn<unsigned>("group");
        QTest::addColumn<quint32>("hSet");
        QTest::addColumn<quint32>("hTag");
        QTest::addColumn<quint32>("vSet");
        QTest::addColumn<quint32>("vTag");
        QTest::addColumn<QString>("key");
        QTest::newRow("time stamps") << 0u << 2u << 0xFFFFFFFFu << 2u << 5u << "0.2.-.2.5";
        QTest::newRow("two tags") << 3u << 0u << 1u << 0u << 0u << "3.0.1.0.0";
        QTest::newRow("largest tag") << 1u << 7u << 0xFFFFFFFEu << 7u << 4u
                                     << "1.7.4294967294.7.4";
    }

    // The key joins group, horizontal set, horizontal tag, vertical set and vertical tag with
    // dots, in this order. Project elements are found by this text, so a change of format would
    // break the link to elements stored under the old one.
    void projectNodeKeys()
    {
        QFETCH(unsigned, group);
        QFETCH(quint32, hSet);
        QFETCH(quint32, hTag);
        QFETCH(quint32, vSet);
        QFETCH(quint32, vTag);
        QFETCH(QString, key);
        QCOMPARE(Plottable::projectNodeKey(Types::PlottableGroupID(group), hSet, hTag, vSet, vTag),
                 key);
    }

    // Checks the link in both directions: setters of the plottable must show up in the element,
    // and values set in the element must reach the plottable with no further call.
    void plotElementFollowsThePlottable()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        QVERIFY(fixture.dataView);
        auto graph = fixture.graph(4);
        // Group 4, time stamps of set 1 on the horizontal axis, tag 0 of set 1 on the vertical
        // one.
        const QString key = QStringLiteral("4.1.-.1.0");
        QCOMPARE(graph->projectNodeKey(), key);
        ProjectNode *element = plotElement(fixture, key);
        QVERIFY(element);
        QCOMPARE(graph->plotNode(), element);

        // The plottable writes its state, and follows what is written into the element.
        QVERIFY(graph->setVisible(false));
        // The value is read from the element rather than from the graph, so a setter that changed
        // only its own member would fail here.
        QCOMPARE(element->findNode(Ids::PlotVisible, true)->value().toBool(), false);
        graph->setColor(QColor(Qt::red));
        QCOMPARE(element->findNode(Ids::PlotColor, true)->value().value<QColor>(),
                 QColor(Qt::red));
        QVERIFY(graph->setHighlightState(State::Line, true, false));
        QCOMPARE(element->findNode(Ids::PlotHighlightLine, true)->value().toBool(), true);
        QCOMPARE(element->findNode(Ids::PlotHighlightFill, true)->value().toBool(), false);

        QVERIFY(element->setValue(Ids::PlotVisible, true));
        QVERIFY(graph->isVisible());
        QVERIFY(element->setValue(Ids::PlotColor, QColor(Qt::darkGreen)));
        QCOMPARE(graph->color(), QColor(Qt::darkGreen));
        QVERIFY(element->setValue(Ids::PlotHighlightFill, true));
        // Line was switched on through the graph and Fill through the element. Both must be held
        // now: writing one highlight node leaves the other state alone.
        QVERIFY(graph->highlightStates() == PlottableHighlightStates({State::Fill, State::Line}));

        // The element lives as long as its plottable; destroying the graph takes it out of the
        // plots node.
        graph.reset();
        QVERIFY(!plotElement(fixture, key));
    }

    // An element that is still waiting holds loaded values that nobody has taken over yet. If a
    // new plottable wrote its own state into it, those values would be lost before they could be
    // applied.
    void anElementWaitingToBeAppliedIsNotOverwritten()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        // An element read from a project file, not yet applied.
        auto *plots = dynamic_cast<ProjectNodePlots *>(
                fixture.dataView->findNode(Ids::DataViewPlots, false));
        QVERIFY(plots);
        // The key the fixture's graph will have with its default group 0. It has to match exactly,
        // or the graph would not meet the prepared element.
        const QString key = QStringLiteral("0.1.-.1.0");
        // Only the colour is set; visibility keeps its default, which the check below expects to
        // be true.
        PlotNodeProperties loaded;
        loaded.color = QColor(Qt::green);
        QVERIFY(plots->insertElementByUid(
                              key,
                              plots->makeElement(key, Types::ProjectNodeApplyState::NotYetAppliedDynamic,
                                                 loaded),
                              true)
                        .second);
        // Created after the element on purpose: the graph must adopt the one already stored under
        // its key.
        auto graph = fixture.graph();
        ProjectNode *element = plotElement(fixture, key);
        QCOMPARE(graph->plotNode(), element);
        // The call still reports a change, because the graph itself turns invisible. Only the
        // write into the element is held back.
        QVERIFY(graph->setVisible(false));
        graph->setColor(QColor(Qt::red));
        QCOMPARE(element->findNode(Ids::PlotVisible, true)->value().toBool(), true);
        QCOMPARE(element->findNode(Ids::PlotColor, true)->value().value<QColor>(),
                 QColor(Qt::green));
    }

    // The project element is optional. Without it the setters must still keep their state in the
    // plottable and report correctly whether something changed.
    void aPlottableWithoutDataViewWorksWithoutElement()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph(0, false);
        QVERIFY(!graph->plotNode());
        QVERIFY(graph->setVisible(false));
        QVERIFY(!graph->setVisible(false));
        graph->setColor(QColor(Qt::red));
        QCOMPARE(graph->color(), QColor(Qt::red));
    }

    void nameFollowsThePlotFormat()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph(2);
        // Horizontal source, vertical source, then the group number in brackets. Both names go
        // into one arg() call, so a percent sign inside the first name is not taken for a place
        // marker.
        const QString expected = QStringLiteral("%1, %2 (2)")
                                         .arg(fixture.time->sources().begin()->second->displayName(),
                                              fixture.value->sources().begin()->second->displayName());
        QCOMPARE(graph->name(), expected);
        QCOMPARE(graph->chartGraph()->name(), expected);
    }

    void graphPointLookups()
    {
        PlottableFixture fixture(secondsFrom(1, 10), ramp(10, 10.0f));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 10);
        // Keys 1 ... 10 with values 0, 10, ... 90.
        QCOMPARE(graph->nearestDataPoint(2.5), Types::PointF(2, 10, true));
        QCOMPARE(graph->nearestDataPoint(2.6), Types::PointF(3, 20, true));
        QCOMPARE(graph->nearestDataPoint(-5), Types::PointF(1, 0, true));
        QCOMPARE(graph->nearestDataPoint(50), Types::PointF(10, 90, true));
        QCOMPARE(graph->dataPointAt(15, true), Types::PointF(10, 90, true));
        QCOMPARE(graph->dataPointAt(0, false).valid, false);

        PlottableKeyedValue exact;
        // Key 4.0 is the fourth sample, so index 3 and value 30, taken as it stands without
        // interpolation.
        QVERIFY(graph->lookupKey(4.0, exact));
        QVERIFY(!exact.interpolated);
        QCOMPARE(exact.value, 30.0);
        QCOMPARE(exact.index, Types::TimestampIdxType(3));
        PlottableKeyedValue between;
        QVERIFY(graph->lookupKey(4.25, between));
        QVERIFY(between.interpolated);
        QCOMPARE(between.key0, 4.0);
        QCOMPARE(between.key1, 5.0);
        // A quarter of the way from key 4 (value 30) to key 5 (value 40): 30 + 0.25 * 10 = 32.5.
        QCOMPARE(between.value, 32.5);
        PlottableKeyedValue outside;
        // Values are interpolated between samples but not extended past the last key, which is 10.
        QVERIFY(!graph->lookupKey(20.0, outside));

        // Keys 3 to 6 lie inside, at indices 2 to 5; the end is exclusive, hence 6. A range in
        // front of all samples gives equal numbers, meaning empty.
        QCOMPARE(graph->indexRange(Range(2.5, 6.0)), std::make_pair(2, 6));
        QCOMPARE(graph->indexRange(Range(-3, 0.5)), std::make_pair(0, 0));
    }

    // With no samples there is no first or last point to fall back on, so the look-ups have to
    // return an invalid point.
    void emptyGraphHasNoPoints()
    {
        PlottableFixture fixture({}, {});
        auto graph = fixture.graph();
        QVERIFY(!graph->nearestDataPoint(1.0).valid);
        QVERIFY(!graph->dataPointAt(3, true).valid);
        QCOMPARE(graph->feed().pending(), 0u);
    }

    void curveNumbersItsPointsInFeedOrder()
    {
        // Tag 1 (horizontal) runs back and forth: a curve keeps the sample order.
        PlottableFixture fixture(secondsFrom(0, 4), {5, 6, 7, 8}, {3, 1, 2, 0});
        // The horizontal values 3, 1, 2, 0 are not in ascending order. Sorting them by key, as
        // suits a graph, would join the points in the wrong order.
        auto curve = fixture.curve();
        QTRY_COMPARE(curve->chartCurve()->dataCount(), 4);
        QVERIFY(curve->chartCurve()->data()->isEmpty());
        const QCPPlottableInterface1D &points = *curve->chartCurve()->interface1D();
        // Each entry holds the running number t, the horizontal value and the vertical value. The
        // sort key is t, which grows with each point fed even when the horizontal value falls.
        QList<QList<double>> fed;
        for (int i = 0; i < points.dataCount(); ++i)
            fed.append({points.dataSortKey(i), points.dataMainKey(i), points.dataMainValue(i)});
        QCOMPARE(fed, (QList<QList<double>>{{0, 3, 5}, {1, 1, 6}, {2, 2, 7}, {3, 0, 8}}));

        PlottableKeyedValue keyed;
        // A point with horizontal value 1 exists, yet the look-up by key fails: a curve may pass
        // the same horizontal value several times, so a key does not name one point.
        QVERIFY(!curve->lookupKey(1.0, keyed));
        // The range does not narrow the result: point 0 has key 3 and is included all the same.
        // The end 3 leaves out the last of the four points.
        QCOMPARE(curve->indexRange(Range(0, 1)), std::make_pair(0, 3));
        // Nearest by parameter t, not by key.
        QCOMPARE(curve->nearestDataPoint(2.4), Types::PointF(2, 7, true));
    }

    void lineAndScatterFollowTheAxisAndHighlights()
    {
        PlottableFixture fixture(secondsFrom(0, 5), ramp(5), ramp(5));
        auto graph = fixture.graph();
        auto curve = fixture.curve();
        QTRY_VERIFY(graph->isAttached() && curve->isAttached());

        // A time axis joins the samples; a data axis shows points only.
        QCOMPARE(graph->pen().style(), Qt::SolidLine);
        QCOMPARE(curve->pen().style(), Qt::NoPen);
        // Width 0 is Qt's cosmetic pen, drawn one pixel wide at any scale. The Line highlight
        // replaces it by lineWidth().
        QCOMPARE(graph->pen().width(), 0);
        // Outside the detailed mode a curve shows small plus marks in its colour.
        QCOMPARE(curve->chartCurve()->scatterStyle().shape(), QCPScatterStyle::ssPlus);
        QCOMPARE(curve->chartCurve()->scatterStyle().size(), 2.0);
        QCOMPARE(curve->chartCurve()->scatterStyle().pen().color(), curve->color());

        graph->setColor(QColor(10, 20, 30));
        QVERIFY(graph->setHighlightState(State::Line, true, false));
        QCOMPARE(graph->pen().width(), graph->lineWidth());
        QCOMPARE(graph->pen().color(), QColor(10, 20, 30));
        // The highlights are independent: Line changes the pen and leaves the brush empty.
        QCOMPARE(graph->brush().style(), Qt::NoBrush);

        QVERIFY(graph->setHighlightState(State::Fill, true, false));
        QCOMPARE(graph->brush().style(), Qt::SolidPattern);
        QCOMPARE(graph->brush().color(), QColor(10, 20, 30, graph->fillAlpha()));
        // The selection decorator needs the same brush, otherwise selecting the graph would change
        // its fill.
        QCOMPARE(graph->selectionDecorator()->brush(), graph->brush());

        // With data points off, the Samples highlight shows them in the group's shape.
        QVERIFY(graph->setDataViewSetting(0, 0));
        QCOMPARE(graph->chartGraph()->scatterStyle().shape(), QCPScatterStyle::ssNone);
        graph->setScatterShape(QCPScatterStyle::ssDiamond);
        QVERIFY(graph->setHighlightState(State::Samples, true, false));
        QVERIFY(graph->areDataPointsShown());
        QCOMPARE(graph->chartGraph()->scatterStyle().shape(), QCPScatterStyle::ssDiamond);
        QCOMPARE(graph->chartGraph()->scatterStyle().size(), 6.0);
    }

    // The third argument of setHighlightState() asks for a toggle: Line is on, and a call with
    // true, true turns it off. Without it, setting a state that is already there returns false.
    void highlightStatesAndTheirDefault()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph();
        // The setting's default is Line.
        QVERIFY(graph->lastHighlightStates() == PlottableHighlightStates({State::Line}));
        QVERIFY(graph->setHighlightState(State::Line, true, false));
        QVERIFY(!graph->setHighlightState(State::Line, true, false));
        QVERIFY(graph->setHighlightState(State::Line, true, true));
        QVERIFY(graph->highlightStates().empty());
        QVERIFY(!graph->setHighlightState(State::None, true, false));

        // The option is set before the second graph is created, because the check is about the
        // states a new plottable starts out with.
        QVERIFY(fixture.surface.setOption(Ids::PlotHighlightDefault, QStringLiteral("samples")));
        auto other = fixture.graph(1);
        QVERIFY(other->lastHighlightStates() == PlottableHighlightStates({State::Samples}));
        // The first toggle switches on the remembered states, here the default from the option;
        // the second one clears them.
        QVERIFY(other->toggleHighlight());
        QVERIFY(other->highlightStates() == PlottableHighlightStates({State::Samples}));
        QVERIFY(other->toggleHighlight());
        QVERIFY(other->highlightStates().empty());
    }

    void colourChangesAreReportedOnceAndTheFirstIsTheDefault()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph();
        QVERIFY(!graph->defaultColor().isValid());
        QList<QPair<QColor, QColor>> changes;
        connect(graph.get(), &Plottable::colorChanged,
                [&](Plottable &, QColor color, QColor old) { changes.append({color, old}); });
        // The colour a plottable starts with: no change, but it becomes the default.
        graph->setColor(QColor(Qt::blue));
        QVERIFY(changes.isEmpty());
        // The first colour is kept as the default even after later changes, so red below leaves it
        // blue.
        QCOMPARE(graph->defaultColor(), QColor(Qt::blue));
        graph->setColor(QColor(Qt::red));
        graph->setColor(QColor(Qt::red));
        // Red was set twice but reported once; blue, the starting colour, was not reported at all.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first, QColor(Qt::red));
        QCOMPARE(changes.first().second, QColor(Qt::blue));
        QCOMPARE(graph->defaultColor(), QColor(Qt::blue));
    }

    // Pixels per visible sample decide. 900 pixels for 100 samples are 9 each and enough; 600 for
    // 200 are 3, and 900 for 1000 are 0.9, both below the five needed.
    void detailedModeNeedsFivePixelsPerVisibleSample_data()
    {
        QTest::addColumn<double>("visibleWidth");
        QTest::addColumn<int>("plotWidth");
        QTest::addColumn<bool>("detailed");
        // 1000 samples over 999 seconds.
        QTest::newRow("100 visible on a wide plot") << 99.9 << 900 << true;
        QTest::newRow("200 visible on a narrow plot") << 199.8 << 600 << false;
        QTest::newRow("all visible") << 999.0 << 900 << false;
    }

    void detailedModeNeedsFivePixelsPerVisibleSample()
    {
        QFETCH(double, visibleWidth);
        QFETCH(int, plotWidth);
        QFETCH(bool, detailed);
        PlottableFixture fixture(secondsFrom(0, 1000), ramp(1000));
        // The size has to be settled by a replot before the graph is measured against it; the
        // pixel width of the plot is one half of the calculation.
        fixture.surface.plot.resize(plotWidth, 400);
        fixture.surface.plot.replotNow();
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached());
        QSignalSpy switched(graph.get(), &Plottable::detailedModeChanged);
        fixture.show(*fixture.time, Range(100, 100 + visibleWidth), Range(0, 1000));
        graph->updateDetailedMode();
        QCOMPARE(graph->isDetailed(), detailed);
        // A graph starts outside the detailed mode, so the signal comes once when it switches and
        // not at all when it stays as it is.
        QCOMPARE(switched.count(), detailed ? 1 : 0);
        const Types::DoubleValue estimate = graph->estimatedVisibleSampleCount(false);
        QVERIFY(estimate.valid);
        // The estimate is the visible width times the average density of 1000 samples in 999
        // seconds; nothing is counted. In the last row the view runs from 100 to 1099 and holds
        // 900 samples, yet the estimate is 1000. The tolerance absorbs rounding.
        QVERIFY(std::abs(estimate.value - visibleWidth * 1000.0 / 999.0) < 1e-6);
        // In Auto mode the detailed graph shows its data points.
        QCOMPARE(graph->areDataPointsShown(), detailed);
    }

    // Modes are 0 for off, 1 for on and 2 for auto. Another number counts as off, an invalid
    // QVariant as auto. The Samples highlight shows the points even when the mode is off, and
    // reduced features hide them whatever the rest says.
    void dataPointModes_data()
    {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<bool>("samplesHighlight");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << QVariant(1) << false << false << true;
        QTest::newRow("on, reduced") << QVariant(1) << false << true << false;
        QTest::newRow("off") << QVariant(0) << false << false << false;
        QTest::newRow("off with samples") << QVariant(0) << true << false << true;
        QTest::newRow("off with samples, reduced") << QVariant(0) << true << true << false;
        QTest::newRow("auto with samples") << QVariant(2) << true << false << true;
        QTest::newRow("unknown mode as off") << QVariant(7) << false << false << false;
        QTest::newRow("invalid mode as auto") << QVariant() << true << false << true;
    }

    void dataPointModes()
    {
        QFETCH(QVariant, mode);
        QFETCH(bool, samplesHighlight);
        QFETCH(bool, reduced);
        QFETCH(bool, shown);
        PlottableFixture fixture(secondsFrom(0, 1000), ramp(1000));
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached());
        // Auto would show the points of a detailed graph by itself. Ruling that out here leaves
        // the Samples highlight as the reason in the auto rows.
        QVERIFY(!graph->isDetailed());
        MaximizeUpdateRateState report;
        graph->setFeaturesReduced(reduced, report);
        if (samplesHighlight)
            graph->setHighlightState(State::Samples, true, false);
        QSignalSpy changed(graph.get(), &Plottable::dataViewSettingChanged);
        QVERIFY(graph->setDataViewSetting(0, mode));
        // Storing the same mode again is no change: it returns false and sends no second signal.
        // This holds for unknown and invalid modes too.
        QVERIFY(!graph->setDataViewSetting(0, mode));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(graph->areDataPointsShown(), shown);
    }

    void reducedFeaturesDropTheHighlightLookAndReportIt()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached());
        graph->setHighlightState(State::Fill, true, false);
        graph->setHighlightState(State::Line, true, false);
        // The report collects messages over several calls and is never cleared here, so the later
        // checks see the earlier entries as well. List 0 belongs to Fill, list 1 to Line.
        MaximizeUpdateRateState report;
        graph->setFeaturesReduced(true, report);
        QCOMPARE(graph->pen().width(), 0);
        QCOMPARE(graph->brush().style(), Qt::NoBrush);
        QCOMPARE(report.features.size(), std::size_t(2));
        QCOMPARE(report.features[0],
                 QStringList{QStringLiteral("Plot Fill Highlight: Disabled for Plot '%1'")
                                     .arg(graph->name())});
        QCOMPARE(report.features[1],
                 QStringList{QStringLiteral("Plot Line Highlight: Disabled for Plot '%1'")
                                     .arg(graph->name())});
        // Switching again to the same state reports nothing.
        graph->setFeaturesReduced(true, report);
        QCOMPARE(report.features[0].size(), 1);
        graph->setFeaturesReduced(false, report);
        // The highlight states themselves survive the reduction; only their look was suspended, so
        // the wide pen returns without setting them again.
        QCOMPARE(graph->pen().width(), graph->lineWidth());
        QCOMPARE(report.features[1].last(),
                 QStringLiteral("Plot Line Highlight: Enabled for Plot '%1'").arg(graph->name()));
    }

    // Ten samples give runs of 4, 1 and 3 samples. Samples 4 and 6 lie between the runs and belong
    // to none, and the longest run decides the segment length. Five samples are few enough for a
    // single run.
    void graphSelectionRuns_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<Runs>("ranges");
        QTest::addColumn<int>("longest");
        QTest::newRow("ten samples") << 10 << Runs{{0, 4}, {5, 6}, {7, 10}} << 4;
        QTest::newRow("five samples, one run") << 5 << Runs{{0, 5}} << 5;
    }

    void graphSelectionRuns()
    {
        QFETCH(int, samples);
        QFETCH(Runs, ranges);
        QFETCH(int, longest);
        PlottableFixture fixture(secondsFrom(0, samples), ramp(samples));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), samples);
        // One unit of margin on both sides keeps the first and last sample clearly in view, since
        // the runs depend on what is visible.
        fixture.show(*fixture.time, Range(-1, samples + 1), Range(-1, samples + 1));
        QCOMPARE(graph->horizontalVisibleRange(), Range(-1, samples + 1));

        QSignalSpy selected(graph.get(), &Plottable::redrawRequested);
        graph->setSelected(true);
        QVERIFY(graph->isSelected());
        QCOMPARE(rangesOf(graph->selectionRanges()), ranges);
        QCOMPARE(graph->selectionSegmentLength(), longest);
        // The chart's selection must match the plottable's runs, as it is the chart that draws
        // them.
        QCOMPARE(rangesOf(graph->chartGraph()->selection()), ranges);
        // Selected: drawn above the other plottables, with black plus marks.
        QCOMPARE(fixture.surface.layers.plottableLayerOrder().front(), graph->plotLayer());
        const QCPScatterStyle marks = graph->selectionDecorator()->scatterStyle();
        QCOMPARE(marks.shape(), QCPScatterStyle::ssPlus);
        QCOMPARE(marks.pen().color(), QColor(Qt::black));
        QCOMPARE(marks.size(), double(graph->selectedPointSize()));

        // Deselecting has to undo everything selecting set up: the runs on both sides and the
        // thinning of the marks.
        graph->setSelected(false);
        QVERIFY(graph->selectionRanges().isEmpty());
        QVERIFY(graph->chartGraph()->selection().isEmpty());
        QCOMPARE(graph->chartGraph()->scatterSkip(), 0);
    }

    // Being selected and having runs to show are separate things. Code that derives the first from
    // the second would lose the selection on zooming in.
    void selectedGraphStaysSelectedWithNothingInView()
    {
        PlottableFixture fixture(secondsFrom(0, 10), ramp(10));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 10);
        fixture.show(*fixture.time, Range(0, 9), Range(0, 9));
        graph->setSelected(true);
        QVERIFY(!graph->chartGraph()->selection().isEmpty());
        // Zoomed in between two samples: no runs to show, the graph stays selected.
        fixture.show(*fixture.time, Range(3.2, 3.8), Range(0, 9));
        QCOMPARE(graph->horizontalVisibleRange(), Range(3.2, 3.8));
        QVERIFY(graph->isSelected());
        QVERIFY(graph->selectionRanges().isEmpty());
        fixture.show(*fixture.time, Range(0, 9), Range(0, 9));
        QVERIFY(graph->isSelected());
        // The runs come back through the change of range alone; setSelected() is not called again.
        QVERIFY(!graph->selectionRanges().isEmpty());
    }

    // The chart changes its selection by itself, for instance on a click. The plottable must take
    // that over and put its own runs in place, without reporting this correction as another
    // change.
    void selectionFromTheChartReachesThePlottable()
    {
        PlottableFixture fixture(secondsFrom(0, 10), ramp(10));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 10);
        fixture.show(*fixture.time, Range(0, 9), Range(0, 9));
        QList<bool> reported;
        connect(graph.get(), &Plottable::selectedChanged,
                [&](Plottable &, bool selected) { reported.append(selected); });
        graph->chartGraph()->setSelection(QCPDataSelection(QCPDataRange(3, 4)));
        QVERIFY(graph->isSelected());
        // The plottable replaces the chart's one sample by its own runs.
        QCOMPARE(graph->chartGraph()->selection(), graph->selectionRanges());
        graph->chartGraph()->setSelection(QCPDataSelection());
        // The graph also has to end unselected: destroying a selected one reports selectedChanged,
        // and the list, declared after the graph, would be gone by then.
        QVERIFY(!graph->isSelected());
        QCOMPARE(reported, (QList<bool>{true, false}));
    }

    void selectedCurveShowsItsPlusMarks()
    {
        PlottableFixture fixture(secondsFrom(0, 6), ramp(6), ramp(6));
        auto curve = fixture.curve();
        QTRY_COMPARE(curve->chartCurve()->dataCount(), 6);
        curve->setSelected(true);
        QCOMPARE(curve->selectionDecorator()->scatterStyle().size(), 4.0);
        // QCustomPlot leaves out this many points between two marks: with 2, every third point
        // gets one.
        QCOMPARE(curve->chartCurve()->scatterSkip(), 2);
        // The last point never belongs to the runs.
        QCOMPARE(rangesOf(curve->selectionRanges()), (Runs{{0, 5}}));
        curve->setSelected(false);
        QCOMPARE(curve->chartCurve()->scatterSkip(), 0);
    }

    void scatterSkipOfASelectedGraph()
    {
        PlottableFixture fixture(secondsFrom(0, 2001), ramp(2001));
        auto graph = fixture.graph();
        QTRY_COMPARE(graph->chartGraph()->dataCount(), 2001);
        fixture.show(*fixture.time, Range(0, 1009), Range(0, 2000));
        QCOMPARE(graph->horizontalVisibleRange(), Range(0, 1009));
        graph->setSelected(true);
        // About 1010 samples in view: every 50th gets a mark.
        QCOMPARE(graph->chartGraph()->scatterSkip(), 49);
    }

    void destructionReleasesTheLayerAndTheMouseRecord()
    {
        PlottableFixture fixture(secondsFrom(0, 3), ramp(3));
        auto graph = fixture.graph();
        QTRY_VERIFY(graph->isAttached());
        graph->setSelected(true);
        // Copied while the graph exists, as the layer is looked up by this id after the graph has
        // gone.
        const UniquePlottableID id = graph->uniqueId();
        QList<bool> selection;
        // Takes true when the mouse record sent out is empty and names no plottable. A record
        // still pointing at the graph would leave its receivers with a dangling reference.
        QList<bool> noInfo;
        connect(graph.get(), &Plottable::selectedChanged,
                [&](Plottable &, bool selected) { selection.append(selected); });
        connect(graph.get(), &Plottable::mouseInfoChanged,
                [&](const MouseInfo &info) { noInfo.append(info.hasNoInfo() && !info.plottable()); });
        const int plottables = fixture.surface.plot.plottableCount();
        // Destroyed by hand while both lists are alive, so the signals sent from the destructor
        // can still be recorded.
        graph.reset();
        QCOMPARE(selection, QList<bool>{false});
        QCOMPARE(noInfo, QList<bool>{true});
        QVERIFY(!fixture.surface.layers.layerOf(id));
        // Compared with the count taken before, so the check does not depend on how many
        // plottables the surface holds.
        QCOMPARE(fixture.surface.plot.plottableCount(), plottables - 1);
    }
};

// Creates the application object that widgets and the event loop need, then runs the tests. The
// moc file has to be included after the class, because a class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestPlottable)
#include "tst_plottable.moc"
