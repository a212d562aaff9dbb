// The plot widget: construction, axes and groups through the plot, automatic removals on a
// later turn, destruction order, data-view settings, signals that carry identifiers only, and
// a plot of the example data.

#include "plotfixture.h"
#include "sampletimes.h"

#include "../reader/readerharness.h"
#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graph.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablefeed.h"
#include "plot/plot/plottablegroup.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;

namespace {

// Parts that write down what reaches them, in order.
class JournalParts : public PlotParts
{
public:
    // Keeps a reference to the journal, so the list must outlive these parts, which still write to
    // it while the plot is being destroyed.
    explicit JournalParts(QStringList &journal)
        : m_journal(journal)
    { }

    // Besides noting its own call, this connects to the plot's signals, so that calls into the
    // parts and signals of the plot end up in one list and their order can be compared. The
    // lambdas use this object and are tied to the plot as their context.
    void createManagers(Plot &plot) override
    {
        m_journal << QStringLiteral("managers");
        QObject::connect(&plot, &Plot::backgroundColorChanged, &plot, [this](const QColor &c) {
            m_journal << QStringLiteral("background ") + c.name(QColor::HexArgb);
        });
        // One signal can carry several identifiers. Each gets its own line, the added before the
        // removed, for example "group+ 0".
        QObject::connect(&plot, &Plot::groupsChanged, &plot,
                         [this](const GroupIDSet &added, const GroupIDSet &removed) {
                             for (const auto id : added)
                                 m_journal << QStringLiteral("group+ %1").arg(id.value());
                             for (const auto id : removed)
                                 m_journal << QStringLiteral("group- %1").arg(id.value());
                         });
        // Direction and number are written without a gap, so the horizontal axis 0 going away
        // reads "axis- X0".
        QObject::connect(
                &plot, &Plot::axesChanged, &plot,
                [this](AxisDirection direction, const AxisIDSet &added, const AxisIDSet &removed) {
                    const QString d = axisDirectionText(direction);
                    for (const auto id : added)
                        m_journal << QStringLiteral("axis+ %1%2").arg(d).arg(id.value());
                    for (const auto id : removed)
                        m_journal << QStringLiteral("axis- %1%2").arg(d).arg(id.value());
                });
    }
    void createModels(Plot &) override { m_journal << QStringLiteral("models"); }
    void deleteModels() override { m_journal << QStringLiteral("models deleted"); }
    void deleteMarkerManagers() override { m_journal << QStringLiteral("marker managers deleted"); }
    void deleteCombinedAxisRangeManager() override
    {
        m_journal << QStringLiteral("range manager deleted");
    }
    // A null axis means that the group no longer has one in that direction and is written as
    // "none", as in "group 0 X none". The identifier is read out at once and the pointer is not
    // kept.
    void changeGroupAxis(PlottableGroupID group, AxisDirection direction,
                         const AxisID *axis) override
    {
        m_journal << QStringLiteral("group %1 %2 %3")
                             .arg(group.value())
                             .arg(axisDirectionText(direction))
                             .arg(axis ? QString::number(axis->value()) : QStringLiteral("none"));
    }

private:
    QStringList &m_journal;
};

struct PlotFixture
{
    // Builds a plot on data view 0 of an otherwise empty project, with JournalParts in place of
    // the usual parts.
    PlotFixture()
    {
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory is set on the class, not on one plot, and must be in place before the
        // constructor runs: the journal of a new plot already holds the creation of managers and
        // models.
        Plot::setPartsFactory([this](Plot &) { return std::make_unique<JournalParts>(journal); });
        plot = std::make_unique<Plot>(context);
        // Takes the factory back at once. It captures this fixture, and a plot made after the
        // fixture is gone would otherwise call into a dead object.
        Plot::setPartsFactory({});
        plot->resize(900, 600);
    }

    // Looks the axis up by the identifier that the plot returns and gives null when the plot
    // refused to add it.
    Axis *addAxis(unsigned id, const SourceType &type, AxisDirection direction)
    {
        const Plot::AxisResult added = plot->addAxis(AxisID(id), type, direction);
        return added.first ? plot->findAxis(added.second, direction) : nullptr;
    }

