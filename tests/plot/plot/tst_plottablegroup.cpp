// Plot groups: which plottables a pair of axes gives, how the group follows its axes' sources
// and their deletion, and what it records in the data view's project node.

#include "plotfixture.h"
#include "sampletimes.h"

#include "plot/axes/axissource.h"
#include "plot/axes/dataaxis.h"
#include "plot/axes/timeaxis.h"
#include "plot/plot/curve.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/graph.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Types::AxisDirection;

namespace {

// A group of plot group 0 on a surface of its own, with the project's plot group element.
struct GroupFixture
{
    // The members are built in the order of their declaration: the surface needs the project's
    // configuration, the layers need the surface, and each selector needs its set. The group comes
    // last, in the body, because it takes pointers to the selectors and layers.
    GroupFixture()
        : surface(&project.config)
        , layers(surface)
        , colors(std::make_shared<DistinctColorSet>())
        , shapes(std::make_shared<DistinctScatterShapeSet>())
        , colorSelector(colors)
        , shapeSelector(shapes)
    {
        surface.setLayers(&layers);
        surface.resize(800, 600);
        // The element is added for number 0, the same number the group gets as its id below.
        // recordedAxis() reads back from this node.
        groupNode = project.addPlotGroupNode(0);
        PlottableGroup::Context context;
        context.configuration = &project.config;
        context.dataViewNode = project.dataView;
        PlottableGroup::Resources resources;
        resources.colors = &colorSelector;
        resources.shapes = &shapeSelector;
        resources.layers = &layers;
        group = std::make_unique<PlottableGroup>(context, Types::PlottableGroupID(0), resources);
    }

    ~GroupFixture()
    {
        // The group goes before its axes. It reacts to the deletion of an axis by dropping
        // plottables and recording the loss, as deletedAxisEmptiesTheGroupAndIsRecorded shows, and
        // none of that should run during teardown. The axes follow while the surface and layers
        // they were built with still exist.
        group.reset();
        horizontal.reset();
        vertical.reset();
    }

    void makeTimeAxis()
    {
        // Shares its member and its axis id 0 with makeDataAxis(), so a test calls one of the two.
        // A time axis leads to graphs.
        horizontal = std::make_unique<TimeAxis>(project.config, surface.axisRect(), &layers,
                                                Types::AxisID(0), AxisDirection::Horizontal,
                                                QStringLiteral("HH:mm:ss"));
    }
    void makeDataAxis()
    {
        // Holds tag values instead of time stamps, which makes the group build curves.
        horizontal = std::make_unique<DataAxis>(project.config, surface.axisRect(), &layers,
                                                Types::AxisID(0), SourceType::tagValues(),
                                                AxisDirection::Horizontal);
    }
    void makeVerticalAxis()
    {
        // The id 3 differs from the horizontal axis' 0, so a test on the recorded ids would notice
        // if the two were swapped.
        vertical = std::make_unique<DataAxis>(project.config, surface.axisRect(), &layers,
                                              Types::AxisID(3), SourceType::tagValues(),
                                              AxisDirection::Vertical);
    }
    // The group over a time axis and a value axis holding the set's first `tags` tags.
    bool plotOnTimeAxis(TwoTagDataSet &set, quint32 tags)
    {
        // The axes get their sources before the group gets the axes, so the plottables are built
        // in one go when the second axis is set.
        makeTimeAxis();
        makeVerticalAxis();
        // A refused source ends the set-up before the group has any axis. Callers wrap the call in
        // QVERIFY so that the test stops there.
        if (!horizontal->addSource(set.time()))
            return false;
        for (quint32 tag = 0; tag < tags; ++tag) {
            if (!vertical->addSource(set.tag(tag)))
                return false;
        }
        group->setHorizontalAxis(horizontal.get());
        group->setVerticalAxis(vertical.get());
        return true;
    }

