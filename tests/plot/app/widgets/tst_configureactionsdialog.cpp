// "Configure Shortcuts and Toolbars": browsing the commands, building and editing the user's tool
// bars, and applying them. Key sequences and exports: tst_configureshortcuts.

#include "configureactionsfixture.h"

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

using namespace ConfigureActionsTesting;

// Drives the configuration dialog through its widgets and checks its models, and after OK or Apply
// the program behind it. Each test starts a ProgramFixture on a settings file, adds any tool bars
// it needs through the fixture, and only then builds the dialog, which reads the program's state
// into its models. Selecting rows decides which buttons and editors are enabled and what they act
// on; edits stay in the dialog until OK or Apply. The tests then read the program back through
// toolbarSummary(), the actions and the project nodes.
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

private:
    // The rows of a data test share one name, the other tests each have their own.
    QString settingsPath(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

// Checks the dialog on a program without user tool bars, first before it is shown and then the
// column widths once it is on screen.
void TestConfigureActionsDialog::initialState()
{
    ProgramFixture p(settingsPath("initial.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    // The testers watch the models for inconsistent signals and indexes for the rest of the test.
    // Declared after the dialog, they are destroyed before its models.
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
    // The list type is spelled out because the pointers have different widget types, from which a
    // braced list could not be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{
                 w.shortcutAddToToolbar, w.shortcutSetShortcut, w.actionAddToToolbar,
                 w.actionSetShortcut, w.actionName, w.actionAlias, w.actionMoveUp,
                 w.actionMoveDown, w.actionRemove, w.toolbarName, w.toolbarPosition,
                 w.toolbarVisible, w.toolbarBreak, w.toolbarRemove, w.toolbarMoveUp,
                 w.toolbarMoveDown})
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->metaObject()->className()));
    // These values stand in the disabled editors although no tool bar is selected. Clearing a
    // later selection does not bring them back, see enablingRules().
    QVERIFY(w.toolbarVisible->isChecked());
    QVERIFY(!w.toolbarBreak->isChecked());
    QCOMPARE(w.toolbarPosition->currentText(), QStringLiteral("Top"));
    // Item data equals the item's index, and both equal the position's number: Left is 0 and Top
    // is 2.
    QCOMPARE(w.toolbarPosition->itemData(3).toInt(), 3);

    // Sorted by the key sequence's text.
    QCOMPARE(shortcutList(dialog),
             (QStringList{"Ctrl+C=Copy", "Ctrl+O=Open", "Ctrl+S=<Multiple Actions>",
                          "Ctrl+Z=Zoom"}));
    // A command without a sequence has an empty cell in the tree and no row in the list.
    QCOMPARE(actionSequence(dialog, QStringLiteral("File/Close")), QString());

    // Once shown, the list's pane is as wide as its two columns: no horizontal scroll bar. The
    // offscreen screen is 800 px wide, and a dialog fits its screen: the dialog is given the width
    // a desktop screen leaves it.
    dialog.setMinimumWidth(1100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int columns = w.shortcutsView->columnWidth(0) + w.shortcutsView->columnWidth(1);
    // Retried, because the panes get their sizes from a delayed call after showing.
    QTRY_VERIFY(w.shortcutsView->viewport()->width() >= columns);
    QVERIFY(!w.shortcutsView->horizontalScrollBar()->isVisible());
    QCOMPARE(dialog.actionsModel().index(0, 2, actionRow(dialog, QStringLiteral("File")))
                     .data()
                     .toString(),
             QStringLiteral("Open it"));
}

