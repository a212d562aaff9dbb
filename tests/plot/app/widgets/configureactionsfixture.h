/*
 * Builds a live main window with six commands in three menus, so that tests can drive the
 * configuration dialog and compare the outcome as plain strings. ProgramFixture owns the model,
 * the window and both managers, and program() hands pointers to them to the dialog. A ModalAnswers
 * must exist before a modal dialog opens, because its timer fires inside that dialog's event loop
 * and passes the dialog to the next handler. The free functions at the end read the dialog's
 * models and views, while firedBy() and toolbarSummary() read the state of the window itself.
 */
#pragma once

// The fixture of the "Configure Shortcuts and Toolbars" tests: a main window with menus, tool
// bars and the two managers over a project model, answers for the modal dialogs that come up,
// and lookups of the dialog's rows.

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "base/app/widgets/toolbar.h"
#include "plot/app/widgets/configureactionsdialog.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/getshortcutdialog.h"
#include "plot/dialogs/shortcutsmodel.h"
#include "plot/dialogs/shortcutsview.h"
#include "plot/dialogs/toolbarsmodel.h"
#include "plot/dialogs/toolbarsmodelnode.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodetoolbars.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>

namespace ConfigureActionsTesting {

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Zv::Base::App::Menu;
using Zv::Base::App::ToolBar;
using Entries = ToolbarManager::Entries;
namespace Ids = Zv::Plot::Types::NodeIds;

// toolbarSummary() prints these values as numbers, so a tool bar at the top shows a 2 after its
// title.
enum { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// Makes a model tester report a broken model as a failure of the running test instead of only
// logging it or aborting the program.
inline const auto modelTesterMode = QAbstractItemModelTester::FailureReportingMode::QtTest;

// A command whose default sequence comes from defaultShortcut(), as the data-view commands do.
class DefaultedAction : public Action
{
public:
    // The sequence is only stored for defaultShortcut(); it is not set as the action's shortcut
    // here.
    DefaultedAction(int id, const QString &text, const QKeySequence &sequence, QObject *parent)
        : Action(id, QIcon(), text, parent)
        , m_default(sequence)
    { }
    QKeySequence defaultShortcut() const override { return m_default; }

private:
    QKeySequence m_default;
};

// Fails the addToolbar call with the given number (counted from 1; 0: none fails).
class FailingToolbarManager : public ToolbarManager
{
public:
    using ToolbarManager::ToolbarManager;
    // Compared with the running count since construction, so setting it to calls + 1 makes the
    // next call fail.
    int failAt = 0;
    int calls = 0;
    int addToolbar(const QString &name, int position, bool visible, bool toolbarBreak,
                   const Entries &entries) override
    {
        // Counting comes before the comparison, so the first call is number 1 and a failAt of 0
        // never matches. With failAt = 2 the first call goes through, the second returns -1
        // without reaching the real manager, and the third goes through again.
        if (++calls == failAt)
            return -1;
        return ToolbarManager::addToolbar(name, position, visible, toolbarBreak, entries);
    }
};

// Answers the modal dialogs and boxes that come up, one handler each in order; a dialog
// without a handler is rejected. Every box is noted as "<title>|<text>", every other dialog by
// its class name.
class ModalAnswers : public QObject
{
public:
    using Handler = std::function<void(QWidget &modal)>;

