// The three models of the configure-actions dialog: the menu tree, the key sequences in use and
// the tool bars being edited.

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "plot/dialogs/actionsmodel.h"
#include "plot/dialogs/actionsmodelnode.h"
#include "plot/dialogs/shortcutsmodel.h"
#include "plot/dialogs/toolbarsmodel.h"
#include "plot/dialogs/toolbarsmodelactionnode.h"
#include "plot/dialogs/toolbarsmodelnode.h"
#include "plot/dialogs/toolbarsmodeltoolbarnode.h"

#include <QAbstractItemModelTester>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Zv::Base::App::Menu;
using Tester = QAbstractItemModelTester;

namespace {

// In this mode a broken model rule, such as a wrong parent or row count, is reported as a failure
// of the running test instead of only being logged.
const auto testerMode = QAbstractItemModelTester::FailureReportingMode::QtTest;

// A menu bar of three menus:
//   File: Open (Ctrl+O), Save (Ctrl+S), a separator, Close, the submenu Recent (Reopen, Ctrl+R)
//   Edit: a plain Qt action, Store (Ctrl+S, shared with Save), Open again
//   Help: empty
struct ModelMenus
{
    // The order of the calls is part of what the tests check: menus and actions appear in the tree
    // in the order they are added here, and the first holder of a shared key sequence is found by
    // that order.
    ModelMenus()
    {
        file = new Menu(8101, QStringLiteral("&File"), &bar);
        edit = new Menu(8102, QStringLiteral("&Edit"), &bar);
        recent = new Menu(8103, QStringLiteral("&Recent"), file);
        help = new Menu(8104, QStringLiteral("&Help"), &bar);
        open = makeAction(8111, "&Open", "Ctrl+O", "Opens a file");
        save = makeAction(8112, "&Save", "Ctrl+S", "Saves the project");
        close = makeAction(8113, "&Close", "", "Closes the project");
        reopen = makeAction(8114, "Re&open", "Ctrl+R", "Opens the last file again");
        store = makeAction(8115, "S&tore", "Ctrl+S", "Stores the project");
        file->addAction(open);
        file->addAction(save);
        // The separator takes no row in the tree, so Recent is row 3 of File although it is the
        // fifth entry of the menu.
        file->addSeparator();
        file->addAction(close);
        file->addMenu(recent);
        recent->addAction(reopen);
        // This overload makes a bare QAction instead of an Action, which gives the tests an entry
        // that the tree has to skip.
        edit->addAction(QStringLiteral("Plain"));
        edit->addAction(store);
        // The same object is added a second time, so one command gets two places in the tree but
        // only one shortcut.
        edit->addAction(open);
        // Only the top-level menus go on the bar. Recent is reached through File, and adding it
        // here as well would give it a second place in the tree.
        for (QMenu *menu : {static_cast<QMenu *>(file), static_cast<QMenu *>(edit),
                            static_cast<QMenu *>(help)})
            bar.addMenu(menu);
    }

    // The action gets the bar as its parent but joins no menu. The constructor adds it to menus
    // itself, and other tests use this to make commands that no menu lists. An empty sequence text
    // gives an empty QKeySequence, which means no shortcut.
    Action *makeAction(int id, const char *text, const char *sequence, const char *description)
    {
        auto *action = new Action(id, QIcon(), QString::fromLatin1(text), &bar);
        action->setShortcut(QKeySequence(QString::fromLatin1(sequence)));
        action->setStatusTip(QString::fromLatin1(description));
        QCoreApplication::processEvents(); // the action's set-up reads the status text
        return action;
    }

