// "Configure Shortcuts and Toolbars": browsing, editing and applying the user's key sequences
// and tool bars.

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
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Zv::Base::App::Menu;
using Zv::Base::App::ToolBar;
using Entries = ToolbarManager::Entries;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

enum { Left = 0, Right = 1, Top = 2, Bottom = 3 };

const auto modelTesterMode = QAbstractItemModelTester::FailureReportingMode::QtTest;

// A command whose default sequence comes from defaultShortcut(), as the data-view commands do.
class DefaultedAction : public Action
{
public:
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
    int failAt = 0;
    int calls = 0;
    int addToolbar(const QString &name, int position, bool visible, bool toolbarBreak,
                   const Entries &entries) override
    {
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

    explicit ModalAnswers(std::vector<Handler> handlers = {})
        : m_handlers(std::move(handlers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }

    QStringList seen;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
        else
            seen << QString::fromLatin1(modal->metaObject()->className());
        if (m_next < m_handlers.size())
            m_handlers[m_next++](*modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    }

    std::vector<Handler> m_handlers;
    size_t m_next = 0;
    QTimer m_timer;
};

// Answers the key-sequence dialog: clicks the named buttons, or types the sequence and clicks
// Ok.
ModalAnswers::Handler typeSequence(const QString &text)
{
    return [text](QWidget &modal) {
        auto *dialog = qobject_cast<GetShortcutDialog *>(&modal);
        QVERIFY(dialog);
        dialog->editor()->setKeySequence(QKeySequence(text));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    };
}

ModalAnswers::Handler clickSequenceButtons(const QList<QDialogButtonBox::StandardButton> &buttons)
{
    return [buttons](QWidget &modal) {
        auto *dialog = qobject_cast<GetShortcutDialog *>(&modal);
        QVERIFY(dialog);
        for (const QDialogButtonBox::StandardButton button : buttons)
            dialog->buttonBox()->button(button)->click();
    };
}

ModalAnswers::Handler pressBoxButton(QMessageBox::StandardButton button)
{
    return [button](QWidget &modal) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        QVERIFY(box);
        box->button(button)->click();
    };
}

ModalAnswers::Handler chooseFile(const QString &path)
{
    return [path](QWidget &modal) {
        auto *dialog = qobject_cast<QFileDialog *>(&modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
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
        store = add(edit, new Action(8314, QIcon(), QStringLiteral("S&tore"), &window), "Ctrl+S");
        copy = add(edit, new Action(8315, QIcon(), QStringLiteral("&Copy"), &window), "Ctrl+C");
        zoom = add(view,
                   new DefaultedAction(8316, QStringLiteral("&Zoom"),
                                       QKeySequence(QStringLiteral("Ctrl+Z")), &window),
                   "");
        for (Menu *menu : {file, edit, view})
            window.menuBar()->addMenu(menu);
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
        exposed = QTest::qWaitForWindowExposed(&window);
        settle();
    }

    Action *add(Menu *menu, Action *action, const char *sequence)
    {
        if (*sequence)
            action->setShortcut(QKeySequence(QString::fromLatin1(sequence)));
        action->setStatusTip(action->QAction::text().remove(QLatin1Char('&')) + " it");
        menu->addAction(action);
        return action;
    }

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

    // The commands have finished their set-up, the window has laid its tool bars out.
    void settle()
    {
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

    SchemaTreeBuilder builder;
    XMLFile settings;
    std::unique_ptr<ProjectModel> model;
    QMainWindow window;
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

void selectRow(QAbstractItemView &view, const QModelIndex &index)
{
    view.selectionModel()->select(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The shortcuts view's row (in the view's sorted order) that shows the sequence.
QModelIndex shortcutRow(const ConfigureActionsDialog &dialog, const QString &sequence)
{
    const QAbstractItemModel &proxy = dialog.shortcutsProxy();
    for (int row = 0; row < proxy.rowCount(); ++row) {
        if (proxy.index(row, 0).data().toString() == sequence)
            return proxy.index(row, 0);
    }
    return QModelIndex();
}

// The actions tree's index of "Menu/Command".
QModelIndex actionRow(const ConfigureActionsDialog &dialog, const QString &path)
{
    const QAbstractItemModel &model = dialog.actionsModel();
    QModelIndex index;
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

QString selectedPath(const QAbstractItemView &view)
{
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    if (rows.size() != 1)
        return QStringLiteral("<%1 rows>").arg(rows.size());
    QStringList names;
    for (QModelIndex i = rows.front(); i.isValid(); i = i.parent())
        names.prepend(i.data().toString());
    return names.join(QLatin1Char('/'));
}

QStringList shortcutList(const ConfigureActionsDialog &dialog)
{
    const QAbstractItemModel &proxy = dialog.shortcutsProxy();
    QStringList rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.index(row, 0).data().toString() + QLatin1Char('=')
                        + proxy.index(row, 1).data().toString();
    return rows;
}

QString actionSequence(const ConfigureActionsDialog &dialog, const QString &path)
{
    const QModelIndex index = actionRow(dialog, path);
    return index.sibling(index.row(), 1).data().toString();
}

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestConfigureActionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void okWithoutChangesRebuildsEveryToolbar();
    void enablingRules_data();
    void enablingRules();
    void selectionFollowsBetweenShortcutsAndActions();
    void addingActionsToAToolbar();
    void toolbarEditing();
    void applyFollowsDataChanges();
    void failedToolbarStopsOnlyTheToolbarStep();
    void refusedShortcuts_data();
    void refusedShortcuts();
    void clearedSequenceReturnsToTheDefault();
    void reassigningASharedSequence();
    void acceptedSequenceIsSelectedInSortedPosition();
    void exportsWriteTheAppliedNodes();

private:
    QString settingsPath(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

void TestConfigureActionsDialog::initialState()
{
    ProgramFixture p(settingsPath("initial.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    QAbstractItemModelTester actionsTester(&dialog.actionsModel(), modelTesterMode);
    QAbstractItemModelTester shortcutsTester(&dialog.shortcutsModel(), modelTesterMode);
    QAbstractItemModelTester toolbarsTester(&dialog.toolbarsModel(), modelTesterMode);
    const auto &w = dialog.widgets();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure Shortcuts and Toolbars"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.size(), QSize(960, 600));
    QCOMPARE(dialog.parentWidget(), &p.window);
    QCOMPARE(w.exportShortcuts->text(), QStringLiteral("Export Shortcuts"));
    QCOMPARE(w.exportToolbars->text(), QStringLiteral("Export Toolbars"));
    QVERIFY(!w.apply->isEnabled());
    QVERIFY(w.toolbarAdd->isEnabled());
    for (QWidget *widget : std::initializer_list<QWidget *>{
                 w.shortcutAddToToolbar, w.shortcutSetShortcut, w.actionAddToToolbar,
                 w.actionSetShortcut, w.actionName, w.actionAlias, w.actionMoveUp,
                 w.actionMoveDown, w.actionRemove, w.toolbarName, w.toolbarPosition,
                 w.toolbarVisible, w.toolbarBreak, w.toolbarRemove, w.toolbarMoveUp,
                 w.toolbarMoveDown})
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->metaObject()->className()));
    QVERIFY(w.toolbarVisible->isChecked());
    QVERIFY(!w.toolbarBreak->isChecked());
    QCOMPARE(w.toolbarPosition->currentText(), QStringLiteral("Top"));
    QCOMPARE(w.toolbarPosition->itemData(3).toInt(), 3);

    // Sorted by the key sequence's text.
    QCOMPARE(shortcutList(dialog),
             (QStringList{"Ctrl+C=Copy", "Ctrl+O=Open", "Ctrl+S=<Multiple Actions>",
                          "Ctrl+Z=Zoom"}));
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QString());

    // Once shown, the list's pane is as wide as its two columns: no horizontal scroll bar.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int columns = w.shortcutsView->columnWidth(0) + w.shortcutsView->columnWidth(1);
    QTRY_VERIFY(w.shortcutsView->viewport()->width() >= columns);
    QVERIFY(!w.shortcutsView->horizontalScrollBar()->isVisible());
    QCOMPARE(dialog.actionsModel().index(0, 2, actionRow(dialog, QStringLiteral("File")))
                     .data()
                     .toString(),
             QStringLiteral("Open it"));
}

void TestConfigureActionsDialog::okWithoutChangesRebuildsEveryToolbar()
{
    ProgramFixture p(settingsPath("rebuild.cfg"));
    QVERIFY(p.exposed);
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Files"), Top, true, false,
                                    {{QString(), p.open}, {QStringLiteral("Keep"), p.save}}),
             0);
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Second A"), Top, true, true,
                                    {{QString(), p.close}}),
             1);
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Second B"), Top, true, false,
                                    {{QStringLiteral("Z"), p.zoom}}),
             2);
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Side"), Left, false, false,
                                    {{QStringLiteral("S"), p.store}, {QString(), p.store}}),
             3);
    p.settle();
    QCOMPARE(p.toolbars->toolbarLayout()[Top].size(), size_t(2)); // A and B share a row

    ConfigureActionsDialog dialog(p.program());
    QAbstractItemModelTester tester(&dialog.toolbarsModel(), modelTesterMode);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // In layout order: left before top; the second row's tool bars start a new line.
    const ToolbarsModel &model = dialog.toolbarsModel();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const ToolbarsModelNode *node = model.root().childAt(row);
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(node->name())
                        .arg(node->position())
                        .arg(node->isVisible())
                        .arg(node->insertBreak())
                        .arg(node->childCount());
        QVERIFY(dialog.widgets().toolbarsView->isExpanded(model.index(row, 0)));
    }
    QCOMPARE(rows, (QStringList{"Side 0 0 0 2", "Files 2 1 0 2", "Second A 2 1 1 1",
                                "Second B 2 1 1 1"}));
    QCOMPARE(model.index(0, 1, model.index(1, 0)).data().toString(), QString());
    QCOMPARE(model.index(1, 1, model.index(1, 0)).data().toString(), QStringLiteral("Keep"));
    // Read from the program, the tool bar's initial name is still the one it got in the model.
    QCOMPARE(model.root().childAt(1)->initialName(), QStringLiteral("Toolbar #2"));
    QVERIFY(!dialog.isModified());
    QVERIFY(!dialog.widgets().apply->isEnabled());

    const QStringList before = p.toolbarSummary();
    const QPointer<ToolBar> oldFirst = p.toolbars->toolbars().front();
    dialog.widgets().ok->click();
    QVERIFY(!dialog.isVisible());
    p.settle();

    QVERIFY(!p.toolbars->toolbars().empty());
    QVERIFY(oldFirst.isNull()); // rebuilt, not kept
    QCOMPARE(p.toolbarSummary(),
             (QStringList{"Side 0 hidden [S:Store :Store]", "Files 2 shown [:Open Keep:Save]",
                          "Second A 2 shown [:Close]", "Second B 2 shown [Z:Zoom]"}));
    QCOMPARE(before.size(), 4);
    // Each of the two tool bars of the second row now has a line of its own.
    QCOMPARE(p.toolbars->toolbarLayout()[Top].size(), size_t(3));
    auto *group = dynamic_cast<ProjectNodeToolbars *>(
            p.model->rootNode()->findNode(Ids::Toolbars, true));
    QVERIFY(group);
    QCOMPARE(group->childCount(), 4);
    QCOMPARE(group->elementByUid(QStringLiteral("0"))
                     ->findNode(Ids::ToolbarName, false)
                     ->value()
                     .toString(),
             QStringLiteral("Side"));
    QCOMPARE(group->elementByUid(QStringLiteral("3"))
                     ->findNode(Ids::ToolbarBreak, false)
                     ->value()
                     .toBool(),
             true);

    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        p.window.resize(1600, 1300); // room for two opened tool bars
        ConfigureActionsDialog again(p.program());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        selectRow(*again.widgets().shortcutsView, shortcutRow(again, QStringLiteral("Ctrl+S")));
        selectRow(*again.widgets().toolbarsView,
                  again.toolbarsModel().index(1, 0, again.toolbarsModel().index(1, 0)));
        again.updateSplitterSize(); // as the delayed call after showing does
        QVERIFY(again.grab().save(shots + QStringLiteral("/configureactionsdialog.png")));
    }
}

