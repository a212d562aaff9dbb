// Planning where the sources of a plot go: the price of each plan, the cheapest plan carried
// out, the matchers that decide which axes may take a source.

#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/plot/plotassignment.h"
#include "plot/plot/source2axismatcherdatarange.h"
#include "plot/plot/source2axismatcheremptyaxis.h"
#include "plot/plot/source2axismatcherfixedaxis.h"
#include "plot/plot/source2axismatchertimesource.h"

#include <QTest>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;

namespace {

// The state of the plot before planning starts. The test builds it in its first switch and checks
// the result that belongs to it in the second, so a new value needs a case in both as well as a
// data row.
enum class Scene { EmptyPlot, PlottedAgain, TagOnExistingDataAxis, TagOnNewDataAxis, EmptyVerticalSlot };

// Both directions carry the same tag ID and differ only in the source type: horizontally the time
// stamps of the tag's dataset are asked for, vertically the values of the tag. The matchers are
// created with no axis named, so a caller that wants one particular axis has to replace the
// matcher in the returned map.
SourceAssignmentRequests timePlotRequest(Plot &plot, const UniqueSourceID &tag,
                                         const PlotAssignmentOptions &options)
{
    SourceAssignmentRequests requests;
    requests[AxisDirection::Horizontal] = {
            tag, SourceType::time(),
            plot.createSourceMatcher(nullptr, SourceType::time(), AxisDirection::Horizontal, options)};
    requests[AxisDirection::Vertical] = {tag, SourceType::tagValues(),
                                         plot.createSourceMatcher(nullptr, SourceType::tagValues(),
                                                                  AxisDirection::Vertical, options)};
    return requests;
}

// Plans and applies the cheapest plan; its cost, or -1 when there was none or it failed.
int plotNow(Plot &plot, const UniqueSourceID &tag)
{
    // The options reach the planner twice, through the matchers inside the request and as an
    // argument of their own. Every test here passes the same options in both places.
    const auto plans = PlotAssignment::planSourceAssignments(
            plot, timePlotRequest(plot, tag, PlotAssignmentOptions()), PlotAssignmentOptions());
    // Plans are ordered by cost, so the first one is the cheapest. The empty check has to come
    // before begin() is dereferenced. Failure is reported as a negative number because 0 is a real
    // cost, that of a plan that changes nothing.
    if (plans.empty() || !plans.begin()->second->apply(plot))
        return -1;
    return plans.begin()->first;
}

} // namespace

// Lets a Scene be stored in a QVariant, which is how Qt Test keeps the columns of a data table.
// The macro specialises a Qt template, so it has to stand outside the anonymous namespace and
// before the first addColumn<Scene>.
Q_DECLARE_METATYPE(Scene)

class TestPlotAssignment : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration. A slot with a partner of
    // the same name ending in _data runs once for each row of that table.
    void cheapestPlanOfATimePlot_data();
    void cheapestPlanOfATimePlot();
    void stepCostsFollowTheDirectionAndKind();
    void planTextsNameSourcesAxesAndGroups();
    void timeStampsOfAnotherDataSetNeedAnEmptyTimeAxis();
    void restrictedOptionsNeverOfferWhatTheyExclude();
    void planWhoseGroupSlotWasTakenMeanwhileFails();
};

