// The status strip under a data view's panels: the texts of its items, the update-rate alarm
// and icon, the range widths of single axes, the value at the mouse and the panel buttons.

#include "dataviewprogram.h"

#include "qcustomplot.h"

#include "base/util/timespan.h"
#include "plot/axes/axis.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/statuslabel.h"
#include "plot/dataview/statuswidget.h"
#include "plot/plot/plot.h"
#include "plot/tables/tableplotparts.h"
#include "plot/plot/plottable.h"
#include "plot/tables/datasetstable.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace DataViewTesting;
using View = Types::DataViewViewId;

namespace {

// The directions are made from their numbers, and the range tests rely on these: 0 is used for the
// item that shows a time width, 1 for the one that shows the width of a data axis.
constexpr auto statusHorizontal = Types::AxisDirection(0);
constexpr auto statusVertical = Types::AxisDirection(1);

// Fills the four rates and sets hasReport, without which the strip shows "---" whatever the rates
// are. The flags for low rates and for the maximize mode keep their defaults, so a test that needs
// them sets them on the returned copy. A rate of -1 stands for no value.
FPSInfo rates(qint32 plot, qint32 marker, qint32 focused, qint32 mouse)
{
    FPSInfo info;
    info.plotRate = plot;
    info.markerRate = marker;
    info.focusedMarkerRate = focused;
    info.mouseRate = mouse;
    info.hasReport = true;
    return info;
}

// A data view with one dataset of two tags, each plotted on a Y axis of its own, and short cuts to
// feed the view's strip by hand. When the view cannot be added, the constructor leaves early and
// the pointers stay null, so each test checks view before it calls a method here: none of them
// checks for null.
struct StripView
{
    explicit StripView(DataViewProgram &program)
    {
        view = program.addDataView(1);
        if (!view)
            return;
        strip = view->statusStrip();
        // The first dataset of the program's storage; readoutFollowsThePlots() later unloads it by
        // the id 0.
        TagDataSets &sets = program.window->system().tagStorage()->dataSets();
        data = sets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run/pump.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow"))});
        QVector<TagData> rows;
        for (int i = 0; i < 30; ++i) {
            // Times are in milliseconds and one second apart, while the axes count in seconds. Row
            // i = 3 is 1700000003000 ms, thus 1.7e9 + 3 on the axis, with Pressure 3 and Flow 6:
            // the point the mouse tests report.
            const quint64 time = 1700000000000ull + quint64(i) * 1000;
            rows << TagData(time, 0, float(i)) << TagData(time, 1, float(2 * i));
        }
        data->addTagData(rows);
        // One new Y axis per source gives the view the vertical axes 0 and 1 above a shared time
        // axis. The tests that report ranges of one or of two vertical axes need exactly this.
        Plot::ErrorList errors;
        view->plot()->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes,
                                  {UniqueSourceID(data, 0), UniqueSourceID(data, 1)}, {}, {},
                                  errors);
    }
    // Looks the label up by item, so a test reads the same widget the user sees. The reference
    // stays good as long as the program that owns the strip.
    StatusLabel &label(DataViewStatus::Item item) const
    {
        return *strip->item(item)->valueLabel();
    }
    // An id without an axis still gets an entry, with a null pointer as its axis. rangeWidths()
    // therefore checks the pointer before it relies on the map.
    Plot::CombinedAxes axesMap(Types::AxisDirection direction,
                               std::initializer_list<Types::AxisID> ids) const
    {
        Plot::CombinedAxes map;
        for (const Types::AxisID id : ids)
            map[id] = view->plot()->findAxis(id, direction);
        return map;
    }
    // Calls the strip directly in place of the plot. Only the fourth argument carries a range; the
    // others are default, invalid ranges. The caller disconnects the plot display first, or a
    // later report of the plot could replace this one.
    void report(Types::AxisDirection direction, const Plot::CombinedAxes &axes, Range range)
    {
        strip->setCombinedAxesRangeChanged(direction, axes, Range(), range, Range(), Range());
    }

    // These point at objects of the program, so the fixture deletes nothing and must not be used
    // after the program is gone.
    DataView *view = nullptr;
    DataViewStatus *strip = nullptr;
    TagDataSet *data = nullptr;
};