    int recordedAxis(Types::ProjectNodeID id) const
    {
        // -2 means that there is no node or no recorded value. It must differ from -1, which the
        // group records for a deleted axis, and from the real ids 0 and 3.
        int value = -2;
        return groupNode && groupNode->getValue(id, value) ? value : -2;
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs the other way round.
    ProjectFixture project;
    FPSPlot surface;
    PlotLayers layers;
    std::shared_ptr<DistinctColorSet> colors;
    std::shared_ptr<DistinctScatterShapeSet> shapes;
    DistinctColorSelector colorSelector;
    DistinctScatterShapeSelector shapeSelector;
    ProjectNode *groupNode = nullptr;
    std::unique_ptr<Axis> horizontal;
    std::unique_ptr<Axis> vertical;
    std::unique_ptr<PlottableGroup> group;
};

PlottableIDSet addedIn(const QSignalSpy &spy)
{
    // Merges the added sets, argument 1 of each plottablesChanged call, so a test can check what
    // was added without fixing how it was spread over reports. The removed ones are in argument 2.
    PlottableIDSet ids;
    for (const QList<QVariant> &call : spy) {
        const auto added = call.at(1).value<PlottableIDSet>();
        ids.insert(added.begin(), added.end());
    }
    return ids;
}

} // namespace

// Every test declares its datasets before its GroupFixture, so the axes and the group are gone
// before the datasets whose sources they use.
class TestPlottableGroup : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The signal spies keep arguments such as PlottableIDSet as
    // QVariants, which requires types known to Qt's meta type system.
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void pairsSourcesOfTheSameDatasetOnly_data();
    void pairsSourcesOfTheSameDatasetOnly();
    void settingTheSameAxisAgainDoesNothing();
    void followsSourcesOfEitherAxis();
    void sourcesWithoutSecondAxisCreateNothing();
    void deletedAxisEmptiesTheGroupAndIsRecorded();
    void eachPlottableGetsItsOwnColourAndGivesItBack();
    void dataViewSettingsReachPlottablesAndRepeatNothing();
    void selectionOfSeveralPlottablesIsReportedOnce();
};

void TestPlottableGroup::pairsSourcesOfTheSameDatasetOnly_data()
{
    QTest::addColumn<bool>("timeAxis");
    QTest::newRow("time axis gives graphs") << true;
    QTest::newRow("data axis gives curves") << false;
}

void TestPlottableGroup::pairsSourcesOfTheSameDatasetOnly()
{
    QFETCH(bool, timeAxis);
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    // The second tag of this dataset has no samples; only its first tag goes onto an axis here.
    TwoTagDataSet two(2, times, {4, 3, 2, 1}, {});
    GroupFixture f;
    timeAxis ? f.makeTimeAxis() : f.makeDataAxis();
    f.makeVerticalAxis();
    // The vertical axis holds three sources from two datasets. With two horizontal sources that
    // makes six possible pairs, of which three stay within one dataset.
    QVERIFY(f.vertical->addSource(one.tag(0)));
    QVERIFY(f.vertical->addSource(one.tag(1)));
    QVERIFY(f.vertical->addSource(two.tag(0)));

    // On a time axis the timestamps of each dataset; on a data axis tag B of dataset one and
    // tag A of dataset two.
    std::set<Types::PlottableID> expected;
    if (timeAxis) {
        QVERIFY(f.horizontal->addSource(one.time()));
        QVERIFY(f.horizontal->addSource(two.time()));
        expected = {{one.time(), one.tag(0)}, {one.time(), one.tag(1)}, {two.time(), two.tag(0)}};
    } else {
        // Tag B of dataset one is on both axes, so one expected curve pairs the tag with itself;
        // the same goes for tag A of dataset two.
        QVERIFY(f.horizontal->addSource(one.tag(1)));
        QVERIFY(f.horizontal->addSource(two.tag(0)));
        expected = {{one.tag(1), one.tag(0)}, {one.tag(1), one.tag(1)}, {two.tag(0), two.tag(0)}};
    }

    QSignalSpy changes(f.group.get(), &PlottableGroup::plottablesChanged);
    f.group->setHorizontalAxis(f.horizontal.get());
    // One axis alone gives no pairs and therefore no report.
    QCOMPARE(changes.count(), 0);
    f.group->setVerticalAxis(f.vertical.get());

    // Setting the second axis reports three times for three plottables, and the reports together
    // must name exactly the expected ones.
    QCOMPARE(changes.count(), 3);
    QVERIFY(addedIn(changes) == expected);
    QCOMPARE(f.group->plottables().size(), std::size_t(3));
    for (const auto &[id, plottable] : f.group->plottables()) {
        QCOMPARE(id.horizontal.dataSet, id.vertical.dataSet);
        QVERIFY(plottable->id() == id);
        // Both casts are checked against the axis type, so a plottable has to be of the right kind
        // and not of the other.
        QCOMPARE(qobject_cast<Graph *>(plottable.get()) != nullptr, timeAxis);
        QCOMPARE(qobject_cast<Curve *>(plottable.get()) != nullptr, !timeAxis);
    }
    // No selection has been made at this point, yet plottableSelection() names all three
    // plottables under the group's id.
    const PlottableSelection selection = f.group->plottableSelection();
    QCOMPARE(selection.size(), std::size_t(1));
    QVERIFY(selection.at(Types::PlottableGroupID(0)) == expected);

    // A pair across datasets, and a pair the group holds already, build nothing.
    f.group->addPlottable(timeAxis ? one.time() : one.tag(1), two.tag(0));
    // The pair is taken from the expected set, so the group holds it already. Neither the count of
    // reports nor the number of plottables may grow.
    f.group->addPlottable(expected.begin()->horizontal, expected.begin()->vertical);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(f.group->plottables().size(), std::size_t(3));
}

