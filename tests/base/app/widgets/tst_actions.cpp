/*
 * Tests actions, menus and tool bars: unique identifiers, enabling through checkers, user
 * shortcuts and button texts. An action asks its checkers whether it may be enabled and puts the
 * reason of a refusing one in its status tip; a checker's updateRequired signal makes it ask
 * again. Actions finish initialising when the event loop turns, so tests that need a description
 * or default shortcut set it first and then call initialise(). The log is opened once in a
 * temporary folder, because messages are read back from its file.
 */
#include "base/app/widgets/action.h"
#include "base/app/widgets/actionenabledchecker.h"
#include "base/app/widgets/actionseparator.h"
#include "base/app/widgets/menu.h"
#include "base/app/widgets/toolbar.h"
#include "base/util/exception.h"
#include "base/util/log.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <set>

using Zv::Base::App::Action;
using Zv::Base::App::ActionEnabledChecker;
using Zv::Base::App::ActionSeparator;
using Zv::Base::App::Menu;
using Zv::Base::App::ToolBar;

namespace {

// A checker whose answer the test sets. It gives its reason when refusing and an empty one when
// allowing, and changeTo announces the new answer, so an action holding it updates without being
// called by the test.
class Checker : public ActionEnabledChecker
{
public:
    Checker(bool allow, const QString &why)
        : allow(allow)
        , why(why)
    { }
    bool allow;
    QString why;
    // Counts the calls of check(); a test resets it before the step it wants to measure.
    int asked = 0;
    bool check() override
    {
        ++asked;
        return allow;
    }
    QString reason(bool enabled) override { return enabled ? QString() : why; }
    void changeTo(bool value)
    {
        allow = value;
        emit updateRequired();
    }
};

// An action that explains why it is enabled and counts what the framework calls.
class Counting : public Action
{
public:
    using Action::Action;
    QString enabledReason;
    int shown = 0;
    int hidden = 0;
    // Replaces the reason for the enabled state alone. When disabled, the base class still
    // answers, so the reasons of the checkers get through.
    QString determineEnableOrDisabledReason(bool enabled) override
    {
        return enabled ? enabledReason : Action::determineEnableOrDisabledReason(enabled);
    }
    void onMenuAboutToShow() override { ++shown; }
    void onMenuAboutToHide() override { ++hidden; }
};

// The timer events an object has been sent, by timer.
class TimerEvents : public QObject
{
public:
    std::set<int> ids;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ids.insert(static_cast<QTimerEvent *>(event)->timerId());
        // False passes the event on to the watched object. Answering true would swallow the timer
        // event that initialises the action.
        return false;
    }
};

// Lets pending events run, among them the one that initialises an action. Work started during one
// pass may have to wait for the next, hence several passes.
void initialise()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// Returns the message of the newest log entry without its prefix: the text after "] : ", which is
// 4 characters long. Gives an empty text if the file cannot be opened. The entry must have reached
// the file by the time this is called.
QString lastLogLine()
{
    QFile file(Zv::Base::Util::appLog().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Trimming removes the final line end, which would otherwise make the last piece of the split
    // empty.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    const QString line = QString::fromUtf8(lines.last());
    return line.mid(line.indexOf("] : ") + 4);
}

} // namespace

class TestActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(Zv::Base::Util::appLog().openLogFile(m_dir.path()));
    }
    // Runs before m_dir is destroyed, so the file is closed by the time its folder is removed.
    void cleanupTestCase() { Zv::Base::Util::appLog().closeLogFile(); }

    void identifiersAreUniqueWhileHeld();
    void statusTipCarriesTheReason();
    void onlyTheFirstRefusingCheckerIsAsked();
    void userShortcutOverridesTheDefault();
    void initializedIsEmittedOnce();
    void menuTellsItsActions();
    void toolBarButtonsShowTextsAndLabels();
    void toolBarTitleFollowsOrientation();

private:
    QTemporaryDir m_dir;
};