    // The bar is held by value and comes first, so it exists before the constructor body hands its
    // address out as a parent. The pointers below are set in that body and are for use only while
    // the fixture lives, so tests declare it ahead of their models.
    QMenuBar bar;
    Menu *file;
    Menu *edit;
    Menu *recent;
    Menu *help;
    Action *open;
    Action *save;
    Action *close;
    Action *reopen;
    Action *store;
};

// "File/Recent/Reopen" style path of an index's names.
QString pathOf(const QModelIndex &index)
{
    QStringList names;
    // The walk goes from the index up to the top level and prepends, so the outermost name ends up
    // first. Switching to column 0 makes this work for an index of any column. An invalid index
    // gives an empty path, which sharedSequences() uses as the result for a sequence not in use.
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        names.prepend(i.sibling(i.row(), 0).data().toString());
    return names.join(QLatin1Char('/'));
}

// Lists one level only, from column 0. An invalid parent stands for the top level.
QStringList childNames(const QAbstractItemModel &model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

// Gives one "keys=action" text for each row, in row order, so a comparison checks the order of the
// sequences along with their contents.
QStringList shortcutRows(const ShortcutsModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + QLatin1Char('=')
                        + model.index(row, 1).data().toString();
    return rows;
}

// Gives one "name|alias" text for each command of the tool bar in the given row. A command without
// an alias ends in the bar character, as in "A|".
QStringList toolbarChildren(const ToolbarsModel &model, int toolbar)
{
    const QModelIndex parent = model.index(toolbar, 0);
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row)
        rows << model.index(row, 0, parent).data().toString() + QLatin1Char('|')
                        + model.index(row, 1, parent).data().toString();
    return rows;
}

} // namespace

// Each test builds its own menus and models, so no state passes from one to the next. A Tester
// declared beside a model listens to its signals and checks its structure again as rows come, go
// and move.
class TestConfigureActionsModels : public QObject
{
    Q_OBJECT

private slots:
    void actionsTreeFromMenus();
    void commandsWithoutAMenuFormAGroupOfTheirOwn();
    // Qt Test pairs the two slots by name: the one ending in _data runs first, and the test is
    // then called once for each row it added. Renaming one means renaming the other.
    void sharedSequences_data();
    void sharedSequences();
    void settingAShortcutKeepsTheFirstWinsLookup();
    void removingAShortcutRenumbersLaterRows_data();
    void removingAShortcutRenumbersLaterRows();
    void removingOneActionOfASharedSequence();
    void newToolbarNames_data();
    void newToolbarNames();
    void toolbarTexts_data();
    void toolbarTexts();
    void toolbarPropertiesSignalOnlyChanges();
    void insertRemoveAndMoveRows();
    void nodeChildManagement();
};