void TestConfigureActionsDialog::enablingRules_data()
{
    QTest::addColumn<QString>("toolbarSelection");
    QTest::addColumn<QString>("actionsSelection");
    QTest::addColumn<QString>("shortcutsSelection");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("shown");

    const QStringList firstToolbar{"toolbarRemove", "toolbarMoveDown", "toolbarName",
                                   "toolbarVisible", "toolbarBreak", "toolbarPosition"};
    QTest::newRow("nothing selected") << "" << "" << "" << QStringList() << "||";
    QTest::newRow("first tool bar") << "0" << "" << "" << firstToolbar << "||Files";
    QTest::newRow("last tool bar")
            << "1" << "" << ""
            << QStringList{"toolbarRemove", "toolbarMoveUp", "toolbarName", "toolbarVisible",
                           "toolbarBreak", "toolbarPosition"}
            << "||Tools";
    QTest::newRow("first command of a tool bar")
            << "0/0" << "" << ""
            << firstToolbar + QStringList{"actionRemove", "actionMoveDown", "actionAlias"}
            << "Open||Files";
    QTest::newRow("last command of a tool bar")
            << "0/1" << "" << ""
            << firstToolbar + QStringList{"actionRemove", "actionMoveUp", "actionAlias"}
            << "Save|Keep|Files";
    QTest::newRow("a menu command without a tool bar")
            << "" << "File/Open" << ""
            << QStringList{"actionSetShortcut", "shortcutSetShortcut"} << "||";
    QTest::newRow("a tool bar and a menu command without a key sequence")
            << "1" << "File/Close" << ""
            << QStringList{"toolbarRemove", "toolbarMoveUp", "toolbarName", "toolbarVisible",
                           "toolbarBreak", "toolbarPosition", "actionAddToToolbar",
                           "actionSetShortcut"}
            << "||Tools";
    QTest::newRow("a tool bar and a shared key sequence")
            << "0" << "" << "Ctrl+S"
            << firstToolbar
                    + QStringList{"actionAddToToolbar", "actionSetShortcut",
                                  "shortcutAddToToolbar", "shortcutSetShortcut"}
            << "||Files";
    QTest::newRow("a menu") << "0" << "Edit" << "" << firstToolbar << "||Files";
}

