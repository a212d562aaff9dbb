// The data view window inside the program's main window: focus and its panels' menus, the Del
// key, its commands (panel visibility, settings, legend, plot requests, maximum update rate) and
// the order of its destruction. Its layout and sizes: tst_dataviewlayout.

#include "dataviewprogram.h"
#include "common/eventturns.h"
#include "common/widgetfixture.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/platform/programfolders.h"
#include "plot/actions/actioncontextsensitivedelete.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewsplitter.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/displaylabel.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/dialogs/maximizeupdateratemessagebox.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/axismodelnode.h"
#include "plot/tables/tableplotparts.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataViewTesting;
using View = Types::DataViewViewId;

namespace {

// Stands in for a command that holds the delete identifier without being an
// ActionContextSensitiveDelete. The Del key test registers it under 5344 to show that the panel's
// shortcut goes by the kind of command, not by the number alone.
class OtherDeleteCommand : public Zv::Base::App::Action
{
public:
    OtherDeleteCommand(int id, QObject *parent)
        : Zv::Base::App::Action(id, QIcon(), QStringLiteral("Delete"), parent)
    { }
};

} // namespace

// Every test below initTestCase builds its own DataViewProgram on the stack, so no window, project
// or plot passes from one test to the next. What is set process-wide, the parts factory and the
// presenter of operation errors, is reset by the test that set it. A slot whose name ends in _data
// fills the rows that its namesake reads with QFETCH, once for each row.
class TestDataView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void clickInAnInactiveWindowMarksThePanelAtOnce();
    void focusAndModeAreWrittenOnlyAfterInitialising();
    void focusNextViewSkipsHiddenPanels_data();
    void focusNextViewSkipsHiddenPanels();
    void panelMenus_data();
    void panelMenus();
    void deleteKeyStaysInsideItsWindow_data();
    void deleteKeyStaysInsideItsWindow();

    void lastVisiblePanelIsRefusedSilently();
    void forcedApplyEmitsAgain();
    void settingsAndLegendReportOnlyChanges();
    void lockedAxesRedrawTheirAxesRows();
    void failedPlotRequestShowsOperationFailed();
    void maximumUpdateRateBox();
    void oneUpdateRateBoxForAllViews();

    void closingTellsTheMainWindowAfterThePanels();
    void deletingWithQueuedPlotWorkIsSafe();

    void shots();
};

void TestDataView::initTestCase()
{
    // Done once, before any spy exists: QSignalSpy copies signal arguments through the meta-type
    // system and can't record a type that is unknown there.
    qRegisterMetaType<QList<int>>();
    // The full name is given because View is only an alias in this source file, while the
    // meta-object system looks types up by the text in a signal's signature.
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
}

// ---- focus ----

void TestDataView::clickInAnInactiveWindowMarksThePanelAtOnce()
{
    DataViewProgram program;
    // A failed QVERIFY returns from the test at once, so the lines after it may use the program
    // and the views without checking them again.
    QVERIFY(program.started);
    DataView *first = program.addDataView(1);
    DataView *second = program.addDataView(2);
    QVERIFY(first && second);
    // Activation arrives through the event loop, hence the waiting form. The view added last
    // becomes the active one, which leaves the first as the inactive window this test needs.
    QTRY_VERIFY(second->isActivated());
    QVERIFY(!first->isActivated());

    // The panel of the inactive window reports focus: it is current at once, the focus waits.
    QSignalSpy focus(first, &DataView::viewFocusChanged);
    // Calling the handler directly takes the place of a real focus event, so the panel can report
    // focus while its window stays inactive.
    first->viewDisplay(View::Plots)->onFocusChanged(true);
    QVERIFY(first->currentView() == View::Plots);
    QVERIFY(first->viewDisplay(View::Plots)->titleLabel()->isCurrent());
    QVERIFY(!first->viewDisplay(View::Datasets)->titleLabel()->isCurrent());
    QVERIFY(first->pendingFocus() == View::Plots);
    // The panel hands the focus on to its table, which may report it once more.
    QVERIFY(focus.count() >= 1);
    // Argument 0 is the panel and argument 1 whether it gained the focus. Only the first report is
    // read, since their number isn't fixed.
    QVERIFY(focus.first().at(0).value<View>() == View::Plots);
    QVERIFY(focus.first().at(1).toBool());

    // A second report on the current panel re-styles nothing.
    QSignalSpy restyled(first->viewDisplay(View::Plots)->titleLabel(),
                        &DisplayLabel::isCurrentChanged);
    first->viewDisplay(View::Plots)->onFocusChanged(true);
    QCOMPARE(restyled.count(), 0);

    // Activating the window has to turn the pending focus into real keyboard focus on the Plots
    // panel.
    program.window->mdiArea()->setSubWindowActive(*first, true);
    QTRY_VERIFY(first->isActivated());
    // isAncestorOf() is false for the widget itself, so the panel holding the focus directly needs
    // the second comparison. While no widget has the focus both sides are false and the wait goes
    // on.
    QTRY_VERIFY(first->viewDisplay(View::Plots)->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == first->viewDisplay(View::Plots));
}

