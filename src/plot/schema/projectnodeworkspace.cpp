/*
 * Builds the workspace subtree of a project: the current file and its modified flag, project
 * information, datasets, data views and the main window. createChildNodes asks the settings file
 * whether the geometry is fixed; the answer selects the default rectangle and decides whether the
 * nodes for geometry and window state are locked. The nodes are made detached in local pointers
 * and attached at the end, inner groups before the workspace itself.
 */
#include "plot/schema/projectnodeworkspace.h"

#include "base/util/log.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodefileinfo.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/schema/schemanodefactories.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Describes a command line option that is marked as GUI only. fromLatin1 copies both texts, so the
// pointers need not outlive the call.
ProjectNodeArgument mainWindowOption(const char *longName, const char *help)
{
    ProjectNodeArgument argument;
    argument.setLongName(QString::fromLatin1(longName))
            .setDescription(QString::fromLatin1(help))
            .setGuiOnly(true);
    return argument;
}

// Without a model, or with a model that has no project model, the answer is false, and the
// geometry is then derived from the screen where there is one.
bool fixedGeometryOf(ProjectModelHooks *model)
{
    ProjectModel *projectModel = model ? model->projectModel() : nullptr;
    return projectModel && projectModel->settingsFile().isFixedGeometry();
}

} // namespace

ProjectNodeWorkspace::ProjectNodeWorkspace(ProjectModelHooks *model)
    : ProjectNodeGroup(model, Ids::Workspace, QStringLiteral("Workspace"),
                       QStringLiteral("Application Workspace"),
                       QStringLiteral("This group contains the workspace of the application. This "
                                      "excludes application settings."),
                       QStringLiteral("workspace"))
{ }

// Returns 1024 by 768 at (50, 50) when the geometry is fixed, when there is no GUI application or
// when no screen is found; otherwise the size follows the screen. The result, written to the log
// on every call, supplies the defaults of the position and size nodes.
QRect ProjectNodeWorkspace::defaultMainWindowGeometry(bool fixedGeometry)
{
    QRect geometry(50, 50, 1024, 768);
    // The cursor and screen functions need a QGuiApplication. The cast gives null for a plain
    // QCoreApplication and when no application object exists, and the screen is then not queried.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!fixedGeometry && application) {
        // Prefers the screen under the mouse. screenAt returns null when the cursor is on no
        // screen, and primaryScreen can return null as well, hence the second test.
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect available = screen->availableGeometry();
            // Takes 95 percent of the width and 90 percent of the height, cut to whole pixels, and
            // uses half of the remaining space as the position. An available area of 1366 by 728
            // gives 1297 by 655 (from 1297.7 and 655.2), with x = 69 / 2 = 34 and y = 73 / 2 = 36.
            const int width = int(0.95 * available.width());
            const int height = int(0.9 * available.height());
            geometry = QRect((available.width() - width) / 2, (available.height() - height) / 2,
                             width, height);
        }
    }
    Base::Util::appLog().writeLogLine(
            QStringLiteral("Main Window default pos=(%1,%2), size=(%3,%4)")
                    .arg(geometry.x())
                    .arg(geometry.y())
                    .arg(geometry.width())
                    .arg(geometry.height()));
    return geometry;
}

