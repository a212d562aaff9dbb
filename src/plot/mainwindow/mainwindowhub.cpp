// The main window as hub: the current data view, the registry of open data views with their
// project elements and relays, the main-window settings and the project window.

#include "plot/mainwindow/mainwindow.h"

#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/app/widgets/menurecentfiles.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/log.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/projectwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"
#include "plot/types/projectnodeapplystate.h"
#include "plot/types/settingenums.h"

#include <QDateTime>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

// Menus 7 to 14 are the eight panel menus, from createMenuDatasets to createMenuStatistics.
// updateDataViewMenus disables them while no data view is current, so a further panel menu needs
// its identifier here too. Settings (15) is not listed and stays usable without a view.
constexpr int dataViewMenuIds[] = {7, 8, 9, 10, 11, 12, 13, 14};
// Has to match the identifier under which fileMenuItems places the recent-projects menu;
// onProjectApplyFinished finds the menu by it.
constexpr int recentProjectsMenuId = 46;
constexpr int defaultProjectWindowWidth = 300;

// Null when the model has no root, when the root holds no such node or when the node has another
// type, since dynamic_cast passes a null on. Callers look the group up at each use and test it.
ProjectNodeDataViews *dataViewsGroup(ProjectModel &model)
{
    ProjectNode *root = model.rootNode();
    return root ? dynamic_cast<ProjectNodeDataViews *>(root->findNode(Ids::DataViews, true))
                : nullptr;
}

// An unknown text gives nullopt instead of a default, so onProjectNodeChanged leaves the tabs
// where they are.
std::optional<QTabWidget::TabPosition> tabPositionOf(const QString &text)
{
    Types::TabPosition position = Types::TabPosition::Above;
    if (!Types::parseTabPosition(text, position))
        return std::nullopt;
    // Indexed by the numeric value of Types::TabPosition: the entries must stay in the order of
    // its enumerators, and a new enumerator needs an entry here or the lookup reads past the end.
    static const QTabWidget::TabPosition positions[]
            = {QTabWidget::North, QTabWidget::South, QTabWidget::West, QTabWidget::East};
    return positions[int(position)];
}

} // namespace

// ---- current data view ----

void MainWindow::onActiveMdiSubwindowChanged(Base::App::MdiSubWindow *window)
{
    // Sent for every kind of sub-window and before the current view is updated, so a slot that
    // asks for the current data view here still gets the previous one.
    emit activeMdiSubWindowChanged(window);
    // Another kind of sub-window (or none) leaves the last data view current.
    if (auto *view = qobject_cast<DataView *>(window))
        setCurrentDataView(view);
}

// Unlike an activation, a removal can leave no current data view: if the sub-window now in front
// is of another kind, the cast gives null and the panel menus go grey.
void MainWindow::onMdiSubWindowRemoved(Base::App::MdiSubWindow &window)
{
    Base::App::MainWindow::onMdiSubWindowRemoved(window);
    DataView *current = mdiArea() ? qobject_cast<DataView *>(mdiArea()->currentSubWindow())
                                  : nullptr;
    // The area may still name the window being removed as its current one; counting it as none
    // keeps m_currentDataView from pointing to a view that is going away.
    if (current == &window)
        current = nullptr;
    if (current != m_currentDataView) {
        // Stored before the signal, so slots that read the current view see the new one.
        m_currentDataView = current;
        emit currentDataViewChanged(current);
        updateDataViewMenus();
    }
}

void MainWindow::setCurrentDataView(DataView *view)
{
    // Activating the view that is already current, for example on the way back from another kind
    // of sub-window, sends no signal.
    if (view == m_currentDataView)
        return;
    m_currentDataView = view;
    emit currentDataViewChanged(view);
    updateDataViewMenus();
}

// To be called after each change of m_currentDataView. A menu that is not registered is skipped,
// so the call also works before the menu bar is built.
void MainWindow::updateDataViewMenus()
{
    for (const int id : dataViewMenuIds) {
        if (Base::App::Menu *menu = findMenu(id))
            menu->setEnabled(m_currentDataView != nullptr);
    }
}

QList<DataView *> MainWindow::dataViews() const
{
    // Collected from the sub-window list and not from m_dataViews, so the result follows the order
    // of that list and does not depend on a view being registered.
    QList<DataView *> views;
    for (Base::App::MdiSubWindow *window : mdiSubWindowList()) {
        if (auto *view = qobject_cast<DataView *>(window))
            views.append(view);
    }
    return views;
}

// ---- registry ----