void TestDataView::focusAndModeAreWrittenOnlyAfterInitialising()
{
    DataViewProgram program;
    QVERIFY(program.started);
    // The node is filled before its view exists, so the view meets these values while it
    // initialises, as it would with a loaded project.
    ProjectNodeDataView *node = program.prepareElement(1);
    QVERIFY(node->setValue<QString>(Ids::ActiveSubWindow, QStringLiteral("Axes")));
    QVERIFY(node->setValue<QString>(Ids::DataViewShowDataPoints, QStringLiteral("On")));
    // Created after the two setValue calls above, so those writes aren't counted; only what
    // happens while the view is being added is recorded.
    QSignalSpy changes(&program.model(), &ProjectModel::nodeChanged);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // Neither the restored current panel nor the restored data-point mode is written back.
    for (const QList<QVariant> &change : qAsConst(changes)) {
        // Argument 0 of nodeChanged is compared with the identifiers of the two restored settings.
        // Changes of other nodes are allowed here.
        QVERIFY(change.at(0).toInt() != Ids::ActiveSubWindow);
        QVERIFY(change.at(0).toInt() != Ids::DataViewShowDataPoints);
    }
    QVERIFY(view->currentView() == View::Axes);
    // Starts at a value other than the expected one, so On can only have come from the strip.
    Types::OnOffAuto mode = Types::OnOffAuto::Auto;
    QVERIFY(view->statusStrip()->showDataPointsMode(mode));
    QCOMPARE(int(mode), int(Types::OnOffAuto::On));

    // Once the view is initialised, a focus change is written: the stored panel goes from "Axes"
    // to "Plots".
    view->onPlottableGroupFocusChanged(true);
    QString stored;
    QVERIFY(node->getValue<QString>(Ids::ActiveSubWindow, stored));
    QCOMPARE(stored, QStringLiteral("Plots"));
}

void TestDataView::focusNextViewSkipsHiddenPanels_data()
{
    // Each row names the panels to hide on top of the default state, the panel that has the focus,
    // and the panel that must have it after one focusNextView().
    QTest::addColumn<QList<View>>("hidden");
    QTest::addColumn<View>("focused");
    QTest::addColumn<View>("next");
    // The samples panel is hidden by default.
    QTest::newRow("next in order") << QList<View>{} << View::Datasets << View::Tags;
    // Two panels are passed over here: Data, which is hidden by default, and View, hidden by the
    // row. From Tags the focus therefore lands on Plots.
    QTest::newRow("skips hidden panels") << QList<View>{View::View} << View::Tags << View::Plots;
    QTest::newRow("wraps to the start") << QList<View>{} << View::Statistics << View::Datasets;
    // Statistics is the last panel, so the search starts again at Datasets, finds it hidden and
    // stops at Tags.
    QTest::newRow("wraps past hidden panels") << QList<View>{View::Datasets} << View::Statistics
                                              << View::Tags;
    // Data is left out of the list because it is hidden already. The search goes all the way round
    // and comes back to Statistics.
    QTest::newRow("only visible panel keeps it")
            << QList<View>{View::Datasets, View::Tags, View::View, View::Plots, View::Axes,
                           View::Markers}
            << View::Statistics << View::Statistics;
}

