// The window and view commands (new tag error view, panel visibility and focus, project view,
// maximum-update-rate mode) and the tag error view they open.

#include "actionfixture.h"

#include "base/util/formatting.h"
#include "plot/actions/actiondataviewfocusview.h"
#include "plot/actions/actiondataviewshowview.h"
#include "plot/actions/actionnewtagerrorview.h"
#include "plot/actions/actiontogglemaximizeupdateratemode.h"
#include "plot/actions/actiontoggleviewproject.h"
#include "plot/data/system.h"
#include "plot/data/tagerrormodel.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/mainwindow/titlewidget.h"
#include "plot/tables/typeaheadsearch.h"
#include "plot/tables/typeaheadtableview.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <limits>

using namespace Zv::Plot;
using View = Types::DataViewViewId;

// Drives the window and view commands by their numbers in a real main window and checks texts,
// keys, check marks and enabled states against what the panels do. The second half follows the tag
// error view: errors go into the model shared by the program, the view answers with a scroll and a
// column adjustment planned for later, and its counters tell how many were carried out. So the
// tests separate what must hold at once from what has to be polled. Each test starts its own
// program, so no panel state or error carries over.
Q_DECLARE_METATYPE(Zv::Plot::Types::DataViewViewId)

namespace {

Zv::Base::App::Action *initializedAction(const ProgramFixture &program, int id)
{
    Zv::Base::App::Action *action = program.window->findAction(id);
    // A command that is unknown and one whose set-up does not finish in time both give null, so
    // the caller's check covers the two cases.
    if (!action || !QTest::qWaitFor([action] { return action->isInitialized(); }))
        return nullptr;
    return action;
}

// Moves reported errors into the table at once, as the model's own passes would a moment
// later: a pass ends when its time is up, so passes follow until one adds no row.
void reportErrors(TagErrorModel &model, int count, const QString &source = QStringLiteral("a.csv"))
{
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1 in each call: the first call puts line r + 1 in row r, and a further
        // call repeats the same lines.
        TagError error(TagErrorCode::InvalidData, source, i + 1, -1, 1, QStringLiteral("T1"));
        error.setSkippedData("x", 1);
        model.reportTagError(error);
    }
    // No row count is -1, so at least one pass is made. The loop also ends when the model's limits
    // hold errors back, since a pass then adds no row.
    int rows = -1;
    while (model.rowCount() != rows) {
        rows = model.rowCount();
        model.processQueueNow();
    }
}

// Lets queued and zero-delay work run a few passes, without waiting for timers that are due
// later.
void runZeroDelayWork()
{
    // One pass can start further zero-delay work, which the next one carries out; hence several
    // passes.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}

TagErrorDisplay *openTagErrorView(const ProgramFixture &program)
{
    auto *action = dynamic_cast<ActionNewTagErrorView *>(initializedAction(program, 5201));
    if (!action)
        return nullptr;
    auto *view = qobject_cast<TagErrorDisplay *>(action->openSubWindow(QVariant()));
    // Set-up and showing may end on later turns, so the view is handed out only when both are
    // done; null means that opening failed or took too long.
    if (!view || !QTest::qWaitFor([view] { return view->isInitialized() && view->isVisible(); }))
        return nullptr;
    return view;
}

} // namespace

class TestWindowActions : public QObject
{
    Q_OBJECT

private slots:
    void commandTexts_data();
    void commandTexts();
    void withoutDataViewPanelCommandsAreDisabled();
    void lastVisiblePanelStaysAndShowAllBringsAllBack();
    void focusCommandsFollowTheFocus();
    void hideOtherWindowsKeepsTheFocusedPanel();
    void projectViewAndUpdateRateToggles();

    void tagErrorViewShowsBothStates();
    void tagErrorViewFollowsErrorsOnlyAtTheBottom();
    void tagErrorViewScrollsAtOnceAfterClearing();
    void tagErrorViewsCascade();
    void tagErrorViewBurstCostsFewAdjustments();
    void tagErrorViewSearchesTypedTextOnLaterTurns();
    void tagErrorViewCopiesTheSelection();
};

