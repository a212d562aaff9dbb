// The data view's selection hub with its real tables and plot: a selection made in one place is
// made in every other place that shows the same things, and reported once.

#include "dataviewprogram.h"

#include "qcustomplot.h"

#include "plot/data/projectnodelookups.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/plot.h"
#include "plot/tables/tableplotparts.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/tables/axistable.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tagtable.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DataViewTesting;
using View = Types::DataViewViewId;

namespace {

// Axis selections are maps keyed by direction, and axis IDs are used per direction: vertical axis
// 0 and horizontal axis 0 are two different axes in the tests below.
constexpr auto horizontal = Types::AxisDirection(0);
constexpr auto vertical = Types::AxisDirection(1);

// A data view with one dataset of three tags; tags 0 and 1 plotted on their own vertical axes
// over the shared time axis, so in two plot groups.
struct PlottedView
{
    // Plots tags 0 and 1 and leaves with nothing selected. A QVERIFY in here would return only
    // from the constructor and let the test run on, so the outcome is left in view and ready, and
    // each test verifies both before it touches anything else.
    explicit PlottedView(DataViewProgram &program)
    {
        view = program.addDataView(1);
        if (!view)
            return;
        TagDataSets &sets = program.window->system().tagStorage()->dataSets();
        data = sets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
        // Tag 2 is deliberately left unplotted, which gives the tests a source that has data but
        // no curve or axis of its own.
        data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                          TagInfo(2, QStringLiteral("Level"))});
        // Gives 90 entries, 30 for each tag, at time steps 1000 apart. The last step, i = 29,
        // holds 29, 58 and 87 for tags 0, 1 and 2, so the three tags can be told apart by their
        // values.
        QVector<TagData> rows;
        for (int i = 0; i < 30; ++i) {
            const quint64 time = 1700000000000ull + quint64(i) * 1000;
            rows << TagData(time, 0, float(i)) << TagData(time, 1, float(2 * i))
                 << TagData(time, 2, float(3 * i));
        }
        data->addTagData(rows);
        view->dataSetsDisplay()->table()->selectRow(0);
        Plot::ErrorList errors;
        plot()->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes,
                            {UniqueSourceID(data, 0), UniqueSourceID(data, 1)}, {}, {}, errors);
        // The tables' models follow the plot on later turns of the event loop.
        ready = QTest::qWaitFor([this] {
            // The models are fetched again on every poll and tested for null before their rows are
            // counted, as a table may get its model only while the event loop turns. If the rows
            // do not appear before qWaitFor times out, ready stays false.
            const QAbstractItemModel *groups = plotsTable().model();
            const QAbstractItemModel *axes = axesTable().model();
            return groups && groups->rowCount() >= 2 && axes && axes->rowCount() > 0
                    && markersTable().model() && markersTable().model()->rowCount() >= 2;
        });
        // New axes come selected; the tests start from nothing selected.
        plot()->setAxisSelection(AxisSelection());
        // Both selections are cleared before a test creates its QSignalSpy, so these changes never
        // enter a test's counts.
        plot()->setPlottableSelection(PlottableSelection());
    }
    // This and the table accessors dereference view, so they may be called only once view is known
    // not to be null.
    Plot *plot() const { return view->plot(); }
    PlottableGroupTable &plotsTable() const { return *view->plottableGroupDisplay()->table(); }
    MarkerTable &markersTable() const { return *view->markerDisplay()->table(); }
    AxisTable &axesTable() const { return *view->axisDisplay()->table(); }
    TagTable &tagsTable() const { return *view->tagDisplay()->table(); }
    // The plot group and plottable showing a tag.
    PlottableSelection plottableOf(quint32 tag) const
    {
        // A group key is created only when a plottable matches, so a tag without a curve gives an
        // empty map and not a group with an empty set. Tag 1 gives one group holding one ID.
        // Dataset and tag are both compared, through UniqueSourceID.
        PlottableSelection found;
        for (const auto &[group, ids] : plot()->allPlottables()) {
            for (const Types::PlottableID &id : ids) {
                if (id.vertical == UniqueSourceID(data, tag))
                    found[group].insert(id);
            }
        }
        return found;
    }

    // The fixture deletes neither view nor data. The program must outlive it, which holds as long
    // as a test declares the program first.
    DataView *view = nullptr;
    TagDataSet *data = nullptr;
    bool ready = false;
};