    // Adds the sources to one axis and returns the plot's status. The tests below expect 3 when
    // sources were added, 0 when the source was there already and 2 when the axis does not exist.
    // Error texts are dropped.
    qint32 addSources(const SourceIDSet &sources, AxisDirection direction, unsigned axis)
    {
        // Starts at a value that none of the tests expect, so a status left unwritten shows up as
        // a failure.
        qint32 status = -1;
        Plot::ErrorList errors;
        AxisSelection axes;
        axes[direction].insert(AxisID(axis));
        plot->addOrRemoveSources(status, sources, axes, true, errors);
        return status;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // plot goes while the journal it writes to and the project whose config it was given still
    // exist.
    QStringList journal;
    ProjectFixture project;
    std::unique_ptr<Plot> plot;
};

// Whether every plottable of the group is on the chart with all of its samples: they are fed
// on later turns of the event loop.
bool allFed(const PlottableGroup &group)
{
    for (const auto &entry : group.plottables()) {
        const Plottable &plottable = *entry.second;
        // All three conditions are needed: a plottable may not be on the chart yet, may have
        // samples waiting, or may have a feeding turn still to come. A group without plottables
        // counts as fed.
        if (!plottable.isAttached() || plottable.feed().pending() != 0
            || plottable.feed().isScheduled())
            return false;
    }
    return true;
}

// Tags 0 and 1 of `one` plotted against its time in one group of f's plot, shown and drawn;
// null when a step failed.
PlottableGroup *drawnGroupOfTwoTags(PlotFixture &f, TwoTagDataSet &one, Axis *&time, Axis *&values)
{
    // Both axis pointers are handed back through the parameters, and they are set even when a
    // later step fails and the result is null.
    time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    values = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    if (f.addSources({one.time()}, AxisDirection::Horizontal, 0) != 3
        || f.addSources({one.tag(0), one.tag(1)}, AxisDirection::Vertical, 0) != 3)
        return nullptr;
    // The group is made after the sources are on the axes. Feeding is not awaited here, so callers
    // wait for the plottable they need.
    PlottableGroup *group = f.plot->createPlottableGroup(time, values).second;
    f.plot->show();
    if (!QTest::qWaitForWindowExposed(f.plot.get()))
        return nullptr;
    // Callers turn coordinates into pixels next, so the chart is shown and drawn first to give its
    // axes their place in the window.
    f.plot->surface()->replotNow();
    return group;
}

} // namespace

// Each test builds its own PlotFixture, so nothing but the registered types is shared between
// them. Data sets are declared before the fixture and are therefore destroyed after the plot that
// shows their tags. Work that the plot puts off runs when the event loop turns, which the QTRY
// macros and the wait for the window do; checks placed before them see the state in which that
// work is still pending.
class TestPlot : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests. QSignalSpy stores arguments as QVariant and queued
    // connections copy them by their meta type, so the plot's own types have to be known by then.
    void initTestCase()
    {
        registerPlotWidgetMetaTypes();
        registerDataSetMetaTypes();
    }
    void newPlotIsEmpty();
    void markerModeChangesOnlyWhenDifferent();
    void selectingAnUnknownAxisDoesNothing();
    void groupOfTimeAxisAndThreeTagsHoldsThreeGraphs();
    void plotOfSharedSourcesIsNotRemoved();
    void legendVisibilityChangesOnlyWhenDifferent();
    void deletedHorizontalAxisEmptiesItsGroupWhichGoesLater();
    void axisWithoutSourcesGoesOnALaterTurnUnlessRefilled();
    void destructionReportsGroupsAndAxesBeforeTheModelsGo();
    void storedDataViewSettingIsNotRepeated();
    void signalsOfDeletedPlottablesCarryNoPointers();
    void mousePositionGivesTheGroupOneClosestRecord();
    void axisRangeGivesTheGroupOneClosestRecord();
    void drawsTwoGroupsOfTheExampleData();
};

