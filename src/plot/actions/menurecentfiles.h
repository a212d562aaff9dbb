#pragma once

#include "base/app/widgets/menurecentfiles.h"
#include "plot/types/projectnodeid.h"

namespace Zv::Plot {

class MainWindow;
class ProjectNode;

// The common base of the program's two recent-file menus (data files and projects): the
// framework's recent-file menu bound to the program's main window, following the settings
// through onOptionChanged, which the concrete menus override to react to the settings that
// concern them. GUI thread only.
class MenuRecentFiles : public Base::App::MenuRecentFiles
{
    Q_OBJECT

public:
    MenuRecentFiles(int id, int fileKind, const QString &title, uint32_t maximumCount,
                    MainWindow *window);

    MainWindow *programWindow() const { return m_window; }

public slots:
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    // A setting changed; nothing here.
    virtual void optionChanged(Types::ProjectNodeID id, ProjectNode &node);

private:
    MainWindow *m_window;
};

// "Recent &Datasets" (menu 45): the data files loaded most recently, mirrored in the settings'
// "recent-datasets" list (node 39) and bounded by "max-recent-datasets" (415). Its entries
// (4138 to 4201) load their file again.
class MenuRecentDatasets : public MenuRecentFiles
{
    Q_OBJECT

public:
    static constexpr int menuId = 45;
    static constexpr int fileKind = 0;

    MenuRecentDatasets(uint32_t maximumCount, MainWindow *window);

protected:
    void recentFileSet(uint32_t position, const Base::App::RecentFileInfo &info) override;
    void recentFileRemoved(int position) override;
    std::unique_ptr<Base::App::ActionRecentFile>
    createRecentFileAction(int menuIndex, int position, const Base::App::RecentFileInfo &info,
                           Base::App::MainWindow *mainWindow) override;
    void optionChanged(Types::ProjectNodeID id, ProjectNode &node) override;
};

// "Recent &Projects" (menu 46): the project files opened most recently, mirrored in the
// settings' "recent-projects" list (node 40) and bounded by "max-recent-projects" (416). Its
// entries (4202 to 4233) open their project again.
class MenuRecentProjects : public MenuRecentFiles
{
    Q_OBJECT

public:
    static constexpr int menuId = 46;
    static constexpr int fileKind = 1;

    MenuRecentProjects(uint32_t maximumCount, MainWindow *window);

protected:
    void recentFileSet(uint32_t position, const Base::App::RecentFileInfo &info) override;
    void recentFileRemoved(int position) override;
    std::unique_ptr<Base::App::ActionRecentFile>
    createRecentFileAction(int menuIndex, int position, const Base::App::RecentFileInfo &info,
                           Base::App::MainWindow *mainWindow) override;
    void optionChanged(Types::ProjectNodeID id, ProjectNode &node) override;
};

// The stored maximum count of a recent-files menu (settings 415 and 416), fallback when it
// cannot be read; never negative.
uint32_t storedRecentFilesMaximum(MainWindow &window, Types::ProjectNodeID id, uint32_t fallback);
// Fills the menu from its settings list in child order, with the stored times.
void fillRecentFilesMenu(MenuRecentFiles &menu, Types::ProjectNodeID listId);

} // namespace Zv::Plot