void TestDataView::focusNextViewSkipsHiddenPanels()
{
    QFETCH(QList<View>, hidden);
    QFETCH(View, focused);
    QFETCH(View, next);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // The window must be active first, as a panel gets real keyboard focus only inside an active
    // window.
    QTRY_VERIFY(view->isActivated());
    for (const View id : hidden)
        view->setViewVisible(id, false);

    // Without a focused panel nothing moves.
    QTRY_VERIFY(QApplication::focusWidget());
    // Takes the focus from whichever widget got it when the view opened. focusNextView() starts
    // from the focused panel, so without one it has no place to move on from.
    QApplication::focusWidget()->clearFocus();
    QTRY_COMPARE(view->isViewFocused(View::Datasets), false);
    QVERIFY(!view->focusNextView());

    view->focusView(focused);
    QTRY_VERIFY(view->isViewFocused(focused));
    // The result is false here too, although the focus does move, so it can't tell the two cases
    // apart. The checks after it look at the focus and the current panel instead.
    QVERIFY(!view->focusNextView());
    QTRY_VERIFY(view->isViewFocused(next));
    QVERIFY(view->currentView() == next);
}

void TestDataView::panelMenus_data()
{
    QTest::addColumn<View>("panel");
    // The identifiers run from 7 to 14 in the order of the panels. The ampersands in the titles
    // mark the mnemonic letters and belong to the text that is compared.
    QTest::addColumn<int>("menuId");
    QTest::addColumn<QString>("title");
    QTest::newRow("Datasets") << View::Datasets << 7 << "Data&sets";
    QTest::newRow("Tags") << View::Tags << 8 << "&Tags";
    QTest::newRow("Data") << View::Data << 9 << "&Data";
    QTest::newRow("View") << View::View << 10 << "&View";
    QTest::newRow("Plots") << View::Plots << 11 << "&Plots";
    QTest::newRow("Axes") << View::Axes << 12 << "&Axes";
    QTest::newRow("Markers") << View::Markers << 13 << "&Markers";
    QTest::newRow("Statistics") << View::Statistics << 14 << "&Statistics";
}

// Each panel shows the main window's menu of its identifier, the very menu of the menu bar.
void TestDataView::panelMenus()
{
    QFETCH(View, panel);
    QFETCH(int, menuId);
    QFETCH(QString, title);
    DataViewProgram program;
    QVERIFY(program.started);
    Zv::Base::App::Menu *menu = program.window->findMenu(menuId);
    QVERIFY(menu);
    // The lookup by identifier and the menu bar must lead to the same object. The comparison with
    // the shown menu further down is then also one with the menu bar's menu.
    QVERIFY(program.window->menuBar()->actions().contains(menu->menuAction()));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // The menu runs modally at the requested point; the first turn of its loop closes it.
    QMenu *shown = nullptr;
    QPoint where;
    // Armed before the menu is requested, because the request doesn't return while the menu is
    // open; a timer started after it would come too late. If no menu opens, shown stays null and
    // the comparison below fails.
    QTimer::singleShot(0, [&shown, &where] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = popup;
            where = popup->pos();
            popup->close();
        }
    });
    const QPoint point(120, 140);
    // Calls the panel's contextMenuRequested by name. The call is direct within one thread, so
    // when it returns the menu has been shown and closed, and the timer has filled both locals.
    QVERIFY(QMetaObject::invokeMethod(view->viewDisplay(panel), "contextMenuRequested",
                                      Q_ARG(QPoint, point)));
    QCOMPARE(shown, static_cast<QMenu *>(menu));
    QCOMPARE(shown->title(), title);
    // A menu taller than the room below the point opens above it.
    QCOMPARE(where.x(), point.x());
    QVERIFY(where.y() <= point.y());
}

void TestDataView::deleteKeyStaysInsideItsWindow_data()
{
    QTest::addColumn<bool>("deleteCommand");
    QTest::newRow("the delete command") << true;
    QTest::newRow("another command under its identifier") << false;
}