void TestConfigureActionsModels::actionsTreeFromMenus()
{
    ModelMenus m;
    // The list starts empty and is filled while the ActionsModel is built, so it has to exist
    // first. Its tester is attached before that and therefore also sees the rows being inserted.
    ShortcutsModel shortcuts;
    Tester shortcutsTester(&shortcuts, testerMode);
    ActionsModel model(ActionsModel::menuBarMenus(m.bar), {}, &shortcuts);
    Tester tester(&model, testerMode);

    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Shortcut"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());

    // The names come without the ampersands that mark the mnemonics in the menu titles.
    QCOMPARE(childNames(model, QModelIndex()), (QStringList{"File", "Edit", "Help"}));
    const QModelIndex file = model.index(0, 0);
    // The separator is left out, the submenu is nested.
    QCOMPARE(childNames(model, file), (QStringList{"Open", "Save", "Close", "Recent"}));
    QCOMPARE(childNames(model, model.index(3, 0, file)), QStringList{"Reopen"});
    // The plain Qt action is left out; Open is listed in both menus.
    QCOMPARE(childNames(model, model.index(1, 0)), (QStringList{"Store", "Open"}));
    QCOMPARE(model.rowCount(model.index(2, 0)), 0);

    QCOMPARE(model.index(1, 1, file).data().toString(), QStringLiteral("Ctrl+S"));
    QCOMPARE(model.index(1, 2, file).data().toString(), QStringLiteral("Saves the project"));
    // Without a key sequence: an empty cell and no row in the list.
    QCOMPARE(model.index(2, 1, file).data().toString(), QString());
    QCOMPARE(model.index(0, 1).data().toString(), QString()); // a menu
    // There is no edit value, and the flags checked next do not include editable, so a view cannot
    // change these cells in place. Changes go through setShortcut().
    QVERIFY(!model.index(0, 0).data(Qt::EditRole).isValid());
    QCOMPARE(model.flags(model.index(0, 0, file)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);

    // Rows follow the first appearance of a sequence: Open and Save from File, then Reopen from
    // its submenu. Store comes later with Ctrl+S and joins Save's row, so four commands with keys
    // make three rows.
    QCOMPARE(shortcutRows(shortcuts),
             (QStringList{"Ctrl+O=Open", "Ctrl+S=<Multiple Actions>", "Ctrl+R=Reopen"}));
    QCOMPARE(shortcuts.shortcutOf(m.close), QKeySequence());
    // Open sits in two menus but counts once.
    QCOMPARE(shortcuts.entryAt(0)->actions.size(), size_t(1));
    // Open is found in File and in Edit; the lookup returns the first place in menu order.
    QCOMPARE(pathOf(model.indexOf(m.open)), QStringLiteral("File/Open"));
    QCOMPARE(pathOf(model.indexOf(m.reopen)), QStringLiteral("File/Recent/Reopen"));
    // The cast selects the action overload, since indexOf() also takes key sequences.
    QVERIFY(!model.indexOf(static_cast<const Action *>(nullptr)).isValid());
}

void TestConfigureActionsModels::commandsWithoutAMenuFormAGroupOfTheirOwn()
{
    ModelMenus m;
    Action *normalize = m.makeAction(8141, "&Normalize", "Ctrl+K", "Normalizes a header");
    Action *mode = m.makeAction(8142, "&Mode", "", "Switches a mode");
    // This is the third command on Ctrl+S, after Save and Store. It must join their row and must
    // not take the lookup away from Save.
    Action *alsoStored = m.makeAction(8143, "&Keep", "Ctrl+S", "Keeps the project");
    ShortcutsModel shortcuts;
    ActionsModel model(ActionsModel::menuBarMenus(m.bar), {normalize, mode, alsoStored},
                       &shortcuts);
    Tester tester(&model, testerMode);

    // After the menus, in the order given.
    QCOMPARE(childNames(model, QModelIndex()),
             (QStringList{"File", "Edit", "Help", "Commands Without a Menu"}));
    // The three menus hold rows 0 to 2, Help included although it is empty, so the group is row 3.
    const QModelIndex group = model.index(3, 0);
    QCOMPARE(childNames(model, group), (QStringList{"Normalize", "Mode", "Keep"}));
    QCOMPARE(group.sibling(3, 1).data().toString(), QString());
    QCOMPARE(model.index(0, 1, group).data().toString(), QStringLiteral("Ctrl+K"));
    QCOMPARE(model.index(0, 2, group).data().toString(), QStringLiteral("Normalizes a header"));

    // Their keys are in use like those of the menus: a menu command comes first on a shared one.
    QCOMPARE(shortcutRows(shortcuts),
             (QStringList{"Ctrl+O=Open", "Ctrl+S=<Multiple Actions>", "Ctrl+R=Reopen",
                          "Ctrl+K=Normalize"}));
    QCOMPARE(pathOf(model.indexOf(QKeySequence(QStringLiteral("Ctrl+K")))),
             QStringLiteral("Commands Without a Menu/Normalize"));
    QCOMPARE(pathOf(model.indexOf(QKeySequence(QStringLiteral("Ctrl+S")))),
             QStringLiteral("File/Save"));
    QCOMPARE(pathOf(model.indexOf(mode)), QStringLiteral("Commands Without a Menu/Mode"));
    // Mode had no sequence until now, so this covers giving a first shortcut to a command that is
    // reached only through the group.
    QVERIFY(model.setShortcut(mode, QKeySequence(QStringLiteral("Ctrl+J"))));
    QCOMPARE(model.index(1, 1, group).data().toString(), QStringLiteral("Ctrl+J"));

    // Without such commands there is no group.
    ShortcutsModel others;
    // A separate list is used because the first one already holds the rows of the model above.
    const ActionsModel menusOnly(ActionsModel::menuBarMenus(m.bar), {}, &others);
    QCOMPARE(childNames(menusOnly, QModelIndex()), (QStringList{"File", "Edit", "Help"}));
}

// An empty action cell marks a sequence that is not in use; the test derives the expected validity
// of the row from it.
void TestConfigureActionsModels::sharedSequences_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("actionCell");
    QTest::addColumn<QString>("firstNode");

    QTest::newRow("one action") << "Ctrl+O" << "Open" << "File/Open";
    QTest::newRow("two actions: the first in menu order wins")
            << "Ctrl+S" << "<Multiple Actions>" << "File/Save";
    QTest::newRow("in a submenu") << "Ctrl+R" << "Reopen" << "File/Recent/Reopen";
    QTest::newRow("not in use") << "Ctrl+Q" << "" << "";
}

