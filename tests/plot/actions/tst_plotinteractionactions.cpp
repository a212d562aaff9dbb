// The plot interaction commands: their texts, keys and enabling rules by kind, the graph rule
// ("Graph not visible"), the mouse-marker modes, the legend, range resets, the range dialog's
// limit and showing and hiding axes on a real plot.

#include "actionfixture.h"

#include "../plot/plotfixture.h"

#include "plot/actions/actiongraphpan.h"
#include "plot/actions/actiongraphresetvisiblerange.h"
#include "plot/actions/actiongraphselectaxes.h"
#include "plot/actions/actiongraphshowhidelegend.h"
#include "plot/actions/actiongraphzoom.h"
#include "plot/actions/actiongridshowmode.h"
#include "plot/actions/actionmousemarkermode.h"
#include "plot/actions/actionsetrange.h"
#include "plot/actions/actionshowhideaxes.h"
#include "plot/axes/axis.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/plot/plot.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <qcustomplot.h>
#include <QMessageBox>
#include <QTimer>

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Types::AxisDirection;
using Types::AxisID;

namespace {

// Finds the command with this id and returns it as the requested type once it reports itself
// initialised. The result is null when the window has no such action, when the action is of
// another type, or when initialisation does not finish within the default timeout of qWaitFor.
template<typename Command>
Command *interactionCommand(const ProgramFixture &program, int id)
{
    auto *command = dynamic_cast<Command *>(program.window->findAction(id));
    // A null command skips the wait. Otherwise qWaitFor keeps the event loop running, so work that
    // the command has queued for its initialisation can complete.
    if (command && !QTest::qWaitFor([command] { return command->isInitialized(); }))
        return nullptr;
    return command;
}

// Builds the status tip a command should show in a given state. With an empty reason it is the
// bare description; otherwise "Select all axes" and "No axes to select" become "Select all axes
// [Disabled: No axes to select]".
QString disabledTip(const Action &action, const QString &reason)
{
    // Both texts go into one arg() call, so a percent sign followed by a digit in the description
    // would not be taken for the second placeholder.
    return reason.isEmpty() ? action.description()
                            : QStringLiteral("%1 [Disabled: %2]").arg(action.description(), reason);
}

// Closes the next modal widget that opens, once, and keeps its class name and title.
struct ModalAnswer
{
    QString className;
    QString title;
    // Filled only when the modal widget is a QMessageBox; for other dialogs it stays empty.
    QString text;

    // Has to be called before the action that opens the dialog, because a modal dialog blocks its
    // caller and only the timer still runs, inside the dialog's own event loop. The callback
    // writes into this object, so the object must live until a modal widget has been answered.
    void arm()
    {
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            QWidget *modal = QApplication::activeModalWidget();
            // Nothing has opened yet, so the timer keeps running and looks again 20 ms later.
            if (!modal)
                return;
            // Stopped first, so that one arm() answers one dialog. The timer is deleted later
            // because this code runs from its own timeout signal.
            timer->stop();
            timer->deleteLater();
            className = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                text = box->text();
            // Ends the dialog as a cancel would, which lets the blocked trigger() return to the
            // test. A QMessageBox is a QDialog too, so it has its text read above and is then
            // closed here.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        timer->start(20);
    }
};

// A data view of the program with its own plot and n horizontal time axes.
struct AxesView
{
    // Adds a data view, waits for its plot and creates the axes, numbering them from 0 in each
    // direction. With (2, 1) the plot gets horizontal axes 0 and 1 and vertical axis 0, so an id
    // identifies an axis only together with its direction. Any early exit leaves ready false,
    // which is why the tests check it before they touch the plot.
    AxesView(ProgramFixture &program, int horizontalAxes, int verticalAxes)
    {
        view = program.addDataView(0);
        // The plot may appear some time after the view, so the event loop has to run before the
        // pointer can be used.
        if (!view || !QTest::qWaitFor([this] { return view->plot() != nullptr; }))
            return;
        plot = view->plot();
        const SourceType time{1, 1};
        for (int i = 0; i < horizontalAxes; ++i)
            plot->addAxis(AxisID(unsigned(i)), time, AxisDirection::Horizontal);
        for (int i = 0; i < verticalAxes; ++i)
            plot->addAxis(AxisID(unsigned(i)), SourceType{}, AxisDirection::Vertical);
        // The counts must match exactly. An axis the plot refused, or one it already had, leaves
        // ready false, since the tests rely on knowing the whole set of axes.
        ready = int(plot->axisIDsOfDirection(AxisDirection::Horizontal).size()) == horizontalAxes
                && int(plot->axisIDsOfDirection(AxisDirection::Vertical).size()) == verticalAxes;
    }