void TestDataView::deleteKeyStaysInsideItsWindow()
{
    QFETCH(bool, deleteCommand);
    DataViewProgram program;
    QVERIFY(program.started);
    // Both branches store their command here as the base type, so one body serves both rows.
    Zv::Base::App::Action *command = nullptr;
    // The window's own command under the identifier makes way for the test's.
    program.window->unregisterAction(5344);
    if (deleteCommand)
        command = program.window->registerAction(
                std::make_unique<ActionContextSensitiveDelete>(program.window.get()));
    else
        command = program.window->registerAction(
                std::make_unique<OtherDeleteCommand>(5344, program.window.get()));
    QVERIFY(command);
    QTRY_VERIFY(command->isInitialized());
    // Enabled in both rows. A disabled action wouldn't be triggered at all, and the zero expected
    // for the other command would then prove nothing about its type.
    command->setEnabled(true);
    QSignalSpy triggered(command, &QAction::triggered);
    DataView *first = program.addDataView(1);
    DataView *second = program.addDataView(2);
    QVERIFY(first && second);
    QShortcut *firstDelete = first->findChild<QShortcut *>();
    QShortcut *secondDelete = second->findChild<QShortcut *>();
    QVERIFY(firstDelete && secondDelete);
    // findChild() returns whichever shortcut it finds first, so the key is checked to make sure
    // that the spies watch the Del shortcut.
    QCOMPARE(firstDelete->key(), QKeySequence(Qt::Key_Delete));
    QSignalSpy firstFired(firstDelete, &QShortcut::activated);
    QSignalSpy secondFired(secondDelete, &QShortcut::activated);

    program.window->mdiArea()->setSubWindowActive(*second, true);
    QTRY_VERIFY(second->isActivated());
    second->focusView(View::Tags);
    QTRY_VERIFY(second->isViewFocused(View::Tags));
    // Both windows have a shortcut on the same key. If both were in reach, Qt would see the key as
    // ambiguous and emit activated() for neither. One activation in the second window and none in
    // the first shows that each shortcut is limited to its own window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(secondFired.count(), 1);
    QCOMPARE(firstFired.count(), 0);
    // The shortcut fires in both rows, but the command is triggered only if it is the
    // context-sensitive delete: 1 in the first row, 0 in the second.
    QCOMPARE(triggered.count(), deleteCommand ? 1 : 0);
}

// ---- commands ----

void TestDataView::lastVisiblePanelIsRefusedSilently()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, false);
    // Seven panels were asked to hide. Data was hidden before, so its call changed nothing; the
    // other six went and only View is left.
    QCOMPARE(view->visibleViewCount(), 1);
    // Taken after the six panels have gone, so that any difference found later comes from the
    // refused call alone.
    const QList<int> middle = view->lastSizes(DataView::Middle);
    QSignalSpy visibility(view, &DataView::viewVisibilityChanged);
    QVERIFY(!view->canSetViewVisible(View::View, false));
    view->setViewVisible(View::View, false);
    QVERIFY(view->isViewVisible(View::View));
    // isVisibleTo() asks whether the panel would show if the view did, so the check doesn't depend
    // on the window being on screen.
    QVERIFY(view->viewDisplay(View::View)->isVisibleTo(view));
    QCOMPARE(view->lastSizes(DataView::Middle), middle);
    QCOMPARE(visibility.count(), 0);
    // Hiding a hidden panel and showing a shown one are refused alike.
    QVERIFY(!view->canSetViewVisible(View::Data, false));
    QVERIFY(!view->canSetViewVisible(View::View, true));
    // Showing a hidden one is a change, stored and reported once.
    view->setViewVisible(View::Data, true);
    // Still counted from the spy made before the refusals, so this one report is the only one
    // since then.
    QCOMPARE(visibility.count(), 1);
    bool stored = false;
    QVERIFY(view->dataViewNode()->getValue<bool>(Ids::DataViewDataVisible, stored));
    QVERIFY(stored);
}

void TestDataView::forcedApplyEmitsAgain()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QSignalSpy visibility(view, &DataView::viewVisibilityChanged);
    // Axes is visible already, so asking for the same state reports nothing. The last argument
    // forces the apply: with true, the same state is reported once more.
    view->applyViewVisible(View::Axes, true, false);
    QCOMPARE(visibility.count(), 0);
    view->applyViewVisible(View::Axes, true, true);
    QCOMPARE(visibility.count(), 1);
}

