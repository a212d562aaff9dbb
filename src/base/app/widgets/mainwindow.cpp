/*
 * Builds and runs the main window of an MDI program, from start-up to close. The constructor only
 * starts a timer; timerEvent() then builds the window through overridable factory methods, and
 * completeStartup() ends the start-up from a delayed call. Menu items go through addMenuItem()
 * into the registries m_actions and m_menus, which own them, while the Qt menus only show them.
 * Signals of the MDI area arrive in the slots here, which keep the activation commands in step and
 * pass the news on. A close runs through closeEvent(), which asks the sub-windows before it quits.
 */
#include "base/app/widgets/mainwindow.h"

#include "base/app/commandlinearguments.h"
#include "base/app/widgets/aboutdialog.h"
#include "base/app/widgets/actionabout.h"
#include "base/app/widgets/actionactivatemdisubwindow.h"
#include "base/app/widgets/actioncascademdisubwindows.h"
#include "base/app/widgets/actioncloseallmdisubwindows.h"
#include "base/app/widgets/actionclosemdisubwindow.h"
#include "base/app/widgets/actioncontactus.h"
#include "base/app/widgets/actionexit.h"
#include "base/app/widgets/actionmaximizemdisubwindow.h"
#include "base/app/widgets/actionminimizemdisubwindow.h"
#include "base/app/widgets/actionnextmdisubwindow.h"
#include "base/app/widgets/actionopenmanual.h"
#include "base/app/widgets/actionpreviousmdisubwindow.h"
#include "base/app/widgets/actionrestart.h"
#include "base/app/widgets/actionrestoremdisubwindow.h"
#include "base/app/widgets/actionseparator.h"
#include "base/app/widgets/actiontabbedviewmdisubwindows.h"
#include "base/app/widgets/actiontabposition.h"
#include "base/app/widgets/actiontilemdisubwindows.h"
#include "base/app/widgets/actionversionhistory.h"
#include "base/app/widgets/contactdialog.h"
#include "base/app/widgets/licenseitemicons8.h"
#include "base/app/widgets/licenseitemqt.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"
#include "base/app/widgets/menu.h"
#include "base/app/widgets/statusbar.h"
#include "base/app/widgets/versionhistorydialog.h"
#include "base/platform/instanceregistry.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/exception.h"
#include "base/util/fileutils.h"
#include "base/util/formatting.h"
#include "base/util/log.h"
#include "base/util/widgets/widgetgeometry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QSplashScreen>
#include <QTimerEvent>
#include <QUrl>

#include <algorithm>

// Outside any namespace, as the resource system requires.
static void initFrameworkResources()
{
    // Registers the resources explicitly. When they sit in a static library, the linker may
    // otherwise drop their initializer and icons would not be found.
    Q_INIT_RESOURCE(framework);
}