// What happens to the plots while the mouse rests over them.
enum class PlotsStep { RemoveHovered, RemoveOther, RemoveAll, UnloadDataset };

// Moves the mouse over the plot's axis rectangle, row by row from its middle, until the strip
// shows a value at the mouse.
bool hoverUntilRead(QCustomPlot &surface, const StatusLabel &value)
{
    // Before the first layout the axis rectangle has no useful size and the positions computed
    // from it would be meaningless, so up to five seconds are spent waiting for it.
    if (!QTest::qWaitFor([&] { return surface.axisRect()->rect().width() > 50; }, 5000))
        return false;
    const QRect area = surface.axisRect()->rect();
    // Ten heights are tried from the top edge down to nine tenths of the rectangle, then the same
    // ten again, while x moves right by one pixel each step. With a height of 200, step 3 is 60
    // pixels below the top at centre + 3, and step 13 is at that height again at centre + 13.
    for (int step = 0; step < 20; ++step) {
        const QPoint at(area.center().x() + step, area.top() + area.height() * (step % 10) / 10);
        // No button is pressed, so the plot sees a plain hover and not the start of a drag. The
        // event goes straight to the surface and the real pointer does not move.
        QMouseEvent move(QEvent::MouseMove, at, surface.mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &move);
        // The strip may be updated on a later turn of the event loop, so each position gets up to
        // 250 ms before the next one is tried.
        if (QTest::qWaitFor([&] { return value.isEnabled(); }, 250))
            return true;
    }
    return false;
}

// All four properties have to hold. The background fill is one of them because Qt does not paint a
// label's Window colour by itself without it. A false result only says that one property differs,
// so a test for the normal look has to check them one by one.
bool isAlarm(const QLabel &label)
{
    return label.font().bold() && label.autoFillBackground()
            && label.palette().color(QPalette::WindowText) == QColor(Qt::white)
            && label.palette().color(QPalette::Window) == QColor(Qt::red);
}

} // namespace

// Most tests build a program and a StripView, cut the plot display's connection to the strip, and
// then call the strip's setters with known values and read its labels. readoutFollowsThePlots()
// keeps the connection, since the plot's own reports are what it tests. showDataPointsModes()
// needs no program at all.
class TestDataViewStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rateTexts_data();
    void rateTexts();
    void updateRatesShowTextIconAndAlarm();
    void showDataPointsModes_data();
    void showDataPointsModes();
    void rangeWidths();
    void mouseValueAndGraph();
    void readoutFollowsThePlots_data();
    void readoutFollowsThePlots();
    void currentDataset();
    void lastVisiblePanelButton();
    void shots();
};

void TestDataViewStatus::initTestCase()
{
    // Qt finds the types of queued signal arguments by name. View is only an alias of this file,
    // so it is registered under its full name.
    qRegisterMetaType<QList<int>>();
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
    // The plots, axes and markers panels show the models of these parts, as in the program.
    TablePlotParts::install();
}

void TestDataViewStatus::cleanupTestCase()
{
    // Leaves an empty factory behind in place of the table parts installed in initTestCase().
    Plot::setPartsFactory({});
}

void TestDataViewStatus::rateTexts_data()
{
    QTest::addColumn<FPSInfo>("info");
    QTest::addColumn<QString>("text");
    // The text is plot(marker,focused marker),mouse. In this row the flag puts "!" behind the
    // marker rate, and the focused rate of 1 reads "< 1".
    FPSInfo markerLow = rates(60, 30, 1, 25);
    markerLow.markerTooLow = true;
    QTest::newRow("marker rate too low") << markerLow << "60(30!,< 1),25";
    // Each number takes at least two characters: -1 becomes "--" and 0 becomes " 0", while 120
    // keeps its three digits and makes the text longer.
    QTest::newRow("no values") << rates(-1, -1, -1, -1) << "--(--,--),--";
    QTest::newRow("zero") << rates(0, 0, 0, 0) << " 0( 0, 0), 0";
    QTest::newRow("three digits") << rates(120, 5, 10, 99) << "120( 5,10),99";
}

