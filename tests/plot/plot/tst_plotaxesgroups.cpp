// Axes and groups of the plot: status codes of assigning axes and of adding or removing sources,
// and the automatic removals that follow on later turns of the event loop, or within Remove Plot.

#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/axes/axissource.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plottable.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;

namespace {

// Builds the selection that the data rows pass as their axes. An empty list leaves the selection
// without an entry for the vertical direction, which makes it equal to a default AxisSelection.
AxisSelection vertical(std::initializer_list<unsigned> ids)
{
    AxisSelection selection;
    for (const unsigned id : ids)
        selection[AxisDirection::Vertical].insert(AxisID(id));
    return selection;
}

// Four tags of two datasets, plotted against time on matching axes, in the order of their
// datasets and tags.
struct FourPlots
{
    // The members are declared at the end of the struct, yet all of them are constructed before
    // this body runs. Tests check the plotted flag first, since a constructor cannot return a
    // result and QVERIFY would only leave the function it stands in.
    FourPlots()
    {
        Plot::ErrorList errors;
        for (TwoTagDataSet *data : {&first, &second})
            for (const quint32 tag : {0u, 1u})
                plotted = f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                                              {data->tag(tag)}, {}, {}, errors)
                        && plotted;
        plotted = plotted && errors.empty();
        // Lets work that plotting put off to the event loop run now, so that it is not mistaken
        // for an effect of the removal under test.
        QCoreApplication::processEvents();
    }

    // The plots of the given positions (0-3 in dataset and tag order).
    PlottableSelection plots(const QList<int> &positions) const
    {
        // Groups without a wanted plot get no entry, because the selection is only indexed when
        // there is an ID to insert.
        PlottableSelection selection;
        for (const auto &[group, ids] : f.plot->uniquePlots())
            for (const Types::PlottableID &id : ids) {
                // The dataset gives 0 or 2 and the tag adds 0 or 1, so tag 1 of the second dataset
                // is position 3. The position depends on the source alone, not on a row or a
                // group, and therefore stays the same while other plots are removed.
                const int position
                        = (id.vertical.dataSet == &first.dataSet ? 0 : 2) + int(id.vertical.tag);
                if (positions.contains(position))
                    selection[group].insert(id);
            }
        return selection;
    }

    // Null when the node is not there or is of another type, so callers have to test the result.
    ProjectNodeDynamicGroup *plotElements() const
    {
        return dynamic_cast<ProjectNodeDynamicGroup *>(
                f.project.dataView->findNode(Types::NodeIds::DataViewPlots, false));
    }

    // "name key uid" of each plot element, in row order.
    QStringList elements() const
    {
        // Stays empty when there is no group node, which lets the list be compared even after the
        // last plot has gone.
        QStringList texts;
        if (const ProjectNodeDynamicGroup *group = plotElements())
            for (int row = 0; row < group->childCount(); ++row) {
                // The cast is not checked at run time; it relies on the children of this group
                // being plot elements.
                const auto *element
                        = static_cast<const ProjectNodeDynamicGroupElement *>(group->childAt(row));
                texts << element->name() + ' ' + element->key() + ' ' + element->uniqueId();
            }
        return texts;
    }

    // The names of the legend's entries, in its order; "-" for an empty cell.
    QStringList legend() const
    {
        QStringList names;
        QCPLegend *legend = f.plot->surface()->legend;
        // The legend pointer is tested in the loop condition, so a surface without a legend gives
        // an empty list. An item that does not belong to a plottable is also written as "-",
        // because the cast returns null for it.
        for (int i = 0; legend && i < legend->itemCount(); ++i) {
            auto *item = qobject_cast<QCPPlottableLegendItem *>(legend->item(i));
            names << (item ? item->plottable()->name() : QStringLiteral("-"));
        }
        return names;
    }

    // The datasets are declared before the fixture, so they are destroyed after it and outlive the
    // plot whose source IDs hold their addresses.
    TwoTagDataSet first{1, times, {1, 2, 3, 4}, {1, 2, 3, 4}};
    TwoTagDataSet second{2, times, {1, 2, 3, 4}, {1, 2, 3, 4}};
    RequestPlotFixture f;
    bool plotted = true;
};

} // namespace

