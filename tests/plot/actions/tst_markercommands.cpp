// The marker, statistic, plot-setting and colour commands on a loaded, plotted data file: their
// texts, key sequences and enabling rules with the reasons in their status tips, and what they
// do to the plot: markers at the beginning of the selected plots (or the "Create Marker Failed"
// box), zooming with too many markers, removing statistic columns, the marker-count limit of
// "Set Marker Position", a cancelled note and the integer dialogs of the highlight commands.

#include <qcustomplot.h>

#include "loadedprogramfixture.h"

#include "plot/dataview/statisticsdisplay.h"
#include "plot/dialogs/setmarkerposdialog.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/operationerrors.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/statisticstable.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QStatusBar>

using namespace Zv::Plot;

namespace {

// Takes the reason out of a status tip that ends in a bracketed suffix. The prefix searched for is
// 11 characters long, so mid(at + 11) starts at the reason and chopped(1) drops the closing
// bracket: "Delete selected markers [Disabled: No markers selected]" gives "No markers selected".
// A tip without the prefix gives an empty string, which the tests read as "enabled".
QString reasonOf(const QAction &action)
{
    const QString tip = action.statusTip();
    const int at = tip.indexOf(QStringLiteral("[Disabled: "));
    return at < 0 ? QString() : tip.mid(at + 11).chopped(1);
}

// Every plot of the plot, and the markers of one number on each.
PlottableSelection allPlots(const Plot &plot)
{
    return plot.uniquePlots();
}

// Builds marker IDs without checking that the markers exist, so callers must pass numbers the plot
// really has. The limit counts plots across all groups, not within each group: with the default of
// 1 and the numbers {0, 1} the result is two IDs, both on the first plot of the first group.
MarkerSelection markersOf(const Plot &plot, std::initializer_list<Types::MarkerID> numbers,
                          int plots = 1)
{
    MarkerSelection selection;
    int taken = 0;
    for (const auto &group : plot.uniquePlots())
        for (const Types::PlottableID &plottable : group.second) {
            // The count goes up after the comparison, so exactly the given number of plots is
            // filled before the early return.
            if (taken++ >= plots)
                return selection;
            for (const Types::MarkerID number : numbers)
                selection.insert(UniqueMarkerID{UniquePlottableID(group.first, plottable), number});
        }
    return selection;
}

// The markers of every plot of the plot.
std::size_t plotMarkerCount(const Plot &plot)
{
    // Counts per plot, so a marker number that stands on two plots adds two. That makes the total
    // change even if a key press added a marker to just one curve.
    std::size_t count = 0;
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables())
            count += entry.second->markers().size();
    return count;
}

// Selects the first plot of the first group, the same one markersOf starts with, so that plot and
// marker selections in a test refer to the same curve. The plot must have at least one group with
// one plot in it, because both begin() iterators are dereferenced.
PlottableSelection firstPlot(const Plot &plot)
{
    const auto &group = *plot.uniquePlots().begin();
    return PlottableSelection{{group.first, {*group.second.begin()}}};
}

// Expected strings of one command. The key is written as QKeySequence parses it, and an empty
// string stands for a command without a shortcut.
struct Texts
{
    const char *text;
    const char *status;
    const char *key;
};

} // namespace

// All tests work on one loaded program, and Qt Test runs the slots in the order they are declared.
// Selections, markers and statistic columns therefore carry over from one test to the next: each
// test sets the selection it depends on, and those that add markers or remove columns put the
// counts back at their end. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestMarkerCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts_data();
    void texts();
    void enablingRules_data();
    void enablingRules();
    void mouseKeysOffTheCurvesSayWhatTheyNeed_data();
    void mouseKeysOffTheCurvesSayWhatTheyNeed();
    void markersAtTheBeginningOfTheSelectedPlots();
    void zoomWithThreeMarkersSaysWhy();
    void removingStatisticColumnsRemovesOnlyThose();
    void setMarkerPositionTakesAtMostSixteenNumbers();
    void cancelledNoteAddsNothing();
    void highlightDialogsProposeAndLimit();
    void deleteOtherMarkersNeedsNoSelection();

