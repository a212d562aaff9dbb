#pragma once

#include "base/app/widgets/guiappcontext.h"
#include "base/app/versioninfo.h"
#include "base/app/widgets/menuitem.h"
#include "base/util/instance.h"

#include <QMainWindow>
#include <QTabWidget>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QSplashScreen;
class QStatusBar;

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Base::App {

class AboutDialog;
class Action;
class CommandLineArguments;
class LicenseItem;
class MdiArea;
class MdiSubWindow;
class Menu;
class VersionHistoryDialog;

// The framework's main window: an MDI area for document windows, a status bar, a menu bar
// with the File, Window (with Tab Position) and Help menus filled with the standard commands,
// registries of its actions and menus by identifier, the About, version-history, contact and
// manual commands, an ordered close sequence and the restart of the program. The window builds
// itself on the first turn of the event loop; on the next turn it deletes the splash screen
// and processes the command line. A program derives from it and overrides what it needs.
// GUI thread only.
class MainWindow : public QMainWindow, public Util::InstanceOf<MainWindow>
{
    Q_OBJECT

public:
    explicit MainWindow(GUIAppContext &context);
    ~MainWindow() override;

    Menu *findMenu(int id) const;
    Action *findAction(int id) const;
    // The configurable commands with a text that no menu of the menu bar shows, in identifier
    // order, as the menu bar left them when it was built. The window holds them, so their keys
    // work as those of the menus do; the user reaches them through keys and tool bars.
    const std::vector<Action *> &commandsWithoutMenu() const { return m_commandsWithoutMenu; }
    QList<MdiSubWindow *> mdiSubWindowList() const;
    int mdiSubWindowCount() const;
    MdiArea *mdiArea() const { return m_mdiArea; }
    Util::DelayedCallManager &delayedCalls() const { return *m_delayedCalls; }
    CommandLineArguments *commandLineArguments() const { return m_commandLineArguments; }
    const VersionInfo &versionInfo() const { return m_versionInfo; }
    bool isInitialized() const { return m_initialized; }
    // True once the start-up has handled the command line (files given, or the last session).
    bool isStartupComplete() const { return m_startupComplete; }

    // Application information, read by the About box, the version history and the contact
    // dialog.
    virtual QString applicationName() const;
    QString applicationTitle() const;
    // The settings file this instance shares with the other instances that use it; the
    // instance registry counts only those as other instances. Base: none.
    virtual QString sharedSettingsFile() const;
    virtual QString fullApplicationName() const;
    QString programPath() const;
    virtual QPixmap aboutLogo(int position) const;
    virtual QString companyName() const;
    virtual QString homepage() const;
    virtual QString copyrightYear() const;
    virtual QIcon applicationIcon() const;
    virtual QString versionHistoryText() const;
    virtual QString floatingPointDescription() const;
    virtual void readVersionInfo(VersionInfo &info) const;
    QString versionText() const;
    virtual QString manualFilePath() const;

    virtual std::unique_ptr<AboutDialog> createAboutDialog();
    virtual std::unique_ptr<VersionHistoryDialog> createVersionHistoryDialog();
    virtual std::vector<std::unique_ptr<LicenseItem>> thirdPartyLicenseItems() const;

    // Registration: the registries own what they hold. A duplicate identifier is logged and
    // throws Util::DuplicateIdException (the new item is destroyed).
    Action *registerAction(MenuItemPtr item);
    void unregisterAction(int id);
    Menu *registerMenu(MenuItemPtr item);
    void addMenuItem(MenuItemPtr item, QMenu *menu);
    void addMenuItems(MenuItems items, QMenu *menu);
    void addRegisteredActionToWidget(int id, QWidget *widget);
    void addRegisteredMenuToMenu(int id, QMenu *menu);
    static void insertMenuItemBefore(MenuItemPtr item, int id, MenuItems &items);
    static void insertMenuItemAfter(MenuItemPtr item, int id, MenuItems &items);

signals:
    void mdiSubWindowAdded(Zv::Base::App::MdiSubWindow &window);
    void mdiSubWindowRemoved(Zv::Base::App::MdiSubWindow &window);
    void mdiSubWindowCountChanged(int count);
    void activeMdiSubWindowChanged(Zv::Base::App::MdiSubWindow *window);
    void tabbedModeChanged(bool tabbed);
    void tabPositionChanged(QTabWidget::TabPosition position);
    void aboutToClose();
    // The start-up has handled the command line: isStartupComplete() is true from now on.
    void startupCompleted();

public slots:
    void activateNextMdiSubWindow();
    void activatePreviousMdiSubWindow();
    void tileMdiSubWindows();
    void cascadeMdiSubWindows();
    // Closes the sub-windows in creation order. Stops at the first one that refuses to close
    // and then answers false.
    bool closeAllMdiSubWindows();
    void setTabbedMode(bool tabbed);
    void setTabPosition(QTabWidget::TabPosition position);
    void showAboutDialog();
    void showManual();
    void showVersionHistoryDialog();
    void showContactUsDialog();
    void quitApplication();
    void restartApplication();

protected slots:
    virtual void onMdiSubWindowAdded(Zv::Base::App::MdiSubWindow &window);
    virtual void onMdiSubWindowRemoved(Zv::Base::App::MdiSubWindow &window);
    virtual void onActiveMdiSubwindowChanged(Zv::Base::App::MdiSubWindow *window);
    virtual void onTabbedModeChanged(bool tabbed);
    virtual void onTabPositionChanged(QTabWidget::TabPosition position);

protected:
    virtual bool confirmClose();
    virtual void quit();
    virtual void restoreWindowState();
    virtual void postInitialize();
    virtual void connectSignals();
    virtual void openCommandLineFiles(CommandLineArguments &arguments);
    void processCommandLine();

    virtual QStatusBar *createStatusBar();
    virtual MdiArea *createMdiArea();
    virtual MenuItems menuBarMenus();
    virtual MenuItemPtr createFileMenu();
    virtual MenuItemPtr createWindowMenu();
    virtual MenuItemPtr createTabPositionMenu();
    virtual MenuItemPtr createHelpMenu();
    virtual MenuItems fileMenuItems();
    virtual MenuItems windowMenuItems();
    virtual MenuItems tabPositionMenuItems();
    virtual MenuItems helpMenuItems();
    virtual MenuItemPtr createActivateSubWindowAction(MdiSubWindow &window);

    virtual MenuItemPtr createFileMenuSeparator();
    virtual MenuItemPtr createExitAction();
    virtual MenuItemPtr createRestartAction();
    virtual MenuItemPtr createTileAction();
    virtual MenuItemPtr createCascadeAction();
    virtual MenuItemPtr createTabbedViewAction();
    virtual MenuItemPtr createTabPositionAction(int id, QTabWidget::TabPosition position);
    virtual MenuItemPtr createWindowSeparator1();
    virtual MenuItemPtr createMaximizeAction();
    virtual MenuItemPtr createMinimizeAction();
    virtual MenuItemPtr createRestoreAction();
    virtual MenuItemPtr createCloseAction();
    virtual MenuItemPtr createCloseAllAction();
    virtual MenuItemPtr createWindowSeparator2();
    virtual MenuItemPtr createNextAction();
    virtual MenuItemPtr createPreviousAction();
    virtual MenuItemPtr createWindowSeparator3();
    virtual MenuItemPtr createAboutAction();
    virtual MenuItemPtr createOpenManualAction();
    virtual MenuItemPtr createVersionHistoryAction();
    virtual MenuItemPtr createContactUsAction();

    virtual bool shouldDestroyRemovedSubWindow(MdiSubWindow &window);
    virtual void initializeWindow();
    void buildMenuBar();
    void addMenusToMenuBar(MenuItems items);
    void addMenuToMenuBar(MenuItemPtr item);

    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void checkLogFiles();
    void completeStartup();
    // Finds the commands without a menu and adds them to the window.
    void holdCommandsWithoutMenu();
    // Lets queued work run (no user input) while a closing sub-window is still listed.
    void waitForClosedSubWindows();

    std::unique_ptr<Util::DelayedCallManager> m_delayedCalls;
    CommandLineArguments *m_commandLineArguments;
    VersionInfo m_versionInfo;
    int m_startupTimerId = 0;
    bool m_initialized = false;
    bool m_startupComplete = false;
    MdiArea *m_mdiArea = nullptr;
    std::map<int, std::unique_ptr<Menu>> m_menus;
    std::map<int, std::unique_ptr<Action>> m_actions;
    std::vector<Action *> m_commandsWithoutMenu;
    std::map<MdiSubWindow *, std::set<int>> m_subWindowActions;
    std::unique_ptr<QSplashScreen> &m_splashScreen;
    GUIAppContext::RestartRequest &m_restartRequest;
};

} // namespace Zv::Base::App