class TestPlotAxesGroups : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. The signal spies below can only record
    // arguments whose types are known to Qt's meta-type system.
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void assignAxesStatus_data();
    void assignAxesStatus();
    void addOrRemoveSourcesStatus_data();
    void addOrRemoveSourcesStatus();
    void emptyAxesGoOneTurnLaterAndTheirGroupsOneTurnAfter();
    void removePlotTakesTheAxesAndGroupsItEmptiesAtOnce();
    void removingPlotsTogetherLeavesWhatRemovingThemOneByOneLeaves_data();
    void removingPlotsTogetherLeavesWhatRemovingThemOneByOneLeaves();
    void removedGroupKeepsItsPlotsSourcesWhenPlotsAreNotDeleted();
    void newAxesTakeTheSmallestFreeIdentifierPerDirection();
    void renumberedDatasetsRenameTheirLegendEntries();
};

void TestPlotAxesGroups::assignAxesStatus_data()
{
    QTest::addColumn<AxisSelection>("axes");
    QTest::addColumn<GroupIDSet>("groups");
    QTest::addColumn<bool>("assign");
    QTest::addColumn<bool>("replace");
    // As the rows show, 0 means that the group has the axis already, 1 that there was nothing to
    // unassign, 2 that the axis or group does not exist, 3 that something changed, 4 that another
    // axis holds the place and may not be replaced, and 5 that there was no pair to look at.
    QTest::addColumn<int>("status");
    // The ID of the group's vertical axis after the call, or -1 when it has none. It catches a
    // call that returns the right code but changes the group wrongly, or not at all.
    QTest::addColumn<int>("verticalAfter");

    const GroupIDSet group0 = {PlottableGroupID(0)};
    // Group 0 starts on vertical axis 0; vertical axis 1 exists, 7 does not.
    QTest::newRow("same axis again") << vertical({0}) << group0 << true << false << 0 << 0;
    QTest::newRow("other axis, no replace") << vertical({1}) << group0 << true << false << 4 << 0;
    QTest::newRow("other axis, replace") << vertical({1}) << group0 << true << true << 3 << 1;
    QTest::newRow("unassign an axis not in the group") << vertical({1}) << group0 << false << false
                                                       << 1 << 0;
    QTest::newRow("unassign the group's axis") << vertical({0}) << group0 << false << false << 3
                                               << -1;
    QTest::newRow("missing axis") << vertical({7}) << group0 << true << true << 2 << 0;
    QTest::newRow("missing group") << vertical({1}) << GroupIDSet({PlottableGroupID(3)}) << true
                                   << true << 2 << 0;
    // The first pair's code stands unless a later pair succeeds.
    QTest::newRow("missing then done") << vertical({1, 7}) << group0 << true << true << 3 << 1;
    // Axis 0 is in place already and gives 0. Axis 1 on its own would give 4, but that is no
    // success and so does not replace the earlier code.
    QTest::newRow("same then taken") << vertical({0, 1}) << group0 << true << false << 0 << 0;
    // Group 0 exists, but without an axis there is no pair, so the code is 5 and not the 2 of a
    // missing axis.
    QTest::newRow("nothing examined") << AxisSelection() << group0 << true << true << 5 << 0;
}

void TestPlotAxesGroups::assignAxesStatus()
{
    QFETCH(AxisSelection, axes);
    QFETCH(GroupIDSet, groups);
    QFETCH(bool, assign);
    QFETCH(bool, replace);
    QFETCH(int, status);
    QFETCH(int, verticalAfter);

    RequestPlotFixture f;
    // One row takes the vertical axis away from the group. Automatic deletion is switched off so
    // that the incomplete group stays and the pointer to it can still be read after the call.
    QVERIFY(f.project.setOption(Types::NodeIds::AutoDeleteGroups, false));
    QVERIFY(f.plot->addAxis(AxisID(0), SourceType::time(), AxisDirection::Horizontal).first);
    QVERIFY(f.plot->addAxis(AxisID(0), SourceType::tagValues(), AxisDirection::Vertical).first);
    QVERIFY(f.plot->addAxis(AxisID(1), SourceType::tagValues(), AxisDirection::Vertical).first);
    PlottableGroup *group
            = f.plot->createPlottableGroup(f.plot->findAxis(AxisID(0), AxisDirection::Horizontal),
                                           f.plot->findAxis(AxisID(0), AxisDirection::Vertical))
                      .second;
    QVERIFY(group);

    // None of the expected codes is -1, so a call that leaves the result unset makes the
    // comparison fail.
    qint32 result = -1;
    f.plot->assignAxes(result, axes, groups, {}, assign, replace);
    QCOMPARE(result, status);
    const Axis *after = group->verticalAxis();
    QCOMPARE(after ? int(after->id().value()) : -1, verticalAfter);
    // The selections name vertical axes only, so the horizontal axis has to stay in every row.
    QVERIFY(group->horizontalAxis());
}