    // Both pointers are only borrowed: this struct deletes neither the view nor the plot.
    DataView *view = nullptr;
    Plot *plot = nullptr;
    bool ready = false;
};

} // namespace

// Each test, and each row of the data-driven ones, starts a ProgramFixture of its own, so no axis
// selection or marker mode is carried over within a program. What the tests share is the static
// setup made in initTestCase. The usual path is to change the selection on the view, trigger a
// command, then read the result from the plot or from the state of the command.
class TestPlotInteractionActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsAndKeys_data();
    void textsAndKeys();
    void enablingRules_data();
    void enablingRules();
    void hiddenPlotPanelDisablesOnlyGraphCommands();
    void selectAllHorizontalAxes();
    void mouseMarkerModes();
    void legendFollowsThePlot();
    void setRangeLimit();
    void resetWithoutSelectionResetsEveryAxis();
    void showAndHideAxes();
    void gridShowMode();

private:
    Plot *m_unused = nullptr;
};

// Qt Test runs this once before the first test, so the plot parts and the range dialog are
// installed before any fixture creates a plot or triggers Set Range.
void TestPlotInteractionActions::initTestCase()
{
    TablePlotParts::install();
    RangeEditDialog::install();
}

// Runs once after the last test and replaces the static parts factory with an empty one, so it
// does not stay set while the process shuts down.
void TestPlotInteractionActions::cleanupTestCase()
{
    Plot::setPartsFactory({});
}

// Each row gives one command id with its expected text, description and default key. The ampersand
// is part of the expected text, because QAction::text() returns the mnemonic marker too.
void TestPlotInteractionActions::textsAndKeys_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("key");
    QTest::newRow("pan left") << 5221 << "Pan &Left"
                              << "Pan the selected axes of the current data view to the left"
                              << "Alt+Left";
    QTest::newRow("pan down") << 5224 << "Pan &Down"
                              << "Pan the selected axes of the current data view downwards"
                              << "Alt+Down";
    QTest::newRow("zoom out h") << 5226 << "Zoom Out H&orizontal"
                                << "The selected axes of the current data view are horizontally "
                                   "zoomed out"
                                << "Ctrl+Left";
    QTest::newRow("zoom in v") << 5227 << "Zoom In &Vertical"
                               << "The selected axes of the current data view are vertically "
                                  "zoomed in"
                               << "Ctrl+Up";
    QTest::newRow("select all") << 5229 << "Select &All Axes" << "Select all axes" << "Ctrl+/";
    QTest::newRow("deselect v") << 5234 << "Deselect all &Vertical Axes"
                                << "Deselect all vertical axes" << "Ctrl+Shift+.";
    QTest::newRow("single marker") << 5235 << "Enable Mouse &Single Marker"
                                   << "Permanently show a single marker near the mouse" << "";
    QTest::newRow("multi marker") << 5236 << "Enable Mouse &Multi Marker"
                                  << "Permanently show a multi-marker near the mouse" << "";
    QTest::newRow("near marker") << 5237 << "Enable Mouse &Near Marker"
                                 << "Show a marker when pointing at a data point" << "";
    QTest::newRow("legend") << 5238 << "Show &Legend" << "Toggle the visibility of the view legend"
                            << "";
    QTest::newRow("reset") << 5239 << "&Reset Range/Zoom"
                           << "Reset the range and zoom level of the selected axes (or all axes "
                              "if no selection) to default"
                           << "Ctrl+R";
    QTest::newRow("best fit") << 5240 << "&Reset Range/Zoom to Best Fit"
                              << "Reset the range and zoom level of the selected axes (or all "
                                 "axes if no selection) to best fit"
                              << "Ctrl+Shift+R";
    QTest::newRow("set range") << 5241 << "&Set Range" << "Set the range/zoom of the selected axes"
                               << "Ctrl+Alt+R";
    QTest::newRow("grid never") << 5276 << "Show &Never"
                                << "Never show the grid of the selected axes" << "";
    QTest::newRow("hide others") << 5248 << "Hide &Other Axes" << "Hide all but the selected axes"
                                 << "";
    QTest::newRow("hide all") << 5251 << "Hide A&ll Axes" << "Hide all axes" << "";
}

