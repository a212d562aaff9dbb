#pragma once

#include "base/util/instance.h"
#include "plot/types/projectnodeid.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QMainWindow;

namespace Zv::Base::App {
class Action;
class ToolBar;
} // namespace Zv::Base::App

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;
class ProjectNodeToolbars;

// The user's own tool bars: creates them in the main window from the commands the user chose,
// keeps each one as an element of the project's "toolbars" group (30), numbered by its index
// in toolbars(), rebuilds them from that group when a project or imported settings are applied
// and writes the layout back after the user has docked a tool bar at a new place. Changes of
// the elements in the project tree (name, visibility, break, position, button labels) reach
// the tool bars at once.
//
// The program's main window owns the manager. It lives here, below the main window's own
// library, and is handed what it uses of the window: the window that holds the tool bars and
// the lookup of commands by identifier (the window's registry of actions).
//
// Positions, as stored and passed: 0 left, 1 right, 2 top, 3 bottom; any other value docks on
// the right. Without a "toolbars" group the tool bars still work and nothing is written.
// GUI thread only.
class ToolbarManager : public QObject, public Base::Util::InstanceOf<ToolbarManager>
{
    Q_OBJECT

public:
    // One button: its label (empty: the command's text) and its command.
    using Entry = std::pair<QString, Base::App::Action *>;
    using Entries = std::vector<Entry>;
    // Finds the command with a numeric identifier; null when there is none.
    using ActionLookup = std::function<Base::App::Action *(int id)>;
    // position (0-3) -> row, counted from the window's edge -> place along the row -> tool bars
    using Layout = std::map<int, std::map<int, std::map<int, std::vector<Base::App::ToolBar *>>>>;

    ToolbarManager(QMainWindow *mainWindow, ActionLookup lookup, ProjectModel *model,
                   QObject *parent = nullptr);
    ~ToolbarManager() override;

    // Creates and shows a tool bar and writes its element; returns its index, -1 when the
    // index would not fit. Entries without a command get no button.
    virtual int addToolbar(const QString &name, int position, bool visible, bool toolbarBreak,
                           const Entries &entries);
    // Removes and destroys the tool bar at index 0, with removeNode also the element "0".
    void removeFirstToolbar(bool removeNode);
    // Removes every element of the "toolbars" group.
    void clearToolbarsNode();
    Layout toolbarLayout() const;
    // Rewrites the "toolbars" group from the tool bars as they now lie in the window,
    // renumbering them (and toolbars()) in layout order.
    void saveToolbarLayout();
    // Destroys every tool bar (keeping the elements) and creates them again from the elements;
    // nothing happens without a "toolbars" group.
    void reloadToolbars();
    // Creates one tool bar from a "toolbar" element, which is marked applied and otherwise left
    // as it is. False when its "actions" group is missing or a command cannot be found; the
    // tool bar is created either way, without buttons for the missing commands.
    bool createToolbarFromNode(ProjectNode &element);
    // Records where the first tool bar with the title lies; true when that changed.
    bool recordToolbarGeometry(const QString &title);

    // The tool bars by index.
    std::vector<Base::App::ToolBar *> toolbars() const;

    // "Left", "Right", "Top", "Bottom"; "error" for any other value.
    static QString positionText(int position);
    // Reads the four texts in any letter case; false for any other text.
    static bool parsePosition(const QString &text, int &position);

public slots:
    void onToolBarFloatingChanged(bool floating);
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    struct Managed
    {
        QPointer<Base::App::ToolBar> toolbar;
        std::vector<std::pair<QString, QPointer<Base::App::Action>>> entries;
    };
    struct Geometry
    {
        int area = 0;
        QPoint position;
    };

    int createToolbar(const QString &name, int position, bool visible, bool toolbarBreak,
                      const Entries &entries, bool writeNode);
    ProjectNodeToolbars *toolbarsNode() const;
    void writeToolbarNode(int index, const QString &name, int position, bool visible,
                          bool toolbarBreak, const Entries &entries);
    int positionOf(const Base::App::ToolBar &toolbar) const;
    void destroyToolbar(Managed &managed);

    QPointer<QMainWindow> m_mainWindow;
    ActionLookup m_lookup;
    QPointer<ProjectModel> m_model;
    std::vector<Managed> m_toolbars;
    std::map<const Base::App::ToolBar *, Geometry> m_geometry;
    std::unique_ptr<Base::Util::DelayedCallManager> m_delayedCalls;
    // Set while the manager writes the group itself; its own changes are not handled.
    bool m_writing = false;
};

} // namespace Zv::Plot