void TestDataViewStatus::rateTexts()
{
    QFETCH(FPSInfo, info);
    QFETCH(QString, text);
    // ratesText() needs no strip, so the format is checked without a window.
    QCOMPARE(DataViewStatus::ratesText(info), text);
}

void TestDataViewStatus::updateRatesShowTextIconAndAlarm()
{
    DataViewProgram program;
    QVERIFY(program.started);
    StripView fixture(program);
    QVERIFY(fixture.view);
    DataViewStatus &strip = *fixture.strip;
    // The plot's own reports are not wanted here.
    fixture.view->plotDisplay()->disconnect(&strip);
    StatusLabel &label = fixture.label(DataViewStatus::UpdateRatesItem);
    QToolButton *button = strip.item(DataViewStatus::UpdateRatesItem)->iconButton();
    QVERIFY(button);

    // markerTooLow alone is enough for the "!" in the text, as rateTexts() shows. tooLow is set as
    // well because this step also looks at the alarm colours and the warning in the tool tip.
    FPSInfo low = rates(60, 30, 1, 25);
    low.markerTooLow = true;
    low.tooLow = true;
    strip.setFPSInfo(low);
    QCOMPARE(label.text(), QStringLiteral("60(30!,< 1),25"));
    QVERIFY(label.isEnabled());
    QVERIFY(isAlarm(label));
    QCOMPARE(button->toolTip(), QStringLiteral("Update rates are below minimum desired update "
                                               "rates.\nClick to enable Maximize Update Rate Mode"));
    // Icons cannot be compared by content, so the drawn pixels are kept to be compared with those
    // of the next state.
    const QImage cancelIcon = button->icon().pixmap(16, 16).toImage();

    // The rates and the low flags stay as they were. Only the missing report must turn the text
    // into "---" and grey the item out.
    FPSInfo invalid = low;
    invalid.hasReport = false;
    strip.setFPSInfo(invalid);
    QCOMPARE(label.text(), QStringLiteral("---"));
    QVERIFY(!label.isEnabled());

    FPSInfo ok = rates(50, 40, 30, 20);
    strip.setFPSInfo(ok);
    QCOMPARE(label.text(), QStringLiteral("50(40,30),20"));
    QVERIFY(label.isEnabled());
    // isAlarm() would already be false if one property had changed, so the bold font and the
    // background are checked separately: both have to be taken back.
    QVERIFY(!label.font().bold());
    QVERIFY(!label.autoFillBackground());
    QCOMPARE(button->toolTip(),
             QStringLiteral("Update rates are OK.\nClick to enable Maximize Update Rate Mode"));
    QVERIFY(button->icon().pixmap(16, 16).toImage() != cancelIcon);

    // The mode decides the tool tip even though the rates are the good ones of the step before.
    FPSInfo maximised = ok;
    maximised.maximizeMode = true;
    strip.setFPSInfo(maximised);
    QCOMPARE(button->toolTip(),
             QStringLiteral("Maximize Update Rate Mode has been enabled. Click to disable."));

    // The click must leave the strip as exactly one signal, whatever the state shown last.
    QSignalSpy clicked(&strip, &DataViewStatus::fpsIconClicked);
    button->click();
    QCOMPARE(clicked.count(), 1);
}

void TestDataViewStatus::showDataPointsModes_data()
{
    // The mode is passed as a plain int so that 7, which is no mode at all, can be a row too. Only
    // "Auto" is shown without the alarm look; a mode forced on or off is meant to stand out.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alarm");
    QTest::newRow("off") << int(Types::OnOffAuto::Off) << "Never" << true;
    QTest::newRow("on") << int(Types::OnOffAuto::On) << "Always" << true;
    QTest::newRow("auto") << int(Types::OnOffAuto::Auto) << "Auto" << false;
    QTest::newRow("out of range") << 7 << "Invalid" << true;
}

