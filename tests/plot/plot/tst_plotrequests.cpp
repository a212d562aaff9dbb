// Plot requests: every request kind with its result, what it leaves on the plot and the text of
// its failure; the kinds that hide, show and highlight plots; and a loaded data file plotted by
// request.

#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/data/source.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plottable.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <set>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlotRequestKind;
using Types::PlottableGroupID;

namespace {

// What is on the plot before the request and which axes are passed as selected. The two are
// separate: MissingYSelected selects an axis that was never added, while TagAPlotted selects none.
enum class Setup { Nothing, TagAPlotted, MissingYSelected, TwoXThreeYSelected };

// Builds the name as the plot's messages are expected to show it, so the comparisons do not depend
// on how a display name is put together.
QString requestNameOf(const UniqueSourceID &source)
{
    return Source{source.dataSet, source.tag}.displayName();
}

// Adds up the plots of the groups. A source plotted in two groups counts twice, and an empty group
// adds nothing, which is why the tests compare the number of groups separately.
std::size_t plotCount(const Plot &plot)
{
    std::size_t count = 0;
    for (const auto &entry : plot.uniquePlots())
        count += entry.second.size();
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestPlotRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void requestKinds_data();
    void requestKinds();
    void visibilityAndHighlightKinds_data();
    void visibilityAndHighlightKinds();
    void planThatCannotCreateItsAxesFailsToApply();
    void loadedFileIsPlottedOnceByRequest();
    void everyPlotHasALegendEntryOfItsOwn_data();
    void everyPlotHasALegendEntryOfItsOwn();
};

void TestPlotRequests::requestKinds_data()
{
    // The kind is a plain number so that rows can also hold values such as 25 and -1. The test
    // casts it without a check and leaves it to the request to refuse it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<int>>("tags");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("result");
    // The start of the expected text; the test appends the name of tag A. An empty entry together
    // with a false result means a request refused without any error line.
    QTest::addColumn<QString>("failure");
    // These four columns give the totals after the request, with what the setup made included. The
    // setup with A plotted already accounts for 1 of each.
    QTest::addColumn<int>("horizontalAxes");
    QTest::addColumn<int>("verticalAxes");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("plots");

    const QVector<int> a = {0};
    const QVector<int> ab = {0, 1};
    // Tags A and B of one dataset hold the same values, so they match one data axis.
    QTest::newRow("matching: time axis, data axis, group")
            << 0 << a << Setup::Nothing << true << "" << 1 << 1 << 1 << 1;
    QTest::newRow("matching: the second tag shares the axes")
            << 0 << ab << Setup::Nothing << true << "" << 1 << 1 << 1 << 2;
    QTest::newRow("matching: already plotted")
            << 0 << a << Setup::TagAPlotted << false << "Already plotted: " << 1 << 1 << 1 << 1;
    // Having nothing to do is a success here: the result is true and no axis is made. The next row
    // differs, as an axis was selected there but cannot be found.
    QTest::newRow("selected Y: none selected does nothing")
            << 1 << a << Setup::Nothing << true << "" << 0 << 0 << 0 << 0;
    QTest::newRow("selected Y: a selected axis that is gone")
            << 1 << a << Setup::MissingYSelected << false << "No possible assignments: " << 0 << 0
            << 0 << 0;
    // The setup selects 2 time axes and 3 data axes. Each of the 2 x 3 = 6 pairs becomes a group
    // with one plot of tag A, and no further axis is added.
    QTest::newRow("selected X and Y: every pair of selected axes")
            << 3 << a << Setup::TwoXThreeYSelected << true << "" << 2 << 3 << 6 << 6;
    QTest::newRow("multiple new Y axes") << 4 << ab << Setup::Nothing << true << "" << 1 << 2 << 2
                                         << 2;
    // Starts from one axis each way, one group and one plot. Both tags get a new pair of axes, so
    // 1 + 2 = 3 throughout. That A is plotted already is no obstacle, unlike for the matching
    // kind.
    QTest::newRow("multiple new X and Y axes")
            << 6 << ab << Setup::TagAPlotted << true << "" << 3 << 3 << 3 << 3;
    // One new data axis takes both tags beside the existing time axis: 1 + 1 = 2 vertical axes and
    // groups, and 1 + 2 = 3 plots.
    QTest::newRow("single new Y axis for all")
            << 7 << ab << Setup::TagAPlotted << true << "" << 1 << 2 << 2 << 3;
    QTest::newRow("single new X axis for all")
            << 8 << ab << Setup::Nothing << true << "" << 1 << 1 << 1 << 2;
    QTest::newRow("scatter of one source is refused")
            << 10 << a << Setup::Nothing << false << "" << 0 << 0 << 0 << 0;
    // The two sources make one plot, one against the other, and not one plot each. This is also
    // why a single source is refused in the row above.
    QTest::newRow("scatter of two sources") << 10 << ab << Setup::Nothing << true << "" << 1 << 1
                                            << 1 << 1;
    // The empty group kinds prepare the axes and the group but add no plot, so the last count
    // stays at 0 when nothing was plotted before.
    QTest::newRow("empty scatter group") << 12 << a << Setup::Nothing << true << "" << 1 << 1 << 1
                                         << 0;
    QTest::newRow("empty group, new Y beside a made time axis")
            << 13 << a << Setup::Nothing << true << "" << 1 << 1 << 1 << 0;
    // The time axis of the setup is used again, so only the vertical axes and the groups rise to
    // 2. The one plot is the one from the setup.
    QTest::newRow("empty group, new Y beside the first time axis")
            << 13 << a << Setup::TagAPlotted << true << "" << 1 << 2 << 2 << 1;
    QTest::newRow("empty group, new X") << 14 << a << Setup::TagAPlotted << true << "" << 2 << 1
                                        << 2 << 1;
    QTest::newRow("empty time plot group") << 15 << a << Setup::Nothing << true << "" << 1 << 1
                                           << 1 << 0;
    // The axes and the group the only plot leaves empty go with it, within the command.
    QTest::newRow("remove plot") << 16 << a << Setup::TagAPlotted << true << "" << 0 << 0 << 0
                                 << 0;
    // The plots to remove are those passed with the request. On an empty plot that selection is
    // empty too, and the request fails without a text.
    QTest::newRow("remove without plots") << 16 << a << Setup::Nothing << false << "" << 0 << 0
                                          << 0 << 0;
    // This number and the negative one below lie just outside 0 to 24, the span of kinds the two
    // tables of this class use. Both must leave the plot untouched.
    QTest::newRow("kind 25") << 25 << a << Setup::Nothing << false << "" << 0 << 0 << 0 << 0;
    QTest::newRow("negative kind") << -1 << a << Setup::Nothing << false << "" << 0 << 0 << 0 << 0;
}

void TestPlotRequests::requestKinds()
{
    QFETCH(int, kind);
    QFETCH(QVector<int>, tags);
    QFETCH(Setup, setup);
    QFETCH(bool, result);
    QFETCH(QString, failure);
    QFETCH(int, horizontalAxes);
    QFETCH(int, verticalAxes);
    QFETCH(int, groups);
    QFETCH(int, plots);

    // Both tags get the same values, which the rows for the matching kind need: two plots on one
    // data axis. With different ranges the tags could end up on an axis each.
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4});
    RequestPlotFixture f;
    Plot::ErrorList errors;
    AxisSelection selected;
    switch (setup) {
    case Setup::Nothing:
        break;
    case Setup::TagAPlotted:
        QVERIFY(f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {},
                                    errors));
        break;
    case Setup::MissingYSelected:
        // The id is put in the selection without adding such an axis, as if it had been removed
        // after it was selected.
        selected[AxisDirection::Vertical].insert(AxisID(5));
        break;
    case Setup::TwoXThreeYSelected:
        for (unsigned id = 0; id < 2; ++id)
            QVERIFY(f.plot->addAxis(AxisID(id), SourceType::time(), AxisDirection::Horizontal).first);
        for (unsigned id = 0; id < 3; ++id)
            QVERIFY(f.plot->addAxis(AxisID(id), SourceType::tagValues(), AxisDirection::Vertical)
                            .first);
        // Selects the five axes just made: H0 and H1 as well as V0 to V2.
        selected = f.plot->allAxes();
        break;
    }
    // The same list is handed to the request below. It has to be empty here, or a line from the
    // setup would be taken for one of the request's.
    QVERIFY(errors.empty());

    SourceSelection sources;
    for (const int tag : tags)
        sources.insert(data.tag(quint32(tag)));
    // Taken after the setup, so that comparing with it tells whether the request itself changed
    // the plots. Making only axes or an empty group is not meant to count as a change of plots.
    const PlottableSelection before = f.plot->uniquePlots();
    // Connected after the setup for the same reason: the report for the plot made there must not
    // be counted.
    QSignalSpy reports(f.plot.get(), &Plot::uniquePlotsChanged);
    // All plots present are passed along with each kind. The row that removes plots depends on
    // this; rows that start from an empty plot pass an empty selection.
    const bool done = f.plot->plotSources(PlotRequestKind(kind), sources, selected,
                                          f.plot->uniquePlots(), errors);
    QCOMPARE(done, result);
    // A request that changed the plots reports them once, all of them, however many it made.
    QCOMPARE(reports.count(), f.plot->uniquePlots() == before ? 0 : 1);
    if (!reports.isEmpty())
        QVERIFY(reports.last().at(0).value<PlottableSelection>() == f.plot->uniquePlots());
    if (failure.isEmpty()) {
        // The message may be evaluated even when the check passes, and front() must not be called
        // on an empty list, so it asks for empty() first.
        QVERIFY2(errors.empty(), qPrintable(errors.empty() ? QString() : errors.front()));
    } else {
        // The rows with a text use tag A alone, so one line is expected. A row with two failing
        // tags would need another comparison.
        QCOMPARE(errors.size(), std::size_t(1));
        QCOMPARE(errors.front(), failure + requestNameOf(data.tag(0)));
    }
    QCOMPARE(int(f.axisCount(AxisDirection::Horizontal)), horizontalAxes);
    QCOMPARE(int(f.axisCount(AxisDirection::Vertical)), verticalAxes);
    QCOMPARE(int(f.plot->groups().size()), groups);
    QCOMPARE(int(plotCount(*f.plot)), plots);
    // A request that did something selects the axes it used.
    if (result && kind < 16 && plots > 0)
        QVERIFY(!f.plot->selectedAxes().empty());
}

