// The plot following its data view's project nodes (background colour, a group's assigned
// axes, an axis' range), the texts of the maximize-update-rate mode, the deferred plotResized
// and the combined range set from the range bars.

#include "navigationfixture.h"
#include "plotfixture.h"
#include "sampletimes.h"

#include "plot/axes/axis.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodestring.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/types/settingenums.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;
namespace Ids = Types::NodeIds;

namespace {

// Adds the data view element with the identifier; null on failure.
ProjectNodeDataView *addDataViewNode(ProjectFixture &project, const QString &id)
{
    // The cast also covers a node that was not found, since qobject_cast of null gives null.
    auto *views = qobject_cast<ProjectNodeDataViews *>(
            project.config.project().rootNode()->findNode(Ids::DataViews, true));
    if (!views)
        return nullptr;
    // The cast turns a failed or unexpected child into null, so callers have one thing to check.
    return qobject_cast<ProjectNodeDataView *>(
            views->addChild(views->makeElement(id, Types::ProjectNodeApplyState::Applied)));
}

// The axis element of a data axis of the data view; null on failure.
ProjectNode *addAxisNode(ProjectNodeDataView *view, AxisDirection direction, unsigned id)
{
    // Accepts a null view, so the result of a failed lookup can be passed straight in. Axis
    // elements are grouped by direction and source type, and both go into the group's identifier.
    auto *axes = view ? qobject_cast<ProjectNodeAxes *>(view->findNode(
                                ProjectNodeAxes::groupId(direction, SourceType::tagValues()), true))
                      : nullptr;
    if (!axes)
        return nullptr;
    // The element is named by the axis number as text, so axis 1 becomes "1"; this name ties the
    // element to the axis of that number in its direction.
    return axes->addChild(axes->makeElement(QString::number(id),
                                            Types::ProjectNodeApplyState::Applied));
}

// A plot of data view "0" with two data axes in each direction (0 and 1) and group 0 on the
// two axes 0, holding one plot of tag A against tag B.
struct NodePlotFixture
{
    // The order matters: the group's node exists before the plot is made, and the axes exist
    // before the group that refers to them.
    NodePlotFixture()
        : data(1, times, {1, 2, 3, 4}, {5, 6, 7, 8})
    {
        groupNode = project.addPlotGroupNode(0);
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        plot = std::make_unique<Plot>(context);
        plot->resize(600, 400);
        // Creates four axes. Both horizontal ones show tag A and both vertical ones tag B, so axis
        // 1 of a direction has the same data as axis 0 and can replace it in the group.
        for (unsigned id : {0u, 1u}) {
            addAxis(id, AxisDirection::Horizontal, data.tag(0));
            addAxis(id, AxisDirection::Vertical, data.tag(1));
        }
        // The call returns a pair whose second part is the group. It may be null, so tests that
        // use the group check it first.
        group = plot->createPlottableGroup(axis(AxisDirection::Horizontal, 0),
                                           axis(AxisDirection::Vertical, 0))
                        .second;
    }

    // Adds an empty axis and then puts one source on it; the outcome of the second step is not
    // checked here.
    void addAxis(unsigned id, AxisDirection direction, const UniqueSourceID &source)
    {
        const Plot::AxisResult added = plot->addAxis(AxisID(id), SourceType::tagValues(), direction);
        qint32 status = -1;
        Plot::ErrorList errors;
        AxisSelection axes;
        // Only the identifier just returned goes into the selection, so the source lands on the
        // new axis and on no other.
        axes[direction].insert(added.second);
        plot->addOrRemoveSources(status, {source}, axes, true, errors);
    }

    Axis *axis(AxisDirection direction, unsigned id) const
    {
        // Axis numbers are counted per direction, so 0 and 1 each occur twice and the direction is
        // needed to tell them apart.
        return plot->findAxis(AxisID(id), direction);
    }

    // Declared ahead of the plot, which is therefore destroyed first: its context points into this
    // project's configuration.
    ProjectFixture project;
    TwoTagDataSet data;
    ProjectNode *groupNode = nullptr;
    std::unique_ptr<Plot> plot;
    // Obtained from the plot and not owned here, so it must not be used once the plot is gone.
    PlottableGroup *group = nullptr;
};

} // namespace

class TestPlotProjectNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerPlotWidgetMetaTypes();
        registerDataSetMetaTypes();
    }

    void backgroundFollowsOnlyItsOwnDataView();
    void groupAxesFollowTheirNodes_data();
    void groupAxesFollowTheirNodes();
    void verticalAxisNodeWithoutNumberLeavesNoAxis();
    void axisRangeFollowsItsNode_data();
    void axisRangeFollowsItsNode();
    void maximizeModeReportsWhatChanged_data();
    void maximizeModeReportsWhatChanged();
    void everyResizeRequestGetsItsOwnLaterEmission();
    void combinedRangeIsSetPerDirection();
};