void TestDataViewStatus::showDataPointsModes()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, alarm);
    // The strip stands alone with null for both arguments, which is enough for setting a mode and
    // reading its label.
    DataViewStatus strip(nullptr, nullptr);
    // The strip starts from another mode so that every row is a change.
    strip.setShowDataPointsMode(mode == int(Types::OnOffAuto::Off) ? Types::OnOffAuto::On
                                                                  : Types::OnOffAuto::Off);
    strip.setShowDataPointsMode(Types::OnOffAuto(mode));
    const StatusLabel &label = *strip.item(DataViewStatus::ShowDataPointsItem)->valueLabel();
    QCOMPARE(label.text(), text);
    QCOMPARE(isAlarm(label), alarm);
    // The alarm look is no greyed-out state: even "Invalid" is shown on an enabled label.
    QVERIFY(label.isEnabled());
}

void TestDataViewStatus::rangeWidths()
{
    DataViewProgram program;
    QVERIFY(program.started);
    StripView fixture(program);
    QVERIFY(fixture.view);
    // This comes before any turn of the event loop. Once the loop runs, the plot reports a width
    // of its own, as readoutFollowsThePlots() waits for, and the checks below for an untouched
    // item would fail.
    fixture.view->plotDisplay()->disconnect(fixture.strip);
    StatusLabel &width = fixture.label(DataViewStatus::HorizontalRangeItem);
    StatusLabel &height = fixture.label(DataViewStatus::VerticalRangeItem);
    QVERIFY(!width.isEnabled());
    QCOMPARE(width.text(), QStringLiteral("---"));

    // One time axis spanning one day and one hour (coordinates are seconds).
    const Plot::CombinedAxes time = fixture.axesMap(statusHorizontal, {Types::AxisID(0)});
    // A map entry exists even if the axis was not found, so the pointer itself is checked.
    QVERIFY(time.begin()->second);
    // The width is 90000 s, which is 25 hours. TimeSpan takes milliseconds, hence 90000000 in the
    // expected text.
    fixture.report(statusHorizontal, time, Range(1.7e9, 1.7e9 + 90000.0));
    QCOMPARE(width.text(), Zv::Base::Util::TimeSpan(90000000, false).toString());
    QVERIFY(width.isEnabled());
    // A range reaching before 1970 keeps its width.
    fixture.report(statusHorizontal, time, Range(-10.0, 20.0));
    QCOMPARE(width.text(), Zv::Base::Util::TimeSpan(30000, false).toString());
    // An invalid range greys the item out.
    fixture.report(statusHorizontal, time, Range());
    QVERIFY(!width.isEnabled());
    QCOMPARE(width.text(), QStringLiteral("---"));

    // Two vertical axes: "---", not greyed out; one data axis: its width as a value.
    fixture.report(statusVertical,
                   fixture.axesMap(statusVertical, {Types::AxisID(0), Types::AxisID(1)}),
                   Range(0.0, 10.0));
    QCOMPARE(height.text(), QStringLiteral("---"));
    QVERIFY(height.isEnabled());
    // The width is 12.5 - 2.0 = 10.5. The expected text comes from the axis itself, in its own
    // number format.
    const Plot::CombinedAxes one = fixture.axesMap(statusVertical, {Types::AxisID(1)});
    fixture.report(statusVertical, one, Range(2.0, 12.5));
    QCOMPARE(height.text(), one.begin()->second->firstSourceText(10.5, [] {
        AxisValueTextOptions options;
        options.axisFormat = true;
        return options;
    }()));
    // Comparing with the axis's text alone would also pass if both were empty, so the number is
    // looked for as well.
    QVERIFY(height.text().contains(QLatin1String("10.5")));
}