void TestPlotAxesGroups::addOrRemoveSourcesStatus_data()
{
    QTest::addColumn<AxisSelection>("axes");
    QTest::addColumn<bool>("add");
    // The codes mean the same as for assigning axes, here with one source and an axis as the pair.
    QTest::addColumn<int>("status");

    // Vertical axis 0 holds tag A already, axis 1 is empty.
    QTest::newRow("held already") << vertical({0}) << true << 0;
    // Axis 0 gives 0 and axis 1 gives 3. A later success replaces the earlier code, so the row
    // ends with 3.
    QTest::newRow("held on one, added on the other") << vertical({0, 1}) << true << 3;
    QTest::newRow("missing axis") << vertical({9}) << true << 2;
    QTest::newRow("remove what is not there") << vertical({1}) << false << 1;
    QTest::newRow("remove") << vertical({0}) << false << 3;
    QTest::newRow("no axis at all") << AxisSelection() << true << 5;
}

void TestPlotAxesGroups::addOrRemoveSourcesStatus()
{
    QFETCH(AxisSelection, axes);
    QFETCH(bool, add);
    QFETCH(int, status);

    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {});
    RequestPlotFixture f;
    QVERIFY(f.plot->addAxis(AxisID(0), SourceType::time(), AxisDirection::Horizontal).first);
    QVERIFY(f.plot->addAxis(AxisID(0), SourceType::tagValues(), AxisDirection::Vertical).first);
    QVERIFY(f.plot->addAxis(AxisID(1), SourceType::tagValues(), AxisDirection::Vertical).first);
    // Puts the tag on axis 0 directly, without a plot or a group, so the rows test the sources of
    // an axis on their own.
    QVERIFY(f.plot->findAxis(AxisID(0), AxisDirection::Vertical)->addSource(data.tag(0)));

    qint32 result = -1;
    Plot::ErrorList errors;
    f.plot->addOrRemoveSources(result, {data.tag(0)}, axes, add, errors);
    QCOMPARE(result, status);
    // A missing axis is reported by the status code alone and adds nothing to the error list.
    QVERIFY(errors.empty());
    const bool onAxis0 = f.plot->findAxis(AxisID(0), AxisDirection::Vertical)->hasSource(data.tag(0));
    // The tag leaves axis 0 only in the row that removes it from there. For status 3 without add
    // the right side is false; for the row that tries axis 1 (status 1) it is true, because axis 0
    // was not touched.
    QCOMPARE(onAxis0, add || status != 3);
}