void TestConfigureActionsModels::sharedSequences()
{
    QFETCH(QString, sequence);
    QFETCH(QString, actionCell);
    QFETCH(QString, firstNode);

    ModelMenus m;
    ShortcutsModel shortcuts;
    ActionsModel model(ActionsModel::menuBarMenus(m.bar), {}, &shortcuts);
    const QKeySequence keys(sequence);
    // The same keys are looked up in both models: here as a row of the list, and at the end as the
    // first matching node of the tree.
    const QPersistentModelIndex row = shortcuts.indexOf(keys);
    QCOMPARE(row.isValid(), !actionCell.isEmpty());
    // For a sequence not in use the row is -1, the sibling is invalid too and its data converts to
    // an empty text, so this comparison holds without a case of its own.
    QCOMPARE(row.sibling(row.row(), 1).data().toString(), actionCell);
    QCOMPARE(shortcuts.rowOf(keys), row.isValid() ? row.row() : -1);
    QCOMPARE(pathOf(model.indexOf(keys)), firstNode);
}

void TestConfigureActionsModels::settingAShortcutKeepsTheFirstWinsLookup()
{
    ModelMenus m;
    ShortcutsModel shortcuts;
    ActionsModel model(ActionsModel::menuBarMenus(m.bar), {}, &shortcuts);
    Tester tester(&model, testerMode);
    // The spy starts after the model is built, so it counts only what setShortcut() reports. The
    // count is not reset and adds up through the test.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Save leaves the shared sequence: Store, which keeps it, now answers it.
    QVERIFY(model.setShortcut(m.save, QKeySequence(QStringLiteral("Ctrl+J"))));
    // Save has one node, hence one signal. Store keeps its sequence and its cell does not change,
    // even though it now answers Ctrl+S.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(pathOf(model.indexOf(QKeySequence(QStringLiteral("Ctrl+S")))),
             QStringLiteral("Edit/Store"));
    QCOMPARE(pathOf(model.indexOf(QKeySequence(QStringLiteral("Ctrl+J")))),
             QStringLiteral("File/Save"));
    QCOMPARE(model.index(1, 1, model.index(0, 0)).data().toString(), QStringLiteral("Ctrl+J"));

    // A command listed twice shows its new sequence in both menus.
    QVERIFY(model.setShortcut(m.open, QKeySequence()));
    // Open has a node in File and another in Edit, so this change adds two signals to the one
    // before.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(model.index(0, 1, model.index(0, 0)).data().toString(), QString());
    QCOMPARE(model.index(1, 1, model.index(1, 0)).data().toString(), QString());
    // Open was the only command on Ctrl+O, so nothing answers the sequence any more.
    QVERIFY(!model.indexOf(QKeySequence(QStringLiteral("Ctrl+O"))).isValid());

    // The same sequence again changes nothing; a command outside the menus has no node.
    QVERIFY(model.setShortcut(m.save, QKeySequence(QStringLiteral("Ctrl+J"))));
    // The call above still returned true: the result tells whether the command was found, not
    // whether something changed.
    QCOMPARE(changed.count(), 3);
    Action outside(8199, QIcon(), QStringLiteral("Outside"), nullptr);
    QVERIFY(!model.setShortcut(&outside, QKeySequence(QStringLiteral("Ctrl+K"))));
}