void TestPlot::newPlotIsEmpty()
{
    PlotFixture f;
    // Both directions have an entry from the start, each with an empty set of axes, so a look-up
    // by direction works before the first axis exists.
    QCOMPARE(f.plot->axes().size(), std::size_t(2));
    for (const auto &entry : f.plot->axes())
        QVERIFY(entry.second.empty());
    QVERIFY(f.plot->groups().empty());
    QCOMPARE(f.plot->markerMode(), 4);
    QCOMPARE(f.plot->backgroundColor(), QColor(0xFA, 0xFA, 0xFA));
    QCOMPARE(f.plot->defaultBackgroundColor(), QColor(0xFA, 0xFA, 0xFA));
    f.plot->surface()->replotNow();
    // Reads a pixel near the corner of the drawn surface, which shows that the colour is really
    // painted and not merely stored.
    QCOMPARE(f.plot->surface()->grab().toImage().pixelColor(1, 1), QColor(0xFA, 0xFA, 0xFA));
    // The chart library's own four axes are gone; only the plot's axes will exist.
    QVERIFY(f.plot->surface()->axisRect()->axes().isEmpty());
    // The whole list is compared, so order counts too: the first background colour is announced
    // when managers and models exist and can hear it.
    QCOMPARE(f.journal, QStringList({"managers", "models", "background #fffafafa"}));
    QVERIFY(f.plot->uniquePlots().empty());
}

void TestPlot::markerModeChangesOnlyWhenDifferent()
{
    PlotFixture f;
    QSignalSpy modes(f.plot.get(), &Plot::markerModeChanged);
    // 4 is the mode of a new plot, so setting it is no change and sends nothing.
    f.plot->setMarkerMode(4);
    QCOMPARE(modes.count(), 0);
    f.plot->setMarkerMode(2);
    QCOMPARE(modes.count(), 1);
    QCOMPARE(modes.at(0).at(0).value<Types::MarkerMode>(), 2);
    f.plot->setMarkerMode(2);
    QCOMPARE(modes.count(), 1);
}

void TestPlot::selectingAnUnknownAxisDoesNothing()
{
    PlotFixture f;
    Axis *axis = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    QVERIFY(axis);
    QSignalSpy selection(f.plot.get(), &Plot::axisSelectionChanged);
    // Axis numbers count separately for each direction. The one axis here is vertical 0, so both
    // vertical 1 and horizontal 0 are unknown.
    f.plot->selectAxis(AxisID(1), AxisDirection::Vertical, true);
    f.plot->selectAxis(AxisID(0), AxisDirection::Horizontal, true);
    QCOMPARE(selection.count(), 0);
    QVERIFY(!axis->isSelected());
    QVERIFY(f.plot->selectedAxes().empty());

    f.plot->selectAxis(AxisID(0), AxisDirection::Vertical, true);
    QVERIFY(axis->isSelected());
    QCOMPARE(selection.count(), 1);
    AxisSelection expected;
    expected[AxisDirection::Vertical].insert(AxisID(0));
    QVERIFY(f.plot->selectedAxes() == expected);
}

void TestPlot::groupOfTimeAxisAndThreeTagsHoldsThreeGraphs()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    // The second tag gets no samples, and the test uses just tag 0 of this set.
    TwoTagDataSet two(2, times, {4, 3, 2, 1}, {});
    PlotFixture f;
    // The project needs a node for group 0 before the group is made.
    QVERIFY(f.project.addPlotGroupNode(0));
    QVERIFY(f.addAxis(0, SourceType::time(), AxisDirection::Horizontal));
    QVERIFY(f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical));
    QCOMPARE(f.addSources({one.time(), two.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0), one.tag(1), two.tag(0)}, AxisDirection::Vertical, 0), 3);
    // Already there on the one axis, refused on a missing axis.
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 0), 0);
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 5), 2);

    QSignalSpy plottables(f.plot.get(), &Plot::plottablesChanged);
    QSignalSpy unique(f.plot.get(), &Plot::uniquePlotsChanged);
    const Plot::GroupResult created
            = f.plot->createPlottableGroup(f.plot->findAxis(AxisID(0), AxisDirection::Horizontal),
                                           f.plot->findAxis(AxisID(0), AxisDirection::Vertical));
    QVERIFY(created.first == PlottableGroupID(0));
    QVERIFY(created.second);
    // Two time sources and three tags could be paired in six ways, but three plots are made: a tag
    // is plotted against the time of its own data set. There is one signal for each plot.
    QCOMPARE(plottables.count(), 3);
    QCOMPARE(unique.count(), 3);
    const PlottableSelection all = f.plot->uniquePlots();
    // With a single group no plot occurs twice, so the unique plots are the same as all plots.
    QVERIFY(all == f.plot->allPlottables());
    QCOMPARE(all.at(PlottableGroupID(0)).size(), std::size_t(3));
    // The cast gives null both for a plottable that is missing and for one that is not a Graph, so
    // one check covers both.
    for (const auto &id : all.at(PlottableGroupID(0)))
        QVERIFY(qobject_cast<Graph *>(f.plot->findPlottable(PlottableGroupID(0), id)));
    QVERIFY(f.journal.contains("group 0 X 0"));
    QVERIFY(f.journal.contains("group 0 Y 0"));

    // Removing a plot takes its vertical source off; the shared time source stays.
    Plot::ErrorList errors;
    // Tag 0 of the same data set is still plotted against this time source, which is why the time
    // stays while tag 1, used by this plot alone, leaves the vertical axis.
    QVERIFY(f.plot->removePlottable(PlottableGroupID(0), {one.time(), one.tag(1)}, errors));
    QVERIFY(errors.empty());
    QVERIFY(!f.plot->findAxis(AxisID(0), AxisDirection::Vertical)->hasSource(one.tag(1)));
    QVERIFY(f.plot->findAxis(AxisID(0), AxisDirection::Horizontal)->hasSource(one.time()));
    QCOMPARE(f.plot->uniquePlots().at(PlottableGroupID(0)).size(), std::size_t(2));
}