// Needs no data view: the texts, keys and checkable flag are read from the command as it stands
// after the program has started.
void TestPlotInteractionActions::textsAndKeys()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, key);
    ProgramFixture program;
    QVERIFY(program.started);
    Action *action = interactionCommand<Action>(program, id);
    QVERIFY(action);
    // The qualified call reads the text stored in the QAction base, even if a derived class
    // declares a text() of its own.
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->description(), tip);
    QCOMPARE(action->defaultShortcut(), QKeySequence(key));
    // Ids 5235 to 5238, the three marker modes and the legend, are toggles. Their neighbours 5234
    // and 5239 are among the rows, so both ends of the range are checked.
    QCOMPARE(action->QAction::isCheckable(), id >= 5235 && id <= 5238);
}

// Each row pairs a command with a selection and the reason it should give for being disabled. Rows
// without a view keep both counts at 0, because no selection is applied for them.
void TestPlotInteractionActions::enablingRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("view");
    // A count, not an id: 2 selects horizontal axes 0 and 1, which are all the plot has.
    QTest::addColumn<int>("xSelected");
    QTest::addColumn<int>("ySelected");
    QTest::addColumn<QString>("reason"); // empty: enabled
    // The plot has two horizontal time axes and one vertical data axis.
    const QString noView = QStringLiteral("No data view selected");
    const QString noAxes = QStringLiteral("No axes selected");
    QTest::newRow("pan, no view") << 5221 << false << 0 << 0 << noView;
    QTest::newRow("pan") << 5221 << true << 0 << 0 << "";
    QTest::newRow("zoom") << 5228 << true << 0 << 0 << "";
    QTest::newRow("select all, none selected") << 5229 << true << 0 << 0 << "";
    // Two horizontal and one vertical axis make up the whole plot, so nothing is left to select.
    QTest::newRow("select all, all selected") << 5229 << true << 2 << 1 << "No axes to select";
    QTest::newRow("select horizontal, all horizontal selected")
            << 5230 << true << 2 << 0 << "No horizontal axes to select";
    // Directions are judged separately: both horizontal axes are selected, but the vertical one is
    // still free.
    QTest::newRow("select vertical, horizontal selected") << 5231 << true << 2 << 0 << "";
    QTest::newRow("deselect all, none") << 5232 << true << 0 << 0 << "No axes to deselect";
    QTest::newRow("deselect horizontal, vertical only")
            << 5233 << true << 0 << 1 << "No horizontal axes to deselect";
    QTest::newRow("deselect vertical, vertical only") << 5234 << true << 0 << 1 << "";
    QTest::newRow("deselect vertical, none") << 5234 << true << 1 << 0
                                             << "No vertical axes to deselect";
    // Reset stays enabled without a selection because it then works on all axes, whereas Set Range
    // below needs at least one selected axis.
    QTest::newRow("reset, nothing selected") << 5239 << true << 0 << 0 << "";
    QTest::newRow("reset, no view") << 5240 << false << 0 << 0 << noView;
    QTest::newRow("set range, none") << 5241 << true << 0 << 0 << noAxes;
    // One axis in each direction is refused, while two in the same direction are accepted in the
    // next row.
    QTest::newRow("set range, both directions")
            << 5241 << true << 1 << 1 << "Axes in multiple directions selected";
    QTest::newRow("set range, two time axes") << 5241 << true << 2 << 0 << "";
    QTest::newRow("grid, none") << 5274 << true << 0 << 0 << noAxes;
    QTest::newRow("grid") << 5275 << true << 0 << 1 << "";
    QTest::newRow("hide, none") << 5246 << true << 0 << 0 << noAxes;
    // Enabled although nothing is hidden, as long as an axis is selected. The next row shows that
    // 5249 does depend on hidden axes.
    QTest::newRow("show others") << 5250 << true << 1 << 0 << "";
    QTest::newRow("show all, nothing hidden") << 5249 << true << 0 << 0 << "No hidden axes";
    QTest::newRow("hide all") << 5251 << true << 0 << 0 << "";
    QTest::newRow("hide all, no view") << 5251 << false << 0 << 0 << noView;
    QTest::newRow("legend") << 5238 << true << 0 << 0 << "";
    QTest::newRow("near marker, no view") << 5237 << false << 0 << 0 << noView;
}