void TestPlotAxesGroups::emptyAxesGoOneTurnLaterAndTheirGroupsOneTurnAfter()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {});
    RequestPlotFixture f;
    Plot::ErrorList errors;
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {},
                                errors));
    QCOMPARE(f.plot->groups().size(), std::size_t(1));

    // Each entry also notes how much of the other kind is left at the moment of the signal. This
    // shows the order of the removals, which the counts at the end could not.
    QStringList order;
    connect(f.plot.get(), &Plot::axesChanged, this,
            [&](AxisDirection direction, const AxisIDSet &, const AxisIDSet &removed) {
                if (!removed.empty())
                    order << QStringLiteral("axis %1 gone, groups %2")
                                     .arg(int(direction))
                                     .arg(f.plot->groups().size());
            });
    connect(f.plot.get(), &Plot::groupsChanged, this,
            [&](const GroupIDSet &, const GroupIDSet &removed) {
                if (!removed.empty())
                    order << QStringLiteral("group gone, axes %1")
                                     .arg(f.plot->allAxes().size());
            });
    // The spies are created after the lambdas are connected. Direct connections are called in the
    // order they were made, so an entry is already in the log when a spy counts the same signal.
    QSignalSpy axes(f.plot.get(), &Plot::axesChanged);
    QSignalSpy groups(f.plot.get(), &Plot::groupsChanged);

    // Removing the only plot empties both axes; nothing goes inside the call.
    QVERIFY(f.plot->removePlottables(f.plot->uniquePlots(), errors));
    QVERIFY(errors.empty());
    QVERIFY(f.plot->uniquePlots().empty());
    // The plot is gone but both axes are still present, with no signal sent. Their removal has
    // only been scheduled, so code that runs directly after the call can still find them.
    QCOMPARE(f.axisCount(AxisDirection::Horizontal), std::size_t(1));
    QCOMPARE(f.axisCount(AxisDirection::Vertical), std::size_t(1));
    QCOMPARE(axes.count(), 0);

    // The next turn removes the axes (in the order their sources left: the tag, then the time
    // stamps); the group that lost them is still there then.
    QVERIFY(axes.wait());
    QVERIFY(f.plot->findPlottableGroup(PlottableGroupID(0)));
    QTRY_COMPARE(groups.count(), 1);
    QVERIFY(!f.plot->findPlottableGroup(PlottableGroupID(0)));
    QTRY_COMPARE(f.plot->allAxes().size(), std::size_t(0));
    // Direction 1 is the vertical one. Both axes go while the group still exists, and the group
    // follows when no axis is left. Removing the group first would change the counts in these
    // texts.
    QCOMPARE(order,
             QStringList({"axis 1 gone, groups 1", "axis 0 gone, groups 1", "group gone, axes 0"}));
}

void TestPlotAxesGroups::removePlotTakesTheAxesAndGroupsItEmptiesAtOnce()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    RequestPlotFixture f;
    Plot::ErrorList errors;
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {},
                                errors));
    // The second tag asks for a new vertical axis and so ends up in a group of its own, while it
    // shares the time axis with the first. This gives the removal something to take and something
    // to spare.
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::PlotOnSingleNewYAxis, {data.tag(1)}, {},
                                {}, errors));
    QVERIFY(errors.empty());
    QCOMPARE(f.plot->groups().size(), std::size_t(2));
    QCOMPARE(f.axisCount(AxisDirection::Vertical), std::size_t(2));
    // Whatever the plotting left for later is done before the removal is looked at.
    QCoreApplication::processEvents();
    // Two turns are needed because empty axes go in one turn and the groups that lost them in the
    // next.
    QCoreApplication::processEvents();
    // The plot to remove is found by its vertical source, so the test does not depend on which ID
    // the second group was given.
    PlottableSelection second;
    for (const auto &[group, ids] : f.plot->uniquePlots())
        for (const Types::PlottableID &id : ids)
            if (f.plot->findPlottable(group, id)->verticalSource()->id() == data.tag(1))
                second[group].insert(id);
    QCOMPARE(second.size(), std::size_t(1));
    QCOMPARE(second.begin()->second.size(), std::size_t(1));
    const PlottableGroupID secondGroup = second.begin()->first;
    QSignalSpy axes(f.plot.get(), &Plot::axesChanged);
    QSignalSpy groups(f.plot.get(), &Plot::groupsChanged);

    // The command itself takes the plot's own vertical axis and its group; the shared time axis
    // and the other group stay.
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::RemovePlot, {}, {}, second, errors));
    QVERIFY(errors.empty());
    QCOMPARE(f.plot->uniquePlots().size(), std::size_t(1));
    QCOMPARE(f.plot->uniquePlots().begin()->second.size(), std::size_t(1));
    QCOMPARE(f.plot->groups().size(), std::size_t(1));
    QVERIFY(!f.plot->findPlottableGroup(secondGroup));
    QCOMPARE(f.axisCount(AxisDirection::Vertical), std::size_t(1));
    QCOMPARE(f.axisCount(AxisDirection::Horizontal), std::size_t(1));
    // The counts are kept before the event loop runs again. If the command had also scheduled a
    // removal, the two turns below would deliver it and raise them.
    const int axisChanges = axes.count();
    const int groupChanges = groups.count();
    QVERIFY(axisChanges >= 1);
    QCOMPARE(groupChanges, 1);
    // Nothing is left for a later turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(axes.count(), axisChanges);
    QCOMPARE(groups.count(), groupChanges);

    // The last plot takes everything with it, also within the command.
    QVERIFY(f.plot->plotSources(Types::PlotRequestKind::RemovePlot, {}, {},
                                f.plot->uniquePlots(), errors));
    QVERIFY(f.plot->groups().empty());
    QCOMPARE(f.plot->allAxes().size(), std::size_t(0));
}