void TestPlot::plotOfSharedSourcesIsNotRemoved()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotFixture f;
    Axis *time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *values = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    QCOMPARE(f.addSources({one.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 0), 3);
    // Two groups on the same two axes hold a plot of the same sources each.
    f.plot->createPlottableGroup(time, values);
    f.plot->createPlottableGroup(time, values);
    const Types::PlottableID shared(one.time(), one.tag(0));
    // Taking the source off the axis would also end the other group's plot, so it is not
    // removable.
    QVERIFY(!f.plot->isSourceRemovable(one.tag(0), AxisDirection::Vertical));

    Plot::ErrorList errors;
    // A plot is removed by taking its sources off the axes. Here the time and the tag are both in
    // use by the other group, so there is nothing to take off: the call fails with one message and
    // leaves plot and sources as they were.
    QVERIFY(!f.plot->removePlottable(PlottableGroupID(0), shared, errors));
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY(errors.front().startsWith("Failed to remove plot: Group: 0, X: "));
    QVERIFY(errors.front().endsWith(". All sources in use by other plots."));
    QVERIFY(f.plot->findPlottable(PlottableGroupID(0), shared));
    QVERIFY(values->hasSource(one.tag(0)));

    // A plot that does not exist is no error.
    errors.clear();
    // The result is false here as well, so a caller tells "not there" from "not allowed" by the
    // error list, which had to be emptied first.
    QVERIFY(!f.plot->removePlottable(PlottableGroupID(4), shared, errors));
    QVERIFY(errors.empty());
}

void TestPlot::legendVisibilityChangesOnlyWhenDifferent()
{
    PlotFixture f;
    QSignalSpy legend(f.plot.get(), &Plot::legendVisibilityChanged);
    // The legend of a new plot is visible, so this is no change.
    f.plot->setLegendVisible(true);
    QCOMPARE(legend.count(), 0);
    f.plot->setLegendVisible(false);
    QCOMPARE(legend.count(), 1);
    QCOMPARE(legend.at(0).at(0).toBool(), false);
    // The chart library's own legend must follow the plot's setting.
    QVERIFY(!f.plot->surface()->legend->visible());
    f.plot->setLegendVisible(false);
    QCOMPARE(legend.count(), 1);
}