// Equal selections, whatever keys with nothing selected either keeps.
template<class K, class V>
bool same(const std::map<K, V> &a, const std::map<K, V> &b)
{
    // Copies only the entries that have something selected. A map holding vertical with an empty
    // set therefore becomes an empty map and equals AxisSelection(), where a plain comparison of
    // the two would differ.
    const auto filled = [](const std::map<K, V> &selection) {
        std::map<K, V> out;
        for (const auto &[key, value] : selection) {
            if (!value.empty())
                out.emplace(key, value);
        }
        return out;
    };
    return filled(a) == filled(b);
}

// Drops the dataset, which loses nothing here because the fixture has just one. The tags keep the
// order in which the selection iterates, so an expected list has to be written in that order.
QList<quint32> tagsOf(const SourceSelection &selection)
{
    QList<quint32> tags;
    for (const UniqueSourceID &source : selection)
        tags << source.tag;
    return tags;
}

// False has three causes: no element for the axis, no readable value, or a value of false. A
// negated check therefore says that the axis was deselected only when an earlier positive check
// has found the element.
bool axisSelectedNode(DataView &view, Types::AxisDirection direction, Types::AxisID id)
{
    ProjectNodeAxis *element = findAxisNode(view.dataViewNode(), direction, id);
    bool selected = false;
    return element && element->getValue<bool>(Ids::AxisSelected, selected) && selected;
}

} // namespace

// Each test function builds its own program and PlottedView, so no selection carries over from one
// to the next. The parts installed in initTestCase are the one thing they share.
class TestDataViewSelections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs this with the function of the same name without _data and runs that function
    // once for each row added here.
    void curveSelectedInPlotIsSelectedEverywhere_data();
    void curveSelectedInPlotIsSelectedEverywhere();
    void plotsTableSelectionReachesPlotAndMarkers();
    void axisSelectionTravelsBetweenTablesAndPlot();
    void axisUnderTwoGroupsStaysSelected();
    void selectSourcesSelectsInBothTables();
};

void TestDataViewSelections::initTestCase()
{
    qRegisterMetaType<QList<int>>();
    // View is an alias local to this code, while Qt looks argument types up by name, so the type
    // is registered under its fully qualified name.
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
    // The plots, axes and markers panels show the models of these parts, as in the program.
    TablePlotParts::install();
}

void TestDataViewSelections::cleanupTestCase()
{
    // The factory is set through a static function and so belongs to no single plot. It is emptied
    // once, after the last test, because every test needs it.
    Plot::setPartsFactory({});
}

void TestDataViewSelections::curveSelectedInPlotIsSelectedEverywhere_data()
{
    // The column's name and type must match the QFETCH in the test.
    QTest::addColumn<bool>("autoSelectAxes");
    QTest::newRow("axes follow") << true;
    QTest::newRow("setting 394 off") << false;
}

