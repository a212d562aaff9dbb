/*
 * Keeps the two recent-file menus and the settings tree in step, in both directions. A change in a
 * menu arrives through recentFileSet or recentFileRemoved and is copied to the list node of that
 * menu; a changed setting arrives through the project model's nodeChanged signal, and
 * optionChanged picks out the maximum count that concerns the menu. At set-up, fillRecentFilesMenu
 * feeds the stored entries back through the menu's manager. List nodes are looked up by identifier
 * on each call and not kept, so a missing window, root or list turns the operation into a no-op.
 */
#include "plot/actions/menurecentfiles.h"

#include "base/app/recentfilesmanager.h"
#include "base/util/log.h"
#include "plot/actions/actionrecentfile.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderecentfile.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/types/nodeids.h"

#include <vector>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

const QString &recentFileIconPath()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString path(QStringLiteral(":/images/Resources/icons8-open-document-32.png"));
    return path;
}

ProjectNodeRecentFiles *recentFilesList(MainWindow *window, Types::ProjectNodeID id)
{
    // A null window, a model without a root, an unknown identifier and a node of another type all
    // end in null, so callers need just one check.
    ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    return root ? dynamic_cast<ProjectNodeRecentFiles *>(root->findNode(id, true)) : nullptr;
}

// Mirrors the entry at position into the list: a new element, or the existing one updated.
void mirrorRecentFile(MainWindow *window, Types::ProjectNodeID id, uint32_t position,
                      const Base::App::RecentFileInfo &info, const char *what)
{
    ProjectNodeRecentFiles *list = recentFilesList(window, id);
    if (!list)
        return;
    // The element is named by its position as decimal text, so position 3 gives "3".
    // dropLastRecentFile relies on this numbering staying without gaps.
    const auto [element, added]
            = list->insertElementAt(position, list->makeElement(QString::number(position), info));
    if (!element) {
        // The path is filled in last because chained arg calls would take a "%1" inside an already
        // inserted text for a placeholder.
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to add recent %1 project node (index = "
                                             "%2) for file %3")
                                      .arg(QLatin1String(what))
                                      .arg(position)
                                      .arg(info.path));
        return;
    }
    // An element that was already there still describes its earlier file, so the new details are
    // copied in; an added one got them from makeElement.
    if (!added) {
        if (auto *entry = dynamic_cast<ProjectNodeRecentFile *>(element))
            entry->setRecentFileInfo(info);
    }
}

// Takes an element off the end only: with five children, position 4 is removed and positions 0 to
// 3 are ignored. Removing from the middle would leave the later elements with names one too high.
// The check for an empty list also stops position -1, which would otherwise equal childCount() -
// 1.
void dropLastRecentFile(MainWindow *window, Types::ProjectNodeID id, int position)
{
    ProjectNodeRecentFiles *list = recentFilesList(window, id);
    if (!list || list->childCount() == 0 || position != list->childCount() - 1)
        return;
    list->takeChildAt(position); // deleted here
}

// A changed maximum count: a negative one is written back as 0 (and arrives here again).
void followMaximumCount(MenuRecentFiles &menu, ProjectNode &node)
{
    const QVariant value = node.value();
    // Tells a stored 0 from a value that is absent or no number; those two leave the menu's count
    // as it is.
    bool isNumber = false;
    const int count = value.isValid() ? value.toInt(&isNumber) : 0;
    if (!isNumber)
        return;
    // Without this branch the cast below would turn -5 into 4294967291.
    if (count < 0) {
        node.setValue(QVariant(0));
        return;
    }
    menu.setMaximumCount(uint32_t(count));
}

} // namespace

MenuRecentFiles::MenuRecentFiles(int id, int fileKind, const QString &title,
                                 uint32_t maximumCount, MainWindow *window)
    : Base::App::MenuRecentFiles(id, fileKind, title, maximumCount, window)
    , m_window(window)
{
    // With the menu as receiver, the connection ends when the menu is destroyed. A menu without a
    // window follows no settings.
    if (m_window)
        connect(&m_window->projectModel(), &ProjectModel::nodeChanged, this,
                &MenuRecentFiles::onOptionChanged);
}