void TestPlot::deletedHorizontalAxisEmptiesItsGroupWhichGoesLater()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotFixture f;
    // The group records its axes in this project node, which is read again below.
    ProjectNode *groupNode = f.project.addPlotGroupNode(0);
    QVERIFY(groupNode);
    Axis *horizontal = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *vertical = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    QCOMPARE(f.addSources({one.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0), one.tag(1)}, AxisDirection::Vertical, 0), 3);
    PlottableGroup *group = f.plot->createPlottableGroup(horizontal, vertical).second;
    QCOMPARE(group->plottables().size(), std::size_t(2));

    QSignalSpy groups(f.plot.get(), &Plot::groupsChanged);
    QSignalSpy axes(f.plot.get(), &Plot::axesChanged);
    // Within this call the axis is reported as gone, the group loses its plots, and the node and
    // the parts learn of it. Just the group itself is left for later.
    QVERIFY(f.plot->removeAxis(AxisDirection::Horizontal, AxisID(0)));
    QCOMPARE(axes.count(), 1);
    QVERIFY(group->plottables().empty());
    QVERIFY(f.plot->uniquePlots().empty());
    int recorded = 0;
    QVERIFY(groupNode->getValue(Types::NodeIds::PlotGroupXAxis, recorded));
    // -1 is what the node holds for a group without a horizontal axis; 0 would be the number of a
    // real one.
    QCOMPARE(recorded, -1);
    QVERIFY(f.journal.contains("group 0 X none"));

    // The group that lost an axis is removed on a later turn, not inside the notification.
    QCOMPARE(groups.count(), 0);
    QVERIFY(f.plot->findPlottableGroup(PlottableGroupID(0)));
    // Waiting lets the event loop run, and with it the postponed removal. From here on the group
    // pointer must not be used; the checks go by identifier.
    QTRY_COMPARE(groups.count(), 1);
    QVERIFY(groups.at(0).at(1).value<GroupIDSet>() == GroupIDSet({PlottableGroupID(0)}));
    QVERIFY(!f.plot->findPlottableGroup(PlottableGroupID(0)));
}

void TestPlot::axisWithoutSourcesGoesOnALaterTurnUnlessRefilled()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotFixture f;
    QVERIFY(f.addAxis(2, SourceType::tagValues(), AxisDirection::Vertical));
    QVERIFY(f.addAxis(3, SourceType::tagValues(), AxisDirection::Vertical));
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 2), 3);
    QCOMPARE(f.addSources({one.tag(1)}, AxisDirection::Vertical, 3), 3);

    Plot::ErrorList errors;
    AxisSelection both;
    both[AxisDirection::Vertical] = {AxisID(2), AxisID(3)};
    qint32 status = -1;
    // The fourth argument false asks for removal. Both sources are taken off both axes in one
    // call; the status is 3 although each axis held just one of the two.
    f.plot->addOrRemoveSources(status, {one.tag(0), one.tag(1)}, both, false, errors);
    QCOMPARE(status, 3);
    // Both axes are empty now but still there, because no turn of the event loop has passed.
    QVERIFY(f.plot->findAxis(AxisID(2), AxisDirection::Vertical));
    QVERIFY(f.plot->findAxis(AxisID(3), AxisDirection::Vertical));
    // Axis 3 is given a source again before the removal runs; it must stay.
    QCOMPARE(f.addSources({one.tag(1)}, AxisDirection::Vertical, 3), 3);

    // The spy can start this late because the removal has not run yet. The axes added above would
    // otherwise be counted too.
    QSignalSpy axes(f.plot.get(), &Plot::axesChanged);
    QTRY_COMPARE(axes.count(), 1);
    QVERIFY(axes.at(0).at(2).value<AxisIDSet>() == AxisIDSet({AxisID(2)}));
    QVERIFY(!f.plot->findAxis(AxisID(2), AxisDirection::Vertical));
    QVERIFY(f.plot->findAxis(AxisID(3), AxisDirection::Vertical));
}

void TestPlot::destructionReportsGroupsAndAxesBeforeTheModelsGo()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotFixture f;
    Axis *time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *a = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    Axis *b = f.addAxis(1, SourceType::tagValues(), AxisDirection::Vertical);
    QCOMPARE(f.addSources({one.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 0), 3);
    QCOMPARE(f.addSources({one.tag(1)}, AxisDirection::Vertical, 1), 3);
    f.plot->createPlottableGroup(time, a);
    // Both groups share the time axis, so the plot has two groups but three axes to take down.
    f.plot->createPlottableGroup(time, b);
    QCOMPARE(f.plot->uniquePlots().size(), std::size_t(2));

    // The spy keeps its own copies of the signals and can be read after its sender is gone.
    QSignalSpy plottables(f.plot.get(), &Plot::plottablesChanged);
    // Drops the entries from building the plot, so that the rest of the journal is about its
    // destruction.
    f.journal.clear();
    // Destroys the plot alone; the journal, the project and the data set live on.
    f.plot.reset();

    const int modelsGone = f.journal.indexOf("models deleted");
    QVERIFY(modelsGone >= 0);
    // The tail is compared to its very end, so a group or an axis reported after the models went
    // would make this fail.
    QCOMPARE(f.journal.mid(modelsGone),
             QStringList({"models deleted", "marker managers deleted", "range manager deleted"}));
    const QStringList before = f.journal.mid(0, modelsGone);
    QVERIFY(before.contains("group- 0"));
    QVERIFY(before.contains("group- 1"));
    QVERIFY(before.contains("axis- X0"));
    QVERIFY(before.contains("axis- Y0"));
    QVERIFY(before.contains("axis- Y1"));
    // One signal for each of the two plottables. Together with the two counts below this also
    // rules out that anything is reported twice.
    QCOMPARE(plottables.count(), 2);
    QCOMPARE(f.journal.filter("group-").size(), 2);
    QCOMPARE(f.journal.filter("axis-").size(), 3);
}

