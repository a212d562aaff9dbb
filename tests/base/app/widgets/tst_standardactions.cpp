/*
 * Drives the commands of a real main window and compares their enabled state, status tip, shortcut
 * and effect with what the sub-windows in its MDI area call for. Commands and menus are looked up
 * by number, so the literal ids in the tests are part of what is checked. A test changes the
 * sub-windows directly or by triggering a command, mostly lets WidgetTest::settle run the pending
 * events, and then reads the commands back. The reason for a disabled command is visible only
 * through its status tip, which is why tips are compared so often.
 */
#include "widgettesthelpers.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"

#include <QMenuBar>

using Zv::Base::App::Action;
using Zv::Base::App::MainWindow;
using Zv::Base::App::MdiSubWindow;

namespace {

// The status tip an action must show for a description and a disabled reason ("" = enabled).
QString expectedStatusTip(const QString &description, const QString &reason)
{
    // Tile without sub-windows must read "Tile sub-windows [Disabled: Minimum 1 sub-windows
    // required]". The two-argument arg() fills both places in one pass, so a percent sign inside
    // the description is not taken for a place marker.
    return reason.isEmpty() ? description
                            : QStringLiteral("%1 [Disabled: %2]").arg(description, reason);
}

} // namespace

// The folder, context and window are rebuilt for each test function and data row, so no test sees
// sub-windows or a tab position left by another.
class TestStandardActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // The environment variable holds for the whole process, so it is set once, before init
        // builds the first context.
        WidgetTest::useTemporaryRuntimeFolder(m_runtime);
    }
    void init()
    {
        // The order matters: the context puts its config and data folders inside this folder, and
        // the window is built on the context.
        m_dir = std::make_unique<QTemporaryDir>();
        m_context = std::make_unique<WidgetTest::Context>(*m_dir, QStringList());
        m_window = WidgetTest::startedMainWindow(*m_context);
        // startedMainWindow gives null when the window is not initialized within 5000 ms; failing
        // here keeps the test function from using that null pointer.
        QVERIFY(m_window);
    }
    void cleanup()
    {
        // Torn down in reverse order: the window was built on the context, and the context's
        // destructor shuts the program core down while its folder still exists.
        m_window.reset();
        m_context.reset();
        m_dir.reset();
    }

    void standardActionsFollowTheSubWindowCount_data();
    void standardActionsFollowTheSubWindowCount();
    void menusHoldTheStandardActionsInOrder();
    void windowStateActionsFollowTheCurrentSubWindow();
    void tabbedViewDisablesTheWindowStateActions();
    void tabPositionActionsAreExclusive();
    void activationActionsFollowTheSubWindows();
    void restartAnsweredNoChangesNothing();

private:
    // Looks the command up anew on each call, so a command destroyed together with its sub-window
    // gives null instead of a stale pointer.
    Action *action(int id) const { return m_window->findAction(id); }
    // The returned pointer does not own the sub-window; addSubWindow has already moved ownership
    // into the area.
    MdiSubWindow *addActiveSubWindow(const QString &title)
    {
        MdiSubWindow *sub = WidgetTest::addSubWindow(*m_window, title);
        m_window->mdiArea()->setSubWindowActive(*sub, true);
        WidgetTest::settle();
        return sub;
    }

    // Must outlive every window of the run, because the environment keeps naming its path after
    // initTestCase.
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WidgetTest::Context> m_context;
    std::unique_ptr<MainWindow> m_window;
};