void TestPlotRequests::visibilityAndHighlightKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("startHidden");
    QTest::addColumn<bool>("startFill");
    QTest::addColumn<bool>("result");
    // Holds %1 where the description of the plot goes. The test expects the text once for each of
    // the two plots.
    QTest::addColumn<QString>("failure");
    // The state expected after the request, for both plots alike. The highlights are written as
    // names joined by commas, and an empty entry means no highlight.
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("highlights");
    // The plots of tags A and B start shown and without highlight, or as the row says.
    QTest::newRow("hide") << 17 << false << false << true << "" << false << "";
    QTest::newRow("hide hidden plots") << 17 << true << false << false
                                       << "Failed to hide plot: %1. Plot is already hidden."
                                       << false << "";
    QTest::newRow("show hidden plots") << 18 << true << false << true << "" << true << "";
    QTest::newRow("show shown plots") << 18 << false << false << false
                                      << "Failed to show plot: %1. Plot is already shown."
                                      << true << "";
    // The toggling rows have no failing counterpart: with either starting state there is something
    // to change, whereas hide and show fail on plots that are in that state already.
    QTest::newRow("toggle visibility of shown plots") << 19 << false << false << true << ""
                                                      << false << "";
    QTest::newRow("toggle visibility of hidden plots") << 19 << true << false << true << ""
                                                       << true << "";
    QTest::newRow("unhighlight") << 20 << false << true << true << "" << true << "";
    QTest::newRow("unhighlight without highlight")
            << 20 << false << false << false
            << "Failed to change highlight state to None. Plot: %1. Plot already has this "
               "highlight state."
            << true << "";
    QTest::newRow("toggle highlight off") << 21 << false << true << true << "" << true << "";
    // Toggling from nothing gives "Line", while toggling from Fill in the row above gives nothing.
    // Toggling off and on again therefore does not bring Fill back.
    QTest::newRow("toggle highlight back to the default")
            << 21 << false << false << true << "" << true << "Line";
    QTest::newRow("fill") << 22 << false << false << true << "" << true << "Fill";
    QTest::newRow("fill again switches it off") << 22 << false << true << true << "" << true
                                                << "";
    // Line is added to the Fill that is already there, so a plot can hold several highlights at
    // once. Asking for the same highlight again takes it away, as the row above shows.
    QTest::newRow("line beside fill") << 23 << false << true << true << "" << true << "Fill,Line";
    // Starts hidden to show that highlight and visibility are independent: the plots take the new
    // highlight and remain hidden.
    QTest::newRow("samples") << 24 << true << false << true << "" << false << "Samples";
}