// Checks the enabled flag and the status tip together, so a command that is disabled for the wrong
// reason fails as well.
void TestPlotInteractionActions::enablingRules()
{
    QFETCH(int, id);
    QFETCH(bool, view);
    QFETCH(int, xSelected);
    QFETCH(int, ySelected);
    QFETCH(QString, reason);
    ProgramFixture program;
    QVERIFY(program.started);
    Action *action = interactionCommand<Action>(program, id);
    QVERIFY(action);
    if (view) {
        AxesView axes(program, 2, 1);
        QVERIFY(axes.ready);
        // The graph commands are disabled with "Graph not visible" while the panel is hidden,
        // which would hide the reason the row expects.
        QTRY_VERIFY(axes.view->isViewVisible(Types::DataViewViewId::View));
        // A count of 0 adds no entry, so that direction is missing from the selection instead of
        // being present with an empty set.
        AxisSelection selection;
        for (int i = 0; i < xSelected; ++i)
            selection[AxisDirection::Horizontal].insert(AxisID(unsigned(i)));
        for (int i = 0; i < ySelected; ++i)
            selection[AxisDirection::Vertical].insert(AxisID(unsigned(i)));
        axes.view->setAxisSelection(selection);
        // Read straight after the selection was set, with no waiting: the command has to follow
        // the selection at once.
        QCOMPARE(action->isEnabled(), reason.isEmpty());
        QCOMPARE(action->statusTip(), disabledTip(*action, reason));
        return;
    }
    // The program has no data view added by this test here, so the rows expect the missing view as
    // the reason.
    QCOMPARE(action->isEnabled(), reason.isEmpty());
    QCOMPARE(action->statusTip(), disabledTip(*action, reason));
}

// Hides and shows the plot panel with a fixed selection. The commands in graph must follow the
// panel, while those in selected depend on the axis selection and must not.
void TestPlotInteractionActions::hiddenPlotPanelDisablesOnlyGraphCommands()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 1, 1);
    QVERIFY(axes.ready);
    QTRY_VERIFY(axes.view->isViewVisible(Types::DataViewViewId::View));
    // One of the two axes is selected on purpose. Set Range, the grid and the hide command need a
    // selection, while Select All (5229) needs an axis that is still unselected.
    axes.view->setAxisSelection({{AxisDirection::Horizontal, {AxisID(0)}}});
    const int graph[] = {5221, 5225, 5229, 5237, 5238};
    const int selected[] = {5239, 5241, 5274, 5246};
    for (const int id : graph)
        QVERIFY(interactionCommand<Action>(program, id)->isEnabled());
    axes.view->setViewVisible(Types::DataViewViewId::View, false);
    // The panel may disappear only after some events have run, so the test waits before it reads
    // the commands.
    QTRY_VERIFY(!axes.view->isViewVisible(Types::DataViewViewId::View));
    for (const int id : graph) {
        Action *action = interactionCommand<Action>(program, id);
        QVERIFY2(!action->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(action->statusTip(), disabledTip(*action, "Graph not visible"));
    }
    // These act on the axis selection, which is unchanged, so a hidden panel must leave them
    // enabled.
    for (const int id : selected)
        QVERIFY2(interactionCommand<Action>(program, id)->isEnabled(),
                 qPrintable(QString::number(id)));
    // Showing the panel again must bring the graph commands back without a new selection.
    axes.view->setViewVisible(Types::DataViewViewId::View, true);
    for (const int id : graph)
        QTRY_VERIFY(interactionCommand<Action>(program, id)->isEnabled());
}

// Triggers the horizontal select command and follows the result from the plot to the view and back
// to the enabled state of the command.
void TestPlotInteractionActions::selectAllHorizontalAxes()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 2, 1);
    QVERIFY(axes.ready);
    auto *select = interactionCommand<ActionGraphSelectAxes>(program, 5230);
    QVERIFY(select);
    QTRY_VERIFY(select->isEnabled());
    // Before the trigger, both horizontal axes count as unselected, which is what makes the
    // command available.
    QCOMPARE(select->unselectedAxes().at(AxisDirection::Horizontal).size(), std::size_t(2));
    select->trigger();
    // The plot selects both horizontal axes and leaves the vertical one.
    const AxisSelection selected = axes.plot->selectedAxes();
    QVERIFY(selected.at(AxisDirection::Horizontal) == (AxisIDSet{AxisID(0), AxisID(1)}));
    // A direction without selection may be missing or hold an empty set. count() comes first
    // because at() throws for a missing key.
    QVERIFY(!selected.count(AxisDirection::Vertical)
            || selected.at(AxisDirection::Vertical).empty());
    // The plot's selection is handed to the view explicitly, so the check below does not depend on
    // whether it has already been passed on.
    axes.view->setAxisSelection(selected);
    QVERIFY(!select->isEnabled());
    QCOMPARE(select->statusTip(), disabledTip(*select, "No horizontal axes to select"));
}