void TestPlot::storedDataViewSettingIsNotRepeated()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    PlotFixture f;
    Axis *time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *values = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    QCOMPARE(f.addSources({one.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0)}, AxisDirection::Vertical, 0), 3);
    f.plot->createPlottableGroup(time, values);

    QSignalSpy settings(f.plot.get(), &Plot::dataViewSettingChanged);
    // The result tells whether the stored value changed: true for the first call, false for the
    // same value again. The existing group does not add a second signal of the plot.
    QVERIFY(f.plot->setDataViewSetting(3, true));
    QCOMPARE(settings.count(), 1);
    QCOMPARE(f.plot->dataViewSettings().at(3), QVariant(true));
    QVERIFY(!f.plot->setDataViewSetting(3, true));
    QCOMPARE(settings.count(), 1);

    // A group created afterwards starts with the plot's settings.
    QCOMPARE(f.addSources({one.tag(1)}, AxisDirection::Vertical, 0), 3);
    // Handing the settings to a new group is not a change of the plot's settings, so the signal
    // count stays at 1.
    PlottableGroup *later = f.plot->createPlottableGroup(time, values).second;
    QCOMPARE(later->dataViewSettings().at(3), QVariant(true));
    QCOMPARE(settings.count(), 1);
}

void TestPlot::signalsOfDeletedPlottablesCarryNoPointers()
{
    // A and B hold the same values, so the mouse is as near to one as to the other.
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {1, 2, 3, 4});
    PlotFixture f;
    Axis *time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *values = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    QCOMPARE(f.addSources({one.time()}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({one.tag(0), one.tag(1)}, AxisDirection::Vertical, 0), 3);
    PlottableGroup *group = f.plot->createPlottableGroup(time, values).second;
    f.plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.plot.get()));
    // The plottables feed their samples on later turns.
    QTRY_VERIFY(allFed(*group));
    f.plot->surface()->replotNow();

    struct Closest
    {
        MouseInfo info;
        UniquePlottableID id;
        bool found;
    };
    QList<Closest> closest;
    QList<UniquePlottableID> hidden;
    // Declared after the two lists and so destroyed before them. That cuts the connections while
    // the lists still exist, and no late delivery can write to a list that is gone.
    QObject receiver;
    // The queued connection copies the arguments when the signal is sent and delivers them on a
    // later turn. That leaves time to delete the plottable in between, as a slow receiver would
    // experience it.
    connect(
            f.plot.get(), &Plot::closestMouseInfoInPlotChanged, &receiver,
            [&closest](const MouseInfo &info, const UniquePlottableID &id, bool found) {
                closest.append({info, id, found});
            },
            Qt::QueuedConnection);
    connect(
            f.plot.get(), &Plot::plottableVisibilityChanged, &receiver,
            [&hidden](PlottableGroupID group, const Types::PlottableID &id, bool) {
                hidden.append(UniquePlottableID(group, id));
            },
            Qt::QueuedConnection);

    MousePos pos;
    // Mouse positions are whole pixels, so the point at time 2 and value 2 is rounded.
    pos.x = qRound(time->impl()->coordToPixel(2.0));
    pos.y = qRound(values->impl()->coordToPixel(2.0));
    pos.valid = true;
    group->setMousePos(pos);
    const Types::PlottableID a(one.time(), one.tag(0));
    const Types::PlottableID b(one.time(), one.tag(1));
    // A tie goes to the first plottable in identifier order.
    QCOMPARE(f.plot->closestMouseInfo().plottable(), group->findPlottable(a));
    QVERIFY(group->closestInPlot() == a);
    // Hiding A puts the second signal about it in the queue, behind the record sent for the mouse
    // position.
    QVERIFY(group->findPlottable(a)->setVisible(false));

    // A goes while both signals about it wait in the queue.
    Plot::ErrorList errors;
    QVERIFY(f.plot->removePlottable(group->id(), a, errors));
    QCOMPARE(f.plot->findPlottable(group->id(), a), nullptr);
    // The plot's own record moves on to B during the removal, before the queue is delivered, and
    // so does not point at the deleted A.
    QCOMPARE(f.plot->closestMouseInfo().plottable(), group->findPlottable(b));

    QTRY_VERIFY(!closest.isEmpty());
    QVERIFY(closest.first().found);
    QVERIFY(closest.first().id == UniquePlottableID(group->id(), a));
    // A delivered record has no pointer to the plottable, whereas closestMouseInfo() of the plot
    // has one. Receivers get the identifier and have to look the plottable up.
    for (const Closest &record : closest)
        QCOMPARE(record.info.plottable(), nullptr);
    // The identifier outlives its plottable, and the look-up gives null. Receivers of these
    // signals must expect that.
    QCOMPARE(f.plot->findPlottable(closest.first().id.group, closest.first().id.plottable),
             nullptr);
    QTRY_COMPARE(hidden.size(), 1);
    QCOMPARE(f.plot->findPlottable(hidden.first().group, hidden.first().plottable), nullptr);
}