void TestPlotProjectNodes::backgroundFollowsOnlyItsOwnDataView()
{
    NodePlotFixture f;
    // Added before the spy starts, so the new view itself cannot show up in the signal count.
    ProjectNodeDataView *other = addDataViewNode(f.project, QStringLiteral("1"));
    QVERIFY(other);
    QSignalSpy changed(f.plot.get(), &Plot::backgroundColorChanged);
    const QColor before = f.plot->backgroundColor();

    // The change is made on view "1" while the plot belongs to view "0"; the plot must neither
    // signal nor change its colour.
    QVERIFY(other->setValue(Ids::DataViewBackgroundColor, QColor(Qt::darkGreen)));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.plot->backgroundColor(), before);

    QVERIFY(f.project.dataView->setValue(Ids::DataViewBackgroundColor, QColor(Qt::darkRed)));
    // The count is read without waiting, so the plot has to react within setValue itself.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.plot->backgroundColor(), QColor(Qt::darkRed));
}

void TestPlotProjectNodes::groupAxesFollowTheirNodes_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("horizontal"); // expected axis identifier, -1 for none
    QTest::addColumn<int>("vertical");

    // The group starts on axis 0 in both directions, so the direction that a row does not touch is
    // expected to stay 0.
    QTest::newRow("x to axis 1") << int(Ids::PlotGroupXAxis) << 1 << 1 << 0;
    // The fixture makes only axes 0 and 1. A number without an axis, here 7, leaves the group with
    // no axis in that direction instead of keeping the old one.
    QTest::newRow("x to a missing axis") << int(Ids::PlotGroupXAxis) << 7 << -1 << 0;
    QTest::newRow("x to none") << int(Ids::PlotGroupXAxis) << -1 << -1 << 0;
    QTest::newRow("y to axis 1") << int(Ids::PlotGroupYAxis) << 1 << 0 << 1;
    QTest::newRow("y to a missing axis") << int(Ids::PlotGroupYAxis) << 7 << 0 << -1;
}

void TestPlotProjectNodes::groupAxesFollowTheirNodes()
{
    QFETCH(int, node);
    QFETCH(int, value);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    NodePlotFixture f;
    QVERIFY(f.group);
    QVERIFY(f.groupNode);
    // Setting the node is the only action; the plot has to notice it and move the group by itself
    // before the next line runs.
    QVERIFY(f.groupNode->setValue(Types::ProjectNodeID(node), value));

    // Maps a missing axis to -1, so one column can hold an expected number as well as "none".
    const auto idOf = [](const Axis *axis) { return axis ? int(axis->id().value()) : -1; };
    QCOMPARE(idOf(f.group->horizontalAxis()), horizontal);
    QCOMPARE(idOf(f.group->verticalAxis()), vertical);
}

void TestPlotProjectNodes::verticalAxisNodeWithoutNumberLeavesNoAxis()
{
    // A value that is no axis identifier must not be read as axis 0: the group keeps no
    // vertical axis. The same value for the horizontal axis is ignored.
    NodePlotFixture f;
    QVERIFY(f.group);
    // Moving the group to vertical axis 1 first keeps three outcomes apart at the end: 1 would
    // mean the value was ignored, 0 that it was read as a number, and null that the axis was
    // cleared.
    f.group->setVerticalAxis(f.axis(AxisDirection::Vertical, 1));
    QCOMPARE(f.group->verticalAxis(), f.axis(AxisDirection::Vertical, 1));

    for (const Types::ProjectNodeID id : {Ids::PlotGroupXAxis, Ids::PlotGroupYAxis}) {
        // The existing child has to go first, because the replacement uses the same identifier.
        QVERIFY(f.groupNode->takeChild(id));
        // A text node takes the place of the usual one, so the plot meets a value that cannot be
        // converted to an axis number.
        auto text = std::make_unique<ProjectNodeString>(
                f.groupNode->model(), id, QString(), QString(), QString(), QString(),
                QStringLiteral("none"), ProjectNodeArgument());
        ProjectNode *node = f.groupNode->addChild(std::move(text));
        QVERIFY(node);
        // The handler is called directly with the new node, so the test does not depend on whether
        // adding a child is announced as a change.
        f.plot->onProjectNodeChanged(id, *node);
    }
    QCOMPARE(f.group->horizontalAxis(), f.axis(AxisDirection::Horizontal, 0));
    QVERIFY(!f.group->verticalAxis());
}