void TestDataViewStatus::mouseValueAndGraph()
{
    DataViewProgram program;
    QVERIFY(program.started);
    StripView fixture(program);
    QVERIFY(fixture.view);
    fixture.view->plotDisplay()->disconnect(fixture.strip);
    Plot &plot = *fixture.view->plot();
    // The order of the two plots does not matter: the test only uses that they differ, and
    // compares with their names. The pointers stay good because no plot is removed here.
    std::vector<Plottable *> plottables;
    for (const auto &[groupId, selection] : plot.allPlottables()) {
        for (const Types::PlottableID &id : selection)
            plottables.push_back(plot.findPlottable(groupId, id));
    }
    QCOMPARE(plottables.size(), std::size_t(2));
    QVERIFY(plottables[0] && plottables[1]);
    StatusLabel &value = fixture.label(DataViewStatus::DataAtMouseItem);
    StatusLabel &graph = fixture.label(DataViewStatus::GraphAtMouseItem);

    MouseInfo info;
    // The point is the Flow value at i = 3. It is reported with whichever plottable comes first,
    // as the strip shows the point it is given.
    info.setClosestPoint(Types::PointF(1.7e9 + 3.0, 6.0, true));
    info.setPlottable(plottables[0]);
    fixture.strip->setClosestMouseInfoInPlot(info);
    const QString first = value.text();
    QVERIFY(value.isEnabled());
    // The text holds the position in time first and the value last. Only the end is compared, so
    // the way the time is written stays open.
    QVERIFY(first.endsWith(QLatin1String(", 6")));
    QCOMPARE(graph.text(), plottables[0]->name());

    // The same point on another plottable keeps the value; the graph follows.
    info.setPlottable(plottables[1]);
    fixture.strip->setClosestMouseInfoInPlot(info);
    QCOMPARE(value.text(), first);
    QCOMPARE(graph.text(), plottables[1]->name());

    // Without information both items go back to the greyed-out state together, not just the value.
    MouseInfo none;
    none.setNoInfo(true);
    fixture.strip->setClosestMouseInfoInPlot(none);
    QVERIFY(!value.isEnabled());
    QVERIFY(!graph.isEnabled());
    QCOMPARE(graph.text(), QStringLiteral("---"));
}

void TestDataViewStatus::readoutFollowsThePlots_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("the plot under the mouse is removed") << int(PlotsStep::RemoveHovered);
    QTest::newRow("another plot is removed") << int(PlotsStep::RemoveOther);
    QTest::newRow("every plot is removed") << int(PlotsStep::RemoveAll);
    QTest::newRow("the only dataset is unloaded") << int(PlotsStep::UnloadDataset);
}