void TestDataViewSelections::curveSelectedInPlotIsSelectedEverywhere()
{
    QFETCH(bool, autoSelectAxes);
    DataViewProgram program;
    QVERIFY(program.started);
    PlottedView fixture(program);
    QVERIFY(fixture.view && fixture.ready);
    // The setting is changed after the fixture has plotted and cleared its selections but before
    // the curve is selected, so it affects only the step being tested.
    ProjectNode *setting = program.model().rootNode()->findNode(Ids::AutoSelectAxesForPlot, true);
    QVERIFY(setting && setting->setValue(QVariant(autoSelectAxes)));
    DataView &view = *fixture.view;
    const PlottableSelection flow = fixture.plottableOf(1);
    // Guards the begin() below, which must not be dereferenced on an empty map.
    QCOMPARE(flow.size(), std::size_t(1));
    const Types::PlottableGroupID group = flow.begin()->first;

    QSignalSpy reported(&view, &DataView::plottableSelectionChanged);
    fixture.plot()->setPlottableSelection(flow);
    // No event loop turn lies between the selection and these checks, so the hub has to update
    // every place before setPlottableSelection returns. A count of 1 also shows that updating the
    // tables does not come back as further reports.
    QCOMPARE(reported.count(), 1);
    QVERIFY(same(view.plottableSelection(), flow));
    QVERIFY(same(fixture.plotsTable().plottableSelection(), flow));
    QVERIFY(same(fixture.markersTable().plottableSelection(), flow));
    // The tag of the curve, never the dataset's timestamps.
    QCOMPARE(tagsOf(fixture.tagsTable().tagSelection()), QList<quint32>{1});
    QCOMPARE(tagsOf(view.sourceSelection()), QList<quint32>{1});
    const AxisSelection groupAxes = fixture.plot()->groupAxisSelection(group);
    if (autoSelectAxes) {
        QVERIFY(same(fixture.plot()->selectedAxes(), groupAxes));
        QVERIFY(same(fixture.axesTable().axisSelection(), groupAxes));
        QVERIFY(same(view.axisSelection(), groupAxes));
        // The lookup needs a vertical axis in groupAxes: at() throws when the key is missing, and
        // begin() needs a set with something in it.
        QVERIFY(axisSelectedNode(view, vertical, *groupAxes.at(vertical).begin()));
    } else {
        QVERIFY(same(fixture.plot()->selectedAxes(), AxisSelection()));
        QVERIFY(same(view.axisSelection(), AxisSelection()));
    }

    // Deselecting the last curve deselects its rows and tags; the axes stay as they are.
    const AxisSelection axesBefore = fixture.plot()->selectedAxes();
    fixture.plot()->setPlottableSelection(PlottableSelection());
    // The spy counts from its creation: one report for selecting, one for deselecting.
    QCOMPARE(reported.count(), 2);
    QVERIFY(fixture.plotsTable().plottableSelection().empty());
    QVERIFY(fixture.markersTable().plottableSelection().empty());
    QVERIFY(fixture.tagsTable().tagSelection().empty());
    // With the setting on, axesBefore holds the group's axes; with it off, it is empty. Both rows
    // of the test must keep it unchanged.
    QVERIFY(same(fixture.plot()->selectedAxes(), axesBefore));
}

void TestDataViewSelections::plotsTableSelectionReachesPlotAndMarkers()
{
    DataViewProgram program;
    QVERIFY(program.started);
    PlottedView fixture(program);
    QVERIFY(fixture.view && fixture.ready);
    DataView &view = *fixture.view;
    // The two tags lie in different groups, so merging gives two keys with one plottable each.
    // Inserting into the set would also keep both if they ever shared a group.
    PlottableSelection both = fixture.plottableOf(0);
    for (const auto &entry : fixture.plottableOf(1))
        both[entry.first].insert(entry.second.begin(), entry.second.end());
    QSignalSpy reported(&view, &DataView::plottableSelectionChanged);
    // What the plots table reports when the user selects both rows.
    view.onGroupTablePlottableSelectionChanged(both, {});
    QCOMPARE(reported.count(), 1);
    QVERIFY(same(fixture.plot()->selectedPlottables(), both));
    QVERIFY(same(fixture.markersTable().plottableSelection(), both));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(tagsOf(fixture.tagsTable().tagSelection()), (QList<quint32>{0, 1}));
    QVERIFY(same(view.plottableSelection(), both));
}

void TestDataViewSelections::axisSelectionTravelsBetweenTablesAndPlot()
{
    DataViewProgram program;
    QVERIFY(program.started);
    PlottedView fixture(program);
    QVERIFY(fixture.view && fixture.ready);
    DataView &view = *fixture.view;
    const AxisSelection first{{vertical, AxisIDSet{Types::AxisID(0)}}};
    QSignalSpy reported(&view, &DataView::axisSelectionChanged);

    // What the axes table reports when the user selects the axis's row, and deselects it.
    view.onAxisTableAxisSelectionChanged(first, {});
    QVERIFY(same(fixture.plot()->selectedAxes(), first));
    QVERIFY(same(fixture.plotsTable().axisSelection(), first));
    QVERIFY(same(view.axisSelection(), first));
    QCOMPARE(reported.count(), 1);
    // The same axis now goes in the second argument, as removed, which has to empty the selection
    // made by the call before.
    view.onAxisTableAxisSelectionChanged({}, first);
    QVERIFY(same(fixture.plot()->selectedAxes(), AxisSelection()));
    QVERIFY(same(fixture.plotsTable().axisSelection(), AxisSelection()));

    // From the plot: both tables and the axis's project element.
    fixture.plot()->setAxisSelection(first);
    QVERIFY(same(fixture.axesTable().axisSelection(), first));
    QVERIFY(same(fixture.plotsTable().axisSelection(), first));
    QVERIFY(axisSelectedNode(view, vertical, Types::AxisID(0)));
    fixture.plot()->setAxisSelection(AxisSelection());
    // Meaningful because the check before the deselection found the same element with its value
    // set.
    QVERIFY(!axisSelectedNode(view, vertical, Types::AxisID(0)));

    // The command selects in all three places.
    view.selectAxes(AxisSelection{{horizontal, AxisIDSet{Types::AxisID(0)}}}, true);
    const AxisSelection time{{horizontal, AxisIDSet{Types::AxisID(0)}}};
    QVERIFY(same(fixture.axesTable().axisSelection(), time));
    QVERIFY(same(fixture.plotsTable().axisSelection(), time));
    QVERIFY(same(fixture.plot()->selectedAxes(), time));
    QVERIFY(same(view.axisSelection(), time));
    // The flag picks the action: true adds the given axes to the selection, false takes them out.
    view.selectAxes(time, false);
    QVERIFY(same(fixture.plot()->selectedAxes(), AxisSelection()));
}