void TestConfigureActionsDialog::enablingRules()
{
    QFETCH(QString, toolbarSelection);
    QFETCH(QString, actionsSelection);
    QFETCH(QString, shortcutsSelection);
    QFETCH(QStringList, enabled);
    QFETCH(QString, shown);

    ProgramFixture p(settingsPath("rules.cfg"));
    QVERIFY(p.exposed);
    p.toolbars->addToolbar(QStringLiteral("Files"), Top, true, false,
                           {{QString(), p.open}, {QStringLiteral("Keep"), p.save}});
    p.toolbars->addToolbar(QStringLiteral("Tools"), Top, true, true, {});
    p.settle();
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    const ToolbarsModel &toolbars = dialog.toolbarsModel();

    if (!toolbarSelection.isEmpty()) {
        const QStringList rows = toolbarSelection.split(QLatin1Char('/'));
        QModelIndex index = toolbars.index(rows[0].toInt(), 0);
        if (rows.size() > 1)
            index = toolbars.index(rows[1].toInt(), 0, index);
        selectRow(*w.toolbarsView, index);
    }
    if (!actionsSelection.isEmpty())
        selectRow(*w.actionsView, actionRow(dialog, actionsSelection));
    if (!shortcutsSelection.isEmpty())
        selectRow(*w.shortcutsView, shortcutRow(dialog, shortcutsSelection));

    const std::map<QString, QWidget *> widgets{
            {"toolbarRemove", w.toolbarRemove},   {"toolbarMoveUp", w.toolbarMoveUp},
            {"toolbarMoveDown", w.toolbarMoveDown}, {"actionRemove", w.actionRemove},
            {"actionMoveUp", w.actionMoveUp},     {"actionMoveDown", w.actionMoveDown},
            {"actionAlias", w.actionAlias},       {"actionName", w.actionName},
            {"toolbarName", w.toolbarName},       {"toolbarVisible", w.toolbarVisible},
            {"toolbarBreak", w.toolbarBreak},     {"toolbarPosition", w.toolbarPosition},
            {"actionAddToToolbar", w.actionAddToToolbar},
            {"actionSetShortcut", w.actionSetShortcut},
            {"shortcutAddToToolbar", w.shortcutAddToToolbar},
            {"shortcutSetShortcut", w.shortcutSetShortcut}};
    QStringList actual;
    for (const auto &[name, widget] : widgets) {
        if (widget->isEnabled())
            actual << name;
    }
    enabled.sort();
    QCOMPARE(actual, enabled);
    QVERIFY(w.toolbarAdd->isEnabled());
    QCOMPARE(QString(w.actionName->text() + QLatin1Char('|') + w.actionAlias->text()
                     + QLatin1Char('|') + w.toolbarName->text()),
             shown);
    // The editors show the selected tool bar; until a tool bar was selected they keep their
    // opening state.
    QVERIFY(w.toolbarVisible->isChecked());
    QCOMPARE(w.toolbarBreak->isChecked(), toolbarSelection == QLatin1String("1"));
    QCOMPARE(w.toolbarPosition->currentText(), QStringLiteral("Top"));
    if (!toolbarSelection.isEmpty()) {
        // Without a selected tool bar they are cleared.
        w.toolbarsView->clearSelection();
        QCOMPARE(w.toolbarPosition->currentIndex(), -1);
        QVERIFY(!w.toolbarVisible->isChecked());
        QCOMPARE(w.toolbarName->text(), QString());
        QVERIFY(!dialog.isModified());
    }
    // Filling the editors changed nothing.
    QVERIFY(!dialog.isModified());
}