void TestPlottableGroup::settingTheSameAxisAgainDoesNothing()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    QVERIFY(f.plotOnTimeAxis(one, 1));
    // Keeps the address, because a plottable torn down and rebuilt under the same id would pass a
    // comparison of ids.
    const Plottable *before = f.group->plottables().begin()->second.get();

    QSignalSpy changes(f.group.get(), &PlottableGroup::plottablesChanged);
    QSignalSpy axes(f.group.get(), &PlottableGroup::axisChanged);
    // A repeated call must not cause a redraw either, so all three signals are watched.
    QSignalSpy redraws(f.group.get(), &PlottableGroup::redrawRequested);
    f.group->setHorizontalAxis(f.horizontal.get());
    f.group->setVerticalAxis(f.vertical.get());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(axes.count(), 0);
    QCOMPARE(redraws.count(), 0);
    QCOMPARE(f.group->plottables().begin()->second.get(), before);
}

void TestPlottableGroup::followsSourcesOfEitherAxis()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    TwoTagDataSet two(2, times, {4, 3, 2, 1}, {2, 2, 2, 2});
    GroupFixture f;
    f.makeTimeAxis();
    f.makeVerticalAxis();
    QVERIFY(f.horizontal->addSource(one.time()));
    QVERIFY(f.horizontal->addSource(two.time()));
    // Two time sources and four tags give four plottables, two for each dataset.
    for (TwoTagDataSet *set : {&one, &two}) {
        QVERIFY(f.vertical->addSource(set->tag(0)));
        QVERIFY(f.vertical->addSource(set->tag(1)));
    }
    f.group->setHorizontalAxis(f.horizontal.get());
    f.group->setVerticalAxis(f.vertical.get());
    QCOMPARE(f.group->plottables().size(), std::size_t(4));

    // The plottable of the removed vertical source goes with a report.
    QSignalSpy changes(f.group.get(), &PlottableGroup::plottablesChanged);
    // takeSource() hands the source over to the caller, and reset() then destroys it. The group
    // has to let go of the plottable that read from it.
    f.vertical->takeSource(one.tag(1)).reset();
    QCOMPARE(changes.count(), 1);
    QVERIFY(changes.at(0).at(2).value<PlottableIDSet>()
            == PlottableIDSet({{one.time(), one.tag(1)}}));
    QCOMPARE(f.group->plottables().size(), std::size_t(3));

    // The time source of a dataset carries all of that dataset's plottables: they go together,
    // in one report.
    changes.clear();
    // Both plottables of dataset two hang on this one source. With one.tag(1) gone already, a
    // single plottable is left.
    f.horizontal->takeSource(two.time()).reset();
    QCOMPARE(changes.count(), 1);
    QVERIFY(changes.at(0).at(2).value<PlottableIDSet>()
            == PlottableIDSet({{two.time(), two.tag(0)}, {two.time(), two.tag(1)}}));
    QCOMPARE(f.group->plottables().size(), std::size_t(1));

    // Added sources pair with the other axis' sources of their dataset.
    changes.clear();
    // Pairs with one.time(), the only time source left, and gives one plottable. The next line
    // gives two, because both tags of dataset two stayed on the vertical axis.
    QVERIFY(f.vertical->addSource(one.tag(1)));
    QVERIFY(f.horizontal->addSource(two.time()));
    QVERIFY(addedIn(changes)
            == PlottableIDSet({{one.time(), one.tag(1)},
                               {two.time(), two.tag(0)},
                               {two.time(), two.tag(1)}}));
    QCOMPARE(f.group->plottables().size(), std::size_t(4));
}