private:
    // Held by pointer so that the program is built in initTestCase and destroyed in
    // cleanupTestCase, while the QApplication made by QTEST_MAIN still exists.
    std::unique_ptr<LoadedProgramFixture> m_program;
};

void TestMarkerCommands::initTestCase()
{
    m_program = std::make_unique<LoadedProgramFixture>();
    // A failure here makes Qt Test skip the test functions, which is why they use m_program
    // without testing it first.
    QVERIFY(m_program->started);
}

void TestMarkerCommands::cleanupTestCase()
{
    // The callback is emptied before the program is destroyed, so none is left in place during
    // teardown.
    setOperationErrorsPresenter({});
    m_program.reset();
}

void TestMarkerCommands::texts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("key");
    const std::pair<int, Texts> rows[] = {
            {5281, {"Add &Line Marker at Mouse Pos", "Add markers on the current mouse marker positions", "M"}},
            {5282, {"Add &Point Marker at Mouse Pos", "Add point markers on the current mouse marker positions", "Shift+M"}},
            {5283, {"Add &Line Marker at Begin", "Add markers on the first samples of the plot.", ""}},
            {5285, {"Add &Line Marker at End", "Add markers on the last samples of the plot.", ""}},
            {5287, {"Add &Line Marker at Center", "Add markers in the center of the plot.", "Ctrl+Shift+M"}},
            {5289, {"&Delete Marker", "Delete selected markers", "Del"}},
            {5290, {"Delete &Other Markers", "Delete all but the selected markers", ""}},
            {5291, {"&Delete Marker Items", "Delete selected marker items", "Del"}},
            {5292, {"Delete &Other Marker Items", "Delete all but the selected marker items", ""}},
            {5293, {"&Zoom to Markers", "Zoom the view to a range specified by a begin and end marker", "Ctrl+Alt+Z"}},
            {5294, {"&Center on Marker", "Pan the view so that the selected marker is in the center", "Ctrl+Alt+C"}},
            {5262, {"&Align Markers and Equalize Range", "Align selected markers by scrolling the axes and equalizing the axis ranges.", "Ctrl+A"}},
            {5263, {"Align Markers but &Keep Range", "Align selected markers by scrolling the axes but keep the axis ranges the same.", "Ctrl+Alt+A"}},
            {5264, {"&Move Markers to Marker", "Move selected markers so they are in the same position.", "Ctrl+Shift+A"}},
            {5340, {"Add D&y Line", "Add a dy line to the selected markers", ""}},
            {5341, {"Add D&x Line", "Add a dx line to the selected markers", ""}},
            {5339, {"Add Dy/Dx &Line", "Add a dy/dx line to the selected markers", ""}},
            {5338, {"Add Dy/Dx &Rectangle", "Add a dy/dx rectangle to the selected markers", ""}},
            {5342, {"Add Note", "Add a note to the selected marker", ""}},
            {5343, {"Edit Note", "Edit selected notes", ""}},
            {5347, {"Set Marker &Pos", "Set the position of the selected markers", "Ctrl+Alt+M"}},
            {5295, {"&Add Statistic", "Add a new statistic column", ""}},
            {5296, {"&Remove Statistic", "Remove selected statistics columns", "Del"}},
            {5310, {"Set Fill Highlight Transparency", "Set the fill highlight transparancy (alpha) for the selected plots", ""}},
            {5311, {"Set Line Highlight Width", "Set the line highlight width for the selected plots", ""}},
            {5265, {"Set &Plot Color", "Set the color of the selected plot", ""}},
            {5266, {"Reset Plot &Color", "Reset the color of the selected plot to default", ""}},
            {5271, {"Set &Background Color", "Set the background color", ""}},
            {5272, {"Reset &Background Color", "Set the background color", ""}},
            {5267, {"Set &Axis Color", "Set the color of the selected axes", ""}},
            {5268, {"Reset Axis &Color", "Reset the color of the selected axes to default", ""}},
            {5269, {"Set &Grid Color", "Set the color of the grid of the selected axes", ""}},
            {5270, {"Reset Grid &Color", "Reset the color of the grid of the selected axes to default", ""}},
            {5273, {"Reset All Colors", "Reset all colors to default", ""}},
    };
    // The row is named after the command id, so a failure report points at the command. The values
    // must be streamed in the order the columns were added, and the C strings become QStrings to
    // match their column type.
    for (const auto &[id, texts] : rows)
        QTest::addRow("%d", id) << id << texts.text << texts.status << texts.key;
}