// status holds the text without a reason for being disabled, which depends on the state of the
// view. Only 5210, 5211 and 5201 are not checkable.
void TestWindowActions::commandTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("show datasets") << 5202 << "Show Data&sets Window"
                                   << "Toggle the visibility of the Datasets of the current data view"
                                   << "Ctrl+F5" << true;
    QTest::newRow("show data") << 5204 << "Show &Data Window"
                               << "Toggle the visibility of the Data of the current data view"
                               << "Ctrl+F8" << true;
    QTest::newRow("show view") << 5205 << "Show &View Window"
                               << "Toggle the visibility of the View of the current data view"
                               << "Ctrl+F7" << true;
    QTest::newRow("show statistics")
            << 5209 << "Show &Statistics Window"
            << "Toggle the visibility of the Statistics of the current data view" << "Ctrl+F12"
            << true;
    QTest::newRow("hide others") << 5210 << "Hide Other Windows"
                                 << "Hide all but the current window" << "Ctrl+Alt+F5" << false;
    QTest::newRow("show all") << 5211 << "Show All Windows" << "Show All Windows"
                              << "Ctrl+Alt+F6" << false;
    QTest::newRow("focus next") << 5212 << "Focus Next Window"
                                << "Give focus to the next window of the current data view"
                                << "Ctrl+Tab" << true;
    QTest::newRow("focus datasets")
            << 5213 << "Focus Data&sets"
            << "Give focus to the Datasets window of the current data view" << "F5" << true;
    QTest::newRow("focus data") << 5215 << "Focus &Data"
                                << "Give focus to the Data window of the current data view"
                                << "F7" << true;
    QTest::newRow("focus view") << 5216 << "Focus &View"
                                << "Give focus to the View window of the current data view"
                                << "F8" << true;
    QTest::newRow("focus statistics")
            << 5220 << "Focus &Statistics"
            << "Give focus to the Statistics window of the current data view" << "F12" << true;
    QTest::newRow("project view") << 5170 << "&Project View" << "Toggles the project view"
                                  << "Ctrl+Alt+Shift+P" << true;
    QTest::newRow("update rate") << 5345 << "Maximize Update Rate Mode"
                                 << "Toggle the Maximize Update Rate Mode" << "Ctrl+Alt+U" << true;
    QTest::newRow("tag error view") << 5201 << "New Tag &Error View"
                                    << "Opens a new tag error view" << "Ctrl+E" << false;
}

void TestWindowActions::commandTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, key);
    QFETCH(bool, checkable);
    ProgramFixture program;
    QVERIFY(program.started);
    // The panel commands get their data view, so that their status text is judged by the panels
    // and not by a missing view.
    QVERIFY(program.addDataView(0));
    Zv::Base::App::Action *action = initializedAction(program, id);
    QVERIFY(action);
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    QCOMPARE(action->QAction::isCheckable(), checkable);
    // An enabled command shows its plain status text; a disabled one adds why.
    QVERIFY2(action->statusTip().startsWith(status), qPrintable(action->statusTip()));
    // Both sides are bools: the text is the plain one exactly when the command is enabled, so an
    // enabled command with a reason fails as well as a disabled one without.
    QCOMPARE(action->statusTip() == status, action->isEnabled());
}