// OK without an edit still builds every tool bar anew from the dialog's rows. Names, aliases and
// commands survive, while order and line breaks follow the dialog.
void TestConfigureActionsDialog::okWithoutChangesRebuildsEveryToolbar()
{
    ProgramFixture p(settingsPath("rebuild.cfg"));
    QVERIFY(p.exposed);
    // After the position come the visible and the break flag, then pairs of alias and command,
    // where an empty alias means none. The result is the index of the new tool bar.
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Files"), Top, true, false,
                                    {{QString(), p.open}, {QStringLiteral("Keep"), p.save}}),
             0);
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Second A"), Top, true, true,
                                    {{QString(), p.close}}),
             1);
    // Added without a break, so it joins the line that Second A started.
    QCOMPARE(p.toolbars->addToolbar(QStringLiteral("Second B"), Top, true, false,
                                    {{QStringLiteral("Z"), p.zoom}}),
             2);
    // Added last, hidden, and holding the same command twice, once with an alias: both entries
    // must survive the rebuild.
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
        // Name, position, visible, break and number of commands: "Side 0 0 0 2" is a hidden tool
        // bar on the left, without a break and with two commands.
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(node->name())
                        .arg(node->position())
                        .arg(node->isVisible())
                        .arg(node->insertBreak())
                        .arg(node->childCount());
        QVERIFY(dialog.widgets().toolbarsView->isExpanded(model.index(row, 0)));
    }
    // Second B was added without a break but reads 1, since every tool bar of the second line gets
    // the flag. Side comes first although it was added last.
    QCOMPARE(rows, (QStringList{"Side 0 0 0 2", "Files 2 1 0 2", "Second A 2 1 1 1",
                                "Second B 2 1 1 1"}));
    // Column 1 holds the alias, which is empty for Open.
    QCOMPARE(model.index(0, 1, model.index(1, 0)).data().toString(), QString());
    QCOMPARE(model.index(1, 1, model.index(1, 0)).data().toString(), QStringLiteral("Keep"));
    // Read from the program, the tool bar's initial name is still the one it got in the model.
    QCOMPARE(model.root().childAt(1)->initialName(), QStringLiteral("Toolbar #2"));
    QVERIFY(!dialog.isModified());
    QVERIFY(!dialog.widgets().apply->isEnabled());

    const QStringList before = p.toolbarSummary();
    // A QPointer turns null when its object is deleted, which is how the check below tells a new
    // tool bar from a kept one.
    const QPointer<ToolBar> oldFirst = p.toolbars->toolbars().front();
    dialog.widgets().ok->click();
    QVERIFY(!dialog.isVisible());
    p.settle();

    QVERIFY(!p.toolbars->toolbars().empty());
    QVERIFY(oldFirst.isNull()); // rebuilt, not kept
    // Each entry reads alias:command, so "[:Open Keep:Save]" is Open without an alias and Save
    // shown as Keep. Position and visibility stand before the bracket.
    QCOMPARE(p.toolbarSummary(),
             (QStringList{"Side 0 hidden [S:Store :Store]", "Files 2 shown [:Open Keep:Save]",
                          "Second A 2 shown [:Close]", "Second B 2 shown [Z:Zoom]"}));
    QCOMPARE(before.size(), 4);
    // Each of the two tool bars of the second row now has a line of its own.
    QCOMPARE(p.toolbars->toolbarLayout()[Top].size(), size_t(3));
    // The project's elements are rewritten too, with uids counted from 0 in the dialog's order:
    // Side, added as index 3, is now "0".
    auto *group = dynamic_cast<ProjectNodeToolbars *>(
            p.model->rootNode()->findNode(Ids::Toolbars, true));
    QVERIFY(group);
    QCOMPARE(group->childCount(), 4);
    QCOMPARE(group->elementByUid(QStringLiteral("0"))
                     ->findNode(Ids::ToolbarName, false)
                     ->value()
                     .toString(),
             QStringLiteral("Side"));
    // Uid 3 is Second B. The break that reading the layout gave it is stored, although the tool
    // bar was added without one.
    QCOMPARE(group->elementByUid(QStringLiteral("3"))
                     ->findNode(Ids::ToolbarBreak, false)
                     ->value()
                     .toBool(),
             true);

    // Saves a picture of the dialog when the variable names a directory; otherwise the test ends
    // here.
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        p.window.resize(1600, 1300); // room for two opened tool bars
        ConfigureActionsDialog again(p.program());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // Row 1 is now Files and its second command is Save with the alias Keep, so the picture
        // shows filled editors beside the selected Ctrl+S.
        selectRow(*again.widgets().shortcutsView, shortcutRow(again, QStringLiteral("Ctrl+S")));
        selectRow(*again.widgets().toolbarsView,
                  again.toolbarsModel().index(1, 0, again.toolbarsModel().index(1, 0)));
        again.updateSplitterSize(); // as the delayed call after showing does
        QVERIFY(again.grab().save(shots + QStringLiteral("/configureactionsdialog.png")));
    }
}

