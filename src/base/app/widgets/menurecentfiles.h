#pragma once

#include "base/app/recentfileinfo.h"
#include "base/app/widgets/menu.h"

#include <cstdint>
#include <memory>

namespace Zv::Base::App {

class ActionRecentFile;
class MainWindow;
class RecentFilesManager;

// A menu that mirrors a recent-files list with one action per position. The actions are
// registered with (and owned by) the main window. Concrete menus supply the actions.
class MenuRecentFiles : public Menu
{
    Q_OBJECT

public:
    MenuRecentFiles(int id, int menuIndex, const QString &title, uint32_t maximumCount,
                    MainWindow *mainWindow);
    ~MenuRecentFiles() override;

    RecentFilesManager &manager() const { return *m_manager; }
    int menuIndex() const { return m_menuIndex; }
    void setMaximumCount(uint32_t count);

public slots:
    void useFile(const QString &path);
    void useFile(const QDateTime &time, const QString &path);
    void setRecentFile(uint32_t position, const Zv::Base::App::RecentFileInfo &info);
    void removeOldestRecentFile();

protected:
    virtual void recentFileSet(uint32_t position, const RecentFileInfo &info);
    virtual void recentFileRemoved(int position);
    virtual void recentFileActionAdded(QAction *action);
    virtual std::unique_ptr<ActionRecentFile> createRecentFileAction(int menuIndex, int position,
                                                                     const RecentFileInfo &info,
                                                                     MainWindow *mainWindow) = 0;

private:
    MainWindow *m_mainWindow;
    int m_menuIndex;
    std::unique_ptr<RecentFilesManager> m_manager;
};

} // namespace Zv::Base::App