void TestWindowActions::withoutDataViewPanelCommandsAreDisabled()
{
    ProgramFixture program;
    QVERIFY(program.started);
    for (const int id : {5202, 5205, 5210, 5211, 5212, 5216, 5345}) {
        Zv::Base::App::Action *action = initializedAction(program, id);
        QVERIFY(action);
        QVERIFY2(!action->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(action->statusTip().endsWith(QStringLiteral("[Disabled: No data view selected]")));
        QVERIFY(!action->QAction::isChecked());
        // QAction emits nothing while it is disabled, so this must pass without effect although
        // there is no view to work on.
        action->trigger();
    }
    // Opening windows needs no data view.
    QVERIFY(initializedAction(program, 5201)->isEnabled());
    QVERIFY(initializedAction(program, 5170)->isEnabled());
}

void TestWindowActions::lastVisiblePanelStaysAndShowAllBringsAllBack()
{
    ProgramFixture program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(0);
    QVERIFY(view);
    QTRY_VERIFY(view->isInitialized());
    // Starts from all eight panels shown, whatever a new view shows by itself; the hiding below
    // depends on it, because the commands toggle.
    for (int panel = 0; panel < 8; ++panel)
        view->applyViewVisible(View(panel), true, false);
    auto *showStatistics = initializedAction(program, 5209);
    auto *showDatasets = initializedAction(program, 5202);
    auto *showAll = initializedAction(program, 5211);
    QVERIFY(showStatistics && showDatasets && showAll);
    QVERIFY(showStatistics->isChecked() && showStatistics->isEnabled());
    // Show All Windows needs nothing but a data view, also with every panel visible.
    QVERIFY(showAll->isEnabled());

    // The show commands hide their panels; the last one stays.
    for (const int id : {5202, 5203, 5204, 5205, 5206, 5207, 5208})
        initializedAction(program, id)->trigger();
    // Seven commands have hidden panels 0 to 6; panel 7, Statistics, is the only one left.
    for (int panel = 0; panel < 7; ++panel)
        QVERIFY(!view->isViewVisible(View(panel)));
    QVERIFY(view->isViewVisible(View::Statistics));
    QVERIFY(!showDatasets->QAction::isChecked());
    // Hidden panels can be shown again, so their commands stay enabled; only the command of the
    // last visible panel is blocked.
    QVERIFY(showDatasets->isEnabled());
    QVERIFY(showStatistics->QAction::isChecked());
    QVERIFY(!showStatistics->isEnabled());
    QCOMPARE(showStatistics->statusTip(),
             QStringLiteral("Toggle the visibility of the Statistics of the current data view "
                            "[Disabled: At least one item must be shown]"));
    showStatistics->trigger();
    QVERIFY(view->isViewVisible(View::Statistics));

    QVERIFY(showAll->isEnabled());
    showAll->trigger();
    for (int panel = 0; panel < 8; ++panel)
        QVERIFY(view->isViewVisible(View(panel)));
    QVERIFY(showDatasets->QAction::isChecked() && showStatistics->isEnabled());
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        // Hides panels for the picture alone, after the last check; a check added below would see
        // these changes.
        for (const int id : {5202, 5203, 5206, 5208})
            initializedAction(program, id)->trigger();
        QTest::qWait(200);
        program.window->grab().save(shots + QStringLiteral("/dataview-panels-hidden.png"));
    }
}

void TestWindowActions::focusCommandsFollowTheFocus()
{
    ProgramFixture program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(0);
    QVERIFY(view);
    QTRY_VERIFY(view->isInitialized());
    for (int panel = 0; panel < 8; ++panel)
        view->applyViewVisible(View(panel), true, false);
    auto *focusNext = initializedAction(program, 5212);
    auto *focusView = initializedAction(program, 5216);
    auto *focusDatasets = initializedAction(program, 5213);
    QVERIFY(focusNext && focusView && focusDatasets);

    // Focus moves through the event loop, so it and the check mark that follows it are polled.
    view->focusView(View::View);
    QTRY_VERIFY(view->isViewFocused(View::View));
    QTRY_VERIFY(focusView->QAction::isChecked());
    QVERIFY(!focusView->isEnabled());
    QCOMPARE(focusView->statusTip(),
             QStringLiteral("Give focus to the View window of the current data view "
                            "[Disabled: Already focussed]"));
    // The next-window command is checkable but stands for no panel, so it stays unchecked and
    // enabled while a panel has the focus.
    QVERIFY(!focusNext->QAction::isChecked() && focusNext->isEnabled());
    QVERIFY(!focusDatasets->QAction::isChecked() && focusDatasets->isEnabled());

    focusDatasets->trigger();
    QTRY_VERIFY(view->isViewFocused(View::Datasets));
    QTRY_VERIFY(focusDatasets->QAction::isChecked());
    QVERIFY(focusView->isEnabled() && !focusView->QAction::isChecked());
    focusNext->trigger();
    QTRY_VERIFY(!view->isViewFocused(View::Datasets));
    QVERIFY(!focusNext->QAction::isChecked());
}

// The command keeps the panel that has the focus. It is triggered once without a focus, where all
// eight panels stay, and once with the View panel focused, where only that one stays.
void TestWindowActions::hideOtherWindowsKeepsTheFocusedPanel()
{
    ProgramFixture program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(0);
    QVERIFY(view);
    QTRY_VERIFY(view->isInitialized());
    for (int panel = 0; panel < 8; ++panel)
        view->applyViewVisible(View(panel), true, false);
    auto *hideOthers = initializedAction(program, 5210);
    QVERIFY(hideOthers && hideOthers->isEnabled());

    // Without a focused panel nothing changes.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Clearing the focus must have arrived before the trigger, or the command would still find a
    // panel to keep.
    QTRY_VERIFY(!view->isViewFocused(View::View));
    hideOthers->trigger();
    QCOMPARE(view->visibleViewCount(), 8);

    view->focusView(View::View);
    QTRY_VERIFY(view->isViewFocused(View::View));
    hideOthers->trigger();
    QCOMPARE(view->visibleViewCount(), 1);
    QVERIFY(view->isViewVisible(View::View));
    // With the Axes panel hidden it can be shown: the command stays available.
    QVERIFY(hideOthers->isEnabled());
}