void TestConfigureActionsDialog::enablingRules_data()
{
    // A tool bar's row, or "row/command" for a command inside it: "0/1" is the second command of
    // the first tool bar. Empty text in a selection column means that view is left alone.
    QTest::addColumn<QString>("toolbarSelection");
    QTest::addColumn<QString>("actionsSelection");
    QTest::addColumn<QString>("shortcutsSelection");
    QTest::addColumn<QStringList>("enabled");
    // Command name, alias and tool bar name joined with bars; "||" means all three are empty.
    QTest::addColumn<QString>("shown");

    // The first of two tool bars can move down but not up.
    const QStringList firstToolbar{"toolbarRemove", "toolbarMoveDown", "toolbarName",
                                   "toolbarVisible", "toolbarBreak", "toolbarPosition"};
    QTest::newRow("nothing selected") << "" << "" << "" << QStringList() << "||";
    QTest::newRow("first tool bar") << "0" << "" << "" << firstToolbar << "||Files";
    QTest::newRow("last tool bar")
            << "1" << "" << ""
            << QStringList{"toolbarRemove", "toolbarMoveUp", "toolbarName", "toolbarVisible",
                           "toolbarBreak", "toolbarPosition"}
            << "||Tools";
    // Selecting a command keeps its tool bar's editors enabled and adds the command's own. As the
    // first of two it can only move down.
    QTest::newRow("first command of a tool bar")
            << "0/0" << "" << ""
            << firstToolbar + QStringList{"actionRemove", "actionMoveDown", "actionAlias"}
            << "Open||Files";
    QTest::newRow("last command of a tool bar")
            << "0/1" << "" << ""
            << firstToolbar + QStringList{"actionRemove", "actionMoveUp", "actionAlias"}
            << "Save|Keep|Files";
    // Selecting Open also selects its Ctrl+O in the list, which enables that side's button as
    // well. Both add buttons stay off without a tool bar to add to.
    QTest::newRow("a menu command without a tool bar")
            << "" << "File/Open" << ""
            << QStringList{"actionSetShortcut", "shortcutSetShortcut"} << "||";
    // Close has no sequence, so nothing is selected in the shortcut list and its two buttons stay
    // disabled.
    QTest::newRow("a tool bar and a menu command without a key sequence")
            << "1" << "File/Close" << ""
            << QStringList{"toolbarRemove", "toolbarMoveUp", "toolbarName", "toolbarVisible",
                           "toolbarBreak", "toolbarPosition", "actionAddToToolbar",
                           "actionSetShortcut"}
            << "||Tools";
    // The other direction: selecting the sequence selects a command in the tree, so the buttons of
    // both sides are enabled.
    QTest::newRow("a tool bar and a shared key sequence")
            << "0" << "" << "Ctrl+S"
            << firstToolbar
                    + QStringList{"actionAddToToolbar", "actionSetShortcut",
                                  "shortcutAddToToolbar", "shortcutSetShortcut"}
            << "||Files";
    // A menu is no command, so it enables nothing beyond what the tool bar does.
    QTest::newRow("a menu") << "0" << "Edit" << "" << firstToolbar << "||Files";
}

// Each row gets a fresh program with the tool bars Files and Tools, makes its selections in a
// fixed order and compares the complete set of enabled widgets, so one enabled by mistake fails as
// well as one missing.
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
    // Empty and starting a new line: it is the one tool bar here with a break.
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

    // The map iterates in key order, so the names collected below come out sorted; the expected
    // list is sorted to match.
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
    // Only Tools, row 1, has the break. The selections "0", "0/0" and "0/1" all belong to Files,
    // and with nothing selected the box keeps its unchecked opening state.
    QCOMPARE(w.toolbarBreak->isChecked(), toolbarSelection == QLatin1String("1"));
    QCOMPARE(w.toolbarPosition->currentText(), QStringLiteral("Top"));
    if (!toolbarSelection.isEmpty()) {
        // Without a selected tool bar they are cleared.
        w.toolbarsView->clearSelection();
        // Index -1 means that the box shows no position at all, not even the first.
        QCOMPARE(w.toolbarPosition->currentIndex(), -1);
        QVERIFY(!w.toolbarVisible->isChecked());
        QCOMPARE(w.toolbarName->text(), QString());
        // Emptying the editors from code also changes their values; that must not be taken for an
        // edit by the user.
        QVERIFY(!dialog.isModified());
    }
    // Filling the editors changed nothing.
    QVERIFY(!dialog.isModified());
}