// The three commands share the single marker mode of the plot and act as toggles. From the initial
// mode, the triggers below take it through 3, 4, 0, 2 and 4; near marker is checked in mode 4,
// single marker in mode 3, and neither in mode 0.
void TestPlotInteractionActions::mouseMarkerModes()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 1, 1);
    QVERIFY(axes.ready);
    auto *single = interactionCommand<ActionMouseMarkerMode>(program, 5235);
    auto *multi = interactionCommand<ActionMouseMarkerMode>(program, 5236);
    auto *nearMarker = interactionCommand<ActionMouseMarkerMode>(program, 5237);
    QVERIFY(single && multi && nearMarker);
    QCOMPARE(axes.plot->markerMode(), Plot::initialMarkerMode);
    QTRY_VERIFY(nearMarker->isChecked());
    QVERIFY(!single->isChecked());

    single->trigger();
    QCOMPARE(axes.plot->markerMode(), 3);
    QVERIFY(single->isChecked() && !nearMarker->isChecked());
    // Triggering the checked single marker does not switch markers off: the mode becomes 4 and
    // near marker is checked again.
    single->trigger();
    QCOMPARE(axes.plot->markerMode(), 4);
    QVERIFY(!single->isChecked() && nearMarker->isChecked());
    // Near marker is checked at this point, so its trigger turns it off and the mode drops to 0.
    nearMarker->trigger();
    QCOMPARE(axes.plot->markerMode(), 0);
    QVERIFY(!nearMarker->isChecked());
    QCOMPARE(multi->returnMode(), 0);
    // From no mouse marker, leaving the multi mode goes back to none.
    multi->trigger();
    QCOMPARE(axes.plot->markerMode(), 2);
    // The return mode was 0 before the trigger and reads 4 once mode 2 is active, so the second
    // trigger ends in mode 4.
    QCOMPARE(multi->returnMode(), 4);
    multi->trigger();
    QCOMPARE(axes.plot->markerMode(), 4);
}

// Toggles the legend twice and compares with the state found at the start, so the test does not
// depend on whether the legend is shown by default.
void TestPlotInteractionActions::legendFollowsThePlot()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 1, 1);
    QVERIFY(axes.ready);
    auto *legend = interactionCommand<ActionGraphShowHideLegend>(program, 5238);
    QVERIFY(legend);
    const bool before = legend->isChecked();
    // Connected before the trigger; a count of exactly 1 also rules out a second signal for the
    // same change.
    QSignalSpy changed(axes.view, &DataView::legendVisibilityChanged);
    legend->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(legend->isChecked(), !before);
    // The command's own isChecked() and that of QAction are read separately, because the check
    // mark in the menu must agree with the command.
    QCOMPARE(legend->QAction::isChecked(), !before);
    legend->trigger();
    QCOMPARE(legend->isChecked(), before);
}

// Tests both sides of the limit: 16 selected axes open the range dialog, 17 give an error message.
// There are no vertical axes, since a selection in two directions would disable the command before
// the limit is reached.
void TestPlotInteractionActions::setRangeLimit()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 17, 0);
    QVERIFY(axes.ready);
    auto *setRange = interactionCommand<ActionSetRange>(program, 5241);
    QVERIFY(setRange);
    AxisSelection selection;
    for (unsigned i = 0; i < 16; ++i)
        selection[AxisDirection::Horizontal].insert(AxisID(i));
    axes.view->setAxisSelection(selection);
    QVERIFY(setRange->isEnabled());
    ModalAnswer sixteen;
    // Armed before the trigger, which does not return until the dialog has been closed.
    sixteen.arm();
    setRange->trigger();
    QCOMPARE(sixteen.className, QStringLiteral("Zv::Plot::RangeEditDialog"));

    // Ids 0 to 15 are already in the set, so adding 16 makes seventeen axes.
    selection[AxisDirection::Horizontal].insert(AxisID(16));
    axes.view->setAxisSelection(selection);
    // The limit does not disable the command; it is reported only when the command is triggered.
    QVERIFY(setRange->isEnabled());
    // A fresh answer is needed because the first one stopped its timer after one dialog.
    ModalAnswer seventeen;
    seventeen.arm();
    setRange->trigger();
    QCOMPARE(seventeen.title, QStringLiteral("Set Range Failed"));
    QCOMPARE(seventeen.text, QStringLiteral("Too many axes selected."));
}