void TestPlotProjectNodes::axisRangeFollowsItsNode_data()
{
    // A range is stored in its node as a point: x is the lower bound and y the upper one.
    QTest::addColumn<QPointF>("bounds");
    QTest::addColumn<bool>("valid");

    // The vertical axis 1 shows tag B, 5 to 8.
    QTest::newRow("ordered") << QPointF(5.5, 7.5) << true;
    // The bounds are not swapped into order: 7.5 to 5.5 counts as invalid, just as a bound that is
    // not a number does.
    QTest::newRow("reversed") << QPointF(7.5, 5.5) << false;
    QTest::newRow("not a number") << QPointF(qQNaN(), 7.5) << false;
}

void TestPlotProjectNodes::axisRangeFollowsItsNode()
{
    QFETCH(QPointF, bounds);
    QFETCH(bool, valid);

    NodePlotFixture f;
    ProjectNode *element = addAxisNode(f.project.dataView, AxisDirection::Vertical, 1);
    QVERIFY(element);
    // This axis has the same number as the changed one but the other direction, so it would reveal
    // a lookup that goes by number alone.
    const Range untouched = f.axis(AxisDirection::Horizontal, 1)->visibleRange();
    const Range before = f.axis(AxisDirection::Vertical, 1)->visibleRange();

    QVERIFY(element->setValue(Ids::AxisRange, bounds));

    const Range range = f.axis(AxisDirection::Vertical, 1)->visibleRange();
    if (valid) {
        QVERIFY(range.valid);
        QCOMPARE(range.lower, bounds.x());
        QCOMPARE(range.upper, bounds.y());
    } else {
        // The axis was asked for an invalid range (both bounds 0): it ends as an axis that is
        // asked for one directly, which keeps the range it shows its data in.
        NodePlotFixture twin;
        // A default-constructed range is an invalid one. The second fixture never sees the node,
        // so its axis shows what a direct request with such a range leads to.
        twin.axis(AxisDirection::Vertical, 1)->setVisibleRange(Range());
        QVERIFY(range == twin.axis(AxisDirection::Vertical, 1)->visibleRange());
        // Rules out that both axes moved in the same wrong way: the range must also equal the one
        // from before the node was set.
        QVERIFY(range == before);
    }
    // Only the vertical axis 1 is named by the element.
    QVERIFY(f.axis(AxisDirection::Horizontal, 1)->visibleRange() == untouched);
}

void TestPlotProjectNodes::maximizeModeReportsWhatChanged_data()
{
    QTest::addColumn<int>("dataPoints"); // Types::OnOffAuto, -1 for not set
    QTest::addColumn<bool>("fillHighlight");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("dataPointTexts");
    QTest::addColumn<int>("fillTexts");

    const QString disabled = QStringLiteral("Show Data Points Always: Disabled");
    const QString enabled = QStringLiteral("Show Data Points Always: Enabled");
    // The text names the state the feature ends in. Turning the mode on switches permanent data
    // points off, hence "Disabled", and leaving the mode brings "Enabled".
    QTest::newRow("on, data points on") << int(Types::OnOffAuto::On) << false << true
                                        << QStringList{disabled} << 0;
    QTest::newRow("off again, data points on") << int(Types::OnOffAuto::On) << false << false
                                               << QStringList{enabled} << 0;
    // With the setting on automatic, or not set at all as in the next row, no permanent points are
    // taken away, so nothing is reported.
    QTest::newRow("data points auto") << int(Types::OnOffAuto::Auto) << false << true
                                      << QStringList() << 0;
    QTest::newRow("data points not set") << -1 << false << true << QStringList() << 0;
    // Data points are off here, so the single text expected comes from the highlighted fill.
    QTest::newRow("fill highlighted") << int(Types::OnOffAuto::Off) << true << true
                                      << QStringList() << 1;
}