void TestDataViewSelections::axisUnderTwoGroupsStaysSelected()
{
    DataViewProgram program;
    QVERIFY(program.started);
    PlottedView fixture(program);
    QVERIFY(fixture.view && fixture.ready);
    DataView &view = *fixture.view;
    // With fewer than two groups, std::next below would give an iterator that must not be
    // dereferenced.
    QCOMPARE(fixture.plot()->groups().size(), std::size_t(2));
    const Types::PlottableGroupID g0 = fixture.plot()->groups().begin()->first;
    const Types::PlottableGroupID g1 = std::next(fixture.plot()->groups().begin())->first;
    const AxisSelection time{{horizontal, AxisIDSet{Types::AxisID(0)}}};
    // The shared time axis is a row under both groups.
    view.onGroupTableAxisInGroupSelectionChanged({{g0, time}, {g1, time}}, {});
    QVERIFY(same(fixture.plot()->selectedAxes(), time));
    QVERIFY(same(fixture.axesTable().axisSelection(), time));
    view.onGroupTableAxisInGroupSelectionChanged({}, {{g0, time}});
    QVERIFY(same(fixture.plot()->selectedAxes(), time));
    QVERIFY(same(fixture.axesTable().axisSelection(), time));
    QVERIFY(same(view.axisSelection(), time));
    view.onGroupTableAxisInGroupSelectionChanged({}, {{g1, time}});
    QVERIFY(same(fixture.plot()->selectedAxes(), AxisSelection()));
    QVERIFY(same(fixture.axesTable().axisSelection(), AxisSelection()));
    // Uses empty() and not same(), so a group left behind as a key with nothing selected would
    // fail the test.
    QVERIFY(view.axisInGroupSelection().empty());
}

void TestDataViewSelections::selectSourcesSelectsInBothTables()
{
    DataViewProgram program;
    QVERIFY(program.started);
    PlottedView fixture(program);
    QVERIFY(fixture.view && fixture.ready);
    DataView &view = *fixture.view;
    const UniqueSourceID flow(fixture.data, 1);
    // Level is the unplotted tag, and nothing has selected it, so deselecting it is a request with
    // no effect.
    const UniqueSourceID level(fixture.data, 2);
    QSignalSpy reported(&view, &DataView::sourceSelectionChanged);

    // Nothing to deselect: both tables keep what they have and nothing is reported.
    view.selectSources(SourceSelection{level}, false);
    QCOMPARE(reported.count(), 0);
    QVERIFY(fixture.tagsTable().tagSelection().empty());

    view.selectSource(flow, true);
    QCOMPARE(tagsOf(fixture.tagsTable().tagSelection()), QList<quint32>{1});
    // The axes table can select this source because the fixture plotted it on a vertical axis.
    QCOMPARE(tagsOf(fixture.axesTable().sourceSelection()), QList<quint32>{1});
    QCOMPARE(tagsOf(view.sourceSelection()), QList<quint32>{1});
    view.selectSource(flow, false);
    QVERIFY(fixture.tagsTable().tagSelection().empty());
    QVERIFY(fixture.axesTable().sourceSelection().empty());
    QVERIFY(view.sourceSelection().empty());
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDataViewSelections)
#include "tst_dataviewselections.moc"