void TestConfigureActionsDialog::selectionFollowsBetweenShortcutsAndActions()
{
    ProgramFixture p(settingsPath("selection.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    w.actionsView->collapseAll();

    // A shared sequence selects the command that received it first, in its opened menu.
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+S")));
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("File/Save"));
    QVERIFY(w.actionsView->isExpanded(actionRow(dialog, QStringLiteral("File"))));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+S"));

    // A menu clears the shortcuts selection.
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("<0 rows>"));
    QVERIFY(!w.shortcutSetShortcut->isEnabled());

    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit/Store")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+S"));
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("Edit/Store"));
    // A command without a sequence clears it too.
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Close")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("<0 rows>"));

    // Clicking another cell of a row keeps column 0 current.
    const QModelIndex zoomAction = shortcutRow(dialog, QStringLiteral("Ctrl+Z"));
    w.shortcutsView->setCurrentIndex(zoomAction.sibling(zoomAction.row(), 1));
    QCOMPARE(w.shortcutsView->currentIndex().column(), 0);
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("View/Zoom"));
    const QModelIndex open = actionRow(dialog, QStringLiteral("File/Open"));
    w.actionsView->setCurrentIndex(open.sibling(open.row(), 2));
    QCOMPARE(w.actionsView->currentIndex(), open);
}