void TestPlotRequests::visibilityAndHighlightKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, startHidden);
    QFETCH(bool, startFill);
    QFETCH(bool, result);
    QFETCH(QString, failure);
    QFETCH(bool, visible);
    QFETCH(QString, highlights);

    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4});
    RequestPlotFixture f;
    Plot::ErrorList errors;
    SourceSelection sources;
    sources.insert(data.tag(0));
    sources.insert(data.tag(1));
    QVERIFY(f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors));
    // A copy of the selection made once both plots exist. It serves as the request's argument and
    // later as the list of plots to look at.
    const PlottableSelection plots = f.plot->uniquePlots();
    QCOMPARE(int(plotCount(*f.plot)), 2);
    if (startHidden)
        QVERIFY(f.plot->setPlottablesVisibility(plots, Plot::HideRequest, errors));
    if (startFill)
        QVERIFY(f.plot->setPlottablesHighlightState(plots, Types::PlottableHighlightState::Fill,
                                                    true, false, errors));
    // Hiding and filling above used the same list, so it is checked again before the request adds
    // to it.
    QVERIFY(errors.empty());

    // Sources and axes are left empty: these kinds work only on the plots passed in, unlike those
    // that plot something.
    QCOMPARE(f.plot->plotSources(PlotRequestKind(kind), {}, {}, plots, errors), result);
    // Each plot of the selection says why it failed, in plot order.
    QStringList expected;
    // Builds the description from the group, the X source and the Y source, for example "Group: 0,
    // X: " with the name of the time stamps and ", Y: " with that of tag A. The lines come for A
    // first, then B.
    if (!failure.isEmpty())
        for (const quint32 tag : {0u, 1u})
            expected << failure.arg(QStringLiteral("Group: 0, X: ") + requestNameOf(data.time())
                                    + QStringLiteral(", Y: ") + requestNameOf(data.tag(tag)));
    QCOMPARE(QStringList(errors.begin(), errors.end()), expected);
    for (const auto &[group, ids] : plots)
        for (const Types::PlottableID &id : ids) {
            const Plottable *plot = f.plot->findPlottable(group, id);
            QVERIFY(plot);
            QCOMPARE(plot->isVisible(), visible);
            // The names are joined in the order in which the plot gives its states, so "Fill,Line"
            // in the table depends on that order.
            QStringList states;
            for (const auto state : plot->highlightStates())
                states << Types::toString(state);
            QCOMPARE(states.join(QLatin1Char(',')), highlights);
        }
    // Nothing was plotted or removed.
    QCOMPARE(int(plotCount(*f.plot)), 2);
}