void TestPlot::mousePositionGivesTheGroupOneClosestRecord()
{
    // A lies far from the mouse, B under it; A answers the position first.
    TwoTagDataSet one(1, times, {10, 10, 10, 10}, {1, 2, 3, 4});
    PlotFixture f;
    Axis *time = nullptr;
    Axis *values = nullptr;
    PlottableGroup *group = drawnGroupOfTwoTags(f, one, time, values);
    QVERIFY(group);
    const Types::PlottableID b(one.time(), one.tag(1));
    // The first half guards the second, which uses the pointer. B must have its samples, since the
    // mouse is placed on them.
    QTRY_VERIFY(group->findPlottable(b) && group->findPlottable(b)->feed().pending() == 0);

    // Starts after the feeding of B, so that the count covers the signals caused by the mouse
    // position.
    QSignalSpy changes(group, &PlottableGroup::closestMouseInfoInGroupChanged);
    MousePos pos;
    pos.x = qRound(time->impl()->coordToPixel(2.0));
    pos.y = qRound(values->impl()->coordToPixel(2.0));
    pos.valid = true;
    group->setMousePos(pos);
    // The group looks for the closest plottable once every plottable has its new record.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().value<MouseInfo>().plottable(), group->findPlottable(b));
    QVERIFY(group->closestInGroup() == b);
}

void TestPlot::axisRangeGivesTheGroupOneClosestRecord()
{
    // A lies near the mouse and answers first; moving the values' range puts B under the mouse.
    TwoTagDataSet one(1, times, {10, 10, 10, 10}, {1, 2, 3, 4});
    PlotFixture f;
    Axis *time = nullptr;
    Axis *values = nullptr;
    PlottableGroup *group = drawnGroupOfTwoTags(f, one, time, values);
    QVERIFY(group);
    const Types::PlottableID a(one.time(), one.tag(0));
    const Types::PlottableID b(one.time(), one.tag(1));
    QTRY_VERIFY(group->findPlottable(b) && group->findPlottable(b)->feed().pending() == 0);
    MousePos pos;
    pos.x = qRound(time->impl()->coordToPixel(2.0));
    // At value 9 the mouse is 1 below A, which lies at 10 throughout, and at least 5 above B,
    // whose values end at 4.
    pos.y = qRound(values->impl()->coordToPixel(9.0));
    pos.valid = true;
    group->setMousePos(pos);
    QVERIFY(group->closestInGroup() == a);

    QSignalSpy changes(group, &PlottableGroup::closestMouseInfoInGroupChanged);
    // Shifts both ends of the range down by 7 while the mouse stays at its pixel. The pixel that
    // stood for 9 now stands for about 2, so the range alone brings B under the mouse.
    values->impl()->moveRange(-7.0);
    // Half a unit is allowed because the mouse position was rounded to a whole pixel.
    QVERIFY(qAbs(values->impl()->pixelToCoord(pos.y) - 2.0) < 0.5);
    // The group looks for the closest plottable once every plottable has its new record.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().value<MouseInfo>().plottable(), group->findPlottable(b));
    QVERIFY(group->closestInGroup() == b);
}