// Locking two axes changes their labels: the Axes panel's rows of both axes are told at once,
// so the lock text shows without waiting for the next repaint; rows of other axes are not.
void TestDataView::lockedAxesRedrawTheirAxesRows()
{
    // The plot of the GUI program, with the tables' models and the locking of ranges.
    TablePlotParts::install();
    // Declared before the program and therefore destroyed after it, also when a check returns
    // early. The factory is emptied again so that later tests build their plots without these
    // parts.
    const auto restoreParts = qScopeGuard([] { Plot::setPartsFactory({}); });
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    Plot &plot = *view->plot();
    // Axes 0 and 1 will be locked; axis 2 is there to show that an axis outside the lock isn't
    // reported.
    for (unsigned i = 0; i < 3; ++i)
        QVERIFY(plot.addAxis(Types::AxisID(i), SourceType{}, Types::AxisDirection::Vertical).first);
    auto *axes = dynamic_cast<AxisModel *>(plot.axisModel());
    auto *ranges = qobject_cast<CombinedAxisRangeManager *>(
            plot.parts().combinedAxisRangeManager());
    QVERIFY(axes && ranges);
    // Looks the index up anew on each call instead of keeping one, since a plain QModelIndex may
    // go stale when the model changes.
    const auto rowOf = [axes](unsigned id) {
        return axes->indexOf(axes->findAxisNode(Types::AxisDirection::Vertical, Types::AxisID(id)),
                             0);
    };
    // The rows of the new axes are told on the turns after; only the lock's reports count.
    TestCommon::runPendingTurns();
    QSignalSpy changed(axes, &QAbstractItemModel::dataChanged);
    // Takes the texts lockAxes() may report; the test itself goes by the result of the call.
    std::vector<std::string> messages;
    QVERIFY(ranges->range(Types::AxisDirection::Vertical)
                    .lockedAxes()
                    .lockAxes({Types::AxisID(0), Types::AxisID(1)}, messages));
    // Arguments 0 and 1 of dataChanged are the corners of a block. A row counts as told if a block
    // under the same parent covers it in column 0: a report of rows 0 to 1 tells rows 0 and 1 but
    // not row 2.
    const auto told = [&changed](const QModelIndex &row) {
        for (const QList<QVariant> &signal : changed) {
            const QModelIndex first = signal.at(0).toModelIndex();
            const QModelIndex last = signal.at(1).toModelIndex();
            if (first.parent() == row.parent() && first.row() <= row.row()
                && row.row() <= last.row() && first.column() <= 0 && 0 <= last.column())
                return true;
        }
        return false;
    };
    // No event loop turn lies between the lock and these checks, so only reports emitted during
    // lockAxes() itself can satisfy them.
    QVERIFY(told(rowOf(0)));
    QVERIFY(told(rowOf(1)));
    QVERIFY(!told(rowOf(2)));
    QVERIFY(rowOf(0).data().toString().contains(
            plot.findAxis(Types::AxisID(0), Types::AxisDirection::Vertical)->lockText()));
}

void TestDataView::settingsAndLegendReportOnlyChanges()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    Plot *plot = view->plot();
    // The plot and the view each have a signal of this name. Both are watched, as a change must be
    // reported once by each.
    QSignalSpy plotSetting(plot, &Plot::dataViewSettingChanged);
    QSignalSpy viewSetting(view, &DataView::dataViewSettingChanged);
    QSignalSpy legend(plot, &Plot::legendVisibilityChanged);
    QSignalSpy redraws(plot->surface(), &QCustomPlot::beforeReplot);

    // The restored Auto mode is held already: no change anywhere.
    QVERIFY(!view->setDataViewSetting(0, QVariant(int(Types::OnOffAuto::Auto))));
    QCOMPARE(plotSetting.count(), 0);
    QCOMPARE(viewSetting.count(), 0);

    // A new mode is stored in node 88 and shown by the strip.
    view->setDataViewSetting(0, QVariant(int(Types::OnOffAuto::On)));
    QCOMPARE(plotSetting.count(), 1);
    QCOMPARE(viewSetting.count(), 1);
    QString stored;
    QVERIFY(view->dataViewNode()->getValue<QString>(Ids::DataViewShowDataPoints, stored));
    QCOMPARE(stored, QStringLiteral("On"));
    Types::OnOffAuto shown = Types::OnOffAuto::Auto;
    QVERIFY(view->statusStrip()->showDataPointsMode(shown));
    QCOMPARE(int(shown), int(Types::OnOffAuto::On));

    // The legend starts hidden; hiding it again neither reports nor asks for a redraw.
    FPSPlot &surface = *plot->surface();
    // Redraws left over from opening the view and from the new mode must run out first. The spy is
    // cleared after that, so whatever it holds later belongs to the legend calls.
    QTRY_VERIFY(!surface.replotTiming().isPending());
    TestCommon::runPendingTurns();
    redraws.clear();
    view->setLegendVisible(false);
    // Asked before the next turn, when a request would still be pending; the spy then covers a
    // redraw that might run during the turns.
    QVERIFY(!surface.replotTiming().isPending());
    TestCommon::runPendingTurns();
    QCOMPARE(legend.count(), 0);
    QCOMPARE(redraws.count(), 0);
    view->setLegendVisible(true);
    QCOMPARE(legend.count(), 1);
    // Starts false, so the true expected below must have been read from the node.
    bool legendStored = false;
    QVERIFY(view->dataViewNode()->getValue<bool>(Ids::DataViewLegendVisible, legendStored));
    QVERIFY(legendStored);
}