void TestMarkerCommands::texts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, key);
    Zv::Base::App::Action *action = m_program->action(id);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // description() is the bare text, whatever the state of the command. The status tip may carry
    // the reason for being disabled after it, so the last check compares the beginning only and
    // holds for enabled and disabled commands alike.
    QCOMPARE(action->description(), status);
    // An empty key gives an empty QKeySequence, so such a row also proves that the command has no
    // shortcut.
    QCOMPARE(action->shortcut(), QKeySequence(key));
    QVERIFY(action->statusTip().startsWith(status));
}

// What is selected in the data view: plots, markers (numbers on the first plot), axes.
enum Selected { Nothing = 0, OnePlot = 1, Plots = 2, OneMarker = 4, TwoMarkers = 8, Axes = 16,
                SameMarkerTwice = 32 };

// Each row pairs a command with a bit mask of what is selected. The reason column does two jobs:
// an empty string means the command must be enabled, any other text means it must be disabled with
// exactly that reason. The enum values are cast to int to match the column type, which Qt Test
// checks when a row is filled.
void TestMarkerCommands::enablingRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("reason");
    QTest::newRow("mouse marker without positions") << 5281 << int(Plots) << "No mouse marker positions";
    QTest::newRow("begin without plots") << 5283 << int(Nothing) << "No plots selected";
    QTest::newRow("begin with plots") << 5283 << int(Plots) << "";
    QTest::newRow("delete marker without markers") << 5289 << int(Plots) << "No markers selected";
    QTest::newRow("delete marker") << 5289 << int(OneMarker) << "";
    // Marker items are a selection of their own, apart from markers. The test empties it for each
    // row, so a selected marker does not enable the item commands.
    QTest::newRow("delete items without items") << 5291 << int(OneMarker) << "No marker items selected";
    QTest::newRow("zoom without markers") << 5293 << int(Nothing) << "Exactly two selected markers required";
    QTest::newRow("centre without markers") << 5294 << int(Nothing) << "Exactly one selected marker required";
    // One marker is enough to enable the command, although the reason shown for an empty selection
    // asks for two. A wrong number of markers is reported when the command runs, as
    // zoomWithThreeMarkersSaysWhy checks for three.
    QTest::newRow("zoom with one marker") << 5293 << int(OneMarker) << "";
    QTest::newRow("align without markers") << 5262 << int(Nothing) << "No markers selected";
    QTest::newRow("delta with one marker") << 5340 << int(OneMarker) << "Exactly two different selected points required";
    QTest::newRow("delta with two markers") << 5340 << int(TwoMarkers) << "";
    QTest::newRow("note with two markers") << 5342 << int(TwoMarkers) << "Exactly one selected point required";
    QTest::newRow("note with one marker") << 5342 << int(OneMarker) << "";
    QTest::newRow("edit note without items") << 5343 << int(OneMarker) << "No marker items selected";
    QTest::newRow("set position without markers") << 5347 << int(Plots) << "No marker selected";
    QTest::newRow("add statistic") << 5295 << int(Nothing) << "";
    QTest::newRow("remove statistic without columns") << 5296 << int(Nothing) << "No statistic selected";
    QTest::newRow("transparency without plots") << 5310 << int(Axes) << "No plots selected";
    QTest::newRow("line width with plots") << 5311 << int(Plots) << "";
    QTest::newRow("plot colour with axes only") << 5265 << int(Axes) << "No plot selected";
    QTest::newRow("axis colour with plots only") << 5267 << int(Plots) << "No axes selected";
    QTest::newRow("grid colour with axes") << 5269 << int(Axes) << "";
    QTest::newRow("all colours with nothing") << 5273 << int(Nothing) << "";
    QTest::newRow("background with nothing") << 5271 << int(Nothing) << "";
}