void TestPlot::drawsTwoGroupsOfTheExampleData()
{
    // Set before the file is read, so that its times do not depend on the zone of the machine
    // running the test.
    ReaderHarness::setTimeZone("Europe/Berlin");
    CSVReaderSettings settings;
    settings.path = QStringLiteral(CURVALO_SOURCE_DIR "/examples/example.csv");
    CSVFileTagReader reader(settings);
    ReaderHarness::Result read;
    // Collecting has to be set up before produce(), which hands out the tags and samples that end
    // up in the result.
    ReaderHarness::collect(&reader, read);
    QCOMPARE(reader.produce(), TagProducerResult::Success);

    TagStorageStatistics statistics;
    // The data set gets the address of the statistics, which are declared first and so outlive it.
    DefaultTagDataSetImpl dataSet(nullptr, 1, Types::TagProduceInfo(settings.path, 1), &statistics);
    dataSet.addTagInfo(read.tagInfos);
    dataSet.addTagData(read.samples);
    PlotFixture f;
    f.plot->resize(1200, 700);
    // Tags: 1 temperature, 2 pressure, 3 humidity, 4 flow.
    Axis *time = f.addAxis(0, SourceType::time(), AxisDirection::Horizontal);
    Axis *weather = f.addAxis(0, SourceType::tagValues(), AxisDirection::Vertical);
    Axis *pump = f.addAxis(1, SourceType::tagValues(), AxisDirection::Vertical);
    // Tag 1 stands for the time here, and tags 3 and 4 are plotted against it as well: that gives
    // two plots in the first group and one in the second.
    QCOMPARE(f.addSources({UniqueSourceID(&dataSet, 1)}, AxisDirection::Horizontal, 0), 3);
    QCOMPARE(f.addSources({UniqueSourceID(&dataSet, 1), UniqueSourceID(&dataSet, 3)},
                          AxisDirection::Vertical, 0),
             3);
    QCOMPARE(f.addSources({UniqueSourceID(&dataSet, 4)}, AxisDirection::Vertical, 1), 3);
    PlottableGroup *first = f.plot->createPlottableGroup(time, weather).second;
    PlottableGroup *second = f.plot->createPlottableGroup(time, pump).second;
    QCOMPARE(first->plottables().size(), std::size_t(2));
    QCOMPARE(second->plottables().size(), std::size_t(1));

    // Shown so that the layout gives the surface the plot's size; the plottables feed their
    // samples on later turns.
    f.plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.plot.get()));
    // An exposed window need not have its final layout yet, so the test waits for the surface to
    // reach the plot's size before it draws.
    QTRY_COMPARE(f.plot->surface()->size(), QSize(1200, 700));
    QTRY_VERIFY(allFed(*first) && allFed(*second));
    f.plot->surface()->replotNow();
    const QImage image = f.plot->grab().toImage();
    const QByteArray shotDir = qgetenv("CURVALO_SHOT_DIR");
    // The picture is written just when the variable names a folder; unset or empty, the test
    // leaves no file behind.
    if (!shotDir.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(shotDir) + "/p24-plot-two-groups.png"));

    // Every plottable's line shows in the picture: many pixels near its colour (lines are
    // drawn smoothed, so their pixels are blends of it and the background).
    for (PlottableGroup *group : {first, second})
        for (const auto &entry : group->plottables()) {
            const QColor wanted = entry.second->color();
            int pixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts when red, green and blue are each less than 48 away from the
                    // wanted colour. A red of 100, for example, accepts 53 to 147. The condition
                    // adds 1 or 0.
                    pixels += std::abs(c.red() - wanted.red()) < 48
                            && std::abs(c.green() - wanted.green()) < 48
                            && std::abs(c.blue() - wanted.blue()) < 48;
                }
            // More than 300 pixels is far beyond a few chance hits, yet a small part of the
            // 840,000 in a picture of 1200 by 700. The message names the plottable whose line is
            // missing.
            QVERIFY2(pixels > 300, qPrintable(entry.second->name()));
        }
}

// Widgets need a full application object, which this main creates; the guiless one would not do.
QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