// The number is a position in the list of five sequences. Removing the last one leaves no later
// row, so the loop over later rows does not run for it.
void TestConfigureActionsModels::removingAShortcutRenumbersLaterRows_data()
{
    QTest::addColumn<int>("removed");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 2;
    QTest::newRow("last") << 4;
}

void TestConfigureActionsModels::removingAShortcutRenumbersLaterRows()
{
    QFETCH(int, removed);

    ShortcutsModel model;
    Tester tester(&model, testerMode);
    Action a(8121, QIcon(), QStringLiteral("A"), nullptr);
    Action b(8122, QIcon(), QStringLiteral("B"), nullptr);
    const QStringList texts{"F2", "Ctrl+A", "Alt+X", "Ctrl+Shift+Y", "F9"};
    // One command may hold several sequences; each gets a row of its own. The empty sequence tried
    // next is refused.
    for (const QString &text : texts)
        QVERIFY(model.addShortcut(QKeySequence(text), &a));
    QVERIFY(!model.addShortcut(QKeySequence(), &a));

    QVERIFY(model.removeShortcut(QKeySequence(texts[removed])));
    // The second removal finds nothing and says so, without touching the remaining rows.
    QVERIFY(!model.removeShortcut(QKeySequence(texts[removed])));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.rowOf(QKeySequence(texts[removed])), -1);
    QVERIFY(!model.indexOf(QKeySequence(texts[removed])).isValid());
    // Every sequence behind the removed one must be found one row earlier, both by number and by
    // index. With row 2 (Alt+X) removed, Ctrl+Shift+Y goes from 3 to 2 and F9 from 4 to 3.
    for (int i = removed + 1; i < texts.size(); ++i) {
        const QKeySequence keys(texts[i]);
        QCOMPARE(model.rowOf(keys), i - 1);
        QCOMPARE(model.indexOf(keys).row(), i - 1);
        // A further command joins the sequence's own row.
        QVERIFY(model.addShortcut(keys, &b));
        // A row number left over from before the removal would put the command on the wrong row or
        // start a new one. The unchanged count and the two actions in this entry rule that out.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.entryAt(i - 1)->actions.size(), size_t(2));
        QCOMPARE(model.index(i - 1, 1).data().toString(), QStringLiteral("<Multiple Actions>"));
    }
    // Row 4 existed before the removal; now it is past the end and gives null, as a negative row
    // does.
    QVERIFY(!model.entryAt(4));
    QVERIFY(!model.entryAt(-1));
}

void TestConfigureActionsModels::removingOneActionOfASharedSequence()
{
    ShortcutsModel model;
    Tester tester(&model, testerMode);
    Action a(8131, QIcon(), QStringLiteral("&Alpha"), nullptr);
    Action b(8132, QIcon(), QStringLiteral("&Beta"), nullptr);
    const QKeySequence shared(QStringLiteral("Ctrl+S"));
    const QKeySequence other(QStringLiteral("Ctrl+T"));
    // The set-up crosses both ways: Ctrl+S has two commands, and Alpha has two sequences.
    model.addShortcut(shared, &a);
    model.addShortcut(shared, &b);
    model.addShortcut(other, &a);
    QCOMPARE(model.shortcutOf(&a), shared); // the first row that holds it

    QVERIFY(model.removeAction(shared, &a));
    QCOMPARE(shortcutRows(model), (QStringList{"Ctrl+S=Beta", "Ctrl+T=Alpha"}));
    // Alpha still holds Ctrl+T, but what counts is whether it is on the sequence named in the
    // call.
    QVERIFY(!model.removeAction(shared, &a));
    QCOMPARE(model.shortcutOf(&a), other);
    // The last command takes the row with it.
    QVERIFY(model.removeAction(shared, &b));
    QCOMPARE(shortcutRows(model), QStringList{"Ctrl+T=Alpha"});
    // With the Ctrl+S row gone, Ctrl+T moves up from row 1 to row 0, and the lookup has to follow.
    QCOMPARE(model.indexOf(other).row(), 0);
}