// Sets every kind of selection anew for each row, then compares the command's state and reason. As
// the view is shared, a selection left out here would be inherited from the row or test before and
// could enable a command by accident.
void TestMarkerCommands::enablingRules()
{
    QFETCH(int, id);
    QFETCH(int, selected);
    QFETCH(QString, reason);
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    QVERIFY(view && plot);
    // The masks are tested in order, so Plots wins over OnePlot if both bits are set, and below
    // OneMarker wins over TwoMarkers. Without a matching bit the selection becomes empty.
    view->setPlottableSelection(selected & Plots ? allPlots(*plot)
                                        : selected & OnePlot ? firstPlot(*plot)
                                                             : PlottableSelection());
    view->setMarkerSelection(selected & OneMarker    ? markersOf(*plot, {0})
                             : selected & TwoMarkers ? markersOf(*plot, {0, 1})
                                                     : MarkerSelection());
    view->setAxisSelection(selected & Axes ? plot->allAxes() : AxisSelection());
    view->setStatisticSelection({});
    view->setConnectedMarkerSelection({});
    Zv::Base::App::Action *action = m_program->action(id);
    QVERIFY(action);
    // Checks both directions: a row with a reason fails if the command is enabled, and a row
    // without one fails if it is disabled.
    QCOMPARE(action->isEnabled(), reason.isEmpty());
    // For an enabled command this also proves that no old reason is left in the status tip.
    QCOMPARE(reasonOf(*action), reason);
}

void TestMarkerCommands::mouseKeysOffTheCurvesSayWhatTheyNeed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("message");
    const QString needed = QStringLiteral("Move the mouse onto a curve to place a marker");
    QTest::newRow("M") << int(Qt::Key_M) << int(Qt::NoModifier) << needed;
    QTest::newRow("Shift+M") << int(Qt::Key_M) << int(Qt::ShiftModifier) << needed;
    // The counter-example: a key without a command must leave the status bar empty, so the hint is
    // tied to the marker keys and not to just any key press.
    QTest::newRow("a key of no command") << int(Qt::Key_X) << int(Qt::NoModifier) << "";
}

// Away from the curves the mouse marker shows no position, so M and Shift+M are disabled and
// their keys reach the plot, which the commands answer in the status bar.
void TestMarkerCommands::mouseKeysOffTheCurvesSayWhatTheyNeed()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, message);
    Plot *plot = m_program->plot();
    QVERIFY(plot);
    for (const int id : {5281, 5282})
        QTRY_VERIFY(!m_program->action(id)->isEnabled());
    const std::size_t markers = plotMarkerCount(*plot);
    QStatusBar *bar = m_program->window->statusBar();
    // Removes any earlier message. Otherwise an old hint could pass for the answer to this key, or
    // fail the row that expects none.
    bar->clearMessage();

    QTest::keyClick(plot->surface(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(bar->currentMessage(), message);
    // The hint must come instead of a marker, not along with one.
    QCOMPARE(plotMarkerCount(*plot), markers);
    bar->clearMessage();
}

void TestMarkerCommands::markersAtTheBeginningOfTheSelectedPlots()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    const PlottableSelection one = firstPlot(*plot);
    view->setPlottableSelection(one);
    Zv::Base::App::Action *atBegin = m_program->action(5283);
    QVERIFY(atBegin->isEnabled());
    Plottable *plottable = plot->findPlottable(one.begin()->first, *one.begin()->second.begin());
    QVERIFY(plottable);
    // Remembered because the check is on growth: one selected plot must gain one marker, however
    // many it had.
    const std::size_t before = plottable->markers().size();
    atBegin->trigger();
    QCOMPARE(plottable->markers().size(), before + 1);
    // The new marker stands on the first sample, as M0 does.
    const MarkerOnPlottable &added = *plottable->markers().rbegin()->second;
    // The new marker is taken to be the last entry of the plot's markers, and the cleanup at the
    // end of the test finds it in the same way. Both depend on a new marker being listed after the
    // existing ones.
    QCOMPARE(added.position().x, plottable->findMarker(0)->position().x);
    // A plot the plot does not have takes no marker: the failure is shown.
    QString title;
    QString message;
    // The callback receives the message box and copies its texts into the two local strings, so it
    // must not stay installed once this function returns.
    setOperationErrorsPresenter([&](QMessageBox &box) {
        title = box.windowTitle();
        message = box.informativeText();
    });
    PlottableSelection missing = one;
    // Keeps the valid group but swaps its plots for an ID built from default source IDs. The
    // selection is thus not empty and the command stays enabled, which matters because trigger()
    // does nothing on a disabled action.
    missing.begin()->second = {Types::PlottableID(UniqueSourceID(), UniqueSourceID())};
    view->setPlottableSelection(missing);
    atBegin->trigger();
    // Done before the comparisons, since a failing QCOMPARE returns at once and would leave a
    // callback that refers to dead local strings.
    setOperationErrorsPresenter({});
    QCOMPARE(title, QStringLiteral("Create Marker Failed"));
    QCOMPARE(message, QStringLiteral("Unable to create marker."));
    // Cleanup: the added marker goes.
    view->setMarkerSelection(MarkerSelection{
            UniqueMarkerID{UniquePlottableID(one.begin()->first, *one.begin()->second.begin()),
                           plottable->markers().rbegin()->first}});
    // Deletes the selected marker through the command itself, so the following tests find the
    // marker count they started with.
    m_program->action(5289)->trigger();
}