void TestDataView::failedPlotRequestShowsOperationFailed()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QStringList boxes;
    // Replaces the display of the box by a record of its title and text, joined by a bar, so the
    // test doesn't stop at a dialog waiting for the user.
    setOperationErrorsPresenter(
            [&boxes](QMessageBox &box) { boxes << box.windowTitle() + '|' + box.text(); });
    // A source of no dataset cannot be plotted.
    view->onPlotRequested(UniqueSourceID());
    // Reset before the first check: a failing check returns at once and would leave a presenter
    // behind that refers to the local list.
    setOperationErrorsPresenter({});
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("Operation Failed|")));
    // The refused request must not leave an empty group behind in the plot.
    QVERIFY(view->plot()->groups().empty());
}

void TestDataView::maximumUpdateRateBox()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    FPSPlot *surface = view->plot()->surface();
    QSignalSpy reported(view, &DataView::maximizeUpdateRateModeEnabledChanged);

    surface->setMaximizeUpdateRateModeEnabled(true);
    // The surface's report reaches the view through the event loop, so the test waits for it
    // before it looks for the box.
    QTRY_COMPARE(reported.count(), 1);
    QVERIFY(view->isMaximizeUpdateRateModeEnabled());
    // A QPointer turns null when its object is deleted, which lets the test watch the end of each
    // box.
    QPointer<MaximizeUpdateRateMessageBox> enabled = view->maximizeUpdateRateBox();
    QVERIFY(enabled);
    QCOMPARE(enabled->windowTitle(),
             QStringLiteral("Data View (#1): Maximize Update Rate Mode Enabled"));
    QVERIFY(enabled->isVisible());

    // The same state again opens nothing.
    FPSInfo same;
    // Handed straight to the view's handler, because the surface isn't the one to repeat a state
    // here. The mode is on already, so the box stays the same object and the count stays 1.
    same.maximizeMode = true;
    view->onMaximizeUpdateRateModeEnabledChangedFromPlot(same, MaximizeUpdateRateState());
    QCOMPARE(view->maximizeUpdateRateBox(), enabled.data());
    QCOMPARE(reported.count(), 1);

    // "Undo" asks the surface for the inverse of the last report; its report replaces the box,
    // which goes later, not from inside its own emission.
    enabled->done(QMessageBox::Reset);
    QTRY_COMPARE(reported.count(), 2);
    QVERIFY(!surface->isMaximizeUpdateRateModeEnabled());
    QPointer<MaximizeUpdateRateMessageBox> disabled = view->maximizeUpdateRateBox();
    QVERIFY(disabled && disabled != enabled);
    QCOMPARE(disabled->windowTitle(),
             QStringLiteral("Data View (#1): Maximize Update Rate Mode Disabled"));
    QTRY_VERIFY(!enabled);

    // The status strip's icon also inverts the last report; Ok releases the box.
    emit view->statusStrip()->fpsIconClicked();
    QTRY_COMPARE(reported.count(), 3);
    QVERIFY(surface->isMaximizeUpdateRateModeEnabled());
    QPointer<MaximizeUpdateRateMessageBox> last = view->maximizeUpdateRateBox();
    QTRY_VERIFY(!disabled);
    last->done(QMessageBox::Ok);
    // The view lets go of the box at once, while the object itself is deleted later; hence a plain
    // check here and a waiting one below.
    QVERIFY(!view->maximizeUpdateRateBox());
    QTRY_VERIFY(!last);
}