// The value and the plot at the mouse, and the range widths, never name what is gone: a readout
// of a removed plot or an unloaded dataset is cleared as when nothing is under the mouse.
void TestDataViewStatus::readoutFollowsThePlots()
{
    QFETCH(int, step);
    DataViewProgram program;
    QVERIFY(program.started);
    StripView fixture(program);
    QVERIFY(fixture.view);
    // The plot display stays connected here, so the values arrive as they do in the program, and
    // the checks wait for them where they may come on a later turn.
    Plot &plot = *fixture.view->plot();
    StatusLabel &value = fixture.label(DataViewStatus::DataAtMouseItem);
    StatusLabel &graph = fixture.label(DataViewStatus::GraphAtMouseItem);
    StatusLabel &horizontal = fixture.label(DataViewStatus::HorizontalRangeItem);
    StatusLabel &vertical = fixture.label(DataViewStatus::VerticalRangeItem);
    QVERIFY(hoverUntilRead(*plot.surface(), value));
    QVERIFY(graph.isEnabled());
    QTRY_VERIFY(horizontal.isEnabled());

    // The name has to be read before anything is removed, because the label may change or be
    // cleared afterwards.
    const QString hoveredName = graph.text();
    // The plots are split by that name: the one that bears it goes into hovered, the remaining one
    // into other. Each can then be passed to plotSources() as it is.
    PlottableSelection hovered;
    PlottableSelection other;
    for (const auto &[groupId, ids] : plot.allPlottables())
        for (const Types::PlottableID &id : ids) {
            const Plottable *plottable = plot.findPlottable(groupId, id);
            (plottable && plottable->name() == hoveredName ? hovered : other)[groupId].insert(id);
        }
    // The sizes count groups, not plots. If the name read from the strip matched no plot, hovered
    // would be empty and the removal below would test nothing.
    QCOMPARE(hovered.size(), std::size_t(1));
    QCOMPARE(other.size(), std::size_t(1));

    Plot::ErrorList errors;
    switch (PlotsStep(step)) {
    case PlotsStep::RemoveHovered:
        // A removal names no new sources, so these lists are empty and the fourth argument alone
        // tells which plots go.
        plot.plotSources(Types::PlotRequestKind::RemovePlot, {}, {}, hovered, errors);
        break;
    case PlotsStep::RemoveOther:
        plot.plotSources(Types::PlotRequestKind::RemovePlot, {}, {}, other, errors);
        break;
    case PlotsStep::RemoveAll:
        plot.plotSources(Types::PlotRequestKind::RemovePlot, {}, {}, plot.allPlottables(), errors);
        QTRY_VERIFY(plot.allPlottables().empty());
        break;
    case PlotsStep::UnloadDataset:
        // The id 0 is the fixture's only dataset. Its plots are not removed by this test but have
        // to follow the dataset, so their end is waited for.
        program.window->system().tagStorage()->dataSets().removeDataSets({0});
        QTRY_VERIFY(plot.allPlottables().empty());
        break;
    }

    // Collected after the step, so it holds only names that the readout may still show.
    std::set<QString> names;
    for (const auto &[groupId, ids] : plot.allPlottables())
        for (const Types::PlottableID &id : ids)
            if (const Plottable *plottable = plot.findPlottable(groupId, id))
                names.insert(plottable->name());
    if (PlotsStep(step) == PlotsStep::RemoveOther) {
        // The plot under the mouse stays, and so does its readout.
        QVERIFY(value.isEnabled());
        QCOMPARE(graph.text(), hoveredName);
    } else if (graph.isEnabled()) {
        // The mouse may rest over the plot left: the readout names it.
        QVERIFY2(names.count(graph.text()), qPrintable(graph.text()));
        QVERIFY(value.isEnabled());
    } else {
        QCOMPARE(graph.text(), QStringLiteral("---"));
        QVERIFY(!value.isEnabled());
        QCOMPARE(value.text(), QStringLiteral("---"));
    }
    // With no plot left, the branch for an enabled readout above is no valid outcome, so the
    // cleared state is demanded outright.
    if (PlotsStep(step) == PlotsStep::RemoveAll || PlotsStep(step) == PlotsStep::UnloadDataset) {
        QVERIFY(names.empty());
        QVERIFY(!graph.isEnabled());
        QVERIFY(!value.isEnabled());
    }
    if (PlotsStep(step) == PlotsStep::UnloadDataset) {
        // No axis is left to give a visible width.
        QTRY_COMPARE(horizontal.text(), QStringLiteral("---"));
        QTRY_COMPARE(vertical.text(), QStringLiteral("---"));
    }
}

void TestDataViewStatus::currentDataset()
{
    DataViewProgram program;
    QVERIFY(program.started);
    StripView fixture(program);
    QVERIFY(fixture.view);
    // Selecting the row in the datasets table makes it the current one, and the strip has to
    // follow at once: nothing waits before the check.
    QVERIFY(fixture.view->dataSetsDisplay()->table()->selectRow(0));
    StatusLabel &label = fixture.label(DataViewStatus::CurrentDatasetItem);
    QCOMPARE(label.text(), QStringLiteral("pump.csv"));
    // The label has room for the file name only, while the tool tip gives the full path.
    QCOMPARE(label.toolTip(), QStringLiteral("Current Dataset\n/data/run/pump.csv"));
    // No current dataset is a normal state, so the item reads "---" but is not greyed out, unlike
    // a range or a mouse value that is missing.
    fixture.strip->setCurrentDataset(nullptr);
    QCOMPARE(label.text(), QStringLiteral("---"));
    QVERIFY(label.isEnabled());
}