void TestPlotAxesGroups::removingPlotsTogetherLeavesWhatRemovingThemOneByOneLeaves_data()
{
    // Positions as FourPlots::plots() takes them: 0 and 1 are the tags of the first dataset, 2 and
    // 3 those of the second. {0, 1, 3} leaves only tag 0 of the second.
    QTest::addColumn<QList<int>>("removed");
    QTest::newRow("first") << QList<int>{0};
    QTest::newRow("one in the middle") << QList<int>{2};
    QTest::newRow("first and third") << QList<int>{0, 2};
    QTest::newRow("three of four") << QList<int>{0, 1, 3};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3};
}

// One Remove Plot of several plots renames the plot elements that stay and packs the legend
// once at the end: the elements (names, keys, uids) and the legend end as removing the plots
// with one request each leaves them, and each staying element is renamed at most once.
void TestPlotAxesGroups::removingPlotsTogetherLeavesWhatRemovingThemOneByOneLeaves()
{
    QFETCH(QList<int>, removed);
    // Two independent fixtures with equal data, one for each way of removing. The legends are
    // compared before anything is removed, so a later difference can only come from the removal.
    FourPlots together;
    FourPlots oneByOne;
    QVERIFY(together.plotted && oneByOne.plotted);
    // Plots are stored by group, so the IDs of all groups are added up; the size of the selection
    // would only give the number of groups.
    std::size_t plotCount = 0;
    for (const auto &entry : together.plots({0, 1, 2, 3}))
        plotCount += entry.second.size();
    QCOMPARE(plotCount, std::size_t(4));
    QVERIFY(together.plotElements());
    QCOMPARE(together.elements().size(), 4);
    QCOMPARE(together.legend().size(), 4);
    QCOMPARE(together.legend(), oneByOne.legend());

    // Counts the nodeChanged signals for each node. The nodes serve only as keys and are not
    // dereferenced through this map, so an entry for an element that has been removed does no
    // harm.
    std::map<const ProjectNode *, int> changes;
    ProjectModel &project = together.f.project.config.project();
    // Dies before the counts, whatever way the test leaves.
    QObject counter;
    const QMetaObject::Connection counting
            = connect(&project, &ProjectModel::nodeChanged, &counter,
                      [&changes](Types::ProjectNodeID, ProjectNode &node) { ++changes[&node]; });
    Plot::ErrorList errors;
    QVERIFY(together.f.plot->plotSources(Types::PlotRequestKind::RemovePlot, {}, {},
                                         together.plots(removed), errors));
    QVERIFY(errors.empty());
    // Counting ends here, so that the map covers the single request and nothing that happens
    // later.
    disconnect(counting);
    // The selection is built anew for each request from the plots that are still there. Positions
    // come from dataset and tag, so removing plot 0 does not shift the meaning of 2.
    for (const int position : removed)
        QVERIFY(oneByOne.f.plot->plotSources(Types::PlotRequestKind::RemovePlot, {}, {},
                                             oneByOne.plots({position}), errors));
    QVERIFY(errors.empty());

    QCOMPARE(together.f.plot->uniquePlots().size(), oneByOne.f.plot->uniquePlots().size());
    const int staying = 4 - removed.size();
    QCOMPARE(together.elements().size(), staying);
    QCOMPARE(together.elements(), oneByOne.elements());
    QCOMPARE(together.legend().size(), staying);
    // Comparing the two legends would not notice a gap that both of them have, so empty cells are
    // ruled out separately.
    QVERIFY(!together.legend().contains(QStringLiteral("-")));
    QCOMPARE(together.legend(), oneByOne.legend());
    // Without a group node there are no elements to check, so the loop is skipped. An element that
    // sent no signal is not in the map yet; indexing adds it with 0, which passes. The limit of 2
    // applies to signals and not to renames.
    if (const ProjectNodeDynamicGroup *group = together.plotElements())
        for (int row = 0; row < group->childCount(); ++row)
            QVERIFY2(changes[group->childAt(row)] <= 2, qPrintable(together.elements().at(row)));
}