void TestPlotRequests::planThatCannotCreateItsAxesFailsToApply()
{
    // A plot without settings can create no axis; the plan needs two new ones.
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {});
    // Built by hand instead of through the fixture, because the test needs a context that has
    // colours and shapes but lacks settings.
    PlotContext context;
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    Plot plot(context);
    Plot::ErrorList errors;
    QVERIFY(!plot.plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0), data.tag(1)}, {},
                              {}, errors));
    // The failure is reported for each source of the plan, in the order of the tags, rather than
    // once for the whole request.
    QCOMPARE(errors,
             Plot::ErrorList({QStringLiteral("Failed to apply: ") + requestNameOf(data.tag(0)),
                              QStringLiteral("Failed to apply: ") + requestNameOf(data.tag(1))}));
    // The request failed while it was being carried out, not while it was planned, so this makes
    // sure that no group is left behind.
    QVERIFY(plot.groups().empty());

    // A scatter pair names both sources.
    errors.clear();
    // Tag B is listed first and comes out as X in the text, tag A as Y. One line covers the pair,
    // as the two sources would have made a single plot.
    QVERIFY(!plot.plotSources(PlotRequestKind::ScatterPlotOnMatchingAxes,
                              {data.tag(1), data.tag(0)}, {}, {}, errors));
    QCOMPARE(errors,
             Plot::ErrorList({QStringLiteral("Failed to apply: X: ") + requestNameOf(data.tag(1))
                              + QStringLiteral(", Y: ") + requestNameOf(data.tag(0))}));
}