void TestPlottableGroup::sourcesWithoutSecondAxisCreateNothing()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    f.makeTimeAxis();
    f.group->setHorizontalAxis(f.horizontal.get());
    QSignalSpy changes(f.group.get(), &PlottableGroup::plottablesChanged);
    // The group follows the horizontal axis already, but without a vertical one there is nothing
    // to pair the new source with.
    QVERIFY(f.horizontal->addSource(one.time()));
    // Asking for the pair directly makes no difference: a plottable needs both axes.
    f.group->addPlottable(one.time(), one.tag(0));
    QCOMPARE(changes.count(), 0);
    QVERIFY(f.group->plottables().empty());
}

void TestPlottableGroup::deletedAxisEmptiesTheGroupAndIsRecorded()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    QVERIFY(f.groupNode);
    QVERIFY(f.plotOnTimeAxis(one, 2));
    // The ids are in the project node as soon as the axes are set, without a separate save.
    QCOMPARE(f.recordedAxis(Types::NodeIds::PlotGroupXAxis), 0);
    QCOMPARE(f.recordedAxis(Types::NodeIds::PlotGroupYAxis), 3);

    QSignalSpy changes(f.group.get(), &PlottableGroup::plottablesChanged);
    QSignalSpy axes(f.group.get(), &PlottableGroup::axisChanged);
    // The axis is destroyed without telling the group beforehand, so the group has to notice the
    // deletion by itself.
    f.horizontal.reset();
    QVERIFY(f.group->plottables().empty());
    // Two reports for the two plottables that stood on the deleted axis.
    QCOMPARE(changes.count(), 2);
    // The pointer must be cleared, since the axis behind it no longer exists. The vertical axis is
    // untouched.
    QCOMPARE(f.group->horizontalAxis(), nullptr);
    QCOMPARE(f.group->verticalAxis(), f.vertical.get());
    // The one report names the direction and passes a null axis, so receivers do not get a pointer
    // to the deleted object.
    QCOMPARE(axes.count(), 1);
    QVERIFY(axes.at(0).at(1).value<AxisDirection>() == AxisDirection::Horizontal);
    QCOMPARE(axes.at(0).at(2).value<Axis *>(), nullptr);
    // -1 replaces the id 0 recorded earlier, while the entry of the other axis keeps its 3.
    QCOMPARE(f.recordedAxis(Types::NodeIds::PlotGroupXAxis), -1);
    QCOMPARE(f.recordedAxis(Types::NodeIds::PlotGroupYAxis), 3);
}

void TestPlottableGroup::eachPlottableGetsItsOwnColourAndGivesItBack()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    QVERIFY(f.plotOnTimeAxis(one, 2));

    const Plottable *a = f.group->findPlottable({one.time(), one.tag(0)});
    const Plottable *b = f.group->findPlottable({one.time(), one.tag(1)});
    QVERIFY(a && b);
    // Colours are handed out in the order the plottables are built: tag 0 gets the first of the
    // set and tag 1 the second.
    QCOMPARE(a->color(), f.colors->items().at(0));
    QCOMPARE(b->color(), f.colors->items().at(1));
    // Nobody has chosen a colour, so the current one is still the default.
    QCOMPARE(a->defaultColor(), a->color());
    QVERIFY(a->scatterShape() != b->scatterShape());

    // The colour of a removed plottable is the least used again and goes to the next one.
    const QColor freed = a->color();
    // The pointer a must not be used from here on, because its plottable leaves the group with the
    // source. That is why the colour was copied before.
    f.vertical->takeSource(one.tag(0)).reset();
    QVERIFY(f.vertical->addSource(one.tag(0)));
    // The id is the same as before but the plottable is a new one, so it has to be looked up
    // again.
    const Plottable *again = f.group->findPlottable({one.time(), one.tag(0)});
    QVERIFY(again);
    QCOMPARE(again->color(), freed);
}