// A project switches the mode of several views one after the other: the newest box replaces the
// one on screen, whose view keeps its mode, and once the user has closed the one box the
// program's keys reach the main window again.
void TestDataView::oneUpdateRateBoxForAllViews()
{
    DataViewProgram program;
    QVERIFY(program.started);
    MainWindow &window = *program.window;
    std::vector<DataView *> views;
    for (unsigned id = 1; id <= 3; ++id)
        views.push_back(program.addDataView(id));
    QVERIFY(views.back());

    std::vector<QPointer<MaximizeUpdateRateMessageBox>> boxes;
    for (DataView *view : views) {
        // A fresh spy for each view, so every one must count exactly one report whatever the views
        // before it did.
        QSignalSpy reported(view, &DataView::maximizeUpdateRateModeEnabledChanged);
        view->plot()->surface()->setMaximizeUpdateRateModeEnabled(true);
        QTRY_COMPARE(reported.count(), 1);
        boxes.emplace_back(view->maximizeUpdateRateBox());
        QVERIFY(boxes.back() && boxes.back()->isVisible());
    }
    // Covers all boxes except the newest. With three views i takes 0 and 1, and the box of index 2
    // has to stay.
    for (std::size_t i = 0; i + 1 < views.size(); ++i) {
        QTRY_VERIFY(!boxes[i]);
        QVERIFY(!views[i]->maximizeUpdateRateBox());
        QVERIFY(views[i]->isMaximizeUpdateRateModeEnabled());
    }
    // Counts the boxes that are really on screen, over all views. A box that is hidden but not yet
    // deleted adds nothing.
    const auto shownBoxes = [] {
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<MaximizeUpdateRateMessageBox *>(widget) && widget->isVisible();
        return shown;
    };
    QCOMPARE(shownBoxes(), 1);

    // Ok closes the one box; Ctrl+S then asks where to save the project.
    boxes.back()->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!boxes.back());
    QCOMPARE(shownBoxes(), 0);
    QVERIFY(views.back()->isMaximizeUpdateRateModeEnabled());
    int asked = 0;
    // Takes the place of the file dialog and only counts how often it is asked.
    window.setProjectFileChooser([&asked](const QString &, bool, const QString &) {
        ++asked;
        return QString();
    });
    // Qt matches shortcuts only in the active window, so the main window has to be active again
    // before the key is sent.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(asked, 1);
}

// ---- closing ----

void TestDataView::closingTellsTheMainWindowAfterThePanels()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QStringList order;
    MainWindow *window = program.window.get();
    for (const View id : {View::View, View::Datasets}) {
        // destroyed() is emitted while the panel is being torn down, so the lambda sees the
        // registry as it is at that moment. It uses only the captured identifier and window, never
        // the panel.
        QObject::connect(view->viewDisplay(id), &QObject::destroyed, [&order, window, id] {
            order << QStringLiteral("%1 %2").arg(Types::dataViewViewIdToText(id),
                                                 window->dataViewRegistry().count(1)
                                                         ? QStringLiteral("registered")
                                                         : QStringLiteral("gone"));
        });
    }
    view->close();
    // Closing doesn't remove the view at once, so the test waits until the registry has let it go.
    QTRY_VERIFY(window->dataViewRegistry().empty());
    // Connected in the order View, Datasets, but expected the other way round, so the list shows
    // the order of destruction and not that of the connections. Both panels must go while the view
    // is still registered.
    QCOMPARE(order, (QStringList{"Datasets registered", "View registered"}));
    QVERIFY(!program.group().elementByUid(QStringLiteral("1")));
}