void TestActions::identifiersAreUniqueWhileHeld()
{
    {
        // Holds 700 until the end of the enclosing block; the same number is taken again after it.
        Action first(700, QIcon(), "First", nullptr);
        bool thrown = false;
        try {
            Action second(700, QIcon(), "Second", nullptr);
        } catch (const Zv::Base::Util::DuplicateIdException &e) {
            // Stays false if the exception carries another identifier, so one check covers both
            // the throw and its value.
            thrown = e.id() == 700;
        }
        QVERIFY(thrown);
        QCOMPARE(lastLogLine(), QStringLiteral("FATAL ERROR: Action 'Second': Duplicate ID: 700"));
        // Menus have their own identifiers.
        Menu menu(700, "Menu", nullptr);
        QVERIFY_EXCEPTION_THROWN(Menu(700, "Other", nullptr), Zv::Base::Util::DuplicateIdException);
        QCOMPARE(lastLogLine(), QStringLiteral("FATAL ERROR: Menu 'Other': Duplicate ID: 700"));
    }
    // Released with their holders.
    Action again(700, QIcon(), "Again", nullptr);
    Menu menuAgain(700, "Menu", nullptr);
    QCOMPARE(again.id(), 700);
    ActionSeparator separator(701, nullptr);
    QVERIFY(!separator.isRegularAction());
    QVERIFY(again.isRegularAction());
}

void TestActions::statusTipCarriesTheReason()
{
    Counting action(710, QIcon(), "Act", nullptr);
    action.setStatusTip("Does it"); // set before the first turn: becomes the description
    initialise();
    QCOMPARE(action.statusTip(), QStringLiteral("Does it"));

    auto checker = std::make_shared<Checker>(false, "Not now");
    // Adding a checker is enough to have the action evaluated: it is disabled below without a
    // further call. A null checker is ignored.
    action.addEnabledChecker(checker);
    action.addEnabledChecker(checker); // held once
    action.addEnabledChecker(nullptr);
    QVERIFY(!action.isEnabled());
    QCOMPARE(action.statusTip(), QStringLiteral("Does it [Disabled: Not now]"));

    checker->changeTo(true);
    QVERIFY(action.isEnabled());
    QCOMPARE(action.statusTip(), QStringLiteral("Does it"));

    // A plain field announces nothing, so the handler is called by hand. The reason for being
    // enabled appears without the "Disabled:" prefix.
    action.enabledReason = "Because";
    action.handleEnabledCheckerUpdateRequired();
    QCOMPARE(action.statusTip(), QStringLiteral("Does it [Because]"));
}

void TestActions::onlyTheFirstRefusingCheckerIsAsked()
{
    Action action(711, QIcon(), "Act", nullptr);
    initialise();
    auto a = std::make_shared<Checker>(false, "A");
    auto b = std::make_shared<Checker>(false, "B");
    action.addEnabledChecker(a);
    action.addEnabledChecker(b);
    // Adding a checker already asks it, so the counts are cleared before the one evaluation that
    // is measured.
    a->asked = b->asked = 0;
    action.handleEnabledCheckerUpdateRequired();
    // The set is ordered by address: the lower one is asked, the other is not.
    Checker *first = a.get() < b.get() ? a.get() : b.get();
    Checker *second = first == a.get() ? b.get() : a.get();
    QCOMPARE(first->asked, 1);
    QCOMPARE(second->asked, 0);
    // No description was set, so the tip consists of the bracketed part with its leading blank.
    QCOMPARE(action.statusTip(), QStringLiteral(" [Disabled: %1]").arg(first->why));
}

void TestActions::userShortcutOverridesTheDefault()
{
    Action action(712, QIcon(), "Act", nullptr);
    // Set before the first turn of the event loop, so it becomes the default that is restored
    // later.
    action.setShortcut(QKeySequence("Ctrl+K"));
    initialise();
    QCOMPARE(action.shortcut(), QKeySequence("Ctrl+K"));
    // The field holds the user's choice and refreshShortcut applies it; an empty sequence means
    // that there is none.
    action.userShortcut = QKeySequence("Ctrl+J");
    action.refreshShortcut();
    QCOMPARE(action.shortcut(), QKeySequence("Ctrl+J"));
    // Cleared: the sequence the action showed before the user's comes back at once.
    action.userShortcut = QKeySequence();
    action.refreshShortcut();
    QCOMPARE(action.shortcut(), QKeySequence("Ctrl+K"));
    QCOMPARE(action.defaultShortcut(), QKeySequence("Ctrl+K"));
}

void TestActions::initializedIsEmittedOnce()
{
    Action action(713, QIcon(), "Act", nullptr);
    // Attached before the event loop turns, so the signal cannot be missed.
    QSignalSpy spy(&action, &Action::initialized);
    TimerEvents events;
    action.installEventFilter(&events);
    // These timers run on the action itself, so their events arrive where its own initialising
    // timer event does. If the action did not tell them apart, it would initialise again and the
    // count below would exceed 1.
    const int other = action.startTimer(0);
    const int later = action.startTimer(1);
    // Both timers of its own have reached the action, besides the one that initialises it.
    QTRY_VERIFY(events.ids.count(other) > 0 && events.ids.count(later) > 0);
    action.removeEventFilter(&events);
    QCOMPARE(spy.count(), 1);
    QVERIFY(action.isInitialized());
}

