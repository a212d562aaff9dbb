#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/types/projectnodeid.h"

#include <QItemSelection>
#include <QKeySequence>
#include <QPointer>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QTreeView;

namespace Zv::Base::App {
class Action;
class Menu;
} // namespace Zv::Base::App

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class ActionsModel;
class ActionsModelNode;
class ProjectModel;
class ShortcutManager;
class ShortcutsModel;
class ShortcutsView;
class ToolbarManager;
class ToolbarsModel;
class ToolbarsModelNode;

// "Configure Shortcuts and Toolbars": every menu command (and, in a group of their own, the
// commands no menu holds) with its key sequence and description, every key sequence in use,
// and the user's tool bars. The user gives commands new key sequences (fixed ones and
// sequences in use are refused with a message), builds tool bars (add, remove, rename, reorder,
// side, visibility, line break) and puts commands on them with button labels of their own.
// Everything is edited in the dialog's own models and reaches the program on Apply or OK,
// through the tool bar manager and the shortcut manager, which keep it in the project; Cancel
// discards it. The two export buttons write what was last applied to a settings file.
//
// The dialog lives here rather than with the other dialogs because it drives the tool bar
// manager, whose library comes after theirs; its models and the key-sequence dialog are in the
// dialogs library. Created on the stack with the main window as parent and run modally.
// GUI thread only.
class ConfigureActionsDialog : public Base::Util::CenteredDialog,
                               public Base::Util::InstanceOf<ConfigureActionsDialog>
{
    Q_OBJECT

public:
    // What the dialog uses of the program. Nothing is owned; all of it outlives the dialog.
    struct Program
    {
        // The parent of the dialog and of its message boxes; the dialog takes 60 % of its size.
        QWidget *mainWindow = nullptr;
        // The menu-bar menus, in menu-bar order, and the commands no menu holds: the commands
        // the user may configure.
        std::vector<Base::App::Menu *> menus;
        std::vector<Base::App::Action *> commandsWithoutMenu;
        ToolbarManager *toolbarManager = nullptr;
        ShortcutManager *shortcutManager = nullptr;
        // Holds the "shortcuts" and "toolbars" groups the exports write.
        ProjectModel *projectModel = nullptr;
    };

    // The widgets of the three panes, for the program's tests.
    struct Widgets
    {
        ShortcutsView *shortcutsView = nullptr;
        QPushButton *shortcutAddToToolbar = nullptr;
        QPushButton *shortcutSetShortcut = nullptr;
        QTreeView *actionsView = nullptr;
        QPushButton *actionAddToToolbar = nullptr;
        QPushButton *actionSetShortcut = nullptr;
        QTreeView *toolbarsView = nullptr;
        QLineEdit *actionName = nullptr;
        QLineEdit *actionAlias = nullptr;
        QPushButton *actionMoveUp = nullptr;
        QPushButton *actionMoveDown = nullptr;
        QPushButton *actionRemove = nullptr;
        QLineEdit *toolbarName = nullptr;
        QComboBox *toolbarPosition = nullptr;
        QCheckBox *toolbarVisible = nullptr;
        QCheckBox *toolbarBreak = nullptr;
        QPushButton *toolbarAdd = nullptr;
        QPushButton *toolbarRemove = nullptr;
        QPushButton *toolbarMoveUp = nullptr;
        QPushButton *toolbarMoveDown = nullptr;
        QDialogButtonBox *buttons = nullptr;
        QPushButton *ok = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *apply = nullptr;
        QPushButton *exportShortcuts = nullptr;
        QPushButton *exportToolbars = nullptr;
        QSplitter *splitter = nullptr;
        QGroupBox *shortcutsBox = nullptr;
    };

    explicit ConfigureActionsDialog(const Program &program);
    ~ConfigureActionsDialog() override;

    const Widgets &widgets() const { return m_widgets; }
    ActionsModel &actionsModel() const { return *m_actionsModel; }
    ShortcutsModel &shortcutsModel() const { return *m_shortcutsModel; }
    QSortFilterProxyModel &shortcutsProxy() const { return *m_shortcutsProxy; }
    ToolbarsModel &toolbarsModel() const { return *m_toolbarsModel; }
    // Whether there are changes not yet applied.
    bool isModified() const { return m_modified; }

    // Asks for the command's new key sequence and assigns it.
    void editShortcut(Base::App::Action *action);
    // Checks the key sequence against the fixed ones and those in use; a refusal is a message
    // and changes nothing, otherwise both models take it. The empty sequence returns the
    // command to its default, which is checked and held like a typed sequence, so no edit ends
    // with two commands on one key.
    void assignShortcut(Base::App::Action *action, const QKeySequence &sequence);

public slots:
    void onShortcutCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void onShortcutSelectionChanged(const QItemSelection &selected,
                                    const QItemSelection &deselected);
    void onActionCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void onActionSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onToolbarSelectionChanged(const QItemSelection &selected,
                                   const QItemSelection &deselected);
    void updateSplitterSize();
    void onAddToolbarButtonClicked();
    void onRemoveToolbarButtonClicked();
    void onMoveToolbarUpButtonClicked();
    void onMoveToolbarDownButtonClicked();
    void onMoveActionUpButtonClicked();
    void onMoveActionDownButtonClicked();
    void onRemoveActionButtonClicked();
    void onActionAddToToolbarButtonClicked();
    void onShortcutAddToToolbarButtonClicked();
    void onActionSetShortcutButtonClicked();
    void onShortcutSetShortcutButtonClicked();
    void onShortcutDoubleClicked(const QModelIndex &index);
    void onActionDoubleClicked(const QModelIndex &index);
    void onActionAliasChanged();
    void onToolbarNameChanged();
    void onToolbarVisibleChanged(bool visible);
    void onToolbarPositionChanged(int index);
    void onToolbarBreakChanged(bool insertBreak);
    void onAccept();
    void onReject();
    void onApplyClicked();
    void onExportShortcutsClicked();
    void onExportToolbarsClicked();
    void onDataChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    using ToolbarSelection = std::pair<ToolbarsModelNode *, QModelIndex>;

    QGroupBox *createShortcutsBox();
    QGroupBox *createActionsBox();
    QGroupBox *createToolbarsBox();
    void loadToolbars();

    ToolbarSelection selectedToolbar() const;
    ToolbarSelection selectedToolbarAction() const;
    ActionsModelNode *selectedAction() const;
    // The shortcuts model's row of the selected key sequence; -1 for none.
    int selectedShortcutRow() const;

    void updateShortcutsButtons();
    void updateActionsButtons();
    void updateAllWidgets();
    void addActionToToolbar(Base::App::Action *action);
    void apply();
    void exportNode(Types::ProjectNodeID id, const QString &errorText);
    void showError(const QString &text);

    Program m_program;
    std::unique_ptr<Base::Util::DelayedCallManager> m_delayedCalls;
    std::unique_ptr<ShortcutsModel> m_shortcutsModel;
    std::unique_ptr<QSortFilterProxyModel> m_shortcutsProxy;
    std::unique_ptr<ActionsModel> m_actionsModel;
    std::unique_ptr<ToolbarsModel> m_toolbarsModel;
    Widgets m_widgets;
    // Commands whose key sequence the user cleared: Apply returns them to their defaults, which
    // the models already show.
    std::set<Base::App::Action *> m_clearedActions;
    bool m_handlingShortcutSelection = false;
    bool m_handlingActionSelection = false;
    bool m_modified = false;
};

} // namespace Zv::Plot