// Selecting in one view selects the matching row in the other. The test covers a shared sequence,
// a menu, a command without a sequence and clicks outside column 0.
void TestConfigureActionsDialog::selectionFollowsBetweenShortcutsAndActions()
{
    ProgramFixture p(settingsPath("selection.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Collapsed first, so that File can be open below only because the selection opened it.
    w.actionsView->collapseAll();

    // A shared sequence selects the command that received it first, in its opened menu.
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+S")));
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("File/Save"));
    QVERIFY(w.actionsView->isExpanded(actionRow(dialog, QStringLiteral("File"))));
    // Selecting the command in the tree must not disturb the list selection that caused it.
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+S"));

    // A menu clears the shortcuts selection.
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit")));
    // selectedPath() gives this text when the view has no selected row.
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("<0 rows>"));
    QVERIFY(!w.shortcutSetShortcut->isEnabled());

    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit/Store")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("Ctrl+S"));
    // Ctrl+S on its own leads to File/Save. Here the tree started the change, so it must stay on
    // Store and not jump to the first command of the sequence.
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("Edit/Store"));
    // A command without a sequence clears it too.
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Close")));
    QCOMPARE(selectedPath(*w.shortcutsView), QStringLiteral("<0 rows>"));

    // Clicking another cell of a row keeps column 0 current.
    const QModelIndex zoomAction = shortcutRow(dialog, QStringLiteral("Ctrl+Z"));
    // Making column 1 current stands in for the click. Despite its name, zoomAction is a row of
    // the shortcut list.
    w.shortcutsView->setCurrentIndex(zoomAction.sibling(zoomAction.row(), 1));
    QCOMPARE(w.shortcutsView->currentIndex().column(), 0);
    QCOMPARE(selectedPath(*w.actionsView), QStringLiteral("View/Zoom"));
    const QModelIndex open = actionRow(dialog, QStringLiteral("File/Open"));
    w.actionsView->setCurrentIndex(open.sibling(open.row(), 2));
    QCOMPARE(w.actionsView->currentIndex(), open);
}

// The selection in the tool bar view decides where a command is inserted, whichever button or
// double click adds it.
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
    // Can be kept for the whole test because no tool bar is added, moved or removed in it; only
    // rows below it change.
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
    // Save moved from row 1 to row 2 and the selection moved with it, so the next command again
    // lands directly before Save.
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Files/Save"));
    // Through a double click on the list and the tree; a shared sequence adds nothing.
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+O")));
    // The handler is given an invalid index and still adds Open: it works from the selection, not
    // from its argument.
    dialog.onShortcutDoubleClicked(QModelIndex());
    QCOMPARE(names(), (QStringList{"Open", "Zoom", "Open", "Save", "Close"}));
    selectRow(*w.shortcutsView, shortcutRow(dialog, QStringLiteral("Ctrl+S")));
    // The button is enabled for a shared sequence even though pressing it adds nothing, hence the
    // unchanged count of 5 below.
    QVERIFY(w.shortcutAddToToolbar->isEnabled());
    w.shortcutAddToToolbar->click();
    QCOMPARE(names().size(), 5);
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("Edit/Copy")));
    dialog.onActionDoubleClicked(QModelIndex());
    QCOMPARE(names(), (QStringList{"Open", "Zoom", "Open", "Copy", "Save", "Close"}));
    // Adding rows marks nothing modified.
    QVERIFY(!dialog.isModified());
}