void TestActions::menuTellsItsActions()
{
    Menu menu(720, "Menu", nullptr);
    // A child of the menu on the stack: declared after it, so destroyed before it, and the menu
    // never gets to delete it.
    Counting counted(721, QIcon(), "Counted", &menu);
    // The plain QAction and the submenu make the menu pass over entries that are not Actions while
    // it notifies the counted one.
    QAction plain("Plain", &menu);
    Menu submenu(722, "Sub", nullptr);
    menu.addAction(&counted);
    menu.addAction(&plain);
    menu.addMenu(&submenu);
    menu.popup(QPoint(10, 10));
    QTRY_COMPARE(counted.shown, 1);
    menu.hide();
    QTRY_COMPARE(counted.hidden, 1);
    QVERIFY(menu.isMenu() && !menu.isAction());
    menu.setItemVisible(false);
    QVERIFY(!menu.isItemVisible());
}

void TestActions::toolBarButtonsShowTextsAndLabels()
{
    QMainWindow window;
    // Created with new because the window is its parent and deletes it.
    auto *bar = new ToolBar(&window, "Tools", qRgb(0, 0, 128), qRgb(255, 255, 255));
    window.addToolBar(bar);
    Action withShortcut(730, QIcon(), "&Open", nullptr);
    withShortcut.setShortcut(QKeySequence("Ctrl+O"));
    Action labelled(731, QIcon(), "&Save", nullptr);
    Action bare(732, QIcon(), "&Quit", nullptr);
    // An empty label makes the button take its text from the action.
    bar->addActionWithLabel(&withShortcut, QString());
    bar->addActionWithLabel(&labelled, "Store");
    bar->addActionWithLabel(&bare, QString());
    QCOMPARE(bar->buttons().size(), size_t(3));
    QToolButton *open = bar->buttons().at(0);
    QToolButton *save = bar->buttons().at(1);
    // The mnemonic ampersand is dropped and the shortcut is added in parentheses; an action
    // without a shortcut shows its text alone.
    QCOMPARE(open->toolTip(), QStringLiteral("Open (Ctrl+O)"));
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QCOMPARE(save->text(), QStringLiteral("Store"));
    QCOMPARE(bar->buttons().at(2)->toolTip(), QStringLiteral("Quit"));

    // The label stays whatever the action's text becomes; unlabelled buttons follow.
    labelled.QAction::setText("Save &As");
    withShortcut.QAction::setText("Open &File");
    QCOMPARE(save->text(), QStringLiteral("Store"));
    QCOMPARE(open->text(), QStringLiteral("Open File"));

    // An empty text gives the button its action's text back. Once the action has none either,
    // "NoName" stands in.
    bar->setButtonText(2, QString());
    QCOMPARE(bar->buttons().at(2)->text(), QStringLiteral("Quit"));
    bare.QAction::setText(QString());
    bar->setButtonText(2, QString());
    QCOMPARE(bar->buttons().at(2)->text(), QStringLiteral("NoName"));
    // The bar has three buttons, 0 to 2, so index 7 is ignored.
    bar->setButtonText(7, "Beyond");
    QCOMPARE(bar->titleButton()->text(), QStringLiteral("Tools"));
    QVERIFY(!bar->titleButton()->isEnabled());

    // Qt holds back the move event of a hidden widget until it is shown, so the signal is awaited
    // after show().
    QSignalSpy moved(bar, &ToolBar::posChanged);
    bar->move(40, 50);
    QCoreApplication::processEvents();
    window.show();
    QTRY_VERIFY(!moved.isEmpty());
}

void TestActions::toolBarTitleFollowsOrientation()
{
    ToolBar bar(nullptr, "Tools", qRgb(0, 0, 0), qRgb(255, 255, 255));
    QCOMPARE(bar.titleButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    bar.setOrientation(Qt::Vertical);
    // On a vertical bar the title fills the width. The checks after it turn the bar back, to show
    // that the change is undone.
    QCOMPARE(bar.titleButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    bar.setOrientation(Qt::Horizontal);
    QCOMPARE(bar.titleButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(bar.titleButton()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