// The three reason columns describe plain sub-windows in normal state; maximized, minimized and
// tabbed cases have their own tests below.
void TestStandardActions::standardActionsFollowTheSubWindowCount_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    // In portable text form; an empty cell demands that the command has no shortcut.
    QTest::addColumn<QString>("shortcut");
    // The disabled reason with 0, 1 and 2 sub-windows; empty: enabled.
    QTest::addColumn<QString>("reason0");
    QTest::addColumn<QString>("reason1");
    QTest::addColumn<QString>("reason2");

    const QString none;
    const QString noActive = "No active sub-window";
    const QString min1 = "Minimum 1 sub-windows required";
    const QString min2 = "Minimum 2 sub-windows required";
    QTest::newRow("exit") << 0 << "E&xit" << "Exits the application" << "Alt+F4" << none << none << none;
    QTest::newRow("restart") << 1 << "&Restart" << "Restarts the application" << "" << none << none << none;
    // One normal sub-window is enough: it is active and not yet maximized, so the reason
    // disappears from count 1 on.
    QTest::newRow("maximize") << 3 << "Maximize" << "Maximize sub-window" << "" << noActive << none << none;
    QTest::newRow("tile") << 4 << "Tile" << "Tile sub-windows" << "" << min1 << none << none;
    QTest::newRow("cascade") << 5 << "Cascade" << "Cascade sub-windows" << "" << min1 << none << none;
    QTest::newRow("tabbed view") << 6 << "Tabbed View" << "Display sub-windows with tabs in a tab bar" << ""
                                 << none << none << none;
    const QString above = "Tabs already above the pages";
    // A new window starts with its tabs above the pages, so this command is disabled at every
    // count while the other three positions can be chosen.
    QTest::newRow("tabs above") << 7 << "Tabs Above" << "Tabs are drawn above the pages" << "" << above
                                << above << above;
    QTest::newRow("tabs below") << 8 << "Tabs Below" << "Tabs are drawn below the pages" << "" << none
                                << none << none;
    QTest::newRow("tabs right") << 9 << "Tabs Right" << "Tabs are drawn to the right of the pages" << ""
                                << none << none << none;
    QTest::newRow("tabs left") << 10 << "Tabs Left" << "Tabs are drawn to the left of the pages" << ""
                               << none << none << none;
    QTest::newRow("minimize") << 12 << "Minimize" << "Minimize sub-window" << "" << noActive << none << none;
    // Never enabled in this table: without a sub-window nothing is active, and the added ones are
    // in normal state with nothing to restore.
    QTest::newRow("restore") << 13 << "Restore" << "Restore sub-window" << "" << noActive
                             << "Sub-window not minimized or maximized"
                             << "Sub-window not minimized or maximized";
    QTest::newRow("close") << 14 << "Close" << "Close sub-window" << "Ctrl+F4" << noActive << none << none;
    QTest::newRow("close all") << 15 << "Close all" << "Close all sub-windows" << "" << min1 << none << none;
    // Next and Previous need a second window to move to, so the reason is the same for counts 0
    // and 1.
    QTest::newRow("next") << 17 << "Next" << "Activate next sub-window" << "Ctrl+=" << min2 << min2 << none;
    QTest::newRow("previous") << 18 << "Previous" << "Activate previous sub-window" << "Ctrl+-" << min2
                              << min2 << none;
    QTest::newRow("about") << 21 << "&About..." << "Show information about the application" << "" << none
                           << none << none;
    QTest::newRow("manual") << 22 << "Open &Manual..." << "Open the manual of the application" << ""
                            << none << none << none;
    QTest::newRow("contact") << 23 << "&Contact Us..." << "Contact us by e-mail or phone" << "" << none
                             << none << none;
    QTest::newRow("version history") << 25 << "&Version History..."
                                     << "Show the version history off the application" << "" << none
                                     << none << none;
}

// Checks the fixed texts once, then lets the same window grow from 0 to 2 sub-windows, so the
// command has to update itself rather than only start out right.
void TestStandardActions::standardActionsFollowTheSubWindowCount()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QString, shortcut);
    QFETCH(QString, reason0);
    QFETCH(QString, reason1);
    QFETCH(QString, reason2);

    Action *a = action(id);
    QVERIFY(a);
    QVERIFY(a->isInitialized());
    // The qualified call reads QAction's own text, the string the menu shows, whatever Action
    // declares under that name.
    QCOMPARE(a->QAction::text(), text);
    QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);

    const QStringList reasons{reason0, reason1, reason2};
    for (int count = 0; count < 3; ++count) {
        if (count > 0)
            addActiveSubWindow(QStringLiteral("Window %1").arg(count));
        // The reason columns are indexed by this count, so it is confirmed before they are used.
        QCOMPARE(m_window->mdiSubWindowCount(), count);
        const QString &reason = reasons.at(count);
        QVERIFY2(a->isEnabled() == reason.isEmpty(), qPrintable(QString::number(count)));
        QCOMPARE(a->statusTip(), expectedStatusTip(description, reason));
    }
}

