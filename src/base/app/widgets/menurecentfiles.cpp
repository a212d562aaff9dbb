/*
 * Turns the signals of a recent-files manager into menu entries. Used files and the maximum count
 * go to the manager; its signals come back to setRecentFile() and removeOldestRecentFile(), which
 * change the menu and then call the hooks for derived classes. An entry's index in the menu is its
 * position in the list.
 */
#include "base/app/widgets/menurecentfiles.h"

#include "base/app/recentfilesmanager.h"
#include "base/app/widgets/actionrecentfile.h"
#include "base/app/widgets/mainwindow.h"
#include "base/util/log.h"

namespace Zv::Base::App {

MenuRecentFiles::MenuRecentFiles(int id, int menuIndex, const QString &title,
                                 uint32_t maximumCount, MainWindow *mainWindow)
    : Menu(id, title, mainWindow)
    , m_mainWindow(mainWindow)
    , m_menuIndex(menuIndex)
    , m_manager(std::make_unique<RecentFilesManager>(maximumCount))
{
    connect(m_manager.get(), &RecentFilesManager::setRecentFile, this,
            &MenuRecentFiles::setRecentFile);
    connect(m_manager.get(), &RecentFilesManager::removeOldestRecentFile, this,
            &MenuRecentFiles::removeOldestRecentFile);
}

// Defined here, where RecentFilesManager is complete, as the unique_ptr needs to delete it.
MenuRecentFiles::~MenuRecentFiles() = default;

void MenuRecentFiles::setMaximumCount(uint32_t count)
{
    m_manager->setMaximumCount(count);
}

void MenuRecentFiles::useFile(const QString &path)
{
    m_manager->useFile(0, QDateTime::currentDateTime(), path);
}

void MenuRecentFiles::useFile(const QDateTime &time, const QString &path)
{
    m_manager->useFile(time, path);
}

void MenuRecentFiles::setRecentFile(uint32_t position, const RecentFileInfo &info)
{
    const QList<QAction *> entries = actions();
    // With three entries, positions 0 to 2 update an entry and position 3 creates one. New entries
    // go to the end, so positions have to arrive without gaps.
    if (position < static_cast<uint32_t>(entries.size())) {
        auto *action = qobject_cast<ActionRecentFile *>(entries.at(static_cast<int>(position)));
        if (action && (action->path() != info.path || action->time() != info.time)) {
            action->setPath(info.path);
            action->setTime(info.time);
            action->refresh();
        }
    } else if (m_mainWindow) {
        try {
            std::unique_ptr<ActionRecentFile> created = createRecentFileAction(
                    m_menuIndex, static_cast<int>(position), info, m_mainWindow);
            // The main window takes ownership; when it returns null, no entry is added.
            if (Action *action = m_mainWindow->registerAction(std::move(created))) {
                addAction(action);
                recentFileActionAdded(action);
            }
        } catch (const std::exception &e) {
            // The exception ends here, so it does not pass through the signal that called this
            // slot, and the hook below still runs.
            Util::appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    recentFileSet(position, info);
}

void MenuRecentFiles::removeOldestRecentFile()
{
    const QList<QAction *> entries = actions();
    if (entries.isEmpty())
        return;
    auto *action = qobject_cast<ActionRecentFile *>(entries.last());
    if (!action)
        return;
    // Taken out of the menu before its owner is told to drop it; the action is not used after
    // that.
    removeAction(action);
    if (m_mainWindow)
        m_mainWindow->unregisterAction(action->id());
    // The list was copied before the removal: with four entries, the removed position is 3.
    recentFileRemoved(entries.size() - 1);
}

void MenuRecentFiles::recentFileSet(uint32_t, const RecentFileInfo &) { }

void MenuRecentFiles::recentFileRemoved(int) { }

void MenuRecentFiles::recentFileActionAdded(QAction *) { }

} // namespace Zv::Base::App

#include "moc_menurecentfiles.cpp"