// Checks that zooming stays enabled with too many markers selected and explains itself in a
// warning when triggered, rather than by being greyed out.
void TestMarkerCommands::zoomWithThreeMarkersSaysWhy()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    view->setPlottableSelection(firstPlot(*plot));
    m_program->action(5287)->trigger(); // a third number, in the centre
    MarkerSelection three;
    Plottable *plottable = plot->findPlottable(firstPlot(*plot).begin()->first,
                                               *firstPlot(*plot).begin()->second.begin());
    // Protects the indexing below, which reads numbers[0] to numbers[2].
    QVERIFY(plottable && plottable->markers().size() >= 3);
    std::vector<Types::MarkerID> numbers;
    for (const auto &entry : plottable->markers())
        numbers.push_back(entry.first);
    view->setMarkerSelection(markersOf(*plot, {numbers[0], numbers[1], numbers[2]}));
    Zv::Base::App::Action *zoom = m_program->action(5293);
    QVERIFY(zoom->isEnabled());
    // Earlier prompts are dropped so that the count and front() below concern this command only.
    m_program->prompts.clear();
    zoom->trigger();
    // The count has to be checked before front() is used: on an empty list the failed comparison
    // leaves the test here.
    QCOMPARE(int(m_program->prompts.size()), 1);
    QCOMPARE(m_program->prompts.front().title, QStringLiteral("Zoom to Marker Failed"));
    QVERIFY(m_program->prompts.front().text.endsWith(
            QStringLiteral("Exactly two selected markers required")));
    QCOMPARE(m_program->prompts.front().icon, QMessageBox::Warning);
    // The third number is the marker added at the centre when the plot started with two, so
    // deleting it leaves the original pair.
    view->setMarkerSelection(markersOf(*plot, {numbers[2]}));
    m_program->action(5289)->trigger();
}