void TestPlotRequests::everyPlotHasALegendEntryOfItsOwn_data()
{
    // The kinds are requested one after the other on the same plot, both for tags A and B. Success
    // is required of each, so a sequence must not repeat a request that would be refused as
    // already plotted.
    QTest::addColumn<QVector<int>>("kinds");
    // Graphs against time and curves of two tags; a second request adds to a legend that holds
    // entries already.
    QTest::newRow("graphs on matching axes") << QVector<int>{0};
    QTest::newRow("graphs on new axes each") << QVector<int>{4};
    QTest::newRow("curve") << QVector<int>{10};
    QTest::newRow("graphs, then a curve") << QVector<int>{0, 10};
    QTest::newRow("a curve, then graphs") << QVector<int>{10, 4};
}

void TestPlotRequests::everyPlotHasALegendEntryOfItsOwn()
{
    QFETCH(QVector<int>, kinds);
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    RequestPlotFixture f;
    Plot::ErrorList errors;
    for (const int kind : kinds)
        QVERIFY(f.plot->plotSources(PlotRequestKind(kind), {data.tag(0), data.tag(1)}, {}, {},
                                    errors));
    QVERIFY(errors.empty());
    // Counted from the groups after the last request, so the legend is compared with what the plot
    // really holds and not with a number from the table.
    const int plots = int(plotCount(*f.plot));
    // Each request has to add at least one plot. Without this check, a plot and a legend that were
    // both empty would agree below.
    QVERIFY(plots >= kinds.size());
    QCPLegend *legend = f.plot->surface()->legend;
    QVERIFY(legend);
    QCOMPARE(legend->itemCount(), plots);
    std::set<QCPAbstractLegendItem *> entries;
    for (const auto &[group, ids] : f.plot->uniquePlots())
        for (const Types::PlottableID &id : ids) {
            const Plottable *plottable = f.plot->findPlottable(group, id);
            QVERIFY(plottable);
            // Gives null when the plot has no entry or one of another class, so the check that
            // follows covers both cases.
            auto *entry = qobject_cast<QCPPlottableLegendItem *>(plottable->legendItem());
            QVERIFY(entry);
            // The link is checked both ways: the entry points to the chart object of this plot,
            // and the legend finds this same entry for that object.
            QCOMPARE(entry->plottable(), plottable->chartPlottable());
            QCOMPARE(legend->itemWithPlottable(plottable->chartPlottable()), entry);
            entries.insert(entry);
        }
    // Entries are collected by address. Two plots sharing one would make the set smaller than the
    // number of plots, even if the legend had enough items.
    QCOMPARE(int(entries.size()), plots);
}