void TestDataViewStatus::lastVisiblePanelButton()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    DataViewStatus &strip = *view->statusStrip();
    QCOMPARE(strip.viewButton(View::Markers)->text(), QStringLiteral("Markers"));
    QCOMPARE(strip.viewButton(View::Markers)->toolTip(),
             QStringLiteral("Toggle the visibility of the Markers sub-window"));
    // The ids run from 0 to viewButtonCount - 1, so the loop covers each button. From the start a
    // button is checked exactly when its panel is visible.
    for (int i = 0; i < DataViewStatus::viewButtonCount; ++i)
        QCOMPARE(strip.viewButton(View(i))->isChecked(), view->isViewVisible(View(i)));

    strip.viewButton(View::Markers)->click();
    QVERIFY(!view->isViewVisible(View::Markers));
    QVERIFY(!strip.viewButton(View::Markers)->isChecked());
    // Leaves out the plot panel, which is to remain, and the markers, which are hidden already. A
    // click toggles, so a panel that is hidden must be skipped or it would be shown again.
    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Statistics}) {
        if (view->isViewVisible(id))
            strip.viewButton(id)->click();
    }
    QCOMPARE(view->visibleViewCount(), 1);
    // Only the button of the last visible panel is blocked, so the user cannot hide everything.
    // The other buttons must still work to bring a panel back.
    QVERIFY(!strip.viewButton(View::View)->isEnabled());
    QVERIFY(strip.viewButton(View::Markers)->isEnabled());

    // A refused click is undone.
    strip.onViewButtonClicked(View::View, false);
    QVERIFY(view->isViewVisible(View::View));
    QVERIFY(strip.viewButton(View::View)->isChecked());

    // With two panels visible again, either may be hidden, and the blocked button is released.
    strip.viewButton(View::Markers)->click();
    QVERIFY(view->isViewVisible(View::Markers));
    QVERIFY(strip.viewButton(View::View)->isEnabled());
}

void TestDataViewStatus::shots()
{
    // Pictures are only made on request. The folder must exist, since saving into a missing one
    // fails and the test with it.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (folder.isEmpty())
        QSKIP("CURVALO_SHOTS_DIR is not set");
    // A modal box opened while the program starts would wait for a user. The timer accepts it from
    // inside the box's own event loop and is stopped as soon as the constructor has returned.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    answer.start(50);
    DataViewProgram program;
    answer.stop();
    QVERIFY(program.started);
    program.window->resize(1400, 860);
    StripView fixture(program);
    QVERIFY(fixture.view);
    DataView &view = *fixture.view;
    view.showMaximized();
    QVERIFY(view.dataSetsDisplay()->table()->selectRow(0));
    // The panels' models follow the plot on later turns of the event loop.
    QTest::qWait(300);
    view.plot()->setAxisSelection(AxisSelection());
    // A curve selected in the plot: its rows, its tags and its axes follow.
    PlottableSelection flow;
    for (const auto &[group, ids] : view.plot()->allPlottables()) {
        for (const Types::PlottableID &id : ids) {
            // The vertical source tells the curves apart: tag 1 of the dataset is Flow.
            if (id.vertical == UniqueSourceID(fixture.data, 1))
                flow[group].insert(id);
        }
    }
    QVERIFY(!flow.empty());
    view.plot()->setPlottableSelection(flow);
    // The strip with values and a red rate; the plot's own reports would replace them.
    view.plotDisplay()->disconnect(fixture.strip);
    FPSInfo low = rates(60, 30, 1, 25);
    low.markerTooLow = true;
    low.tooLow = true;
    fixture.strip->setFPSInfo(low);
    fixture.report(statusHorizontal, fixture.axesMap(statusHorizontal, {Types::AxisID(0)}),
                   Range(1.7e9, 1.7e9 + 90000.0));
    fixture.report(statusVertical, fixture.axesMap(statusVertical, {Types::AxisID(1)}),
                   Range(2.0, 12.5));
    // flow is not empty, and a group enters it only together with an id, so taking the first id of
    // a group is valid.
    Plottable *plottable = nullptr;
    for (const auto &[groupId, ids] : flow)
        plottable = view.plot()->findPlottable(groupId, *ids.begin());
    QVERIFY(plottable);
    MouseInfo info;
    info.setClosestPoint(Types::PointF(1.7e9 + 3.0, 6.0, true));
    info.setPlottable(plottable);
    fixture.strip->setClosestMouseInfoInPlot(info);
    // Gives the window time to draw the new values before it is grabbed.
    QTest::qWait(600);
    QVERIFY(program.window->grab().save(folder + QStringLiteral("/status-strip-window.png")));
    QVERIFY(fixture.strip->grab().save(folder + QStringLiteral("/status-strip.png")));
}

QTEST_MAIN(TestDataViewStatus)
#include "tst_dataviewstatus.moc"