void TestDataView::deletingWithQueuedPlotWorkIsSafe()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QPointer<Plot> plot = view->plot();
    // A redraw and a rate report are still pending when the window goes.
    plot->requestRedraw();
    plot->surface()->setMaximizeUpdateRateModeEnabled(true);
    QPointer<MaximizeUpdateRateMessageBox> box = view->maximizeUpdateRateBox();
    // No event loop turn comes before this, so work that was queued above is still waiting when
    // the window closes.
    view->close();
    QTRY_VERIFY(!plot);
    QTRY_VERIFY(!box);
    // The work queued for the plot finds it gone.
    TestCommon::runPendingTurns();
    QVERIFY(program.window->dataViewRegistry().empty());
}

// ---- pictures ----

void TestDataView::shots()
{
    // The pictures are made on request only: without a folder in the environment the test is
    // skipped.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (folder.isEmpty())
        QSKIP("CURVALO_SHOTS_DIR is not set");
    // On a real display the first start tells about the new settings file in a box.
    QTimer answer;
    // A modal box runs its own event loop inside the program's constructor, where no later line of
    // this test could answer it. The timer fires in that loop and accepts the box.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    answer.start(50);
    DataViewProgram program;
    // Stopped as soon as the program is up, so that a box opened later isn't accepted unseen.
    answer.stop();
    QVERIFY(program.started);
    // A dataset with three tags, two of them plotted.
    TagDataSets &sets = program.window->system().tagStorage()->dataSets();
    TagDataSet *data = sets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
    data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                      TagInfo(2, QStringLiteral("Level"))});
    QVector<TagData> rows;
    // Each of the 60 steps gives one value to each tag, with the tag's number as second argument.
    // For i = 8 the time is 1700000008000 and the values are 11, 8 and 47.
    for (int i = 0; i < 60; ++i) {
        const quint64 time = 1700000000000ull + quint64(i) * 1000;
        rows << TagData(time, 0, float(10 + (i % 7))) << TagData(time, 1, float(i % 13))
             << TagData(time, 2, float(50 - (i % 5)));
    }
    data->addTagData(rows);
    // Taken once the plot of the view shows its axes across its width: the surface draws new
    // plots and new sizes through its throttle.
    const auto save = [&folder](QWidget &widget, DataView &view, const QString &name) {
        QWidget *plot = view.plot();
        // Polls until the condition holds or the default time runs out, in which case drawn is
        // false and no picture is saved.
        const bool drawn = QTest::qWaitFor([plot] {
            const QImage picture = plot->grab().toImage();
            // The rightmost blue point found, or -1 if there is none, which can't pass the test
            // below. Every second pixel in both directions is enough to find it.
            int right = -1;
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2) {
                    const QColor colour = picture.pixelColor(x, y);
                    if (colour.blue() > 150 && colour.red() < 80 && colour.green() < 80)
                        right = std::max(right, x);
                }
            // For a picture 1000 pixels wide the limit is 850, so blue must be found to the right
            // of that. Axes still drawn at an earlier, smaller width don't reach it.
            return right > picture.width() * 85 / 100;
        });
        return drawn
                && widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };

    program.window->resize(1100, 800);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->showNormal();
    view->resize(1000, 700);
    Plot::ErrorList errors;
    // Plots tags 0 and 1, "Pressure" and "Flow"; tag 2 is kept for the second view.
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0), UniqueSourceID(data, 1)}, {}, {}, errors);
    QVERIFY(save(*program.window, *view, QStringLiteral("fresh-view")));

    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, false);
    QVERIFY(save(*program.window, *view, QStringLiteral("only-the-plot")));
    // This also shows Data, which was hidden at the start, so the next picture has all eight
    // panels and not the default set.
    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, true);

    program.window->resize(1920, 1080);
    view->showMaximized();
    QVERIFY(save(*program.window, *view, QStringLiteral("maximised-1920x1080")));

    DataView *second = program.addDataView(2);
    QVERIFY(second);
    second->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                                {UniqueSourceID(data, 2)}, {}, {}, errors);
    program.window->setTabbedMode(true);
    // The second view is passed along, because it is that view's plot which must be drawn before
    // the main window is grabbed.
    QVERIFY(save(*program.window, *second, QStringLiteral("two-tabbed")));
}

// The test class with its Q_OBJECT macro is declared in this source file and not in a header, so
// the code moc generates for it has to be included after it.
QTEST_MAIN(TestDataView)
#include "tst_dataview.moc"