void TestPlotRequests::loadedFileIsPlottedOnceByRequest()
{
    System system(nullptr, nullptr, nullptr, false);
    // The spy is set up before the file is queued, so the end of the processing cannot be missed.
    // The wait then runs the event loop for at most 20 seconds.
    QSignalSpy finished(&system, &System::processingFinished);
    QVERIFY(system.queueFile(QStringLiteral(CURVALO_TEST_DATA_DIR "/two_tags.csv")));
    QVERIFY(finished.wait(20000));
    TagDataSet *dataSet = system.tagStorage()->dataSets().dataSet(0);
    QVERIFY(dataSet);
    // Tags that hold time stamps are left out, since the request plots the values against time.
    // Two tags remain, which tags[0] and tags[1] below rely on.
    QVector<UniqueSourceID> tags;
    for (Types::TagIdxType tag = 0; tag < dataSet->tagCount(); ++tag)
        if (!dataSet->isTimestampTag(tag))
            tags << UniqueSourceID(dataSet, tag);
    QCOMPARE(tags.size(), 2);

    RequestPlotFixture f;
    QStringList boxes;
    // Stands in for showing a real message box, which would wait for someone to close it. The
    // lambda refers to the local list.
    setOperationErrorsPresenter([&boxes](QMessageBox &box) {
        boxes << box.windowTitle() + QStringLiteral(": ") + box.detailedText();
    });
    // The same request is made twice below. plotSources only fills the list of errors; the box
    // comes from the separate call made when it fails.
    const auto request = [&] {
        Plot::ErrorList errors;
        const bool done = f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes,
                                              {tags[0], tags[1]}, {}, {}, errors);
        if (!done)
            showOperationErrors(f.plot.get(), QStringLiteral("Plot Operation Failed"), errors);
        return done;
    };

    QVERIFY(request());
    QVERIFY(boxes.isEmpty());
    // Both tags on one time axis against the dataset's time stamps; their value ranges differ,
    // so each has its own data axis and group.
    QCOMPARE(f.axisCount(AxisDirection::Horizontal), std::size_t(1));
    QCOMPARE(f.axisCount(AxisDirection::Vertical), std::size_t(2));
    QCOMPARE(f.plot->groups().size(), std::size_t(2));
    const Axis *time = f.plot->findAxis(AxisID(0), AxisDirection::Horizontal);
    QVERIFY(time && time->sourceType() == SourceType::time());
    QVERIFY(time->hasSource(UniqueSourceID(dataSet, Types::timestampsTagIndex)));
    for (const UniqueSourceID &tag : tags) {
        // Collects the groups whose vertical axis holds the tag. Exactly one is expected, with one
        // plot on the shared time axis, so neither tag was plotted twice or put on the other's
        // axis.
        std::vector<const PlottableGroup *> holding;
        for (const auto &entry : f.plot->groups())
            if (entry.second->verticalAxis()->hasSource(tag))
                holding.push_back(entry.second);
        QCOMPARE(holding.size(), std::size_t(1));
        QCOMPARE(holding.front()->horizontalAxis(), time);
        QCOMPARE(holding.front()->plottables().size(), std::size_t(1));
    }
    QCOMPARE(plotCount(*f.plot), std::size_t(2));

    // The second request finds both tags plotted and is refused. One box shows both reasons, a
    // line for each tag, and the number of plots stays at 2.
    QVERIFY(!request());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front(),
             QStringLiteral("Plot Operation Failed: Already plotted: ") + requestNameOf(tags[0])
                     + QStringLiteral("\nAlready plotted: ") + requestNameOf(tags[1]));
    // The comparison above takes its names from requestNameOf and would still agree if they came
    // out wrong on both sides. This literal does not depend on that function.
    QVERIFY(boxes.front().contains(QStringLiteral("Temp")));
    QCOMPARE(plotCount(*f.plot), std::size_t(2));
    // The presenter refers to the list declared in this function, so it has to be taken away
    // before the function ends.
    setOperationErrorsPresenter({});
}

QTEST_MAIN(TestPlotRequests)
#include "tst_plotrequests.moc"