void TestWindowActions::projectViewAndUpdateRateToggles()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *project = initializedAction(program, 5170);
    QVERIFY(project);
    QVERIFY(!project->QAction::isChecked());
    project->trigger();
    QVERIFY(program.window->isProjectWindowVisible());
    QVERIFY(project->QAction::isChecked());
    // The project window is hidden here without the command, and the check mark must follow at
    // once all the same.
    program.window->setProjectWindowVisible(false, false);
    QVERIFY(!project->QAction::isChecked());

    DataView *view = program.addDataView(0);
    QVERIFY(view);
    QTRY_VERIFY(view->isInitialized() && view->plot());
    auto *rate = initializedAction(program, 5345);
    QVERIFY(rate);
    QTRY_VERIFY(rate->isEnabled());
    QVERIFY(!rate->QAction::isChecked());
    rate->trigger();
    QTRY_VERIFY(view->isMaximizeUpdateRateModeEnabled());
    QTRY_VERIFY(rate->QAction::isChecked());
    rate->trigger();
    QTRY_VERIFY(!view->isMaximizeUpdateRateModeEnabled());
    QTRY_VERIFY(!rate->QAction::isChecked());
}

void TestWindowActions::tagErrorViewShowsBothStates()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    auto *action = initializedAction(program, 5201);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    TagErrorDisplay *view = nullptr;
    // The trigger does not hand back the view it opens, so the window's children are searched
    // until it turns up; the assignment inside the check is repeated on each attempt.
    QTRY_VERIFY((view = program.window->findChild<TagErrorDisplay *>()) != nullptr);
    QTRY_VERIFY(view->isInitialized() && view->isVisible());
    QCOMPARE(view->baseWindowTitle(), QStringLiteral("Tag Error View"));

    QCOMPARE(view->titleWidget()->textLabel()->text(),
             QStringLiteral("No errors have been detected"));
    QCOMPARE(view->titleWidget()->iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    // Kept as a picture to show later that the icon has changed along with the text.
    const QImage okIcon = view->titleWidget()->iconLabel()->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!view->tableView()->isVisible());
    QVERIFY(view->noErrorsText()->isVisible());
    QCOMPARE(view->errorCountLabel()->text(), Zv::Base::Util::formatSiNumber(0));
    // The status bar's buttons are the main window's commands.
    QCOMPARE(view->clearButton()->defaultAction(),
             static_cast<QAction *>(program.window->findAction(5279)));
    QCOMPARE(view->abortButton()->defaultAction(),
             static_cast<QAction *>(program.window->findAction(5278)));
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty())
        view->grab().save(shots + QStringLiteral("/tag-error-view-ok.png"));

    // The first error brings the table.
    reportErrors(model, 1);
    QCOMPARE(view->titleWidget()->textLabel()->text(),
             QStringLiteral("Warning: Errors have been detected"));
    QVERIFY(view->titleWidget()->iconLabel()->pixmap(Qt::ReturnByValue).toImage() != okIcon);
    QVERIFY(view->tableView()->isVisible());
    QVERIFY(!view->noErrorsText()->isVisible());

    // 1500 errors are counted in SI form.
    model.setMaxErrors(std::numeric_limits<int>::max());
    // The errors made here share one code, so the limit per kind could bite as well as the total;
    // both are lifted before the remaining ones come.
    model.setMaxErrorsPerKind(std::numeric_limits<int>::max());
    // 1 + 1499 gives 1500, shown as 1.50k; with one skipped byte each, the second label comes to
    // the same.
    reportErrors(model, 1499);
    QTRY_COMPARE(model.rowCount(), 1500);
    QCOMPARE(view->errorCountLabel()->text(), QStringLiteral("  1.50k"));
    QCOMPARE(view->skippedBytesLabel()->text(), QStringLiteral("  1.50k"));
    if (!shots.isEmpty()) {
        QTest::qWait(600);
        view->grab().save(shots + QStringLiteral("/tag-error-view-errors.png"));
    }

    // Clearing leads back to the first state at once: no wait precedes the checks.
    model.clearErrors(true);
    QCOMPARE(view->titleWidget()->textLabel()->text(),
             QStringLiteral("No errors have been detected"));
    QVERIFY(!view->tableView()->isVisible());
}