// The tool bars already there are renamed to "Mine", so the second row shows that the next number
// does not start again at 1 when no current name carries one.
void TestConfigureActionsModels::newToolbarNames_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty model") << 0 << "Toolbar #1";
    QTest::newRow("two renamed tool bars") << 2 << "Toolbar #3";
}

void TestConfigureActionsModels::newToolbarNames()
{
    QFETCH(int, existing);
    QFETCH(QString, name);

    ToolbarsModel model;
    Tester tester(&model, testerMode);
    for (int i = 0; i < existing; ++i)
        model.setToolbarName(model.appendToolbar().second, QStringLiteral("Mine"));
    const auto [node, index] = model.appendToolbar();
    QVERIFY(node);
    QCOMPARE(index.row(), existing);
    QCOMPARE(index.data().toString(), name);
    // The generated name is also kept as the initial name, which is what an empty name later
    // brings back.
    QCOMPARE(node->initialName(), name);
    // These three starting values are the ones toolbarPropertiesSignalOnlyChanges() sets again
    // when it expects no signal.
    QVERIFY(node->isVisible());
    QCOMPARE(node->position(), 1);
    QVERIFY(!node->insertBreak());
}

// The last column is the number of dataChanged signals from one name and one alias set in turn.
void TestConfigureActionsModels::toolbarTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("storedAlias");
    QTest::addColumn<int>("changes");

    const QString longText = QString(300, QLatin1Char('x'));
    const QString cut = QString(256, QLatin1Char('x'));
    QTest::newRow("300 characters are cut to 256") << longText << cut << longText << cut << 2;
    QTest::newRow("an empty name brings back the initial name")
            << "" << "Toolbar #1" << "" << "" << 2;
    QTest::newRow("the initial name again") << "Toolbar #1" << "Toolbar #1" << "Go" << "Go" << 2;
}

void TestConfigureActionsModels::toolbarTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, storedName);
    QFETCH(QString, alias);
    QFETCH(QString, storedAlias);
    QFETCH(int, changes);

    ToolbarsModel model;
    Tester tester(&model, testerMode);
    Action action(8141, QIcon(), QStringLiteral("&Zoom"), nullptr);
    const QModelIndex toolbar = model.appendToolbar().second;
    const QModelIndex entry = model.insertAction(toolbar, &action, QModelIndex()).second;
    // These starting values differ from what each data row ends up storing, so both setters have a
    // real change to report. Without them, the row with the empty alias would clear an alias that
    // was never set.
    model.setToolbarName(toolbar, QStringLiteral("Renamed"));
    model.setActionAlias(toolbar, entry, QStringLiteral("z"));
    // The alias has a column of its own; the command's name in column 0 stays as it was.
    QCOMPARE(entry.data().toString(), QStringLiteral("Zoom"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The name is set before the alias, because the check of the last signal below expects it to
    // be the alias cell's.
    model.setToolbarName(toolbar, name);
    model.setActionAlias(toolbar, entry, alias);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(toolbar.data().toString(), storedName);
    QCOMPARE(model.index(0, 1, toolbar).data().toString(), storedAlias);
    // The alias cell is the one reported.
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 1, toolbar));

    // Names belong to tool bars, aliases to their commands.
    changed.clear();
    // Each of these calls gets an index of the wrong kind: a command where a tool bar belongs, the
    // two swapped, and no command at all. They must be ignored without a signal.
    model.setToolbarName(entry, QStringLiteral("No"));
    model.setActionAlias(entry, toolbar, QStringLiteral("No"));
    model.setActionAlias(toolbar, QModelIndex(), QStringLiteral("No"));
    QCOMPARE(changed.count(), 0);
}