void TestStandardActions::menusHoldTheStandardActionsInOrder()
{
    const QList<QAction *> bar = m_window->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("&Window"));
    QCOMPARE(bar.at(2)->text(), QStringLiteral("&Help"));

    // Flattens a menu into numbers: a command gives its id, a submenu 1000 plus its id, so the two
    // cannot be confused. An entry that is neither is left out.
    const auto ids = [this](int menuId) {
        QList<int> list;
        for (QAction *entry : m_window->findMenu(menuId)->actions()) {
            if (auto *item = qobject_cast<Action *>(entry))
                list << item->id();
            else if (auto *menu = qobject_cast<Zv::Base::App::Menu *>(entry->menu()))
                list << 1000 + menu->id();
        }
        return list;
    };
    QCOMPARE(ids(0), (QList<int>{2, 1, 0}));
    // The fourteen entries present without sub-windows. 1002 is the submenu with id 2, which hangs
    // here and not in the menu bar; activationActionsFollowTheSubWindows relies on the same
    // fourteen.
    QCOMPARE(ids(1), (QList<int>{4, 5, 6, 1002, 11, 12, 3, 13, 14, 15, 16, 17, 18, 19}));
    QCOMPARE(ids(2), (QList<int>{7, 8, 9, 10}));
    QCOMPARE(ids(3), (QList<int>{22, 23, 25, 21}));
    QCOMPARE(m_window->findMenu(2)->title(), QStringLiteral("&Tab Position"));
    QVERIFY(!m_window->findMenu(4));
}

// Takes one sub-window through maximized, minimized, normal and full-screen, and expects the
// command for the current state to be disabled with a reason of its own.
void TestStandardActions::windowStateActionsFollowTheCurrentSubWindow()
{
    MdiSubWindow *sub = addActiveSubWindow("A");
    sub->showMaximized();
    WidgetTest::settle();
    QVERIFY(!action(3)->isEnabled());
    QCOMPARE(action(3)->statusTip(), QStringLiteral("Maximize sub-window [Disabled: Sub-window already maximized]"));
    QVERIFY(action(12)->isEnabled());
    QVERIFY(action(13)->isEnabled());

    // Goes straight from maximized to minimized, so Maximize has to become available again without
    // a normal state in between.
    sub->showMinimized();
    WidgetTest::settle();
    QVERIFY(!action(12)->isEnabled());
    QCOMPARE(action(12)->statusTip(), QStringLiteral("Minimize sub-window [Disabled: Sub-window already minimized]"));
    QVERIFY(action(3)->isEnabled());

    // Restore through the command brings the window back to normal.
    action(13)->trigger();
    WidgetTest::settle();
    // Both flags are checked because the window was maximized before it was minimized, and Restore
    // must not bring back that earlier state.
    QVERIFY(!sub->isMinimized() && !sub->isMaximized());
    QVERIFY(!action(13)->isEnabled());

    // A full-screen sub-window counts as normal.
    sub->setWindowState(Qt::WindowFullScreen);
    WidgetTest::settle();
    QVERIFY(!action(13)->isEnabled());
    QVERIFY(action(3)->isEnabled());
}

// Uses two sub-windows, so that the direct call further down reaches the one that is not active.
void TestStandardActions::tabbedViewDisablesTheWindowStateActions()
{
    MdiSubWindow *first = addActiveSubWindow("A");
    addActiveSubWindow("B");
    action(6)->trigger();
    WidgetTest::settle();
    QCOMPARE(m_window->mdiArea()->viewMode(), QMdiArea::TabbedView);
    QVERIFY(action(6)->QAction::isChecked());
    // Maximize, Minimize and Restore. Their descriptions differ, so only the common ending of the
    // status tip is compared.
    for (int id : {3, 12, 13}) {
        QVERIFY(!action(id)->isEnabled());
        QVERIFY(action(id)->statusTip().endsWith("[Disabled: Not allowed in Tabbed View mode]"));
    }
    // The state commands do nothing in tabbed view, also when triggered directly.
    const Qt::WindowStates before = first->windowState();
    // Goes past the disabled command and calls the sub-window itself, which has to refuse the
    // change on its own.
    first->showMinimized();
    QCOMPARE(first->windowState(), before);

    // Tile leaves tabbed view first.
    action(4)->trigger();
    WidgetTest::settle();
    QCOMPARE(m_window->mdiArea()->viewMode(), QMdiArea::SubWindowView);
    QVERIFY(!action(6)->QAction::isChecked());
    // Minimize being enabled again shows that the tabbed view reason was withdrawn and not just
    // the view switched.
    QVERIFY(action(12)->isEnabled());
}