void TestPlotProjectNodes::maximizeModeReportsWhatChanged()
{
    QFETCH(int, dataPoints);
    QFETCH(bool, fillHighlight);
    QFETCH(bool, on);
    QFETCH(QStringList, dataPointTexts);
    QFETCH(int, fillTexts);

    NodePlotFixture f;
    QVERIFY(f.group);
    // With exactly one plottable in the group, the first entry taken below is certain to be the
    // right one.
    QCOMPARE(f.group->plottables().size(), std::size_t(1));
    Plottable *plottable = f.group->plottables().begin()->second.get();
    // The setting and the highlight are in place before the mode changes, because the report
    // describes what that change did to them.
    if (dataPoints >= 0)
        f.plot->setDataViewSetting(0, dataPoints);
    if (fillHighlight)
        QVERIFY(plottable->setHighlightState(Types::PlottableHighlightState::Fill, true, false));
    // Switching off needs the mode to be on first. This happens before the spy exists, so the
    // count of one below covers only the change under test.
    if (!on)
        f.plot->surface()->setMaximizeUpdateRateModeEnabled(true);

    QSignalSpy spy(f.plot.get(), &Plot::maximizeUpdateRateModeEnabledChanged);
    f.plot->surface()->setMaximizeUpdateRateModeEnabled(on);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<FPSInfo>().maximizeMode, on);
    // The signal carries two arguments: the first holds the mode itself, the second the texts
    // grouped by kind of feature.
    const MaximizeUpdateRateState state = spy.at(0).at(1).value<MaximizeUpdateRateState>();

    // A kind that is absent and a kind with an empty list both give an empty list, so rows that
    // expect no texts pass either way.
    const auto texts = [&state](int kind) {
        const auto it = state.features.find(kind);
        return it == state.features.end() ? QStringList() : it->second;
    };
    QCOMPARE(texts(3), dataPointTexts);
    QCOMPARE(texts(0).size(), fillTexts);
    // Reading the first text is valid because the size was just compared with the expected count,
    // which is not zero here.
    if (fillTexts)
        QVERIFY(texts(0).front().contains(plottable->name()));
    // The plottable has to follow the mode even in rows where no text is reported.
    QCOMPARE(plottable->areFeaturesReduced(), on);
}

void TestPlotProjectNodes::everyResizeRequestGetsItsOwnLaterEmission()
{
    ProjectFixture project;
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    // The plot is built by hand because the fixture adds its axes in its constructor, and their
    // requests would come before the spy is attached.
    Plot plot(context);
    QSignalSpy resized(&plot, &Plot::plotResized);

    // Two axis changes in one turn: nothing at once, one emission each later.
    QVERIFY(plot.addAxis(AxisID(0), SourceType::tagValues(), AxisDirection::Horizontal).first);
    // The same number 0 is accepted a second time because it is used for the other direction.
    QVERIFY(plot.addAxis(AxisID(0), SourceType::tagValues(), AxisDirection::Vertical).first);
    QCOMPARE(resized.count(), 0);
    // If the two requests were merged, the count would stop at 1 and this wait would run out.
    QTRY_COMPARE(resized.count(), 2);
}

void TestPlotProjectNodes::combinedRangeIsSetPerDirection()
{
    // Declared before the plot's fixture, so the data is still there while the plot is being
    // destroyed.
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {10, 20, 30, 40});
    NavigationPlotFixture f;
    Axis *horizontal = f.addAxis(0, AxisDirection::Horizontal, data.tag(0));
    Axis *vertical = f.addAxis(0, AxisDirection::Vertical, data.tag(1));
    QVERIFY(horizontal && vertical);
    // Both combined ranges are worked out after the axes are added; the calls below start only
    // when each direction has a valid one.
    QTRY_VERIFY(f.manager().horizontalRange().visibleRange().valid);
    QTRY_VERIFY(f.manager().verticalRange().visibleRange().valid);
    const Range verticalBefore = vertical->visibleRange();

    // Allows for rounding when a combined range is converted to an axis range; the axes that
    // should not move are compared exactly instead.
    const auto near = [](double a, double b) { return qAbs(a - b) < 1e-9; };
    f.plot->setCombinedAxesRange(AxisDirection::Horizontal, Range(1.5, 2.5));
    QVERIFY(near(horizontal->visibleRange().lower, 1.5));
    QVERIFY(near(horizontal->visibleRange().upper, 2.5));
    QVERIFY(vertical->visibleRange() == verticalBefore);

    // The vertical axis shows 10 to 40, so 15 to 25 is a real change and cannot pass by
    // coincidence.
    f.plot->setCombinedAxesRange(AxisDirection::Vertical, Range(15, 25));
    QVERIFY(near(vertical->visibleRange().lower, 15));
    QVERIFY(near(vertical->visibleRange().upper, 25));

    // Another direction value changes nothing.
    const Range horizontalAfter = horizontal->visibleRange();
    // Taken after both directions were moved, so the unknown direction is tested against ranges
    // that differ from the initial ones.
    const Range verticalAfter = vertical->visibleRange();
    f.plot->setCombinedAxesRange(AxisDirection(7), Range(0, 1));
    QVERIFY(horizontal->visibleRange() == horizontalAfter);
    QVERIFY(vertical->visibleRange() == verticalAfter);
}

QTEST_MAIN(TestPlotProjectNodes)
#include "tst_plotprojectnodes.moc"