void MainWindow::onDataViewInitialized(DataView &view)
{
    // The index operator makes an empty entry for a view seen for the first time. Only an empty
    // entry is filled, so a view that reports its initialization twice is not connected twice and
    // its signals are not relayed twice.
    std::vector<QMetaObject::Connection> &connections = m_dataViewConnections[&view];
    if (connections.empty()) {
        connections.push_back(connect(&view, &DataView::plotDropEventUnhandled, this,
                                      &MainWindow::onPlotDropEventUnhandled));
        connections.push_back(
                connect(&view, &DataView::axesChanged, this, &MainWindow::onAxesChanged));
        connections.push_back(
                connect(&view, &DataView::groupsChanged, this, &MainWindow::onGroupsChanged));
        connections.push_back(
                connect(&view, &DataView::sourcesChanged, this, &MainWindow::onSourcesChanged));
        connections.push_back(connect(&view, &DataView::axisVisibleRangeChanged, this,
                                      &MainWindow::onAxisVisibleRangeChanged));
        connections.push_back(connect(&view, &DataView::activatedChanged, this,
                                      &MainWindow::onDataViewActivatedChanged));
    }
    const Types::DataViewID id = view.id();
    // emplace keeps an existing entry: if a view is already registered under this identifier, it
    // stays, and the function ends without a project element or a dataViewOpened signal for the
    // newcomer.
    const bool added = m_dataViews.emplace(id, &view).second;
    if (!added)
        return;
    ProjectNodeDataViews *group = dataViewsGroup(projectModel());
    if (!group)
        return;
    // The identifier in decimal, such as "3" for view 3, is the key of the project element;
    // onDataViewDestructed builds the same text to find it again.
    const QString uid = QString::number(id);
    // An element restored from a project stays; a new view gets a new one.
    if (!group->elementByUid(uid)) {
        // A failed insertion is logged and goes no further. The view itself is open and registered
        // by then, so the second lookup below adds its own message and dataViewOpened is still
        // sent.
        try {
            group->insertElementByUid(
                    uid, group->makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
        } catch (const std::exception &e) {
            appLog().writeLogLine(QStringLiteral("ERROR: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    if (!group->elementByUid(uid)) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to add data view project node (id = %1) in %2")
                        .arg(QString::number(id, 10), group->keyPath()));
    }
    emit dataViewOpened(id);
}

// Called while the view can still answer id(), which both the registry lookup and the project
// element need. The relays are cut first, so nothing the view emits from here on reaches this
// window through them.
void MainWindow::onDataViewDestructed(DataView &view)
{
    const auto connections = m_dataViewConnections.find(&view);
    if (connections != m_dataViewConnections.end()) {
        for (const QMetaObject::Connection &connection : connections->second)
            disconnect(connection);
        m_dataViewConnections.erase(connections);
    }
    // The pointer is compared as well as the identifier: a view that emplace refused because its
    // identifier was taken must not remove the entry of the view that holds it.
    const auto entry = m_dataViews.find(view.id());
    if (entry != m_dataViews.end() && entry->second == &view)
        m_dataViews.erase(entry);
    // The pointer is cleared before the signal, so no slot can pick up the dying view as the
    // current one.
    if (m_currentDataView == &view) {
        m_currentDataView = nullptr;
        emit currentDataViewChanged(nullptr);
        updateDataViewMenus();
    }
    // Closing a data view removes its part of the project.
    if (ProjectNodeDataViews *group = dataViewsGroup(projectModel()))
        group->takeElementByUid(QString::number(view.id()));
}

// Returns whether the view ends up in the wanted state, not whether anything changed: asking for
// an active view to be active gives true. An unknown identifier or a missing MDI area gives false.
bool MainWindow::setDataViewActive(Types::DataViewID id, bool active)
{
    const auto entry = m_dataViews.find(id);
    if (entry == m_dataViews.end() || !mdiArea())
        return false;
    DataView &view = *entry->second;
    mdiArea()->setSubWindowActive(view, active);
    return view.isActivated() == active;
}

void MainWindow::onDataViewActivatedChanged(DataView &view, bool activated)
{
    // Only activations are passed on; when the focus goes from one view to another, the second
    // one's report is enough to store and announce the change.
    if (!activated)
        return;
    // While a project is applied its stored current view is not overwritten. The active view is
    // kept with the next save, but it is no change of the project's content: it never makes the
    // project ask to be saved.
    if (!isApplierRunning()) {
        if (ProjectNode *root = projectModel().rootNode()) {
            // Raising and lowering must stay paired around the write: leaving between them would
            // keep later, real changes from marking the project as modified.
            projectModel().raiseSuppressModified();
            root->setValue<int>(Ids::ActiveDataViewId, int(view.id()));
            projectModel().lowerSuppressModified();
        }
    }
    emit dataViewActivatedChanged(view, true);
}

void MainWindow::onPlotDropEventUnhandled(QDropEvent *event)
{
    // The main window's own drop handling takes files dropped on a plot.
    dropEvent(event);
}

// ---- relays ----

void MainWindow::onAxesChanged(Types::AxisDirection direction, AxisIDSet added, AxisIDSet removed)
{
    // sender() names the emitting view only while a signal is being delivered. Called directly,
    // this slot and the three relays after it would find no view and emit nothing. Each relay puts
    // the view's identifier in front of the arguments.
    if (auto *view = qobject_cast<DataView *>(sender()))
        emit axesChanged(view->id(), direction, added, removed);
}

void MainWindow::onGroupsChanged(GroupIDSet added, GroupIDSet removed)
{
    if (auto *view = qobject_cast<DataView *>(sender()))
        emit groupsChanged(view->id(), added, removed);
}

void MainWindow::onSourcesChanged(Types::AxisDirection direction, Types::AxisID axis,
                                  SourceIDSet added, SourceIDSet removed, SourceIDSet changed)
{
    if (auto *view = qobject_cast<DataView *>(sender()))
        emit sourcesChanged(view->id(), direction, axis, added, removed, changed);
}

void MainWindow::onAxisVisibleRangeChanged(Types::AxisDirection direction, Types::AxisID axis,
                                           Range range)
{
    if (auto *view = qobject_cast<DataView *>(sender()))
        emit axisVisibleRangeChanged(view->id(), direction, axis, range);
}

void MainWindow::onProjectModifiedChanged(bool modified)
{
    emit projectModifiedChanged(modified);
}

// ---- settings of the main-window group ----

void MainWindow::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // A node without a value leaves the window as it is instead of resetting it.
    const QVariant value = node.value();
    if (!value.isValid())
        return;
    // Inside a parent widget the host decides about place, size and state, so those five nodes are
    // ignored; tabs, active view and project window are still applied.
    const bool embedded = parentWidget() != nullptr;
    bool ok = false;
    switch (id) {
    case Ids::MainWindowPosX: {
        const int x = value.toInt(&ok);
        // Each coordinate arrives in a node of its own, so the other one is taken from the window
        // and the two may come in either order. frameGeometry is used because move() places the
        // frame: the inner geometry would shift the window by its title bar each time.
        if (ok && !embedded)
            move(x, frameGeometry().top());
        break;
    }
    case Ids::MainWindowPosY: {
        const int y = value.toInt(&ok);
        if (ok && !embedded)
            move(frameGeometry().left(), y);
        break;
    }
    case Ids::MainWindowWidth: {
        const int width = value.toInt(&ok);
        // resize() counts without the frame, so the other side comes from height(), not from the
        // frame geometry.
        if (ok && !embedded)
            resize(width, height());
        break;
    }
    case Ids::MainWindowHeight: {
        const int height = value.toInt(&ok);
        if (ok && !embedded)
            resize(width(), height);
        break;
    }
    case Ids::MainWindowState: {
        Types::WindowState state = Types::WindowState::Normal;
        if (!embedded && Types::parseWindowState(value.toString(), state))
            applyWindowState(int(state));
        break;
    }
    case Ids::MainWindowTabbedMode:
        // The check keeps a value with no conversion to bool from being read as false. The two
        // project-window switches below do the same.
        if (value.canConvert<bool>())
            setTabbedMode(value.toBool());
        break;
    case Ids::MainWindowTabPosition:
        if (const auto position = tabPositionOf(value.toString()))
            setTabPosition(*position);
        break;
    case Ids::ActiveDataViewId: {
        const int view = value.toInt(&ok);
        // A negative number names no view. A number without an open view makes setDataViewActive
        // return false, and the active view stays.
        if (ok && view >= 0)
            setDataViewActive(Types::DataViewID(view), true);
        break;
    }
    case Ids::MainWindowProjectVisible:
        if (value.canConvert<bool>())
            setProjectWindowVisible(value.toBool(), false);
        break;
    case Ids::MainWindowProjectRight:
        if (value.canConvert<bool>())
            setProjectWindowLocation(value.toBool());
        break;
    case Ids::MainWindowProjectWidth: {
        const int width = value.toInt(&ok);
        // Without a project window this has no effect yet; setProjectWindowVisible reads the width
        // from the node when it shows one.
        if (ok)
            setProjectWindowWidth(width);
        break;
    }
    default:
        break;
    }
}

// Takes the number of a Types::WindowState. Only the minimized and maximized bits are touched, so
// a flag such as full screen survives: a maximized window given 1 loses the maximized bit and
// gains the minimized one. A number outside 0 to 2 changes nothing.
void MainWindow::applyWindowState(int state)
{
    Qt::WindowStates flags = windowState();
    switch (state) {
    case 0:
        flags &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
        break;
    case 1:
        flags = (flags | Qt::WindowMinimized) & ~Qt::WindowMaximized;
        break;
    case 2:
        flags = (flags | Qt::WindowMaximized) & ~Qt::WindowMinimized;
        break;
    default:
        return;
    }
    if (flags != windowState())
        setWindowState(flags);
}

void MainWindow::onTabbedModeChanged(bool tabbed)
{
    emit tabbedModeChanged(tabbed);
    if (ProjectNode *root = projectModel().rootNode())
        root->setValue<bool>(Ids::MainWindowTabbedMode, tabbed);
}

void MainWindow::onTabPositionChanged(QTabWidget::TabPosition position)
{
    emit tabPositionChanged(position);
    writeTabPosition(position);
}

// The way back from tabPositionOf: the words must be ones parseTabPosition accepts, or a saved
// project would lose its tab position. North needs no branch, as the text starts as "Above".
void MainWindow::writeTabPosition(QTabWidget::TabPosition position)
{
    QString text = QStringLiteral("Above");
    if (position == QTabWidget::South)
        text = QStringLiteral("Below");
    else if (position == QTabWidget::West)
        text = QStringLiteral("Left");
    else if (position == QTabWidget::East)
        text = QStringLiteral("Right");
    if (ProjectNode *root = projectModel().rootNode())
        root->setValue<QString>(Ids::MainWindowTabPosition, text);
}

// ---- project window ----

bool MainWindow::setProjectWindowVisible(bool visible, bool deleteIfInvisible)
{
    // Compared with the stored flag, not with the widget. A hidden window therefore stays
    // allocated even if a later call asks for it to be deleted.
    if (visible == m_projectWindowVisible)
        return false;
    ProjectNode *root = projectModel().rootNode();
    if (visible) {
        if (!m_projectWindow) {
            auto *window = new ProjectWindow(projectModel(), this);
            m_projectWindow = window;
            // Connected before the window is docked, so the location announced by the docking
            // already reaches onProjectWindowLocationChanged and sets m_projectWindowRight.
            connect(window, &ProjectWindow::closed, this, &MainWindow::onProjectWindowClosed);
            connect(window, &QDockWidget::dockLocationChanged, this,
                    &MainWindow::onProjectWindowLocationChanged);
            bool right = false;
            if (!root || !root->getValue<bool>(Ids::MainWindowProjectRight, right))
                right = false;
            addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, window);
        }
        // Read before showing: the dock's first resize writes its width into that node.
        int width = defaultProjectWindowWidth;
        // Whatever a failed read left in width is replaced by the default of 300.
        if (!root || !root->getValue<int>(Ids::MainWindowProjectWidth, width))
            width = defaultProjectWindowWidth;
        m_projectWindow->setPreferredWidth(width);
        m_projectWindow->show();
        // resizeDocks works on docks that are laid out, so it has to follow show().
        setProjectWindowWidth(width);
    } else if (m_projectWindow) {
        m_projectWindow->hide();
        if (deleteIfInvisible) {
            // The member is cleared while the old window still waits for its deletion, so the next
            // show builds a new one instead of reviving it.
            ProjectWindow *window = m_projectWindow.data();
            m_projectWindow.clear();
            // Leaving the dock area is no move by the user.
            disconnect(window, nullptr, this, nullptr);
            removeDockWidget(window);
            window->deleteLater();
        }
    }
    m_projectWindowVisible = visible;
    // While a project is applied its stored value is left alone. The signal below is sent either
    // way.
    if (root && !isApplierRunning())
        root->setValue<bool>(Ids::MainWindowProjectVisible, visible);
    emit projectWindowVisibleChanged(visible);
    return true;
}