void TestPlottableGroup::dataViewSettingsReachPlottablesAndRepeatNothing()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    QVERIFY(f.plotOnTimeAxis(one, 1));

    QSignalSpy settings(f.group.get(), &PlottableGroup::dataViewSettingChanged);
    // Returns true when the value changes something. The same value again returns false and sends
    // no signal, which keeps receivers that write the setting back from looping.
    QVERIFY(f.group->setDataViewSetting(7, 42));
    QCOMPARE(settings.count(), 1);
    // The setting is passed on to the plottables that exist already.
    QCOMPARE(f.group->plottables().begin()->second->dataViewSettings().at(7), QVariant(42));
    QVERIFY(!f.group->setDataViewSetting(7, 42));
    QCOMPARE(settings.count(), 1);

    // A plottable built later receives what the group holds.
    QVERIFY(f.vertical->addSource(one.tag(1)));
    const Plottable *later = f.group->findPlottable({one.time(), one.tag(1)});
    // The look-up gives null for an id the group does not hold, so it is checked before the
    // pointer is used.
    QVERIFY(later);
    QCOMPARE(later->dataViewSettings().at(7), QVariant(42));
}

// A selection set on the group goes out as one change, a plottable's own as a change of its own.
void TestPlottableGroup::selectionOfSeveralPlottablesIsReportedOnce()
{
    TwoTagDataSet one(1, times, {1, 2, 3, 4}, {5, 6, 7, 8});
    GroupFixture f;
    QVERIFY(f.plotOnTimeAxis(one, 2));
    // The ids are kept instead of pointers, because both the sets passed in and the reported ones
    // consist of ids.
    const Types::PlottableID a(one.time(), one.tag(0));
    const Types::PlottableID b(one.time(), one.tag(1));
    QVERIFY(f.group->findPlottable(a) && f.group->findPlottable(b));
    // Plots the group does not hold, named around its own.
    const Types::PlottableID before(one.tag(0), one.tag(1));
    const Types::PlottableID after(one.time(), one.tag(2));
    // Confirms that the group holds neither id, so the steps below really test foreign ids.
    QVERIFY(!f.group->findPlottable(before) && !f.group->findPlottable(after));

    QSignalSpy spy(f.group.get(), &PlottableGroup::plottableSelectionChanged);
    // Each step starts from the state the one before it left, so the order of the rows matters.
    // After {b} only b is selected; the next row, {a}, must then report a as selected and b as
    // deselected in one signal.
    const struct
    {
        PlottableIDSet set;
        PlottableIDSet selected;
        PlottableIDSet deselected;
    } steps[] = {{{a, b}, {a, b}, {}}, {{b}, {}, {a}}, {{a}, {a}, {b}}, {{a}, {}, {}},
                 {{}, {}, {a}}, {{before, b, after}, {b}, {}}, {{before, a, after}, {a}, {b}},
                 {{before, after}, {}, {a}}};
    for (const auto &step : steps) {
        spy.clear();
        f.group->setPlottableSelection(step.set);
        // A step that changes nothing must stay silent. Setting {a} twice gives one signal for the
        // first time and none for the second.
        const bool changed = !step.selected.empty() || !step.deselected.empty();
        QCOMPARE(spy.count(), changed ? 1 : 0);
        if (changed) {
            // Argument 1 holds the newly selected ids and argument 2 the deselected ones. Foreign
            // ids must appear in neither, although they were in the set passed in.
            QVERIFY(spy.at(0).at(1).value<PlottableIDSet>() == step.selected);
            QVERIFY(spy.at(0).at(2).value<PlottableIDSet>() == step.deselected);
        }
        // The plottables must agree with the set whether or not a signal was sent, so this is
        // checked after every step.
        QCOMPARE(f.group->findPlottable(a)->isSelected(), step.set.count(a) > 0);
        QCOMPARE(f.group->findPlottable(b)->isSelected(), step.set.count(b) > 0);
    }

    spy.clear();
    // The last step left nothing selected, so selecting b on the plottable itself is a real
    // change. The group passes it on in the same form, with b as selected and nothing deselected.
    f.group->findPlottable(b)->setSelected(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(1).value<PlottableIDSet>() == PlottableIDSet{b});
    QVERIFY(spy.at(0).at(2).value<PlottableIDSet>().empty());
}

QTEST_MAIN(TestPlottableGroup)
#include "tst_plottablegroup.moc"