namespace Zv::Base::App {

using Util::appLog;

namespace {

// Sub-windows that have an activation command in the Window menu (ids 26 to 41).
constexpr int firstActivationId = 25;
constexpr int lastFrameworkActionId = 41;
// Window 16 gets id 25 + 16 = 41, the last one in the range, so these three constants must be
// changed together.
constexpr int maxActivatedWindowNumber = 16;
constexpr quint64 maxLogFolderBytes = 134217728; // 128 MiB

QString translated(const char *context, const QString &text)
{
    // translate() expects UTF-8. The temporary byte array lives until the call has returned, so
    // the pointer stays valid for it.
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

// An action made by the factory with its text, status text, shortcut and icon.
template<class A>
MenuItemPtr standardAction(int id, MainWindow *window, const char *text, const char *statusText,
                           const QString &shortcut, const QString &icon)
{
    // The class name of A is the translation context, so its texts are looked up under that class
    // and not under MainWindow. A needs its own Q_OBJECT, or the name of its base class would be
    // used.
    const char *context = A::staticMetaObject.className();
    auto action = std::make_unique<A>(id, window, QCoreApplication::translate(context, text), window);
    action->setStatusTip(QCoreApplication::translate(context, statusText));
    // The shortcut is translated like the other texts, so a language can have its own key. An
    // empty shortcut or icon path leaves that property unset.
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(translated(context, shortcut)));
    if (!icon.isEmpty())
        action->setIcon(sharedIcon(icon));
    return action;
}

} // namespace

// Keeps references into the context for the splash screen and the restart request, so the context
// must outlive the window. No content is built here, because overrides in derived classes cannot
// be reached from a base class constructor.
MainWindow::MainWindow(GUIAppContext &context)
    : QMainWindow(nullptr)
    , m_delayedCalls(std::make_unique<Util::DelayedCallManager>())
    , m_commandLineArguments(context.commandLineArguments())
    , m_splashScreen(context.splashScreen())
    , m_restartRequest(context.restartRequest())
{
    initFrameworkResources();
    // A zero timer fires once the event loop runs, when the object is fully constructed.
    // timerEvent() recognises it by this id.
    m_startupTimerId = startTimer(0);
}

// The registries are emptied before the sub-windows close, so onMdiSubWindowRemoved() finds no
// activation commands left to erase. Virtual calls made from here on reach the versions of this
// class, not those of derived classes.
MainWindow::~MainWindow()
{
    m_menus.clear();
    m_actions.clear();
    m_subWindowActions.clear();
    menuBar()->clear();
    closeAllMdiSubWindows();
    m_delayedCalls.reset();
    Platform::instanceRegistry().unregisterInstance();
}

// Returns null for an unknown id; the registry keeps ownership. Menus and actions have separate id
// ranges: id 2 is the Tab Position menu here and the File menu separator in findAction().
Menu *MainWindow::findMenu(int id) const
{
    const auto it = m_menus.find(id);
    return it == m_menus.end() ? nullptr : it->second.get();
}

Action *MainWindow::findAction(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second.get();
}

QList<MdiSubWindow *> MainWindow::mdiSubWindowList() const
{
    // Without an MDI area the list is empty and mdiSubWindowCount() gives 0, so callers need no
    // check of their own.
    return m_mdiArea ? m_mdiArea->subWindows() : QList<MdiSubWindow *>();
}

int MainWindow::mdiSubWindowCount() const
{
    return mdiSubWindowList().size();
}

// ---- application information ----

QString MainWindow::applicationName() const
{
    return QStringLiteral("Default Application Name");
}

QString MainWindow::applicationTitle() const
{
    // Both places are filled in one pass, so a "%2" in the application name stays as it is.
    return QStringLiteral("%1 %2").arg(applicationName(), versionText());
}

QString MainWindow::sharedSettingsFile() const
{
    return QString();
}

QString MainWindow::fullApplicationName() const
{
    return QStringLiteral("Default Full Application Name");
}

QString MainWindow::programPath() const
{
    return m_commandLineArguments ? m_commandLineArguments->programPath() : QString();
}

QPixmap MainWindow::aboutLogo(int) const
{
    return QPixmap();
}

QString MainWindow::companyName() const
{
    return QStringLiteral("Curvalo Project");
}

QString MainWindow::homepage() const
{
    return QStringLiteral("https://curvalo.example.org");
}

QString MainWindow::copyrightYear() const
{
    return QStringLiteral("2019");
}

QIcon MainWindow::applicationIcon() const
{
    return QIcon(QStringLiteral(":/image/Resources/Zv-Logo 16x16x24.bmp"));
}

QString MainWindow::versionHistoryText() const
{
    return QStringLiteral("No version history.");
}

QString MainWindow::floatingPointDescription() const
{
    return QString();
}

void MainWindow::readVersionInfo(VersionInfo &info) const
{
    info = VersionInfo();
}

// Drops a patch number of "0": 1, 4, 0 gives "v1.4", while 1, 4, 2 gives "v1.4.2". It reads the
// version itself because applicationTitle() is needed during start-up before m_versionInfo is
// filled.
QString MainWindow::versionText() const
{
    VersionInfo info;
    readVersionInfo(info);
    if (info.patch == QLatin1String("0"))
        return QStringLiteral("v%1.%2").arg(info.major, info.minor);
    return QStringLiteral("v%1.%2.%3").arg(info.major, info.minor, info.patch);
}

QString MainWindow::manualFilePath() const
{
    return QString();
}

// Makes a new dialog for each call and hands it to the caller. An override may return null, in
// which case showAboutDialog() shows nothing.
std::unique_ptr<AboutDialog> MainWindow::createAboutDialog()
{
    return std::make_unique<AboutDialog>(this, thirdPartyLicenseItems());
}

std::unique_ptr<VersionHistoryDialog> MainWindow::createVersionHistoryDialog()
{
    return std::make_unique<VersionHistoryDialog>(this);
}

std::vector<std::unique_ptr<LicenseItem>> MainWindow::thirdPartyLicenseItems() const
{
    // The framework ships its icons, so it credits their set beside Qt.
    std::vector<std::unique_ptr<LicenseItem>> items;
    items.push_back(std::make_unique<LicenseItemQt>());
    items.push_back(std::make_unique<LicenseItemIcons8>());
    return items;
}

// ---- registries ----

Action *MainWindow::registerAction(MenuItemPtr item)
{
    // A null item, or one that is not an Action, gives null; the item is then destroyed along with
    // the parameter.
    auto *action = dynamic_cast<Action *>(item.get());
    if (!action)
        return nullptr;
    // Ownership is given up only after the cast has succeeded and is taken over at once by the
    // next statement, so the action always has exactly one owner.
    item.release();
    std::unique_ptr<Action> owned(action);
    const int id = owned->id();
    // A taken id never replaces the registered action. The new one is logged and destroyed, the
    // old one stays, and the caller gets an exception.
    if (m_actions.count(id) != 0) {
        appLog().writeLogLine(QStringLiteral("FATAL ERROR: Action '%1': Duplicate ID: %2")
                                      .arg(owned->QAction::text())
                                      .arg(id));
        owned.reset();
        throw Util::DuplicateIdException(id);
    }
    m_actions.emplace(id, std::move(owned));
    return action;
}

// m_commandsWithoutMenu holds plain pointers to actions that m_actions owns, so the pointer must
// go before the action is destroyed. Qt then takes the destroyed action out of the menus that show
// it. An unknown id is ignored.
void MainWindow::unregisterAction(int id)
{
    const auto it = m_actions.find(id);
    if (it == m_actions.end())
        return;
    m_commandsWithoutMenu.erase(std::remove(m_commandsWithoutMenu.begin(),
                                            m_commandsWithoutMenu.end(), it->second.get()),
                                m_commandsWithoutMenu.end());
    m_actions.erase(it);
}

// Works like registerAction(), with the same transfer of ownership and the same exception for a
// taken id, but checks the id against the menus only.
Menu *MainWindow::registerMenu(MenuItemPtr item)
{
    auto *menu = dynamic_cast<Menu *>(item.get());
    if (!menu)
        return nullptr;
    item.release();
    std::unique_ptr<Menu> owned(menu);
    const int id = owned->id();
    if (m_menus.count(id) != 0) {
        appLog().writeLogLine(
                QStringLiteral("FATAL ERROR: Menu '%1': Duplicate ID: %2").arg(owned->title()).arg(id));
        owned.reset();
        throw Util::DuplicateIdException(id);
    }
    m_menus.emplace(id, std::move(owned));
    return menu;
}

// Registers first and shows second. The registry owns the item and the menu only refers to it, so
// an exception for a duplicate id leaves the menu unchanged. A null item or menu is ignored.
void MainWindow::addMenuItem(MenuItemPtr item, QMenu *menu)
{
    if (!item || !menu)
        return;
    if (item->isAction()) {
        if (Action *action = registerAction(std::move(item)))
            menu->addAction(action);
    } else if (Menu *submenu = registerMenu(std::move(item))) {
        menu->addMenu(submenu);
    }
}

void MainWindow::addMenuItems(MenuItems items, QMenu *menu)
{
    // Null entries are skipped, so a factory method can return null to leave its command out of a
    // menu.
    for (MenuItemPtr &item : items) {
        if (item)
            addMenuItem(std::move(item), menu);
    }
}

void MainWindow::addRegisteredActionToWidget(int id, QWidget *widget)
{
    if (Action *action = findAction(id); action && widget)
        widget->addAction(action);
}

void MainWindow::addRegisteredMenuToMenu(int id, QMenu *menu)
{
    if (Menu *submenu = findMenu(id); submenu && menu)
        menu->addMenu(submenu);
}

// With ids 4, 5, 6 and id 5 given, the order becomes 4, new, 5, 6. If the id is not found, the
// item goes to the end. Null entries in the list are passed over in the search.
void MainWindow::insertMenuItemBefore(MenuItemPtr item, int id, MenuItems &items)
{
    const auto it = std::find_if(items.begin(), items.end(),
                                 [id](const MenuItemPtr &entry) { return entry && entry->id() == id; });
    items.insert(it, std::move(item));
}

void MainWindow::insertMenuItemAfter(MenuItemPtr item, int id, MenuItems &items)
{
    auto it = std::find_if(items.begin(), items.end(),
                           [id](const MenuItemPtr &entry) { return entry && entry->id() == id; });
    // Steps past the entry found: with ids 4, 5, 6 and id 5 given, the order becomes 4, 5, new, 6.
    // The check keeps an unknown id from moving beyond end(); the item is then appended.
    if (it != items.end())
        ++it;
    items.insert(it, std::move(item));
}

// ---- slots ----

void MainWindow::activateNextMdiSubWindow()
{
    if (m_mdiArea)
        m_mdiArea->activateNextSubWindow();
}

void MainWindow::activatePreviousMdiSubWindow()
{
    if (m_mdiArea)
        m_mdiArea->activatePreviousSubWindow();
}

void MainWindow::tileMdiSubWindows()
{
    if (!m_mdiArea)
        return;
    // Tabbed view is left first, so that the windows are laid out as separate ones. Each window is
    // told only when all of them have their places.
    m_mdiArea->setTabbedMode(false);
    m_mdiArea->tileByLeastSizes();
    for (MdiSubWindow *window : m_mdiArea->subWindows())
        window->handleArranged();
}

void MainWindow::cascadeMdiSubWindows()
{
    if (!m_mdiArea)
        return;
    m_mdiArea->setTabbedMode(false);
    m_mdiArea->cascadeByLeastSizes();
    for (MdiSubWindow *window : m_mdiArea->subWindows())
        window->handleArranged();
}

// Returns false as soon as a window refuses to close; those closed before it stay closed. Without
// an MDI area there is nothing to ask, and the result is true.
bool MainWindow::closeAllMdiSubWindows()
{
    if (!m_mdiArea)
        return true;
    // Each window is asked once, in creation order; one that refuses ends the walk, so a
    // window that will not close can never keep this loop running.
    const QList<MdiSubWindow *> windows = m_mdiArea->subWindows();
    for (MdiSubWindow *window : windows) {
        // Closing an earlier window, or the events run below, may have removed this one. Its
        // pointer is only compared, and not followed, until the current list is seen to contain
        // it.
        if (!m_mdiArea->subWindows().contains(window))
            continue;
        if (!window->close())
            return false;
        // Lets queued work of the closed window run before the next one is asked. User input stays
        // queued, so no command can start in the middle of the walk.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void MainWindow::setTabbedMode(bool tabbed)
{
    if (m_mdiArea)
        m_mdiArea->setTabbedMode(tabbed);
}

// An unchanged position returns early, so listeners hear only of real changes. The signal sent
// here comes back through onTabPositionChanged(), which sends it on as the window's own.
void MainWindow::setTabPosition(QTabWidget::TabPosition position)
{
    if (!m_mdiArea || m_mdiArea->tabPosition() == position)
        return;
    m_mdiArea->setTabPosition(position);
    emit m_mdiArea->tabPositionChanged(position);
}

void MainWindow::showAboutDialog()
{
    std::unique_ptr<AboutDialog> dialog = createAboutDialog();
    if (dialog)
        dialog->exec();
}

void MainWindow::showVersionHistoryDialog()
{
    std::unique_ptr<VersionHistoryDialog> dialog = createVersionHistoryDialog();
    if (dialog)
        dialog->exec();
}

void MainWindow::showContactUsDialog()
{
    ContactDialog dialog(this);
    dialog.exec();
}

// An empty path means that the program has no manual, and nothing happens. Only a manual that
// cannot be opened brings up a message.
void MainWindow::showManual()
{
    const QString path = manualFilePath();
    if (path.isEmpty())
        return;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    Util::CenteredMessageBox::critical(this, tr("Open Manual Failed"),
                                       tr("Could not open '%1'").arg(path));
}

void MainWindow::quitApplication()
{
    appLog().writeLogLine(QStringLiteral("Quiting application..."));
    close();
}

// Starts nothing itself: it records the request and closes the window, and the new start is left
// to whoever reads the request after shut-down.
void MainWindow::restartApplication()
{
    QStringList arguments;
    // The program path is put in front for the log line and the check below, and removed again
    // later: program, "a", "b" is handed on as "a", "b". The list is empty only when there is no
    // command-line object.
    if (m_commandLineArguments)
        arguments = QStringList{m_commandLineArguments->programPath()}
                    + m_commandLineArguments->originalArguments();
    appLog().writeLogLine(QStringLiteral("Restarting application..."));
    appLog().writeLogLine(QStringLiteral("Args=%1").arg(arguments.join(QLatin1Char(','))));
    if (arguments.isEmpty()) {
        const QString text = QStringLiteral("ERROR: Not enough arguments to application!");
        appLog().writeLogLine(text);
        Util::CenteredMessageBox::critical(this, applicationName(), text);
        return;
    }
    // The program is started again with the arguments it was started with (not the list
    // with the options files merged in: it reads those files again itself).
    arguments.removeFirst();
    // Must be set before close(), which runs closeEvent() before it returns. There a refusing
    // sub-window can withdraw the request.
    m_restartRequest.requested = true;
    m_restartRequest.arguments = arguments;
    appLog().writeLogLine(QStringLiteral("Quiting application..."));
    close();
}

// Gives the new sub-window an entry in the Window menu, which has id 1, and then announces it.
// Windows numbered above 16 get no entry but are announced all the same.
void MainWindow::onMdiSubWindowAdded(MdiSubWindow &window)
{
    Menu *windowMenu = findMenu(1);
    const int number = window.windowNumber();
    if (windowMenu && number >= 1 && number <= maxActivatedWindowNumber) {
        // A failure here costs only the menu entry: it is logged, and the signals below still go
        // out.
        try {
            MenuItemPtr item = createActivateSubWindowAction(window);
            if (item) {
                // The id is read before the item is moved away. It is recorded only after
                // registration has succeeded, so a duplicate id never leads to another window's
                // action being erased later.
                const int id = item->id();
                addMenuItem(std::move(item), windowMenu);
                m_subWindowActions[&window].insert(id);
            }
        } catch (const std::exception &e) {
            appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    emit mdiSubWindowAdded(window);
    emit mdiSubWindowCountChanged(mdiSubWindowCount());
}

// Undoes onMdiSubWindowAdded() and, unless an override objects, takes the window from the area and
// deletes it.
void MainWindow::onMdiSubWindowRemoved(MdiSubWindow &window)
{
    const auto entry = m_subWindowActions.find(&window);
    if (entry != m_subWindowActions.end()) {
        // Erasing the registry entry destroys the action, and Qt removes it from the Window menu
        // at the same time.
        for (const int id : entry->second)
            m_actions.erase(id);
        m_subWindowActions.erase(entry);
    }
    if (shouldDestroyRemovedSubWindow(window) && m_mdiArea) {
        if (m_mdiArea->isSubWindowRegistered(&window))
            window.close();
        // Gives the area a chance to move its current window away from the one being removed. The
        // limit of four rounds keeps this from waiting forever.
        for (int pass = 0; pass < 4 && m_mdiArea->currentSubWindow() == &window; ++pass)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Deletion is put off with deleteLater() because the signal below still passes a reference
        // to the window, and code further up the call stack may still be using it.
        if (std::unique_ptr<MdiSubWindow> released = m_mdiArea->releaseSubWindow(&window))
            released.release()->deleteLater();
    }
    emit mdiSubWindowRemoved(window);
    emit mdiSubWindowCountChanged(mdiSubWindowCount());
}

void MainWindow::onActiveMdiSubwindowChanged(MdiSubWindow *window)
{
    emit activeMdiSubWindowChanged(window);
}

void MainWindow::onTabbedModeChanged(bool tabbed)
{
    emit tabbedModeChanged(tabbed);
}

void MainWindow::onTabPositionChanged(QTabWidget::TabPosition position)
{
    emit tabPositionChanged(position);
}

// ---- overridable behaviour ----

bool MainWindow::confirmClose()
{
    // Called by closeEvent() before anything is closed; an override that returns false keeps the
    // program open.
    return true;
}

void MainWindow::quit()
{
    QCoreApplication::quit();
}

void MainWindow::restoreWindowState()
{
    Util::placeWithMargins(this, 5.0, 5.0);
}

// Hook for derived classes. It runs when the window has been shown and its version read, but
// before completeStartup() is scheduled.
void MainWindow::postInitialize() { }

// Hook for derived classes. It runs when the MDI area and status bar are in place but before
// buildMenuBar(), so the framework's actions cannot be looked up here yet.
void MainWindow::connectSignals() { }

// Hook for derived classes. It runs during completeStartup(), after the splash screen has gone,
// and only when there is a command-line object.
void MainWindow::openCommandLineFiles(CommandLineArguments &) { }

void MainWindow::processCommandLine()
{
    appLog().writeLogLine(QStringLiteral("Processing Command-Line Arguments..."));
    if (m_commandLineArguments)
        openCommandLineFiles(*m_commandLineArguments);
}

QStatusBar *MainWindow::createStatusBar()
{
    return new StatusBar(this);
}

MdiArea *MainWindow::createMdiArea()
{
    return new MdiArea(this);
}

// The order here is the order on the menu bar. The create methods have already registered the
// items inside each menu; the menu itself is registered later, in addMenuToMenuBar().
MenuItems MainWindow::menuBarMenus()
{
    MenuItems items;
    items.push_back(createFileMenu());
    items.push_back(createWindowMenu());
    items.push_back(createHelpMenu());
    return items;
}

MenuItemPtr MainWindow::createFileMenu()
{
    auto menu = std::make_unique<Menu>(0, tr("&File"), this);
    addMenuItems(fileMenuItems(), menu.get());
    return menu;
}

// Registration runs from the inside out: windowMenuItems() builds the Tab Position menu and so
// registers actions 7 to 10 before addMenuItems() registers the Window menu's own commands.
MenuItemPtr MainWindow::createWindowMenu()
{
    auto menu = std::make_unique<Menu>(1, tr("&Window"), this);
    addMenuItems(windowMenuItems(), menu.get());
    return menu;
}

MenuItemPtr MainWindow::createTabPositionMenu()
{
    auto menu = std::make_unique<Menu>(2, tr("&Tab Position"), this);
    addMenuItems(tabPositionMenuItems(), menu.get());
    return menu;
}

MenuItemPtr MainWindow::createHelpMenu()
{
    auto menu = std::make_unique<Menu>(3, tr("&Help"), this);
    addMenuItems(helpMenuItems(), menu.get());
    return menu;
}

// Derived classes can extend this list with insertMenuItemBefore() and insertMenuItemAfter(),
// which find their place by the ids used in the create methods.
MenuItems MainWindow::fileMenuItems()
{
    MenuItems items;
    items.push_back(createFileMenuSeparator());
    items.push_back(createRestartAction());
    items.push_back(createExitAction());
    return items;
}

MenuItems MainWindow::windowMenuItems()
{
    MenuItems items;
    items.push_back(createTileAction());
    items.push_back(createCascadeAction());
    items.push_back(createTabbedViewAction());
    items.push_back(createTabPositionMenu());
    items.push_back(createWindowSeparator1());
    items.push_back(createMinimizeAction());
    items.push_back(createMaximizeAction());
    items.push_back(createRestoreAction());
    items.push_back(createCloseAction());
    items.push_back(createCloseAllAction());
    items.push_back(createWindowSeparator2());
    items.push_back(createNextAction());
    items.push_back(createPreviousAction());
    // Stays last, because onMdiSubWindowAdded() appends the activation commands below it.
    items.push_back(createWindowSeparator3());
    return items;
}

MenuItems MainWindow::tabPositionMenuItems()
{
    MenuItems items;
    items.push_back(createTabPositionAction(7, QTabWidget::North));
    items.push_back(createTabPositionAction(8, QTabWidget::South));
    items.push_back(createTabPositionAction(9, QTabWidget::East));
    items.push_back(createTabPositionAction(10, QTabWidget::West));
    return items;
}

MenuItems MainWindow::helpMenuItems()
{
    MenuItems items;
    items.push_back(createOpenManualAction());
    items.push_back(createContactUsAction());
    items.push_back(createVersionHistoryAction());
    items.push_back(createAboutAction());
    return items;
}

// The id follows from the window number: window 3 gets 25 + 3 = 28. Window 17 would give 42,
// beyond the range, and gets -1 instead; onMdiSubWindowAdded() does not ask for an action with
// such a number.
MenuItemPtr MainWindow::createActivateSubWindowAction(MdiSubWindow &window)
{
    int id = firstActivationId + window.windowNumber();
    if (id > lastFrameworkActionId)
        id = -1;
    auto action = std::make_unique<ActionActivateMdiSubWindow>(id, this, &window, QIcon(),
                                                               window.windowTitle(), this);
    action->setStatusTip(ActionActivateMdiSubWindow::tr("Activate sub-window"));
    return action;
}

MenuItemPtr MainWindow::createFileMenuSeparator()
{
    // Separators take their ids from the same range as the commands. 2, 11, 16 and 19 are used for
    // them, so a new action must not have one of these.
    return std::make_unique<ActionSeparator>(2, nullptr);
}

MenuItemPtr MainWindow::createExitAction()
{
    return standardAction<ActionExit>(0, this, "E&xit", "Exits the application",
                                      ActionExit::defaultShortcutText(),
                                      QStringLiteral(":/image/Resources/icons8-shutdown-32.png"));
}

MenuItemPtr MainWindow::createRestartAction()
{
    return standardAction<ActionRestart>(1, this, "&Restart", "Restarts the application", QString(),
                                         QStringLiteral(":/image/Resources/icons8-restart-32.png"));
}

MenuItemPtr MainWindow::createTileAction()
{
    return std::make_unique<ActionTileMdiSubWindows>(4, this, this);
}

MenuItemPtr MainWindow::createCascadeAction()
{
    return std::make_unique<ActionCascadeMdiSubWindows>(5, this, this);
}

MenuItemPtr MainWindow::createTabbedViewAction()
{
    auto action = std::make_unique<ActionTabbedViewMdiSubWindows>(6, this, this);
    // Listens to this window's signal, which onTabbedModeChanged() sends on from the MDI area. Qt
    // ends the connection when the action is destroyed.
    connect(this, &MainWindow::tabbedModeChanged, action.get(),
            &ActionTabbedViewMdiSubWindows::onTabbedModeChanged);
    return action;
}

MenuItemPtr MainWindow::createTabPositionAction(int id, QTabWidget::TabPosition position)
{
    // The action connects itself to tabPositionChanged.
    return std::make_unique<ActionTabPosition>(id, this, position);
}

MenuItemPtr MainWindow::createWindowSeparator1()
{
    return std::make_unique<ActionSeparator>(11, nullptr);
}

MenuItemPtr MainWindow::createMaximizeAction()
{
    return std::make_unique<ActionMaximizeMdiSubWindow>(3, this, this);
}

MenuItemPtr MainWindow::createMinimizeAction()
{
    return std::make_unique<ActionMinimizeMdiSubWindow>(12, this, this);
}

MenuItemPtr MainWindow::createRestoreAction()
{
    return std::make_unique<ActionRestoreMdiSubWindow>(13, this, this);
}

MenuItemPtr MainWindow::createCloseAction()
{
    return std::make_unique<ActionCloseMdiSubWindow>(14, this, this);
}

MenuItemPtr MainWindow::createCloseAllAction()
{
    return std::make_unique<ActionCloseAllMdiSubWindows>(15, this, this);
}

MenuItemPtr MainWindow::createWindowSeparator2()
{
    return std::make_unique<ActionSeparator>(16, nullptr);
}

MenuItemPtr MainWindow::createNextAction()
{
    return std::make_unique<ActionNextMdiSubWindow>(17, this, this);
}

MenuItemPtr MainWindow::createPreviousAction()
{
    return std::make_unique<ActionPreviousMdiSubWindow>(18, this, this);
}

MenuItemPtr MainWindow::createWindowSeparator3()
{
    return std::make_unique<ActionSeparator>(19, nullptr);
}

MenuItemPtr MainWindow::createAboutAction()
{
    return standardAction<ActionAbout>(21, this, "&About...",
                                       "Show information about the application", QString(),
                                       QStringLiteral(":/image/Resources/icons8-about-32.png"));
}

MenuItemPtr MainWindow::createOpenManualAction()
{
    return standardAction<ActionOpenManual>(
            22, this, "Open &Manual...", "Open the manual of the application", QString(),
            QStringLiteral(":/image/Resources/icons8-user-manual-32.png"));
}

MenuItemPtr MainWindow::createVersionHistoryAction()
{
    // This id lies just below the activation commands, which begin at 26.
    return standardAction<ActionVersionHistory>(25, this, "&Version History...",
                                                "Show the version history off the application",
                                                QString(), QString());
}

MenuItemPtr MainWindow::createContactUsAction()
{
    return standardAction<ActionContactUs>(23, this, "&Contact Us...",
                                           "Contact us by e-mail or phone", QString(),
                                           QStringLiteral(":/image/Resources/icons8-new-post-32.png"));
}

// With true, onMdiSubWindowRemoved() closes the window, releases it from the area and deletes it.
// An override that returns false skips all of that and leaves only the signals.
bool MainWindow::shouldDestroyRemovedSubWindow(MdiSubWindow &)
{
    return true;
}

// Builds the content in a fixed order: MDI area, status bar, connections of derived classes, and
// the menus last, since their actions may need the parts made before.
void MainWindow::initializeWindow()
{
    setWindowIcon(applicationIcon());
    setWindowTitle(applicationTitle());
    // An override may return null for a program without sub-windows; the methods that use
    // m_mdiArea therefore test it first.
    if (MdiArea *area = createMdiArea()) {
        m_mdiArea = area;
        setCentralWidget(area);
        connect(area, &MdiArea::subWindowAdded, this, &MainWindow::onMdiSubWindowAdded);
        connect(area, &MdiArea::subWindowRemoved, this, &MainWindow::onMdiSubWindowRemoved);
        connect(area, &MdiArea::activeSubWindowChanged, this,
                &MainWindow::onActiveMdiSubwindowChanged);
        connect(area, &MdiArea::tabbedModeChanged, this, &MainWindow::onTabbedModeChanged);
        connect(area, &MdiArea::tabPositionChanged, this, &MainWindow::onTabPositionChanged);
    }
    if (QStatusBar *bar = createStatusBar())
        setStatusBar(bar);
    connectSignals();
    buildMenuBar();
}

void MainWindow::buildMenuBar()
{
    // The menus must be filled before the next call, which compares the registered actions with
    // those the menus show. In the reverse order it would find every named command missing.
    addMenusToMenuBar(menuBarMenus());
    holdCommandsWithoutMenu();
}

// Finds the registered commands that no menu on the bar shows and attaches them to the window
// itself. It sees only the menus and actions present at the time of the call.
void MainWindow::holdCommandsWithoutMenu()
{
    std::set<const QAction *> shown;
    std::set<const QMenu *> visited;
    std::vector<const QMenu *> pending;
    for (const QAction *entry : menuBar()->actions()) {
        if (entry->menu())
            pending.push_back(entry->menu());
    }
    // Walks the menus and their submenus with a list of pending ones instead of recursion, and
    // collects the entries that are not submenus.
    while (!pending.empty()) {
        const QMenu *menu = pending.back();
        pending.pop_back();
        // A menu that can be reached by two ways, or through itself, is walked only once, so the
        // loop ends.
        if (!visited.insert(menu).second)
            continue;
        for (const QAction *entry : menu->actions()) {
            if (entry->menu())
                pending.push_back(entry->menu());
            else
                shown.insert(entry);
        }
    }
    m_commandsWithoutMenu.clear();
    for (const auto &entry : m_actions) {
        Action *action = entry.second.get();
        // A command without a text (such as one another widget triggers) cannot be named.
        if (!action->isRegularAction() || action->text().isEmpty() || shown.count(action) > 0)
            continue;
        // A command's key works only while a shown widget holds the command.
        addAction(action);
        m_commandsWithoutMenu.push_back(action);
    }
}

void MainWindow::addMenusToMenuBar(MenuItems items)
{
    for (MenuItemPtr &item : items)
        addMenuToMenuBar(std::move(item));
}

void MainWindow::addMenuToMenuBar(MenuItemPtr item)
{
    if (!item)
        return;
    // A null item is skipped, but an action at this level is a programming error and throws.
    if (!item->isMenu())
        throw Util::InvalidOperationException("Cannot add action to main menubar");
    if (Menu *menu = registerMenu(std::move(item)))
        menuBar()->addMenu(menu);
}

// ---- start-up and close ----

void MainWindow::timerEvent(QTimerEvent *event)
{
    // Other timers, such as those of derived classes, go to the base class.
    if (event->timerId() != m_startupTimerId) {
        QMainWindow::timerEvent(event);
        return;
    }
    // A Qt timer repeats until it is killed. This happens before the work starts, because
    // processEvents() below could otherwise fire it again in the middle of the initialization.
    killTimer(m_startupTimerId);
    m_startupTimerId = 0;
    if (m_initialized)
        return;
    try {
        appLog().writeLogLine(QStringLiteral("Initializing Main Window..."));
        // From its first show on, this instance is one the others can count: it registers
        // before anything shows the window, since the handlers of the first show already
        // count instances.
        Platform::instanceRegistry().registerInstance(applicationTitle(), sharedSettingsFile());
        initializeWindow();
        // The window gets its place before show(), so it does not appear elsewhere first and then
        // jump.
        restoreWindowState();
        show();
        // Lets the first show and paint go through before checkLogFiles(), which may open a
        // message box and wait. User input stays queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        checkLogFiles();
        readVersionInfo(m_versionInfo);
        m_initialized = true;
        appLog().writeLogLine(QStringLiteral("Post-Initializing Main Window..."));
        postInitialize();
        // The rest is scheduled and not called directly, so opening files is kept apart from the
        // initialization in this handler.
        m_delayedCalls->schedule(0, this, &MainWindow::completeStartup);
    } catch (const std::exception &e) {
        // Exceptions must not pass through Qt's event loop, so they end here in the log. The timer
        // is already gone, so the initialization is not tried again.
        appLog().writeLogLine(
                QStringLiteral("ERROR: Main window initialization failed: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Warns about large or disabled logs without stopping the start-up, which goes on when the box is
// closed. A folder of exactly 134217728 bytes still passes; one byte more brings the warning.
void MainWindow::checkLogFiles()
{
    Util::Log &log = appLog();
    if (log.isEnabled()) {
        const quint64 size = Util::directorySize(log.directory());
        if (size > maxLogFolderBytes) {
            Util::CenteredMessageBox::warning(
                    nullptr, applicationName(),
                    tr("Total size of log files is %1\nLog directory: %2")
                            .arg(Util::formatByteSize(size), log.directory()));
        }
    } else {
        Util::CenteredMessageBox::warning(
                nullptr, applicationName(),
                tr("Unable to initialize log file: '%1'\nLogging is disabled.").arg(log.filePath()));
    }
}

void MainWindow::completeStartup()
{
    // Deletes the screen held by the context, before files are opened, so that it cannot cover a
    // dialog that comes up then.
    m_splashScreen.reset();
    processCommandLine();
    // Set before the signal goes out, so listeners already see the start-up as complete.
    m_startupComplete = true;
    emit startupCompleted();
}

// Decides whether the program ends. confirmClose() is asked first, then the sub-windows; only when
// all have agreed is the event accepted and quit() called.
void MainWindow::closeEvent(QCloseEvent *event)
{
    appLog().writeLogLine(QStringLiteral("---------- CLOSE application request: REQUESTED ----------"));
    if (!confirmClose()) {
        appLog().writeLogLine(QStringLiteral("---------- CLOSE application request: IGNORED ----------"));
        event->ignore();
        return;
    }
    appLog().writeLogLine(QStringLiteral("---------- CLOSE application request: ACCEPTED ----------"));
    // Goes out while the sub-windows are still open, so receivers can still read their state. The
    // close is not certain yet, as a sub-window may refuse it in the next step.
    emit aboutToClose();
    if (!closeAllMdiSubWindows()) {
        // A sub-window refused to close: the program keeps running, with nothing lost.
        appLog().writeLogLine(QStringLiteral("---------- CLOSE application request: IGNORED ----------"));
        event->ignore();
        // Withdraws a request made by restartApplication(), so that a later plain close does not
        // end in a restart.
        m_restartRequest = GUIAppContext::RestartRequest();
        return;
    }
    waitForClosedSubWindows();
    event->accept();
    // Ends the event loop explicitly, so the program does not stay alive because of another window
    // that is still open.
    quit();
}

// Returns at once when no sub-window is left or there is no MDI area. At most ten rounds are run,
// so a window that stays in the list cannot keep the program from ending.
void MainWindow::waitForClosedSubWindows()
{
    // Closed windows leave the list at once; this only lets queued work of theirs run.
    for (int pass = 0; pass < 10 && m_mdiArea && !m_mdiArea->subWindows().isEmpty(); ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Zv::Base::App

#include "moc_mainwindow.cpp"