void TestPlotAssignment::cheapestPlanOfATimePlot_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<std::vector<float>>("otherTag");
    QTest::addColumn<bool>("keepZeroCostPlans");
    QTest::addColumn<int>("cost");
    // The number of plans expected, or -1 for a row that does not compare it. Only the empty plot
    // has a fixed number: with no axis or group to reuse, creating everything is the single plan.
    QTest::addColumn<int>("planCount");

    // Tag 0 has the values 1 to 4 in every row. A second tag with these same values fits the data
    // axis tag 0 was plotted on, while one running from 1000 to 4000 does not and is given an axis
    // of its own.
    const std::vector<float> same = {1, 2, 3, 4};
    const std::vector<float> far = {1000, 2000, 3000, 4000};
    // New time axis 267+263+264, new data axis 133+129+130, new group 268+265+266 and
    // 134+131+132.
    QTest::newRow("empty plot: new axes and group") << Scene::EmptyPlot << same << true << 2382 << 1;
    QTest::newRow("plotted again: nothing to change") << Scene::PlottedAgain << same << true << 0 << -1;
    // Without zero-cost plans the cheapest is a new group on the two axes (799 + 397).
    QTest::newRow("plotted again, zero cost dropped")
            << Scene::PlottedAgain << same << false << 1196 << -1;
    // A new data axis alone would cost 133+129+130 = 392, so at 130 the shared axis wins clearly.
    // The existing time axis and group are reused too, as the checks after applying the plan show.
    QTest::newRow("same range: existing data axis 0") << Scene::TagOnExistingDataAxis << same << true
                                                      << 130 << -1;
    // The data axis adds 392 and the new group 799+397 = 1196, together 1588. The existing time
    // axis therefore adds nothing to the price.
    QTest::newRow("other range: new data axis and group")
            << Scene::TagOnNewDataAxis << far << true << 1588 << -1;
    // The group is there and lacks only its vertical axis. Filling it costs less than half of the
    // 1588 that a new data axis with a new group takes, although the data axis has to be created
    // here as well.
    QTest::newRow("empty vertical slot of group 0")
            << Scene::EmptyVerticalSlot << same << true << 720 << -1;
}

void TestPlotAssignment::cheapestPlanOfATimePlot()
{
    QFETCH(Scene, scene);
    QFETCH(std::vector<float>, otherTag);
    QFETCH(bool, keepZeroCostPlans);
    QFETCH(int, cost);
    QFETCH(int, planCount);

    TwoTagDataSet data(1, times, {1, 2, 3, 4}, otherTag);
    RequestPlotFixture f;
    UniqueSourceID requested = data.tag(0);
    switch (scene) {
    case Scene::EmptyPlot:
        break;
    // The first plot has to cost the same 2382 as in the row for the empty plot. Comparing it here
    // proves that the starting state was really built before the second plan is judged.
    case Scene::PlottedAgain:
        QCOMPARE(plotNow(*f.plot, data.tag(0)), 2382);
        break;
    case Scene::TagOnExistingDataAxis:
    case Scene::TagOnNewDataAxis:
        QCOMPARE(plotNow(*f.plot, data.tag(0)), 2382);
        requested = data.tag(1);
        break;
    // Builds by hand a group that has a time axis but no vertical axis. Automatic deletion of
    // groups is switched off first, so that the incomplete group can stay. The time axis is given
    // the time stamps of this dataset, since a time axis holding those of another one would be
    // refused.
    case Scene::EmptyVerticalSlot: {
        QVERIFY(f.project.setOption(Types::NodeIds::AutoDeleteGroups, false));
        const auto added = f.plot->addAxis(AxisID(0), SourceType::time(), AxisDirection::Horizontal);
        QVERIFY(added.first);
        Axis *time = f.plot->findAxis(added.second, AxisDirection::Horizontal);
        QVERIFY(time->addSource(data.time()));
        QVERIFY(f.plot->createPlottableGroup(time, nullptr).second);
        break;
    }
    }

    PlotAssignmentOptions options;
    options.keepZeroCostPlans = keepZeroCostPlans;
    const auto plans = PlotAssignment::planSourceAssignments(
            *f.plot, timePlotRequest(*f.plot, requested, options), options);
    QVERIFY(!plans.empty());
    QCOMPARE(plans.begin()->first, cost);
    QCOMPARE(plans.begin()->second->cost(), cost);
    if (planCount >= 0)
        QCOMPARE(int(plans.size()), planCount);
    // Dropping zero-cost plans concerns the whole result, so each entry is checked and not just
    // the cheapest.
    for (const auto &entry : plans)
        QVERIFY(entry.first > 0 || keepZeroCostPlans);
    // A plan that costs nothing has nothing to carry out, so the checks below are only for plans
    // that change the plot. Of the two rows that plot again, just the one costing 1196 gets past
    // this point.
    if (cost == 0)
        return;

    // Taken by value before the plan is applied, so that it can be compared with the axes
    // afterwards.
    const auto axesBefore = f.plot->allAxes();
    std::shared_ptr<PlotAssignment> plan = plans.begin()->second;
    // The axes and the group are read from the plan only after it has been applied. For an axis
    // that is still to be created, a plan returns null until then.
    QVERIFY(plan->apply(*f.plot));
    Axis *horizontal = plan->axis(AxisDirection::Horizontal);
    Axis *vertical = plan->axis(AxisDirection::Vertical);
    QVERIFY(horizontal && vertical && plan->group());
    QVERIFY(horizontal->hasSource(requested));
    QVERIFY(vertical->hasSource(requested));
    QCOMPARE(plan->group()->horizontalAxis(), horizontal);
    QCOMPARE(plan->group()->verticalAxis(), vertical);
    // The plot may be registered with either the tag's own ID or the ID of the dataset's time
    // stamps as its horizontal source. Both are accepted; the vertical source has to be the
    // requested tag.
    QVERIFY(plan->group()->findPlottable(Types::PlottableID(requested, requested))
            || plan->group()->findPlottable(Types::PlottableID(data.time(), requested)));
    switch (scene) {
    case Scene::EmptyPlot:
        QCOMPARE(horizontal->id().value(), 0u);
        QCOMPARE(vertical->id().value(), 0u);
        break;
    case Scene::TagOnExistingDataAxis:
        QVERIFY(f.plot->allAxes() == axesBefore);
        QCOMPARE(vertical->id().value(), 0u);
        QCOMPARE(plan->group()->id().value(), 0u);
        break;
    case Scene::TagOnNewDataAxis:
        QCOMPARE(horizontal->id().value(), 0u);
        QCOMPARE(vertical->id().value(), 1u);
        QCOMPARE(plan->group()->id().value(), 1u);
        break;
    case Scene::EmptyVerticalSlot:
        QCOMPARE(plan->group()->id().value(), 0u);
        QCOMPARE(f.plot->groups().size(), std::size_t(1));
        break;
    // With the free plan dropped, the same tag is plotted a second time in a new group next to the
    // first one, on the same two axes.
    case Scene::PlottedAgain:
        QCOMPARE(f.plot->groups().size(), std::size_t(2));
        break;
    }
}