// Returns true when every child was accepted. The three attach calls at the end are joined by &&,
// so they run in order and a refusal skips the later ones. Project information and main window
// have to be filled first, because their local pointers are empty once they have been moved into
// the workspace. Nodes that were not attached are destroyed with their unique pointers.
bool ProjectNodeWorkspace::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument noOption = noOptionArgument();

    // 1. The groups.
    auto projectInfo = makeGroupNode(model, Ids::ProjectInfo, QStringLiteral("Project Information"),
                                     QStringLiteral("Project Information"),
                                     QStringLiteral("This group contains optional project "
                                                    "information that can be included when "
                                                    "printing a report."),
                                     QStringLiteral("project-info"));
    auto mainWindow = makeGroupNode(model, Ids::MainWindow, QStringLiteral("Main Window"),
                                    QStringLiteral("Main Window Configuration"),
                                    QStringLiteral("This group contains the main window "
                                                   "configuration."),
                                    QStringLiteral("main-window"));
    auto datasets = std::make_unique<ProjectNodeDatasets>(model);
    auto dataViews = std::make_unique<ProjectNodeDataViews>(model);

    // 2. and 3. Geometry and window state; fixed when the settings file says so.
    const bool fixedGeometry = fixedGeometryOf(model);
    // The flag has to be known before this call, and the same value is used again for locking, so
    // the default rectangle and the locked nodes agree.
    const QRect geometry = defaultMainWindowGeometry(fixedGeometry);
    // Makes one geometry node. key serves as the node's key and as the option name, help as the
    // short description and as the option text. The maximum is 100000 for position and size alike.
    // The minimum is -100000 for positions, because a screen to the left of or above the primary
    // one has negative coordinates, and 0 for sizes.
    const auto place = [&](Types::ProjectNodeID id, const char *key, const char *name,
                           const char *longDescription, const char *help, int def, int minimum) {
        auto node = makeIntNode(model, id, QString::fromLatin1(name), QString::fromLatin1(help),
                                QString::fromLatin1(longDescription), QString::fromLatin1(key), def,
                                minimum, 100000, mainWindowOption(key, help));
        // Locking comes after creation, so the node already holds its default. With fixed geometry
        // the four nodes hold 50, 50, 1024 and 768.
        if (fixedGeometry)
            node->setReadOnly(true, true);
        return node;
    };
    auto posX = place(Ids::MainWindowPosX, "mainwindow-pos-x", "X Pos",
                      "The X coordinate of the main window in pixels.",
                      "The X coordinate of the main window.", geometry.x(), -100000);
    auto posY = place(Ids::MainWindowPosY, "mainwindow-pos-y", "Y Pos",
                      "The Y coordinate of the main windowin pixels.",
                      "The Y coordinate of the main window.", geometry.y(), -100000);
    auto width = place(Ids::MainWindowWidth, "mainwindow-width", "Width",
                       "The width of the main window in pixels.", "The width of the main window.",
                       geometry.width(), 0);
    auto height = place(Ids::MainWindowHeight, "mainwindow-height", "Height",
                        "The height of the main window in pixels.",
                        "The height of the main window.", geometry.height(), 0);
    auto state = makeWindowStateNode(
            model, Ids::MainWindowState, QStringLiteral("Window State"),
            QStringLiteral("The state of the main window."),
            QStringLiteral("The state of the main window e.g normal, minimized or maximized."),
            QStringLiteral("mainwindow-state"), QVariant(Types::enumLabel<Types::WindowState>(0)),
            mainWindowOption("mainwindow-state", "The state of the main window."));
    // The window state is locked together with the geometry, since maximizing or minimizing would
    // undo a fixed size.
    if (fixedGeometry)
        state->setReadOnly(true, true);

    // 4. The layout of the main window.
    auto tabbed = makeBoolNode(
            model, Ids::MainWindowTabbedMode, QStringLiteral("Data View Windows Tabbed"),
            QStringLiteral("Whether or not data view windows are tabbed."),
            QStringLiteral("If this option is enabled, data view windows are in tabbed form "
                           "instead of normal windows."),
            QStringLiteral("mainwindow-tabbedmode"), false,
            mainWindowOption("mainwindow-tabbedmode",
                             "Whether or not data view windows are tabbed."));
    // The id is internal, so it gets no command line option. It starts at 0, cannot be negative
    // and has no upper limit.
    auto activeDataView = makeIntNodeWithMinimum(
            model, Ids::ActiveDataViewId, QStringLiteral("Active Data View"),
            QStringLiteral("Active Data View"),
            QStringLiteral("The (internal) ID of the currently active Data View."),
            QStringLiteral("active-dataview-id"), 0, 0, std::nullopt, noOption);
    // This node and the project window flag below are the two whose apply order and apply state
    // are set here; the others keep what their factories gave them.
    activeDataView->setApplyOrder(4);
    activeDataView->setApplyState(Types::ProjectNodeApplyState::ApplyNotRequired);
    auto projectVisible = makeBoolNode(
            model, Ids::MainWindowProjectVisible, QStringLiteral("Project Window Visible"),
            QStringLiteral("Whether or not the project window is visible."),
            QStringLiteral("If this option is enabled, the project window is visible"),
            QStringLiteral("mainwindow-project-visible"), false,
            mainWindowOption("mainwindow-project-visible",
                             "Whether or not the project window is visible."));
    projectVisible->setApplyOrder(2);
    // Unlike the active data view, the flag starts as not yet applied, so its default also counts
    // as a value that is still to be applied.
    projectVisible->setApplyState(Types::ProjectNodeApplyState::NotYetAppliedStatic);
    // The default is 300 pixels with a minimum of 0. Visibility and side of the project window can
    // be set by option, the width cannot.
    auto projectWidth = makeIntNodeWithMinimum(
            model, Ids::MainWindowProjectWidth, QStringLiteral("Project Window Width"),
            QStringLiteral("Project Window Width"),
            QStringLiteral("The width of the project window in pixels."),
            QStringLiteral("mainwindow-project-width"), 300, 0, std::nullopt, noOption);
    auto projectRight = makeBoolNode(
            model, Ids::MainWindowProjectRight, QStringLiteral("Project Window on Right Side"),
            QStringLiteral("Whether or not the project window on the right side"),
            QStringLiteral("If this option is enabled, the project window will be placed on the "
                           "right side of the screen."),
            QStringLiteral("mainwindow-project-right"), false,
            mainWindowOption("mainwindow-project-right",
                             "Whether or not the project window on the right side"));
    // As for the window state, the default is the label of value 0 and not the number.
    auto tabPosition = makeTabPositionNode(
            model, Ids::MainWindowTabPosition, QVariant(Types::enumLabel<Types::TabPosition>(0)),
            mainWindowOption("mainwindow-tabpos", "The location of data view windows tabs."));

    // 5. The project file, modified flag and project information.
    const QString fileNameShort = QStringLiteral("The filename of the current project.");
    // File name and path are two nodes for the same project file; the mode given to each selects
    // the part it keeps. Both start empty, which stands for no active project.
    auto fileName = makeFileInfoNode(
            model, Ids::ProjectFileName, ProjectNodeFileInfo::KeepFileName,
            QStringLiteral("Current Project Filename"), fileNameShort,
            QStringLiteral("The filename (without path) of the current project or empty string "
                           "if no project is currently active."),
            QStringLiteral("project-filename"), QVariant(QString()), noOption);
    // Name, path and modified flag report the state of the program and are not settings to edit,
    // so all three are read-only.
    fileName->setReadOnly(true, true);
    const QString pathShort = QStringLiteral("The path of the current project.");
    auto path = makeFileInfoNode(
            model, Ids::ProjectPath, ProjectNodeFileInfo::KeepAbsoluteDirectory,
            QStringLiteral("Current Project Path"), pathShort,
            QStringLiteral("The path (without filename) of the current project or empty string if "
                           "no project is currently active."),
            QStringLiteral("project-path"), QVariant(QString()), noOption);
    path->setReadOnly(true, true);
    const QString modifiedShort = QStringLiteral("Current project unsaved modification status.");
    auto modified = makeBoolNode(
            model, Ids::ProjectModified, QStringLiteral("Current Project Modified"), modifiedShort,
            QStringLiteral("Whether or not the current project has unsaved modifications."),
            QStringLiteral("project-modified"), false, noOption);
    modified->setReadOnly(true, true);
    // Title and description are rich text that may span several lines, hence the setMultiLine call
    // on both.
    auto title = makeRichStringNode(
            model, Ids::ProjectTitle, QStringLiteral("Title"), QStringLiteral("Title"),
            QStringLiteral("Optional title for the project that can be printed in a report"),
            QStringLiteral("title"), QString(), noOption);
    title->setMultiLine();
    auto description = makeRichStringNode(
            model, Ids::ProjectDescription, QStringLiteral("Description"),
            QStringLiteral("Description"),
            QStringLiteral("Optional description for the project that can be printed in a "
                           "report"),
            QStringLiteral("description"), QString(), noOption);
    description->setMultiLine();
    // Made last but attached first in its group: the argument order in the calls below decides the
    // order of the children, not the order of creation. In the same way the main window group,
    // made early, ends up as the last child of the workspace.
    auto logo = makeLogoFileNode(model, Ids::ProjectLogo, noOption);

    // 6. Add in the file's order.
    return attachInOrder(*projectInfo, std::move(logo), std::move(title), std::move(description))
            && attachInOrder(*mainWindow, std::move(posX), std::move(posY), std::move(width),
                             std::move(height), std::move(state), std::move(tabbed),
                             std::move(tabPosition), std::move(projectVisible),
                             std::move(projectRight), std::move(projectWidth),
                             std::move(activeDataView))
            && attachInOrder(*this, std::move(fileName), std::move(path), std::move(modified),
                             std::move(projectInfo), std::move(datasets), std::move(dataViews),
                             std::move(mainWindow));
}

} // namespace Zv::Plot

#include "moc_projectnodeworkspace.cpp"