void TestConfigureActionsDialog::addingActionsToAToolbar()
{
    ProgramFixture p(settingsPath("adding.cfg"));
    QVERIFY(p.exposed);
    p.toolbars->addToolbar(QStringLiteral("Files"), Top, true, false,
                           {{QString(), p.open}, {QString(), p.save}});
    p.settle();
    ConfigureActionsDialog dialog(p.program());
    QAbstractItemModelTester tester(&dialog.toolbarsModel(), modelTesterMode);
    const auto &w = dialog.widgets();
    const ToolbarsModel &model = dialog.toolbarsModel();
    const QModelIndex toolbar = model.index(0, 0);
    const auto names = [&] {
        QStringList list;
        for (int row = 0; row < model.rowCount(toolbar); ++row)
            list << model.index(row, 0, toolbar).data().toString();
        return list;
    };

    // With the tool bar's row selected the command goes to the end.
    selectRow(*w.toolbarsView, toolbar);
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Close")));
    w.actionAddToToolbar->click();
    QCOMPARE(names(), (QStringList{"Open", "Save", "Close"}));
    // With the second command selected it goes in front of it; the selection stays.
    selectRow(*w.toolbarsView, model.index(1, 0, toolbar));
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("View/Zoom")));
    w.actionAddToToolbar->click();
    QCOMPARE(names(), (QStringList{"Open", "Zoom", "Save", "Close"}));
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Files/Save"));
    // Through a double click on the list and the tree; a shared sequence adds nothing.
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+O")));
    dialog.onShortcutDoubleClicked(QModelIndex());
    QCOMPARE(names(), (QStringList{"Open", "Zoom", "Open", "Save", "Close"}));
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+S")));
    QVERIFY(w.shortcutAddToToolbar->isEnabled());
    w.shortcutAddToToolbar->click();
    QCOMPARE(names().size(), 5);
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit/Copy")));
    dialog.onActionDoubleClicked(QModelIndex());
    QCOMPARE(names(), (QStringList{"Open", "Zoom", "Open", "Copy", "Save", "Close"}));
    // Adding rows marks nothing modified.
    QVERIFY(!dialog.isModified());
}