void TestConfigureActionsModels::toolbarPropertiesSignalOnlyChanges()
{
    ToolbarsModel model;
    Tester tester(&model, testerMode);
    const QModelIndex toolbar = model.appendToolbar().second;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A new tool bar already has these three values, so setting them again must stay silent. The
    // three calls after that each change one value and give one signal each.
    model.setToolbarVisible(toolbar, true);
    model.setToolbarPosition(toolbar, 1);
    model.setToolbarInsertBreak(toolbar, false);
    QCOMPARE(changed.count(), 0);
    model.setToolbarVisible(toolbar, false);
    model.setToolbarPosition(toolbar, 2);
    model.setToolbarInsertBreak(toolbar, true);
    QCOMPARE(changed.count(), 3);
    const ToolbarsModelNode *node = model.root().childAt(0);
    QVERIFY(!node->isVisible());
    QCOMPARE(node->position(), 2);
    QVERIFY(node->insertBreak());
    // The root answers the neutral values and ignores changes.
    model.root().setPosition(3);
    QCOMPARE(model.root().position(), 1);
    QVERIFY(model.root().isVisible());
    // The name is null and not merely empty, which tells the root from a tool bar whose name is an
    // empty text.
    QVERIFY(model.root().initialName().isNull());
}

void TestConfigureActionsModels::insertRemoveAndMoveRows()
{
    ToolbarsModel model;
    Tester tester(&model, testerMode);
    Action a(8151, QIcon(), QStringLiteral("A"), nullptr);
    Action b(8152, QIcon(), QStringLiteral("B"), nullptr);
    Action c(8153, QIcon(), QStringLiteral("C"), nullptr);

    for (int i = 0; i < 3; ++i)
        model.appendToolbar();
    QModelIndex first = model.index(0, 0);
    model.insertAction(first, &a, QModelIndex());
    model.insertAction(first, &b, QModelIndex());
    // Ahead of the second command: the new one takes row 1, the former second moves to row 2.
    const auto inserted = model.insertAction(first, &c, model.index(1, 0, first));
    QCOMPARE(inserted.second.row(), 1);
    QCOMPARE(toolbarChildren(model, 0), (QStringList{"A|", "C|", "B|"}));
    model.insertAction(first, &a, QModelIndex()); // the same command again
    QCOMPARE(toolbarChildren(model, 0), (QStringList{"A|", "C|", "B|", "A|"}));
    // Commands go on tool bars only.
    QVERIFY(!model.insertAction(model.index(0, 0, first), &b, QModelIndex()).first);
    QVERIFY(!model.insertAction(QModelIndex(), &b, QModelIndex()).first);

    // A persistent index is used here because it has to follow its tool bar through the moves
    // below. It starts at row 1 and is expected at row 0 after the first move.
    const QPersistentModelIndex second = model.index(1, 0);
    // The second number is the row where the command ends up. A, C, B, A becomes C, A, B, A and
    // then C, A, A, B. QAbstractItemModel::beginMoveRows() counts the target before the move
    // instead, so a move down by one is row + 2 there.
    model.moveAction(first, 0, 1);
    model.moveAction(first, 3, 2);
    QCOMPARE(toolbarChildren(model, 0), (QStringList{"C|", "A|", "A|", "B|"}));
    model.removeAction(first, 1);
    // Row 7 does not exist, so the call changes nothing.
    model.removeAction(first, 7);
    QCOMPARE(toolbarChildren(model, 0), (QStringList{"C|", "A|", "B|"}));

    model.setToolbarName(first, QStringLiteral("One"));
    // From here on the test goes by row numbers: the plain index in first is not updated by a move
    // and would still say row 0, where Toolbar #2 now stands.
    model.moveToolbar(0, 1);
    QCOMPARE(childNames(model, QModelIndex()),
             (QStringList{"Toolbar #2", "One", "Toolbar #3"}));
    QCOMPARE(second.row(), 0);
    model.moveToolbar(1, 2);
    QCOMPARE(childNames(model, QModelIndex()),
             (QStringList{"Toolbar #2", "Toolbar #3", "One"}));
    // The commands travel with their tool bar.
    QCOMPARE(toolbarChildren(model, 2), (QStringList{"C|", "A|", "B|"}));
    // A move to its own row, a move past the end and a removal past the end all leave the three
    // tool bars alone. Only the removal of row 0 after them takes effect.
    model.moveToolbar(2, 2);
    model.moveToolbar(2, 3);
    model.removeToolbar(3);
    model.removeToolbar(0);
    QCOMPARE(childNames(model, QModelIndex()), (QStringList{"Toolbar #3", "One"}));
    model.removeToolbar(1);
    QCOMPARE(model.rowCount(), 1);
}