void TestMarkerCommands::removingStatisticColumnsRemovesOnlyThose()
{
    DataView *view = m_program->view();
    auto *model = qobject_cast<StatisticsModel *>(m_program->plot()->statisticsModel());
    QVERIFY(model);
    Zv::Base::App::Action *add = m_program->action(5295);
    // The count at the start, restored by the loop at the end. The columns added there need not be
    // the same ones as before.
    const int columns = model->columnCount();
    while (model->columnCount() < 5)
        add->trigger();
    QStringList before;
    for (int c = 0; c < model->columnCount(); ++c)
        before << model->headerData(c, Qt::Horizontal, StatisticsModel::columnTextRole).toString();
    QCOMPARE(before.size(), 5);
    // The header texts identify the columns in the comparisons below. If two were equal, the test
    // could not tell which of them had been removed.
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 5);
    // Two columns that are not neighbours reveal an index shift. Removing 1 and then 3 without
    // correction would delete the original column 4 and leave 0, 2 and 3 instead of the expected
    // 0, 2 and 4.
    view->setStatisticSelection({1, 3});
    Zv::Base::App::Action *remove = m_program->action(5296);
    QVERIFY(remove->isEnabled());
    remove->trigger();
    QStringList after;
    for (int c = 0; c < model->columnCount(); ++c)
        after << model->headerData(c, Qt::Horizontal, StatisticsModel::columnTextRole).toString();
    QCOMPARE(after, (QStringList{before[0], before[2], before[4]}));
    view->setStatisticSelection({});

    // Every column selected in the table, as Ctrl+A there selects them: the first removal
    // changes the selection the command followed, and the rest go all the same.
    StatisticsTable *table = view->statisticsDisplay()->table();
    table->selectAll();
    // Three columns remain after the first removal. This confirms that selecting in the table has
    // reached the view's selection, which the command depends on.
    QCOMPARE(view->statisticSelection(), (StatisticSelection{0, 1, 2}));
    QVERIFY(remove->isEnabled());
    remove->trigger();
    QCOMPARE(model->columnCount(), 0);
    // The selection must be emptied along with the columns, or it would hold indices of columns
    // that are gone.
    QVERIFY(view->statisticSelection().empty());
    while (model->columnCount() < columns)
        add->trigger();
}

// Tests both sides of the limit on one plot: 17 selected numbers are refused with a prompt, 16
// open the dialog with one row each.
void TestMarkerCommands::setMarkerPositionTakesAtMostSixteenNumbers()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    auto *markers = qobject_cast<MarkerManager *>(plot->parts().markerManager());
    const PlottableSelection one = firstPlot(*plot);
    Plottable *plottable = plot->findPlottable(one.begin()->first, *one.begin()->second.begin());
    // Fills the plot to one marker over the limit. A refused creation ends the test through
    // QVERIFY, so the loop does not go on without progress.
    while (plottable->markers().size() < 17)
        QVERIFY(markers->plottableMarkers().createMarkers(one, Types::MarkerGroupType::Line,
                                                          PlottableMarkerManager::MiddleSample));
    std::vector<Types::MarkerID> numbers;
    for (const auto &entry : plottable->markers())
        numbers.push_back(entry.first);
    // Selects the first count markers of the plot, replacing the previous selection. The count
    // must not exceed the size of numbers, which the loop above has brought to at least 17.
    const auto select = [&](int count) {
        MarkerSelection selection;
        for (int i = 0; i < count; ++i)
            selection.insert(UniqueMarkerID{
                    UniquePlottableID(one.begin()->first, *one.begin()->second.begin()),
                    numbers[std::size_t(i)]});
        view->setMarkerSelection(selection);
    };
    Zv::Base::App::Action *setPosition = m_program->action(5347);
    select(17);
    m_program->prompts.clear();
    setPosition->trigger();
    QCOMPARE(int(m_program->prompts.size()), 1);
    QCOMPARE(m_program->prompts.front().title, QStringLiteral("Set Marker Position Failed"));
    QCOMPARE(m_program->prompts.front().text, QStringLiteral("Too many markers selected."));
    select(16);
    // Starts at -1 so that a dialog that never opened can be told from one that opened without
    // rows.
    int rows = -1;
    // Must be registered before trigger(), which opens the dialog. The handler counts the rows and
    // rejects, so no marker is moved.
    onNextModal([&rows](QWidget *modal) {
        if (auto *dialog = qobject_cast<SetMarkerPosDialog *>(modal)) {
            // M0 and M1 stand on both plots, which share one time axis: one row per number.
            rows = int(dialog->editors().size());
            dialog->reject();
        }
    });
    setPosition->trigger();
    QCOMPARE(rows, 16);
    // Cleanup: every marker but M0 and M1 goes.
    select(17);
    MarkerSelection extra;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] > 1)
            extra.insert(UniqueMarkerID{
                    UniquePlottableID(one.begin()->first, *one.begin()->second.begin()),
                    numbers[i]});
    view->setMarkerSelection(extra);
    m_program->action(5289)->trigger();
    QCOMPARE(int(plottable->markers().size()), 2);
}