// The position can be set by a command or through the main window; either way exactly one of the
// four commands is checked, and that one is disabled.
void TestStandardActions::tabPositionActionsAreExclusive()
{
    action(10)->trigger();
    WidgetTest::settle();
    QCOMPARE(m_window->mdiArea()->tabPosition(), QTabWidget::West);
    const auto verifyOnlyChecked = [this](int checkedId, const QString &reason) {
        for (int id : {7, 8, 9, 10}) {
            const bool chosen = id == checkedId;
            QCOMPARE(action(id)->QAction::isChecked(), chosen);
            // The chosen position is disabled because choosing it again would change nothing, so
            // enabled is the exact opposite of checked.
            QCOMPARE(action(id)->isEnabled(), !chosen);
            if (chosen)
                QVERIFY(action(id)->statusTip().endsWith("[Disabled: " + reason + "]"));
        }
    };
    verifyOnlyChecked(10, "Tabs already to the left of the pages");

    // Chosen elsewhere, through the main window.
    QSignalSpy spy(m_window.get(), &MainWindow::tabPositionChanged);
    m_window->setTabPosition(QTabWidget::East);
    QCOMPARE(spy.count(), 1);
    // No settle() comes before this, so the commands must have followed the change by the time
    // setTabPosition returns.
    verifyOnlyChecked(9, "Tabs already to the right of the pages");
    // Setting the position already in force must not emit the signal again, so the count stays at
    // 1.
    m_window->setTabPosition(QTabWidget::East);
    QCOMPARE(spy.count(), 1);
}

// Opens 17 sub-windows, one more than the 16 that can have an activation command, to cover both
// sides of that limit.
void TestStandardActions::activationActionsFollowTheSubWindows()
{
    QList<MdiSubWindow *> windows;
    for (int number = 1; number <= 17; ++number)
        windows << addActiveSubWindow(QStringLiteral("W"));
    for (int number = 1; number <= 16; ++number) {
        // The id is 25 plus the window's number: window 1 has command 26 and window 16 has command
        // 41. In the list, window n is at index n - 1.
        Action *activate = action(25 + number);
        QVERIFY2(activate, qPrintable(QString::number(number)));
        // All windows share the base title "W", so only the number tells their commands apart.
        QCOMPARE(activate->QAction::text(), QStringLiteral("W (#%1)").arg(number));
        QCOMPARE(activate->isRegularAction(), false);
        // Only single digits get a shortcut: window 9 has Alt+9, windows 10 to 16 have none.
        QCOMPARE(activate->shortcut().toString(QKeySequence::PortableText),
                 number <= 9 ? QStringLiteral("Alt+%1").arg(number) : QString());
    }
    // The 14 fixed entries plus 16 activation commands; the 17th window adds no entry.
    QCOMPARE(m_window->findMenu(1)->actions().size(), 14 + 16);

    // The 17th window (current) has no command; the one of window 16 is enabled.
    QVERIFY(action(41)->isEnabled());
    // Index 1 is window number 2, whose command is 27.
    m_window->mdiArea()->setSubWindowActive(*windows.at(1), true);
    WidgetTest::settle();
    QVERIFY(!action(27)->isEnabled());
    QCOMPARE(action(27)->statusTip(), QStringLiteral("Activate sub-window [Disabled: Sub-window already activated]"));
    action(27)->trigger(); // does nothing while disabled
    QCOMPARE(m_window->mdiArea()->currentSubWindow(), windows.at(1));

    action(26)->trigger();
    WidgetTest::settle();
    QCOMPARE(m_window->mdiArea()->currentSubWindow(), windows.at(0));
    QVERIFY(action(27)->isEnabled());

    // Closing a window destroys its command.
    windows.at(2)->close();
    WidgetTest::settle();
    // Index 2 was window number 3, hence command 28. The lookup must give null, not a disabled
    // command.
    QVERIFY(!action(28));
    QCOMPARE(m_window->mdiSubWindowCount(), 16);
}

void TestStandardActions::restartAnsweredNoChangesNothing()
{
    // Must exist before the trigger: the question is modal and holds trigger() until an answer
    // comes, which the closer's 10 ms timer gives from inside the dialog's event loop.
    WidgetTest::ModalCloser closer(QMessageBox::No);
    action(1)->trigger();
    // Comparing the whole list also proves that exactly one box appeared.
    QCOMPARE(closer.texts, QStringList{"Restart application?"});
    QCOMPARE(closer.titles, QStringList{m_window->applicationName()});
    QVERIFY(!m_context->restartRequest().requested);
    QVERIFY(m_window->isVisible());
}

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestStandardActions)
#include "tst_standardactions.moc"