void TestConfigureActionsDialog::toolbarEditing()
{
    ProgramFixture p(settingsPath("editing.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    QAbstractItemModelTester tester(&dialog.toolbarsModel(), modelTesterMode);
    const auto &w = dialog.widgets();
    const ToolbarsModel &model = dialog.toolbarsModel();

    for (int i = 0; i < 3; ++i)
        w.toolbarAdd->click();
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Toolbar #3"));
    w.toolbarName->setText(QStringLiteral("Third"));
    w.toolbarPosition->setCurrentIndex(0);
    w.toolbarVisible->setChecked(false);
    w.toolbarBreak->setChecked(true);
    const ToolbarsModelNode *third = model.root().childAt(2);
    QCOMPARE(third->name(), QStringLiteral("Third"));
    QCOMPARE(third->position(), Left);
    QVERIFY(!third->isVisible());
    QVERIFY(third->insertBreak());
    QVERIFY(dialog.isModified());

    w.toolbarMoveUp->click();
    w.toolbarMoveUp->click();
    QVERIFY(!w.toolbarMoveUp->isEnabled());
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Third"));
    w.toolbarMoveDown->click();
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Third"));

    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Open")));
    w.actionAddToToolbar->click();
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Save")));
    w.actionAddToToolbar->click();
    const QModelIndex toolbar = model.index(1, 0);
    selectRow(*w.toolbarsView, model.index(1, 0, toolbar));
    w.actionAlias->setText(QStringLiteral("Keep"));
    QCOMPARE(model.index(1, 1, toolbar).data().toString(), QStringLiteral("Keep"));
    w.actionMoveUp->click();
    QCOMPARE(model.index(0, 0, toolbar).data().toString(), QStringLiteral("Save"));
    QVERIFY(w.actionMoveDown->isEnabled());
    w.actionRemove->click();
    QCOMPARE(model.rowCount(toolbar), 1);
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("<0 rows>"));

    selectRow(*w.toolbarsView, toolbar);
    w.toolbarRemove->click();
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!w.toolbarRemove->isEnabled());
    QVERIFY(!w.toolbarName->isEnabled());
}

void TestConfigureActionsDialog::applyFollowsDataChanges()
{
    ProgramFixture p(settingsPath("apply.cfg"));
    QVERIFY(p.exposed);
    {
        ConfigureActionsDialog dialog(p.program());
        const auto &w = dialog.widgets();
        w.toolbarAdd->click();
        // Rows alone mark nothing modified; OK applies them all the same.
        QVERIFY(!w.apply->isEnabled());
        selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Open")));
        w.actionAddToToolbar->click();
        QVERIFY(!w.apply->isEnabled());
        w.ok->click();
    }
    QCOMPARE(p.toolbarSummary(), QStringList{"Toolbar #1 1 shown [:Open]"});

    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    dialog.show();
    selectRow(*w.toolbarsView, dialog.toolbarsModel().index(0, 0));
    QVERIFY(!w.apply->isEnabled());
    w.toolbarName->setText(QStringLiteral("Mine"));
    QVERIFY(w.apply->isEnabled());
    QVERIFY(w.apply->isEnabled());
    w.apply->click();
    QVERIFY(!w.apply->isEnabled());
    QVERIFY(!dialog.isModified());
    QVERIFY(dialog.isVisible());
    QCOMPARE(p.toolbarSummary(), QStringList{"Mine 1 shown [:Open]"});
    // A changed key sequence marks it too; Cancel then leaves the program alone.
    dialog.assignShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    QVERIFY(w.apply->isEnabled());
    w.cancel->click();
    QCOMPARE(p.close->shortcut(), QKeySequence());
}