void TestWindowActions::tagErrorViewFollowsErrorsOnlyAtTheBottom()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    model.setMaxErrorsPerKind(std::numeric_limits<int>::max());
    TagErrorDisplay *view = openTagErrorView(program);
    QVERIFY(view);
    QScrollBar *bar = view->tableView()->verticalScrollBar();
    reportErrors(model, 200);
    // Without the first condition an empty bar would pass, as 0 equals 0; the table must really
    // have something to scroll.
    QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());

    // Scrolled up, the table stays where the user put it: no scroll is planned, and once the
    // planned column adjustment has run the bar is still at the top.
    bar->setValue(0);
    // The count is kept to show that the user's position was not left and restored: no scroll at
    // all may have been made.
    const quint64 scrolls = view->scrollCount();
    reportErrors(model, 50);
    QVERIFY(!view->isScrollPending());
    QTRY_VERIFY(!view->isAdjustmentPending());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(view->scrollCount(), scrolls);
    QVERIFY(!view->isScrollPending());

    // At the bottom it follows.
    bar->setValue(bar->maximum());
    // The bar stands at its maximum even before the new rows arrive, so only a larger maximum
    // proves that the view has followed.
    const int before = bar->maximum();
    reportErrors(model, 50);
    QTRY_VERIFY(bar->maximum() > before && bar->value() == bar->maximum());
}

void TestWindowActions::tagErrorViewScrollsAtOnceAfterClearing()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    TagErrorDisplay *view = openTagErrorView(program);
    QVERIFY(view);
    // The adjustment from opening is let out of the way first, so that the counts below start from
    // a quiet view.
    QTRY_VERIFY(!view->isAdjustmentPending());

    // The first error is scrolled to on the next turn; later ones wait for the scroll delay,
    // and errors that come meanwhile share that one scroll.
    reportErrors(model, 1);
    // Timers with a real delay are not waited for, so a scroll that used the delay would still be
    // missing from the count.
    runZeroDelayWork();
    QCOMPARE(view->scrollCount(), quint64(1));
    reportErrors(model, 1);
    QVERIFY(view->isScrollPending());
    QCOMPARE(view->scrollCount(), quint64(1));
    reportErrors(model, 3);
    QTRY_VERIFY(!view->isScrollPending());
    // The one error and the three after it took a single scroll together: 1 before, 2 now.
    QCOMPARE(view->scrollCount(), quint64(2));

    // Once every error is gone, the next one is again scrolled to at once.
    model.clearErrors(true);
    reportErrors(model, 1);
    runZeroDelayWork();
    QCOMPARE(view->scrollCount(), quint64(3));
}

void TestWindowActions::tagErrorViewsCascade()
{
    ProgramFixture program;
    QVERIFY(program.started);
    // The offset is shared by all views and may have moved on before. Starting at 10, the places
    // would be 10, 15, 0, 5, 10 and the differences 0, 5, -10, -5, 0.
    TagErrorDisplay::resetCascadeOffset();
    QList<QPoint> places;
    for (int i = 0; i < 5; ++i) {
        TagErrorDisplay *view = openTagErrorView(program);
        QVERIFY(view);
        places << view->pos();
    }
    // Steps of 5 pixels, back to the start after four views. Places are compared with the first
    // one, so where that lies does not matter.
    const QList<int> expected{0, 5, 10, 15, 0};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(places.at(i) - places.front(), QPoint(expected.at(i), expected.at(i)));
}

void TestWindowActions::tagErrorViewBurstCostsFewAdjustments()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    model.setMaxErrors(std::numeric_limits<int>::max());
    model.setMaxErrorsPerKind(std::numeric_limits<int>::max());
    TagErrorDisplay *view = openTagErrorView(program);
    QVERIFY(view);
    // The opening's own adjustment must be over, or it would be counted among those of the bursts.
    QTRY_VERIFY(!view->isAdjustmentPending());
    const quint64 adjustments = view->columnAdjustmentCount();

    // Bursts of errors while an adjustment and a scroll are planned: every request meanwhile
    // is dropped, and each burst after the first finds them planned.
    const quint64 scrolls = view->scrollCount();
    int foundPlanned = 0;
    for (int burst = 0; burst < 12; ++burst) {
        // Looked at before the burst is reported: the first burst finds nothing planned and is
        // left out, so 12 bursts give 11. A true result adds 1.
        if (burst > 0)
            foundPlanned += view->isAdjustmentPending() && view->isScrollPending();
        reportErrors(model, 200);
    }
    QCOMPARE(foundPlanned, 11);
    QTRY_VERIFY(!view->isAdjustmentPending() && !view->isScrollPending());
    // The scroll moves the bar, which asks for one more adjustment.
    QTRY_VERIFY(!view->isAdjustmentPending());
    const quint64 made = view->columnAdjustmentCount() - adjustments;
    // One adjustment serves all bursts and the scroll may bring a second; one per burst would make
    // 12.
    QVERIFY2(made >= 1 && made <= 2, qPrintable(QString::number(made)));
    QCOMPARE(view->scrollCount(), scrolls + 1);
}