// A shown window is moved by deleting it and building another, which sends
// projectWindowVisibleChanged twice, false and then true. The new one takes its side from the
// MainWindowProjectRight node and not from the argument, so the node has to hold the new side
// before the call, as it does in onProjectNodeChanged.
void MainWindow::setProjectWindowLocation(bool right)
{
    if (right == m_projectWindowRight)
        return;
    m_projectWindowRight = right;
    if (m_projectWindowVisible) {
        setProjectWindowVisible(false, true);
        setProjectWindowVisible(true, true);
    }
}

ProjectWindow *MainWindow::projectWindow() const
{
    return m_projectWindow.data();
}

void MainWindow::setProjectWindowWidth(int width)
{
    if (!m_projectWindow)
        return;
    m_projectWindow->setPreferredWidth(width);
    resizeDocks({m_projectWindow.data()}, {width}, Qt::Horizontal);
}

// Closing only hides the window: it keeps its side and is shown again without being rebuilt.
void MainWindow::onProjectWindowClosed()
{
    setProjectWindowVisible(false, false);
}

void MainWindow::onProjectWindowLocationChanged(Qt::DockWidgetArea area)
{
    // Any area but the right one, top and bottom included, counts as left.
    m_projectWindowRight = area == Qt::RightDockWidgetArea;
    if (ProjectNode *root = projectModel().rootNode())
        root->setValue<bool>(Ids::MainWindowProjectRight, m_projectWindowRight);
}