void TestPlotAssignment::stepCostsFollowTheDirectionAndKind()
{
    struct Case
    {
        // A plain int rather than an AxisDirection, so that the last row can hold 2, which is no
        // direction.
        int direction;
        unsigned kind;
        int value;
        int cost;
    };
    // For the same kind and value, a horizontal step costs 134 more than a vertical one: 263
    // against 129 for adding a source, 268 against 134 for creating a group. The value counts as
    // well where an existing axis or group is used, as in the rows where using axis 3 costs 3 and
    // using axis 1 costs 1.
    const Case cases[] = {
            {1, PlotAssignmentStep::UseAxis, 3, 3},       {0, PlotAssignmentStep::UseAxis, 1, 1},
            {1, PlotAssignmentStep::UseGroup, 1, 65},     {0, PlotAssignmentStep::UseGroup, 2, 200},
            {1, PlotAssignmentStep::AddSource, 0, 129},   {0, PlotAssignmentStep::AddSource, 0, 263},
            {1, PlotAssignmentStep::CreateGroup, 0, 134}, {0, PlotAssignmentStep::CreateGroup, 0, 268},
            {0, PlotAssignmentStep::CreateAxis, 0, 267},  {1, PlotAssignmentStep::FillGroupSlot, 0, 132},
            // An unknown direction has no base cost.
            {2, PlotAssignmentStep::AddSource, 0, 1},
    };
    // Direction and kind are enough to identify the failing row, because no two rows share both.
    for (const Case &c : cases)
        QVERIFY2(PlotAssignment::stepCost({c.direction, c.kind, c.value}) == c.cost,
                 qPrintable(QStringLiteral("direction %1 kind %2").arg(c.direction).arg(c.kind)));
}