// One run of edits in a single dialog, never confirmed: each step is checked in the model and
// builds on the rows and the selection left by the step before.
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
    // Adding a tool bar selects it and numbers its name, so after three clicks the editors below
    // work on the third.
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Toolbar #3"));
    // Changes in the editors go straight into the selected node; neither OK nor Apply is needed
    // for the model to show them.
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
    // Two moves took it from row 2 to row 0, where it cannot go further up.
    QVERIFY(!w.toolbarMoveUp->isEnabled());
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("Third"));
    w.toolbarMoveDown->click();
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Third"));

    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Open")));
    w.actionAddToToolbar->click();
    selectRow(*w.actionsView, actionRow(dialog, QStringLiteral("File/Save")));
    w.actionAddToToolbar->click();
    // Third stands in row 1 after the moves. No tool bar moves again until the end, so the index
    // stays usable while commands below it change.
    const QModelIndex toolbar = model.index(1, 0);
    selectRow(*w.toolbarsView, model.index(1, 0, toolbar));
    w.actionAlias->setText(QStringLiteral("Keep"));
    QCOMPARE(model.index(1, 1, toolbar).data().toString(), QStringLiteral("Keep"));
    // Save goes from row 1 to row 0 and stays selected, so it can now move down past Open.
    w.actionMoveUp->click();
    QCOMPARE(model.index(0, 0, toolbar).data().toString(), QStringLiteral("Save"));
    QVERIFY(w.actionMoveDown->isEnabled());
    // Removes Save, leaving Open. Nothing is selected afterwards, so the tool bar has to be
    // selected again before it can be removed.
    w.actionRemove->click();
    QCOMPARE(model.rowCount(toolbar), 1);
    QCOMPARE(selectedPath(*w.toolbarsView), QStringLiteral("<0 rows>"));

    selectRow(*w.toolbarsView, toolbar);
    w.toolbarRemove->click();
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!w.toolbarRemove->isEnabled());
    QVERIFY(!w.toolbarName->isEnabled());
}

// Separates what marks the dialog modified from what gets applied: added rows do not enable Apply,
// edited values and key sequences do.
void TestConfigureActionsDialog::applyFollowsDataChanges()
{
    ProgramFixture p(settingsPath("apply.cfg"));
    QVERIFY(p.exposed);
    {
        // In a scope of its own, so this dialog is gone before the second one is built and reads
        // the tool bar that OK created.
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
    // Selecting the tool bar filled the name editor, which must not count as a change.
    QVERIFY(!w.apply->isEnabled());
    w.toolbarName->setText(QStringLiteral("Mine"));
    QVERIFY(w.apply->isEnabled());
    QVERIFY(w.apply->isEnabled());
    // Apply writes to the program like OK, but the dialog stays open and starts again as
    // unmodified.
    w.apply->click();
    QVERIFY(!w.apply->isEnabled());
    QVERIFY(!dialog.isModified());
    QVERIFY(dialog.isVisible());
    QCOMPARE(p.toolbarSummary(), QStringList{"Mine 1 shown [:Open]"});
    // A changed key sequence marks it too; Cancel then leaves the program alone.
    dialog.assignShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    QVERIFY(w.apply->isEnabled());
    w.cancel->click();
    // Close had no sequence at the start. Ctrl+B was held by the dialog alone and went away with
    // Cancel.
    QCOMPARE(p.close->shortcut(), QKeySequence());
}

// When a tool bar cannot be created, OK stops creating further ones but still applies the changed
// key sequences.
void TestConfigureActionsDialog::failedToolbarStopsOnlyTheToolbarStep()
{
    ProgramFixture p(settingsPath("failed.cfg"));
    QVERIFY(p.exposed);
    ConfigureActionsDialog dialog(p.program());
    const auto &w = dialog.widgets();
    for (int i = 0; i < 3; ++i)
        w.toolbarAdd->click();
    // A change of the other kind, to show that it arrives despite the failure.
    dialog.assignShortcut(p.close, QKeySequence(QStringLiteral("Ctrl+B")));
    // The second creation fails: of three tool bars the first is kept, and the call counter ends
    // at 2.
    p.toolbars->failAt = 2;

    // Must exist before the click: the error box is modal and runs inside click(), which returns
    // only once the box has been answered. Each box is recorded as title|text.
    ModalAnswers answers;
    w.ok->click();
    QCOMPARE(answers.seen, QStringList{"Fatal Error|Unable to create toolbar."});
    QCOMPARE(p.toolbarSummary(), QStringList{"Toolbar #1 1 shown []"});
    QCOMPARE(p.toolbars->calls, 2); // the third was not tried
    QCOMPARE(p.close->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
}

QTEST_MAIN(TestConfigureActionsDialog)
#include "tst_configureactionsdialog.moc"