void TestMarkerCommands::cancelledNoteAddsNothing()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    auto *markers = qobject_cast<MarkerManager *>(plot->parts().markerManager());
    view->setMarkerSelection(markersOf(*plot, {0}));
    Zv::Base::App::Action *note = m_program->action(5342);
    QVERIFY(note->isEnabled());
    // Stays empty if no input dialog appears, and then the check of the proposal fails, so the
    // test cannot pass without the dialog.
    QString proposed;
    onNextModal([&proposed](QWidget *modal) {
        if (auto *dialog = qobject_cast<QInputDialog *>(modal)) {
            proposed = dialog->textValue();
            dialog->reject();
        }
    });
    // Notes are counted among the connected markers, apart from the markers of the plots, so this
    // is the number that would grow if the note were added.
    const std::size_t before = markers->connectedMarkers().markersById().size();
    m_program->prompts.clear();
    note->trigger();
    // The proposal names the plot's tag; nothing was added and nothing said.
    QVERIFY2(proposed.contains(QLatin1Char('A')) || proposed.contains(QLatin1Char('B')),
             qPrintable(proposed));
    QCOMPARE(markers->connectedMarkers().markersById().size(), before);
    // Cancelling is a choice of the user and not a failure, so no message may follow it.
    QVERIFY(m_program->prompts.empty());
}

void TestMarkerCommands::highlightDialogsProposeAndLimit()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    // What an integer dialog offered. The values of -1 lie outside both tested ranges and so show
    // that no dialog was seen.
    struct Asked
    {
        QString label;
        int value = -1;
        int minimum = -1;
        int maximum = -1;
    };
    // Triggers a command, reads the dialog it opens and rejects it, so asking changes no setting
    // and the next question is not affected by the one before.
    const auto ask = [&](int id) {
        Asked asked;
        onNextModal([&asked](QWidget *modal) {
            if (auto *dialog = qobject_cast<QInputDialog *>(modal)) {
                // Filled by position: label, value, minimum and maximum must stay in the order in
                // which the struct declares them.
                asked = {dialog->labelText(), dialog->intValue(), dialog->intMinimum(),
                         dialog->intMaximum()};
                dialog->reject();
            }
        });
        m_program->action(id)->trigger();
        return asked;
    };
    view->setPlottableSelection(allPlots(*plot));
    Asked alpha = ask(5310);
    QCOMPARE(alpha.label, QStringLiteral("Enter Transparency (alpha) Value [0,255]:"));
    QCOMPARE(alpha.value, 50);
    // Comparing the limits as a pair checks both ends of the range at once.
    QCOMPARE(std::make_pair(alpha.minimum, alpha.maximum), std::make_pair(0, 255));
    Asked width = ask(5311);
    QCOMPARE(width.label, QStringLiteral("Enter Line Width [2,128]:"));
    QCOMPARE(width.value, 3);
    QCOMPARE(std::make_pair(width.minimum, width.maximum), std::make_pair(2, 128));
    // One plot selected: its own value.
    const PlottableSelection one = firstPlot(*plot);
    // 77 differs from the 50 proposed for all plots, so the dialog can only show it by reading the
    // selected plot's own setting. The value is not set back afterwards.
    plot->setPlottableSetting(one.begin()->first, *one.begin()->second.begin(),
                              Types::PlottableSettingId::FillAlpha, QVariant(77));
    view->setPlottableSelection(one);
    QCOMPARE(ask(5310).value, 77);
}

// Tests the enabling only. Neither command is triggered, so the markers stay as they are.
void TestMarkerCommands::deleteOtherMarkersNeedsNoSelection()
{
    DataView *view = m_program->view();
    view->setMarkerSelection({});
    QVERIFY(m_program->action(5290)->isEnabled());
    QVERIFY(m_program->action(5292)->isEnabled());
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The moc file is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header; without the include its meta-object code would be missing.
QTEST_MAIN(TestMarkerCommands)
#include "tst_markercommands.moc"