void TestWindowActions::tagErrorViewSearchesTypedTextOnLaterTurns()
{
    // Twenty thousand errors, a line number typed in the line column: the rows are read a block
    // per turn of the event loop, not all at once, and the error of that line becomes current.
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    model.setMaxErrors(std::numeric_limits<int>::max());
    model.setMaxErrorsPerKind(std::numeric_limits<int>::max());
    TagErrorDisplay *view = openTagErrorView(program);
    QVERIFY(view);
    reportErrors(model, 20000);
    QTRY_COMPARE(model.rowCount(), 20000);
    auto *table = qobject_cast<TypeAheadTableView *>(view->tableView());
    QVERIFY(table);
    table->typeAhead().setLimits({0});
    // The current cell decides the column that is searched; column 3 holds the line numbers.
    table->setCurrentIndex(model.index(0, 3));
    QSignalSpy finished(&table->typeAhead(), &TypeAheadSearch::searchFinished);
    const int interval = QApplication::keyboardInputInterval();
    // Keys typed within this interval join into one text. The largest value keeps 19999 whole on a
    // slow machine; it holds for the whole application, so the old one is put back right after
    // typing.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    QTest::keyClicks(table, QStringLiteral("19999"));
    QApplication::setKeyboardInputInterval(interval);
    // The keys have been handled but the search is not over, which shows that rows are left for
    // later turns.
    QVERIFY(table->typeAhead().isSearching());
    QTRY_VERIFY(!table->typeAhead().isSearching());
    // Of the searches finished, the last one counts: its first argument tells that a row was
    // found.
    QCOMPARE(finished.last().at(0).toBool(), true);
    QCOMPARE(table->currentIndex(), model.index(19998, 3));
}

// Ctrl+A and Ctrl+C in the table copy every selected error, under the captions of the columns,
// as the data views' tables copy (not only the current cell).
void TestWindowActions::tagErrorViewCopiesTheSelection()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TagErrorModel &model = *program.window->system().tagErrorModel();
    TagErrorDisplay *view = openTagErrorView(program);
    QVERIFY(view);
    reportErrors(model, 3, QStringLiteral("run, day 1.csv"));
    QTRY_COMPARE(model.rowCount(), 3);
    QTableView *table = view->tableView();
    QTRY_VERIFY(table->isVisible());
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    table->setFocus();
    // A single cell in the middle row is current, so a copy of just that cell would differ from
    // the expected text.
    table->setCurrentIndex(model.index(1, 2));
    // Emptied first, so that text from before cannot pass for the copy.
    QApplication::clipboard()->clear();

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(table->selectionModel()->selectedIndexes().size(), 3 * TagErrorModel::ColumnCount);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // The captions and three errors; a line break at the end would make a fifth entry.
    QCOMPARE(lines.size(), 4);
    // The leading comma belongs to the row numbers, the first field of each line, which have no
    // caption.
    QCOMPARE(lines.front(),
             QStringLiteral(",Error,Source,Col/Pt,Line,Timestamp,Column,Name,Msg,"
                            "Skipped Bytes,Skipped Data"));
    for (int row = 0; row < 3; ++row) {
        const QString &line = lines.at(row + 1);
        QVERIFY2(line.startsWith(QString::number(row + 1) + QLatin1Char(',')), qPrintable(line));
        // The source holds the separator: it is quoted.
        QVERIFY2(line.contains(QStringLiteral(",\"run, day 1.csv\",")), qPrintable(line));
        // Commas on both sides make the line number a whole field, so 1 cannot be matched inside
        // another number.
        QVERIFY2(line.contains(QLatin1Char(',') + model.index(row, 3).data().toString()
                               + QLatin1Char(',')),
                 qPrintable(line));
    }
}

QTEST_MAIN(TestWindowActions)
#include "tst_windowactions.moc"