void TestConfigureActionsDialog::failedToolbarStopsOnlyTheToolbarStep()
{
    ProgramFixture p(settingsPath("failed.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    for (int i = 0; i < 3; ++i)
        w.toolbarAdd->click();
    dialog.assignShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    p.toolbars->failAt = 2;

    ModalAnswers answers;
    w.ok->click();
    QCOMPARE(answers.seen, QStringList{"Fatal Error|Unable to create toolbar."});
    QCOMPARE(p.toolbarSummary(), QStringList{"Toolbar #1 1 shown []"});
    QCOMPARE(p.toolbars->calls, 2); // the third was not tried
    QCOMPARE(p.close->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
}

void TestConfigureActionsDialog::refusedShortcuts_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("seen");

    const QString asked = QStringLiteral("Zv::Plot::GetShortcutDialog");
    QTest::newRow("a fixed sequence cannot be changed; no dialog opens")
            << "Edit/Copy" << QString()
            << QStringList{"Error|Shortcut 'Ctrl+C' is fixed and can not be changed."};
    QTest::newRow("a fixed sequence cannot be given to another command")
            << "File/Close" << "M"
            << QStringList{asked, "Error|Shortcut 'M' can not be assigned to another action."};
    QTest::newRow("a sequence held by one command names it")
            << "File/Close" << "Ctrl+O"
            << QStringList{asked, "Error|Shortcut: 'Ctrl+O' is already used by action: 'Open'"};
    QTest::newRow("a sequence held by several commands")
            << "File/Close" << "Ctrl+S"
            << QStringList{asked, "Error|Shortcut: 'Ctrl+S' is already used by another action"};
    QTest::newRow("a shared row cannot be changed")
            << "Ctrl+S" << QString()
            << QStringList{"Error|This shortcut is used by multiple actions and can not be "
                           "changed."};
}

void TestConfigureActionsDialog::refusedShortcuts()
{
    QFETCH(QString, selection);
    QFETCH(QString, typed);
    QFETCH(QStringList, seen);

    ProgramFixture p(settingsPath("refused.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    const QStringList list = shortcutList(dialog);
    const QString closeSequence = actionSequence(dialog, QStringLiteral("File/Close"));

    std::vector<ModalAnswers::Handler> handlers;
    if (!typed.isEmpty())
        handlers.push_back(typeSequence(typed));
    ModalAnswers answers(handlers);
    if (selection.contains(QLatin1Char('/'))) {
        selectRow(*w.actionsView, actionRow(dialog, selection));
        w.actionSetShortcut->click();
    } else {
        selectRow(*w.shortcutsView, shortcutRow(dialog, selection));
        w.shortcutSetShortcut->click();
    }
    QCOMPARE(answers.seen, seen);
    QCOMPARE(shortcutList(dialog), list);
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), closeSequence);
    QVERIFY(!dialog.isModified());
}

void TestConfigureActionsDialog::clearedSequenceReturnsToTheDefault()
{
    ProgramFixture p(settingsPath("cleared.cfg"));
    QVERIFY(p.exposed);
    p.shortcuts->setShortcut(p.zoom, QKeySequence(QStringLiteral("Ctrl+U")));
    QCOMPARE(p.zoom->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));

    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("View/Zoom")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+U"));
    {
        ModalAnswers answers({clickSequenceButtons({QDialogButtonBox::Reset, QDialogButtonBox::Ok})});
        w.actionSetShortcut->click();
        QCOMPARE(answers.seen, QStringList{"Zv::Plot::GetShortcutDialog"});
    }
    QVERIFY(!shortcutList(dialog).join(QLatin1Char(' ')).contains(QStringLiteral("Zoom")));
    QCOMPARE(actionSequence(dialog, QStringLiteral("View/Zoom")), QString());
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("<0 rows>"));
    QVERIFY(w.apply->isEnabled());
    // Nothing reaches the program before OK, which brings back the default.
    QCOMPARE(p.zoom->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    w.ok->click();
    QCOMPARE(p.zoom->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
}

void TestConfigureActionsDialog::reassigningASharedSequence()
{
    ProgramFixture p(settingsPath("shared.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    QAbstractItemModelTester tester(&dialog.shortcutsModel(), modelTesterMode);
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+J"))});
        dialog.editShortcut(p.save);
        QCOMPARE(answers.seen.size(), 1);
    }
    // Store keeps the sequence it shared with Save.
    QCOMPARE(shortcutList(dialog), (QStringList{"Ctrl+C=Copy", "Ctrl+J=Save", "Ctrl+O=Open",
                                                "Ctrl+S=Store", "Ctrl+Z=Zoom"}));
    QCOMPARE(actionSequence(dialog, QStringLiteral("Edit/Store")), QStringLiteral("Ctrl+S"));
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Save")), QStringLiteral("Ctrl+J"));
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+S"))});
        dialog.editShortcut(p.close);
        QCOMPARE(answers.seen.value(1),
                 QStringLiteral("Error|Shortcut: 'Ctrl+S' is already used by action: 'Store'"));
    }
    dialog.widgets().ok->click();
    QCOMPARE(p.save->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
    QCOMPARE(p.store->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(p.close->shortcut(), QKeySequence());
}

void TestConfigureActionsDialog::acceptedSequenceIsSelectedInSortedPosition()
{
    ProgramFixture p(settingsPath("sorted.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    {
        ModalAnswers answers({typeSequence(QStringLiteral("Ctrl+B"))});
        dialog.editShortcut(p.close);
    }
    QCOMPARE(shortcutList(dialog),
             (QStringList{"Ctrl+B=Close", "Ctrl+C=Copy", "Ctrl+O=Open",
                          "Ctrl+S=<Multiple Actions>", "Ctrl+Z=Zoom"}));
    QCOMPARE(w.shortcutsView->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+B"));
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("File/Close"));
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QStringLiteral("Ctrl+B"));
    // Ok without a change, and Cancel, leave everything as it was.
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        ModalAnswers answers({clickSequenceButtons({button})});
        dialog.editShortcut(p.close);
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QStringLiteral("Ctrl+B"));
    }
}

void TestConfigureActionsDialog::exportsWriteTheAppliedNodes()
{
    ProgramFixture p(settingsPath("export.cfg"));
    QVERIFY(p.exposed);
    p.toolbars->addToolbar(QStringLiteral("Applied"), Top, true, false, {{QString(), p.open}});
    p.shortcuts->setShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    p.settle();
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Nothing unapplied: no question.
    const QString shortcutsFile = m_dir.filePath(QStringLiteral("shortcuts.cfg"));
    {
        ModalAnswers answers({chooseFile(shortcutsFile)});
        w.exportShortcuts->click();
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
    }
    QVERIFY(readFile(shortcutsFile).contains(QStringLiteral("Ctrl+B")));

    // An unapplied name: the export asks first and writes the applied one.
    selectRow(*w.toolbarsView, dialog.toolbarsModel().index(0, 0));
    w.toolbarName->setText(QStringLiteral("Pending"));
    QVERIFY(dialog.isModified());
    const QString toolbarsFile = m_dir.filePath(QStringLiteral("toolbars.cfg"));
    {
        ModalAnswers answers(
                {pressBoxButton(QMessageBox::Yes), chooseFile(toolbarsFile)});
        w.exportToolbars->click();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("Settings not Applied|")));
    }
    const QString written = readFile(toolbarsFile);
    QVERIFY(written.contains(QStringLiteral("Applied")));
    QVERIFY(!written.contains(QStringLiteral("Pending")));

    // A target that cannot be written: the "ERROR" box, and no file.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/toolbars.cfg"));
    {
        ModalAnswers answers({pressBoxButton(QMessageBox::Yes), chooseFile(unwritable)});
        w.exportToolbars->click();
        QVERIFY2(answers.seen.size() >= 3, qPrintable(answers.seen.join(QLatin1Char('\n'))));
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("ERROR|One or more errors occurred while exporting toolbars to "
                                "file:\n'%1'")
                         .arg(unwritable));
    }
    QVERIFY(!QFile::exists(unwritable));
    // The dialog stays as it was.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isModified());
    QCOMPARE(p.toolbarSummary(), QStringList{"Applied 2 shown [:Open]"});
}

QTEST_MAIN(TestConfigureActionsDialog)
#include "tst_configureactionsdialog.moc"