void MenuRecentFiles::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    optionChanged(id, node);
}

void MenuRecentFiles::optionChanged(Types::ProjectNodeID, ProjectNode &) { }

// ---- data files ----

MenuRecentDatasets::MenuRecentDatasets(uint32_t maximumCount, MainWindow *window)
    : MenuRecentFiles(menuId, fileKind, tr("Recent &Datasets"), maximumCount, window)
{ }

void MenuRecentDatasets::recentFileSet(uint32_t position, const Base::App::RecentFileInfo &info)
{
    mirrorRecentFile(programWindow(), Ids::RecentDatasets, position, info, "dataset");
}

void MenuRecentDatasets::recentFileRemoved(int position)
{
    dropLastRecentFile(programWindow(), Ids::RecentDatasets, position);
}

std::unique_ptr<Base::App::ActionRecentFile>
MenuRecentDatasets::createRecentFileAction(int menuIndex, int position,
                                           const Base::App::RecentFileInfo &info,
                                           Base::App::MainWindow *)
{
    // The action needs the program's own window type, so it gets programWindow() and the framework
    // window passed in stays unused.
    auto action = std::make_unique<ActionRecentDataset>(menuIndex, position, info,
                                                        programWindow());
    action->setIcon(Base::App::sharedIcon(recentFileIconPath()));
    return action;
}

void MenuRecentDatasets::optionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // The signal also reports nodes that have nothing to do with this menu, hence the test of the
    // identifier.
    if (id == Ids::MaxRecentDatasets)
        followMaximumCount(*this, node);
}

// ---- projects ----

MenuRecentProjects::MenuRecentProjects(uint32_t maximumCount, MainWindow *window)
    : MenuRecentFiles(menuId, fileKind, QStringLiteral("Recent &Projects"), maximumCount, window)
{ }

void MenuRecentProjects::recentFileSet(uint32_t position, const Base::App::RecentFileInfo &info)
{
    mirrorRecentFile(programWindow(), Ids::RecentProjects, position, info, "project");
}

void MenuRecentProjects::recentFileRemoved(int position)
{
    dropLastRecentFile(programWindow(), Ids::RecentProjects, position);
}

std::unique_ptr<Base::App::ActionRecentFile>
MenuRecentProjects::createRecentFileAction(int menuIndex, int position,
                                           const Base::App::RecentFileInfo &info,
                                           Base::App::MainWindow *)
{
    auto action = std::make_unique<ActionRecentProject>(menuIndex, position, info,
                                                        programWindow());
    action->setIcon(Base::App::sharedIcon(recentFileIconPath()));
    return action;
}

void MenuRecentProjects::optionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (id == Ids::MaxRecentProjects)
        followMaximumCount(*this, node);
}

// ---- set-up ----

uint32_t storedRecentFilesMaximum(MainWindow &window, Types::ProjectNodeID id, uint32_t fallback)
{
    // Takes the window and not a menu, so the count can be read before the menu is constructed. A
    // stored -1 gives 0, not the fallback.
    int count = 0;
    const ProjectNode *root = window.projectModel().rootNode();
    if (!root || !root->getValue<int>(id, count))
        return fallback;
    return count < 0 ? 0u : uint32_t(count);
}

void fillRecentFilesMenu(MenuRecentFiles &menu, Types::ProjectNodeID listId)
{
    ProjectNodeRecentFiles *list = recentFilesList(menu.programWindow(), listId);
    if (!list)
        return;
    // Read first: feeding the menu rewrites the list's elements.
    std::vector<Base::App::RecentFileInfo> entries;
    // The details are copied out, so later changes to the list's elements cannot affect them.
    // Children of another type are skipped.
    for (int row = 0; row < list->childCount(); ++row) {
        if (const auto *entry = dynamic_cast<const ProjectNodeRecentFile *>(list->childAt(row)))
            entries.push_back(entry->recentFileInfo());
    }
    for (const Base::App::RecentFileInfo &info : entries)
        menu.manager().useFile(info.time, info.path);
}

} // namespace Zv::Plot

#include "moc_menurecentfiles.cpp"