void TestPlotAxesGroups::removedGroupKeepsItsPlotsSourcesWhenPlotsAreNotDeleted()
{
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {});
    // Each pass starts with a fresh plot, since the option has to be set before plotting and the
    // first pass has already removed group 0.
    for (const bool deletePlots : {true, false}) {
        RequestPlotFixture f;
        QVERIFY(f.project.setOption(Types::NodeIds::AutoDeletePlots, deletePlots));
        Plot::ErrorList errors;
        QVERIFY(f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {},
                                    {}, errors));
        QVERIFY(f.plot->removePlottableGroup(PlottableGroupID(0)));
        QVERIFY(!f.plot->findPlottableGroup(PlottableGroupID(0)));
        // With automatic deletion of plots the tag leaves the axis together with its plot, so the
        // count is 0. Without it, the axis keeps the tag as a source (1) although the group that
        // showed it is gone.
        QCOMPARE(f.plot->axisSourceIDs(AxisDirection::Vertical, AxisID(0)).count(data.tag(0)),
                 std::size_t(deletePlots ? 0 : 1));
        // The group no longer exists, so a second removal has to report false.
        QVERIFY(!f.plot->removePlottableGroup(PlottableGroupID(0)));
    }
}

void TestPlotAxesGroups::newAxesTakeTheSmallestFreeIdentifierPerDirection()
{
    RequestPlotFixture f;
    // Leaves a gap at 2, so that the smallest free ID differs from the next one after the highest.
    for (const unsigned id : {0u, 1u, 3u})
        QVERIFY(f.plot->addAxis(AxisID(id), SourceType::tagValues(), AxisDirection::Vertical).first);
    const Plot::AxisResult taken
            = f.plot->addAxis(AxisID(1), SourceType::tagValues(), AxisDirection::Vertical);
    // An ID that is taken is no failure: the axis is added as 2, which fills the gap, and not as
    // 4. Callers have to use the returned ID instead of the one they asked for.
    QVERIFY(taken.first);
    QCOMPARE(taken.second.value(), 2u);
    const Plot::AxisResult other
            = f.plot->addAxis(AxisID(1), SourceType::time(), AxisDirection::Horizontal);
    // Each direction has its own numbering, so vertical axis 1 does not block horizontal axis 1. A
    // free ID is used as asked for, even though 0 is free as well.
    QCOMPARE(other.second.value(), 1u);
    // A new data axis shows ten ticks of up to nine digits; a time axis keeps its own format.
    const Axis *data = f.plot->findAxis(AxisID(2), AxisDirection::Vertical);
    QCOMPARE(data->impl()->numberFormat(), QStringLiteral("gbc"));
    QCOMPARE(data->impl()->numberPrecision(), 9);
    const Axis *time = f.plot->findAxis(AxisID(1), AxisDirection::Horizontal);
    QVERIFY(time->impl()->numberPrecision() != 9);
}

// A dataset that moves up in the list (one before it was unloaded) renames its plots, and the
// legend shows the new names.
void TestPlotAxesGroups::renumberedDatasetsRenameTheirLegendEntries()
{
    FourPlots plots;
    QVERIFY(plots.plotted);
    // A copy of the names from before the dataset moves, used at the end to prove that the legend
    // really changed.
    QStringList before = plots.legend();
    QCOMPARE(before.size(), 4);
    plots.second.dataSet.setIndex(0);
    QStringList names;
    for (const auto &[group, ids] : plots.f.plot->uniquePlots())
        for (const Types::PlottableID &id : ids)
            names << plots.f.plot->findPlottable(group, id)->name();
    QStringList shown = plots.legend();
    // The plots are visited by group and ID while the legend has an order of its own, so the lists
    // are sorted before comparing. The old names are sorted too, so the last check fails unless a
    // name itself has changed.
    names.sort();
    shown.sort();
    QCOMPARE(shown, names);
    before.sort();
    QVERIFY(shown != before);
}

// Supplies main() and creates the application object that the plot widgets and the waiting for
// signals need. The moc output follows because the test class is defined in this source file.
QTEST_MAIN(TestPlotAxesGroups)
#include "tst_plotaxesgroups.moc"