// Works on the nodes directly, without a model or its signals. The root owns its children through
// unique_ptr, so adding hands a node over and taking one hands it back.
void TestConfigureActionsModels::nodeChildManagement()
{
    ToolbarsModelNode root;
    for (const char *name : {"a", "b", "c"})
        root.appendChild(std::make_unique<ToolbarsModelToolbarNode>(QString::fromLatin1(name),
                                                                     true, 1, false));
    // The names in order; a child whose row or parent is wrong shows as "?".
    const auto names = [&root] {
        QStringList list;
        for (int row = 0; row < root.childCount(); ++row) {
            const ToolbarsModelNode *child = root.childAt(row);
            list << (child->row() == row && child->parent() == &root ? child->name()
                                                                      : QStringLiteral("?"));
        }
        return list;
    };
    // Moving a child to its own row counts as success and changes nothing, whereas a row outside
    // the list is refused.
    QVERIFY(root.moveChild(0, 0));
    QCOMPARE(names(), (QStringList{"a", "b", "c"}));
    QVERIFY(!root.moveChild(0, 5));
    QVERIFY(!root.moveChild(-1, 0));
    QVERIFY(root.moveChild(0, 2));
    QCOMPARE(names(), (QStringList{"b", "c", "a"}));

    QVERIFY(!root.insertChild(std::make_unique<ToolbarsModelToolbarNode>(QStringLiteral("x"),
                                                                          true, 1, false),
                              -1));
    // A row past the end appends, unlike the negative row refused above. So b, c, a gets d at the
    // end, and e then goes in at row 1.
    QVERIFY(root.insertChild(
            std::make_unique<ToolbarsModelToolbarNode>(QStringLiteral("d"), true, 1, false), 9));
    QVERIFY(root.insertChild(
            std::make_unique<ToolbarsModelToolbarNode>(QStringLiteral("e"), true, 1, false), 1));
    QCOMPARE(names(), (QStringList{"b", "e", "c", "a", "d"}));
    QVERIFY(!root.appendChild(nullptr));

    // The taken node belongs to the caller and no longer has a parent; the children behind it
    // close up.
    const std::unique_ptr<ToolbarsModelNode> taken = root.takeChild(1);
    QCOMPARE(taken->name(), QStringLiteral("e"));
    QVERIFY(!taken->parent());
    // Four children are left in rows 0 to 3, so row 4, which was valid before the node was taken,
    // now gives null.
    QVERIFY(!root.takeChild(4));
    QCOMPARE(names(), (QStringList{"b", "c", "a", "d"}));
}

// The menus are widgets and need the QApplication that this macro creates in a build with Qt
// Widgets. The moc file is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestConfigureActionsModels)
#include "tst_configureactionsmodels.moc"