    // The object has to stay alive while the dialogs are open. A dialog's exec() blocks the test,
    // and this timer is what gets control back inside it.
    explicit ModalAnswers(std::vector<Handler> handlers = {})
        : m_handlers(std::move(handlers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }

    // Filled in the order the dialogs were met, including those without a handler, so a test can
    // also detect a dialog it did not expect or one that never came.
    QStringList seen;

private:
    void poll()
    {
        // A tick with no visible modal widget uses up no handler, so the answers wait until the
        // next dialog is really on screen.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
        else
            seen << QString::fromLatin1(modal->metaObject()->className());
        // The index moves on before the handler runs, so each handler is used at most once.
        if (m_next < m_handlers.size())
            m_handlers[m_next++](*modal);
        // A dialog that its handler left open is rejected too, for example after a failed QVERIFY.
        // Otherwise its exec() would not return and the test would hang.
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    }

    std::vector<Handler> m_handlers;
    size_t m_next = 0;
    QTimer m_timer;
};

// Answers the key-sequence dialog: clicks the named buttons, or types the sequence and clicks
// Ok.
inline ModalAnswers::Handler typeSequence(const QString &text)
{
    // A failing QVERIFY returns from this lambda only, not from the test function; poll() then
    // rejects the dialog and the test goes on with the failure recorded.
    return [text](QWidget &modal) {
        auto *dialog = qobject_cast<GetShortcutDialog *>(&modal);
        QVERIFY(dialog);
        // Sets the editor's value directly instead of sending key events, so the result does not
        // depend on keyboard focus.
        dialog->editor()->setKeySequence(QKeySequence(text));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    };
}

inline ModalAnswers::Handler clickSequenceButtons(const QList<QDialogButtonBox::StandardButton> &buttons)
{
    return [buttons](QWidget &modal) {
        auto *dialog = qobject_cast<GetShortcutDialog *>(&modal);
        QVERIFY(dialog);
        // Clicks follow the order of the list. Each button must exist in the box, because button()
        // returns null for one that does not.
        for (const QDialogButtonBox::StandardButton button : buttons)
            dialog->buttonBox()->button(button)->click();
    };
}

inline ModalAnswers::Handler pressBoxButton(QMessageBox::StandardButton button)
{
    return [button](QWidget &modal) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        QVERIFY(box);
        // The box must have been given this standard button, since button() returns null
        // otherwise.
        box->button(button)->click();
    };
}

inline ModalAnswers::Handler chooseFile(const QString &path)
{
    return [path](QWidget &modal) {
        auto *dialog = qobject_cast<QFileDialog *>(&modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own accept() still runs.
        static_cast<QDialog *>(dialog)->accept();
    };
}

// A shown main window with its project tree, the two managers and three menus:
//   File: Open (Ctrl+O), Save (Ctrl+S), Close
//   Edit: Store (Ctrl+S, shared with Save), Copy (the fixed Ctrl+C)
//   View: Zoom (default Ctrl+Z from defaultShortcut())
struct ProgramFixture
{
    explicit ProgramFixture(const QString &settingsPath)
        : settings(settingsPath)
    {
        model = std::make_unique<ProjectModel>(settings, 418, &builder);
        model->setSaveDisabled(true);
        window.setCentralWidget(new QLabel(QStringLiteral("Data views")));
        window.resize(1600, 1000);
        file = new Menu(8301, QStringLiteral("&File"), &window);
        edit = new Menu(8302, QStringLiteral("&Edit"), &window);
        view = new Menu(8303, QStringLiteral("&View"), &window);
        open = add(file, new Action(8311, QIcon(), QStringLiteral("&Open"), &window), "Ctrl+O");
        save = add(file, new Action(8312, QIcon(), QStringLiteral("&Save"), &window), "Ctrl+S");
        close = add(file, new Action(8313, QIcon(), QStringLiteral("&Close"), &window), "");
        // Shares its sequence with Save on purpose. Qt treats a sequence held by two enabled
        // actions of one window as ambiguous and then emits triggered() for neither.
        store = add(edit, new Action(8314, QIcon(), QStringLiteral("S&tore"), &window), "Ctrl+S");
        copy = add(edit, new Action(8315, QIcon(), QStringLiteral("&Copy"), &window), "Ctrl+C");
        zoom = add(view,
                   new DefaultedAction(8316, QStringLiteral("&Zoom"),
                                       QKeySequence(QStringLiteral("Ctrl+Z")), &window),
                   "");
        for (Menu *menu : {file, edit, view})
            window.menuBar()->addMenu(menu);
        // Built after the commands, because the lookup reads their pointers through this. An id
        // outside 8311 to 8316 yields null.
        toolbars = std::make_unique<FailingToolbarManager>(
                &window,
                [this](int id) -> Action * {
                    for (Action *action : {open, save, close, store, copy, zoom}) {
                        if (action->id() == id)
                            return action;
                    }
                    return nullptr;
                },
                model.get());
        shortcuts = std::make_unique<ShortcutManager>(model.get());
        window.show();
        // The outcome is kept for the test to check, as the constructor itself does not fail on
        // it.
        exposed = QTest::qWaitForWindowExposed(&window);
        settle();
    }

    Action *add(Menu *menu, Action *action, const char *sequence)
    {
        // An empty string leaves the shortcut untouched, which is how Close and Zoom start without
        // one set here.
        if (*sequence)
            action->setShortcut(QKeySequence(QString::fromLatin1(sequence)));
        // text() returns a copy, so removing the ampersand changes only the tip: "S&tore" gives
        // "Store it" and the label keeps its mnemonic.
        action->setStatusTip(action->QAction::text().remove(QLatin1Char('&')) + " it");
        menu->addAction(action);
        return action;
    }

    // The pointers are borrowed from the fixture, so it must outlive any dialog that is given this
    // value.
    ConfigureActionsDialog::Program program()
    {
        ConfigureActionsDialog::Program p;
        p.mainWindow = &window;
        p.menus = ActionsModel::menuBarMenus(*window.menuBar());
        p.toolbarManager = toolbars.get();
        p.shortcutManager = shortcuts.get();
        p.projectModel = model.get();
        return p;
    }

    // firedBy() matches its spies to this list by index, so the order must be the same on each
    // call.
    std::vector<Action *> commands() const { return {open, save, close, store, copy, zoom}; }

    // "Menu/Command" of a command, as the actions tree shows it.
    QString pathOf(const Action *action) const
    {
        for (Menu *menu : {file, edit, view}) {
            // The cast is needed only because the list holds non-const pointers; the action is not
            // changed. A command found in no menu gives an empty path.
            if (menu->actions().contains(const_cast<Action *>(action)))
                return menu->title().remove(QLatin1Char('&')) + QLatin1Char('/')
                        + action->QAction::text().remove(QLatin1Char('&'));
        }
        return QString();
    }

    Action *byPath(const QString &path) const
    {
        for (Action *action : commands()) {
            if (pathOf(action) == path)
                return action;
        }
        return nullptr;
    }

    // The commands that a press of the sequence in the active window fires, by name.
    QStringList firedBy(const QKeySequence &sequence)
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The spies are attached before the key press, so each one counts only what this press
        // fires.
        for (Action *action : commands())
            spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // Qt matches shortcuts against the active window, so a press sent earlier could fire
        // nothing. The marker text keeps that case apart from an empty result.
        if (!QTest::qWaitFor([this] { return window.isActiveWindow(); }))
            return {QStringLiteral("<window not active>")};
        QTest::keySequence(&window, sequence);
        QStringList fired;
        // Names come out in the order of commands(), not in firing order, and a command that fired
        // twice is listed once.
        for (std::size_t i = 0; i < spies.size(); ++i) {
            if (!spies[i]->isEmpty())
                fired << commands()[i]->QAction::text().remove(QLatin1Char('&'));
        }
        return fired;
    }

    // The commands have finished their set-up, the window has laid its tool bars out.
    void settle()
    {
        // Handling one event can queue others, such as layout requests, so the queue is run more
        // than once.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        for (ToolBar *toolbar : toolbars->toolbars())
            toolbars->recordToolbarGeometry(toolbar->windowTitle());
    }

    // "<title> <side> <visible?> [<alias>:<command>...]" of every tool bar, by index.
    QStringList toolbarSummary() const
    {
        QStringList list;
        for (ToolBar *toolbar : toolbars->toolbars()) {
            QStringList entries;
            for (const auto &entry : toolbar->entries())
                entries << entry.first + QLatin1Char(':')
                                + entry.second->text().remove(QLatin1Char('&'));
            // Stands for the right area and also for a tool bar that the window has in no area, as
            // both end in the default branch.
            int side = Right;
            switch (window.toolBarArea(toolbar)) {
            case Qt::LeftToolBarArea:
                side = Left;
                break;
            case Qt::TopToolBarArea:
                side = Top;
                break;
            case Qt::BottomToolBarArea:
                side = Bottom;
                break;
            default:
                break;
            }
            list << QStringLiteral("%1 %2 %3 [%4]")
                            .arg(toolbar->windowTitle())
                            .arg(side)
                            .arg(toolbar->isVisibleTo(&window) ? "shown" : "hidden")
                            .arg(entries.join(QLatin1Char(' ')));
        }
        return list;
    }

    // Members are destroyed in reverse order: the managers go first, then the window with its
    // child objects, then the model, and last the settings and builder the model was made with.
    SchemaTreeBuilder builder;
    XMLFile settings;
    std::unique_ptr<ProjectModel> model;
    QMainWindow window;
    // The menus and actions are plain pointers because they are created with the window as parent,
    // which deletes them.
    Menu *file;
    Menu *edit;
    Menu *view;
    Action *open;
    Action *save;
    Action *close;
    Action *store;
    Action *copy;
    Action *zoom;
    std::unique_ptr<FailingToolbarManager> toolbars;
    std::unique_ptr<ShortcutManager> shortcuts;
    bool exposed = false;
};

inline void selectRow(QAbstractItemView &view, const QModelIndex &index)
{
    // Replaces the earlier selection with the whole row but does not move the current index. The
    // index must come from the model the view shows, so a proxy's index for a view on a proxy.
    view.selectionModel()->select(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The shortcuts view's row (in the view's sorted order) that shows the sequence.
inline QModelIndex shortcutRow(const ConfigureActionsDialog &dialog, const QString &sequence)
{
    // The text must match exactly and the first match wins. The index returned belongs to the
    // proxy, and it is invalid when no row matches.
    const QAbstractItemModel &proxy = dialog.shortcutsProxy();
    for (int row = 0; row < proxy.rowCount(); ++row) {
        if (proxy.index(row, 0).data().toString() == sequence)
            return proxy.index(row, 0);
    }
    return QModelIndex();
}

// The actions tree's index of "Menu/Command".
inline QModelIndex actionRow(const ConfigureActionsDialog &dialog, const QString &path)
{
    const QAbstractItemModel &model = dialog.actionsModel();
    QModelIndex index;
    // Goes down one level per name: for "File/Open" it finds "File" among the top rows, then
    // "Open" among the children of "File".
    for (const QString &name : path.split(QLatin1Char('/'))) {
        QModelIndex found;
        for (int row = 0; row < model.rowCount(index) && !found.isValid(); ++row) {
            if (model.index(row, 0, index).data().toString() == name)
                found = model.index(row, 0, index);
        }
        index = found;
    }
    return index;
}

inline QString selectedPath(const QAbstractItemView &view)
{
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    // Anything but a single selected row gives a marker such as "<0 rows>", so a failed comparison
    // shows what was selected.
    if (rows.size() != 1)
        return QStringLiteral("<%1 rows>").arg(rows.size());
    QStringList names;
    // Climbs from the row to the root and puts each parent's name in front, which gives the same
    // form of path that actionRow() takes.
    for (QModelIndex i = rows.front(); i.isValid(); i = i.parent())
        names.prepend(i.data().toString());
    return names.join(QLatin1Char('/'));
}

inline QStringList shortcutList(const ConfigureActionsDialog &dialog)
{
    const QAbstractItemModel &proxy = dialog.shortcutsProxy();
    QStringList rows;
    // Joins the first two columns of each row with "=", in the order the proxy sorts them, so a
    // change of sorting changes the list too.
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.index(row, 0).data().toString() + QLatin1Char('=')
                        + proxy.index(row, 1).data().toString();
    return rows;
}

inline QString actionSequence(const ConfigureActionsDialog &dialog, const QString &path)
{
    const QModelIndex index = actionRow(dialog, path);
    // The sequence is in column 1 of the same row. A path that was not found gives an empty
    // string, just like a command without a sequence.
    return index.sibling(index.row(), 1).data().toString();
}

inline QString readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace ConfigureActionsTesting