void TestPlotAssignment::planTextsNameSourcesAxesAndGroups()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4});
    RequestPlotFixture f;
    QCOMPARE(plotNow(*f.plot, data.tag(0)), 2382);
    const auto plans = PlotAssignment::planSourceAssignments(
            *f.plot, timePlotRequest(*f.plot, data.tag(1), PlotAssignmentOptions()),
            PlotAssignmentOptions());
    QVERIFY(!plans.empty());
    // The texts name a dataset by its address, written as a decimal number. It differs from run to
    // run, so the expected strings have to be put together here.
    const QString set = QString::number(quint64(reinterpret_cast<quintptr>(&data.dataSet)));
    const auto &entries = plans.begin()->second->entries();
    QCOMPARE(entries.at(AxisDirection::Vertical)->toString(),
             QStringLiteral("Ver: Source: [%1,1,] <-> Axis: 0 <-> Group: 0").arg(set));
    // The horizontal text also names tag 1, since the request carries the tag's ID in both
    // directions. The time source differs by the "ms" in the last field, which is empty for the
    // tag's values. The text of the source assignment stops at the axis and leaves the group out.
    QCOMPARE(entries.at(AxisDirection::Horizontal)->sourceAssignment->toString(),
             QStringLiteral("Hor: Source: [%1,1,ms] <-> Axis: 0").arg(set));
    // The most expensive plan creates everything.
    const auto &last = plans.rbegin()->second->entries();
    QVERIFY(last.at(AxisDirection::Vertical)->toString().endsWith("Axis: NEW <-> Group: NEW"));
}

void TestPlotAssignment::timeStampsOfAnotherDataSetNeedAnEmptyTimeAxis()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {});
    TwoTagDataSet two(2, times, {1, 2, 3, 4}, {});
    RequestPlotFixture f;
    QCOMPARE(plotNow(*f.plot, one.tag(0)), 2382);
    Axis *time = f.plot->findAxis(AxisID(0), AxisDirection::Horizontal);
    QVERIFY(time);
    // The result is a grade: 0 refuses the axis, and a time axis that already holds the time
    // stamps of the same dataset (2) ranks above an empty one (1). Tag values are refused even by
    // a matching time axis, and a null axis gives 0 instead of being dereferenced.
    const Source2AxisMatcherTimeSource matcher;
    QCOMPARE(matcher.match(one.tag(0), SourceType::time(), time), 2);
    QCOMPARE(matcher.match(two.tag(0), SourceType::time(), time), 0);
    QCOMPARE(matcher.match(one.tag(0), SourceType::tagValues(), time), 0);
    QCOMPARE(matcher.match(one.tag(0), SourceType::time(), nullptr), 0);
    const auto empty = f.plot->addAxis(AxisID(1), SourceType::time(), AxisDirection::Horizontal);
    Axis *emptyTime = f.plot->findAxis(empty.second, AxisDirection::Horizontal);
    QCOMPARE(matcher.match(two.tag(0), SourceType::time(), emptyTime), 1);
    // This matcher goes by whether the axis is empty: the time axis in use is refused even for its
    // own dataset, where the time matcher gave 2.
    const Source2AxisMatcherEmptyAxis scatterX;
    QCOMPARE(scatterX.match(one.tag(0), SourceType::time(), time), 0);
    QCOMPARE(scatterX.match(one.tag(0), SourceType::time(), emptyTime), 1);
    // Bound to one axis, this matcher refuses any other, even the one that already holds the
    // source, and gives its own axis 2 although that is still empty.
    const Source2AxisMatcherFixedAxis fixed(emptyTime);
    QCOMPARE(fixed.match(one.tag(0), SourceType::time(), time), 0);
    QCOMPARE(fixed.match(one.tag(0), SourceType::time(), emptyTime), 2);

    // The second dataset's plan puts its time stamps on the empty time axis 1.
    const auto plans = PlotAssignment::planSourceAssignments(
            *f.plot, timePlotRequest(*f.plot, two.tag(0), PlotAssignmentOptions()),
            PlotAssignmentOptions());
    QVERIFY(!plans.empty());
    // No plan at any price may put the second dataset on the time axis of the first.
    for (const auto &entry : plans)
        QVERIFY(entry.second->axis(AxisDirection::Horizontal) != time);
    QCOMPARE(plans.begin()->second->axis(AxisDirection::Horizontal), emptyTime);
}