// ---- project applies ----

void MainWindow::setRunningApplier(std::unique_ptr<ProjectNodeApplier> applier)
{
    if (m_runningApplier) {
        // The one it replaces tells this window nothing more: it may go only with the window.
        disconnect(m_runningApplier.data(), nullptr, this, nullptr);
        m_runningApplier->deleteLater();
    }
    // From here on no unique_ptr owns the applier: deleteLater removes it, after a replacement or
    // at the end of its apply. An empty argument leaves no applier running.
    m_runningApplier = applier.release();
    if (m_runningApplier) {
        connect(m_runningApplier.data(), &ProjectNodeApplier::applyStarted, this,
                &MainWindow::onProjectApplyStarted);
        connect(m_runningApplier.data(), &ProjectNodeApplier::applyFinished, this,
                &MainWindow::onProjectApplyFinished);
        // However it ends, the project commands learn that no apply runs any more.
        connect(m_runningApplier.data(), &QObject::destroyed, this,
                &MainWindow::projectOpenRefusalChanged);
    }
    emit projectOpenRefusalChanged();
}

void MainWindow::onProjectApplyStarted()
{
    ++m_applyCount;
}

void MainWindow::onProjectApplyFinished()
{
    // A project that has no file yet, or whose file has gone, does not enter the recent list.
    if (!m_projectFileName.isEmpty() && QFileInfo::exists(m_projectFileName)) {
        if (auto *menu = dynamic_cast<Base::App::MenuRecentFiles *>(findMenu(recentProjectsMenuId))) {
            // The list of recent projects is no change of the project just opened.
            projectModel().raiseSuppressModified();
            menu->useFile(QDateTime::currentDateTime(), m_projectFileName);
            projectModel().lowerSuppressModified();
        }
    }
    // The data views the apply opened are in front; errors of the data it loaded come first.
    ensureErrorWindowVisibleIfAny();
    if (m_runningApplier) {
        ProjectNodeApplier *applier = m_runningApplier.data();
        // Cleared before the signal below, so its slots find no applier running. That signal is
        // sent by hand because the disconnect also cuts the one tied to the applier's destruction.
        m_runningApplier.clear();
        // Until the next turn deletes it, it may still go with this window: it tells it nothing.
        disconnect(applier, nullptr, this, nullptr);
        applier->deleteLater();
        emit projectOpenRefusalChanged();
    }
    // The test keeps the count from going below zero if an end arrives without a start.
    if (m_applyCount > 0)
        --m_applyCount;
    // A load the abort cut ends later: the window says what is open once it has.
    if (m_projectPart.active && m_projectPart.note.isEmpty()
        && !(m_system && m_system->isLoading()))
        showProjectPart(QString());
}

// ---- locations ----

QString MainWindow::projectDirectory() const
{
    if (m_projectFileName.isEmpty())
        return QString();
    return QFileInfo(m_projectFileName).absolutePath();
}

// The project file decides if there is one, otherwise the last dataset. On false both output
// arguments are untouched, so the caller's own values remain.
bool MainWindow::defaultOutputLocation(QString &directory, QString &baseName) const
{
    QString file = m_projectFileName;
    if (file.isEmpty() && m_system && m_system->tagStorage()) {
        const TagDataSets &datasets = m_system->tagStorage()->dataSets();
        // The last dataset of the list; one that came from no file gives no location.
        if (const TagDataSet *dataset
            = datasets.size() > 0 ? datasets.dataSet(Types::DataSetIdxType(datasets.size() - 1))
                                  : nullptr) {
            if (dataset->produceInfo().isFile())
                file = dataset->sourceName();
        }
    }
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    directory = info.absolutePath();
    // Cut at the first dot, not the last: "run.2.csv" gives "run". A name that begins with a dot
    // gives an empty base name, and the result is still true.
    baseName = info.fileName().section(QLatin1Char('.'), 0, 0);
    return true;
}

} // namespace Zv::Plot