// Records the visible ranges, overwrites them, and expects a reset without selection to restore
// them in both directions.
void TestPlotInteractionActions::resetWithoutSelectionResetsEveryAxis()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 1, 2);
    QVERIFY(axes.ready);
    auto *reset = interactionCommand<ActionGraphResetVisibleRange>(program, 5239);
    QVERIFY(reset);
    // The direction is part of the key because ids repeat: this plot has a horizontal axis 0 and
    // vertical axes 0 and 1.
    std::map<std::pair<AxisDirection, unsigned>, Range> defaults;
    for (const auto &[direction, ids] : axes.plot->allAxes())
        for (const AxisID id : ids)
            defaults[{direction, id.value()}] = axes.plot->findAxis(id, direction)->visibleRange();
    // Moves the axes away from their recorded ranges; otherwise the final comparison would pass
    // even if the reset did nothing.
    for (const auto &[direction, ids] : axes.plot->allAxes())
        for (const AxisID id : ids)
            axes.plot->findAxis(id, direction)->setVisibleRange(Range(1234.0, 5678.0));
    // An empty selection is the case under test: the command must stay enabled and take in all
    // axes.
    axes.view->setAxisSelection({});
    QVERIFY(reset->isEnabled());
    reset->trigger();
    for (const auto &[key, range] : defaults) {
        const Range now = axes.plot->findAxis(AxisID(key.second), key.first)->visibleRange();
        QVERIFY2(now == range, qPrintable(QStringLiteral("axis %1").arg(key.second)));
    }
}

// Hides the axes in two steps and shows them again in one, checking after each step which commands
// remain available.
void TestPlotInteractionActions::showAndHideAxes()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 2, 1);
    QVERIFY(axes.ready);
    auto *hideOthers = interactionCommand<ActionShowHideAxes>(program, 5248);
    auto *showAll = interactionCommand<ActionShowHideAxes>(program, 5249);
    auto *hideAll = interactionCommand<ActionShowHideAxes>(program, 5251);
    QVERIFY(hideOthers && showAll && hideAll);
    QVERIFY(!showAll->isEnabled());
    // With horizontal axis 0 selected, "hide others" must hide horizontal axis 1 and vertical axis
    // 0, and these two are what showAll reports as hidden.
    axes.view->setAxisSelection({{AxisDirection::Horizontal, {AxisID(0)}}});
    hideOthers->trigger();
    QTRY_VERIFY(showAll->isEnabled());
    QVERIFY(showAll->hiddenAxes()
            == (AxisSelection{{AxisDirection::Horizontal, {AxisID(1)}},
                              {AxisDirection::Vertical, {AxisID(0)}}}));
    // Hides the one axis still visible. With none left, the command disables itself and gives that
    // as the reason.
    hideAll->trigger();
    QTRY_VERIFY(!hideAll->isEnabled());
    QCOMPARE(hideAll->statusTip(), disabledTip(*hideAll, "No visible axes"));
    showAll->trigger();
    QTRY_VERIFY(!showAll->isEnabled());
    QCOMPARE(showAll->statusTip(), disabledTip(*showAll, "No hidden axes"));
    QVERIFY(hideAll->isEnabled());
}

// Both axes have id 0 and only the vertical one is selected, so the horizontal axis shows that the
// command respects the direction and not just the number.
void TestPlotInteractionActions::gridShowMode()
{
    ProgramFixture program;
    QVERIFY(program.started);
    AxesView axes(program, 1, 1);
    QVERIFY(axes.ready);
    auto *never = interactionCommand<ActionGridShowMode>(program, 5276);
    QVERIFY(never);
    axes.view->setAxisSelection({{AxisDirection::Vertical, {AxisID(0)}}});
    never->trigger();
    QVERIFY(axes.plot->findAxis(AxisID(0), AxisDirection::Vertical)->gridShowMode()
            == Types::AxisGridShowMode::ShowNever);
    QVERIFY(axes.plot->findAxis(AxisID(0), AxisDirection::Horizontal)->gridShowMode()
            != Types::AxisGridShowMode::ShowNever);
}

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPlotInteractionActions)
#include "tst_plotinteractionactions.moc"