void TestPlotAssignment::restrictedOptionsNeverOfferWhatTheyExclude()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4});
    RequestPlotFixture f;
    QCOMPARE(plotNow(*f.plot, data.tag(0)), 2382);
    Axis *values = f.plot->findAxis(AxisID(0), AxisDirection::Vertical);

    // Tag 1 has the same values as tag 0, so under default options data axis 0 would be the
    // cheapest choice. With one new axis per source, each plan has to leave its vertical axis
    // null, which means that it is still to be created.
    const PlotAssignmentOptions perSource = PlotAssignmentOptions::newAxesPerSource(false, true);
    for (const auto &entry : PlotAssignment::planSourceAssignments(
                 *f.plot, timePlotRequest(*f.plot, data.tag(1), perSource), perSource))
        QVERIFY(!entry.second->axis(AxisDirection::Vertical));

    PlotAssignmentOptions selected = PlotAssignmentOptions::useSelected(false, true);
    SourceAssignmentRequests requests = timePlotRequest(*f.plot, data.tag(1), selected);
    // The request was built without naming an axis, so its vertical matcher is exchanged for one
    // bound to the selected axis. The horizontal matcher stays as it was.
    requests[AxisDirection::Vertical].matcher
            = f.plot->createSourceMatcher(values, SourceType::tagValues(), AxisDirection::Vertical,
                                          selected);
    const auto onSelected = PlotAssignment::planSourceAssignments(*f.plot, requests, selected);
    QVERIFY(!onSelected.empty());
    for (const auto &entry : onSelected)
        QCOMPARE(entry.second->axis(AxisDirection::Vertical), values);

    // A fixed axis that refuses the source leaves nothing to plan.
    requests = timePlotRequest(*f.plot, data.tag(1), selected);
    // The bound axis is the horizontal time axis, which cannot take tag values. One direction
    // without a possible axis is enough to leave the whole result empty, even though the time
    // stamps could still be placed.
    requests[AxisDirection::Vertical].matcher = f.plot->createSourceMatcher(
            f.plot->findAxis(AxisID(0), AxisDirection::Horizontal), SourceType::tagValues(),
            AxisDirection::Vertical, selected);
    QVERIFY(PlotAssignment::planSourceAssignments(*f.plot, requests, selected).empty());
}

void TestPlotAssignment::planWhoseGroupSlotWasTakenMeanwhileFails()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {});
    RequestPlotFixture f;
    QVERIFY(f.project.setOption(Types::NodeIds::AutoDeleteGroups, false));
    const auto added = f.plot->addAxis(AxisID(0), SourceType::time(), AxisDirection::Horizontal);
    Axis *time = f.plot->findAxis(added.second, AxisDirection::Horizontal);
    QVERIFY(time->addSource(data.time()));
    // The group is created without a vertical axis, which leaves the open slot that the cheapest
    // plan is going to fill.
    PlottableGroup *group = f.plot->createPlottableGroup(time, nullptr).second;
    QVERIFY(group);
    const auto plans = PlotAssignment::planSourceAssignments(
            *f.plot, timePlotRequest(*f.plot, data.tag(0), PlotAssignmentOptions()),
            PlotAssignmentOptions());
    QVERIFY(!plans.empty());
    // A plan that reuses a group names it before being applied, so the test can be sure that it
    // depends on the slot about to be taken.
    QCOMPARE(plans.begin()->second->group(), group);

    const auto other = f.plot->addAxis(AxisID(5), SourceType::tagValues(), AxisDirection::Vertical);
    Axis *otherAxis = f.plot->findAxis(other.second, AxisDirection::Vertical);
    // The slot is filled after planning and before applying. The plan still describes the earlier
    // state, so apply() has to look at the group again: it returns false and leaves the axis set
    // here in place.
    group->setVerticalAxis(otherAxis);
    QVERIFY(!plans.begin()->second->apply(*f.plot));
    QCOMPARE(group->verticalAxis(), otherAxis);
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestPlotAssignment)
#include "tst_plotassignment.moc"
