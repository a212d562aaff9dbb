/*
 * Checks the toolbar, toolbar action and shortcut nodes of the project tree. The first tests build
 * the dynamic groups on their own, with a null argument, and pin down what createElement fills in
 * by default and what makeElement takes over from its arguments. The later tests let
 * SchemaTreeBuilder build the whole tree in a ProjectModel over an XMLFile in a temporary folder,
 * first to see where the groups sit, then to save elements and read them back through a second
 * model. Ids and apply orders are written as plain numbers, so renumbering a constant makes a test
 * fail.
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodeshortcut.h"
#include "plot/schema/projectnodeshortcuts.h"
#include "plot/schema/projectnodetoolbar.h"
#include "plot/schema/projectnodetoolbaraction.h"
#include "plot/schema/projectnodetoolbaractions.h"
#include "plot/schema/projectnodetoolbars.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/types/nodeids.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// The ids come in row order, so one comparison with a list checks both which children exist and
// how they are ordered.
QList<int> toolbarChildIds(const ProjectNode &node)
{
    QList<int> ids;
    for (int row = 0; row < node.childCount(); ++row)
        ids.append(node.childAt(row)->id());
    return ids;
}

// A child that does not exist gives the text "<missing>" instead of a null dereference, so the
// comparison fails with a readable message. An existing child with an empty value still gives an
// empty string, which keeps the two cases apart.
QString text(const ProjectNode &element, Types::ProjectNodeID id)
{
    const ProjectNode *node = element.findNode(id, false);
    return node ? node->value().toString() : QStringLiteral("<missing>");
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test itself: it fills the rows for the slot with the same name before the suffix.
class TestToolbarNodes : public QObject
{
    Q_OBJECT

private slots:
    void newToolbar();
    void toolbarPositions_data();
    void toolbarPositions();
    void newToolbarAction();
    void newShortcut();
    void groupsOfTheProgramTree();
    void toolbarsKeepTheirOrderInTheSettingsFile();
};

void TestToolbarNodes::newToolbar()
{
    ProjectNodeToolbars toolbars(nullptr);
    const auto toolbar = toolbars.createElement(State::NotYetAppliedDynamic);
    QCOMPARE(toolbar->id(), 53);
    // The apply orders follow one another: 15 for a toolbar, 16 for an action and 17 for a
    // shortcut.
    QCOMPARE(toolbar->applyOrder(), 15);
    // 44 and 43 also lead the children of an action and of a shortcut below; the ids after them
    // belong to the kind of element.
    QCOMPARE(toolbarChildIds(*toolbar), (QList<int>{44, 43, 159, 158, 156, 157, 31}));
    QCOMPARE(text(*toolbar, Ids::ToolbarPosition), QStringLiteral("Right"));
    QCOMPARE(text(*toolbar, Ids::ToolbarName), QStringLiteral("NoName"));
    QCOMPARE(text(*toolbar, Ids::ToolbarVisible), QStringLiteral("true"));
    QCOMPARE(text(*toolbar, Ids::ToolbarBreak), QStringLiteral("false"));
    // The group for the actions exists from the start, with no children, so callers can add to it
    // without creating it first.
    QCOMPARE(toolbar->findNode(Ids::ToolbarActions, false)->childCount(), 0);
    // The four value nodes of a toolbar stay writable, unlike the id and name of a toolbar action.
    for (const int id : {159, 158, 156, 157})
        QVERIFY(!toolbar->findNode(id, false)->isReadOnly());
}

void TestToolbarNodes::toolbarPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hasDefault");

    // Positions 2 and 3 have a label and a valid default. 4 and -1 have none: the node then reads
    // "Left" and its default value is invalid, which the hasDefault column expects as false.
    QTest::newRow("top") << 2 << "Top" << true;
    QTest::newRow("bottom") << 3 << "Bottom" << true;
    QTest::newRow("4 has no label") << 4 << "Left" << false;
    QTest::newRow("-1 has no label") << -1 << "Left" << false;
}

void TestToolbarNodes::toolbarPositions()
{
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(bool, hasDefault);
    ProjectNodeToolbars toolbars(nullptr);
    // Passes false and true where a fresh toolbar has visible true and break false, so the "true"
    // read from ToolbarBreak below has to come from this call and not from a default.
    const auto toolbar = toolbars.makeElement(QStringLiteral("0"), QStringLiteral("Main"), position,
                                              false, true, State::Applied);
    auto *node = dynamic_cast<ProjectNodeItem *>(toolbar->findNode(Ids::ToolbarPosition, false));
    QCOMPARE(node->value().toString(), label);
    // The qualified name calls the version in ProjectNodeItem itself, even if a derived class
    // overrides defaultValue.
    QCOMPARE(node->ProjectNodeItem::defaultValue().isValid(), hasDefault);
    QCOMPARE(text(*toolbar, Ids::ToolbarBreak), QStringLiteral("true"));
    // Keywords in any letter case.
    QVERIFY(node->setValue(QVariant(QStringLiteral("TOP"))));
    // The node returns its own spelling of the keyword, not the one passed in: "TOP" reads back as
    // "Top".
    QCOMPARE(node->value().toString(), QStringLiteral("Top"));
    // An unknown keyword is refused through the return value of setValue.
    QVERIFY(!node->setValue(QVariant(QStringLiteral("middle"))));
}

void TestToolbarNodes::newToolbarAction()
{
    ProjectNodeToolbarActions actions(nullptr);
    const auto fresh = actions.createElement(State::NotYetAppliedDynamic);
    QCOMPARE(fresh->id(), 54);
    QCOMPARE(fresh->applyOrder(), 16);
    QCOMPARE(toolbarChildIds(*fresh), (QList<int>{44, 43, 160, 161, 162}));
    QCOMPARE(text(*fresh, Ids::ToolbarActionId), QStringLiteral("0"));
    QCOMPARE(text(*fresh, Ids::ToolbarActionName), QStringLiteral("NoName"));
    // An empty alias is a valid value. Since text() would give "<missing>" for an absent node,
    // this also shows that the alias node exists.
    QCOMPARE(text(*fresh, Ids::ToolbarActionAlias), QString());
    // The first argument is the unique id of the element and the second the id of the action. They
    // are independent: the element "0" here stands for action 12.
    const auto made = actions.makeElement(QStringLiteral("0"), 12, QStringLiteral("Open File"),
                                          QStringLiteral("Open"), State::Applied);
    QCOMPARE(text(*made, Ids::ToolbarActionId), QStringLiteral("12"));
    // The id and name of the action are fixed once the element is made; the alias is the one of
    // the three that can be edited.
    QVERIFY(made->findNode(Ids::ToolbarActionId, false)->isReadOnly());
    QVERIFY(made->findNode(Ids::ToolbarActionName, false)->isReadOnly());
    QVERIFY(!made->findNode(Ids::ToolbarActionAlias, false)->isReadOnly());
}

void TestToolbarNodes::newShortcut()
{
    ProjectNodeShortcuts shortcuts(nullptr);
    const auto fresh = shortcuts.createElement(State::NotYetAppliedDynamic);
    QCOMPARE(fresh->id(), 55);
    QCOMPARE(fresh->applyOrder(), 17);
    QCOMPARE(toolbarChildIds(*fresh), (QList<int>{44, 43, 163, 164}));
    QCOMPARE(text(*fresh, Ids::ShortcutActionName), QStringLiteral("NoAction"));
    QCOMPARE(text(*fresh, Ids::ShortcutKeySequence), QString());
    // Neither node of a shortcut can be edited, so its values come in through makeElement.
    QVERIFY(fresh->findNode(Ids::ShortcutActionName, false)->isReadOnly());
    QVERIFY(fresh->findNode(Ids::ShortcutKeySequence, false)->isReadOnly());
    // The unique id of a shortcut is not its row. The element made below keeps "44" although the
    // group holds no children.
    QVERIFY(!shortcuts.usesIndexAsUid());
    const auto made = shortcuts.makeElement(QStringLiteral("44"), QStringLiteral("Open File"),
                                            QStringLiteral("Ctrl+Shift+L"), State::Applied);
    QCOMPARE(made->uniqueId(), QStringLiteral("44"));
    QCOMPARE(text(*made, Ids::ShortcutKeySequence), QStringLiteral("Ctrl+Shift+L"));
}

void TestToolbarNodes::groupsOfTheProgramTree()
{
    QTemporaryDir dir;
    // Nothing has been written to this path, so the tree consists of what the builder sets up. The
    // folder is declared first and is therefore removed last, after the model and the file object
    // are gone.
    XMLFile settings(dir.filePath(QStringLiteral("Curvalo.cfg")));
    const SchemaTreeBuilder builder;
    ProjectModel model(settings, 418, &builder);
    model.setSaveDisabled(true);
    // findNode returns the base type, so a cast that succeeds proves that the builder created the
    // dedicated group class under this id.
    QVERIFY(dynamic_cast<ProjectNodeToolbars *>(model.rootNode()->findNode(Ids::Toolbars, true)));
    QVERIFY(dynamic_cast<ProjectNodeShortcuts *>(model.rootNode()->findNode(Ids::Shortcuts, true)));
    QCOMPARE(model.rootNode()->findNode(Ids::Toolbars, true)->parent()->key(),
             QStringLiteral("global"));
}

void TestToolbarNodes::toolbarsKeepTheirOrderInTheSettingsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Curvalo.cfg"));
    const SchemaTreeBuilder builder;
    {
        // Saving is not disabled for this model, because the saveProject call at the end of the
        // block has to write the settings file. The block also ends the life of the model and its
        // file object, so the second half sees nothing but what reached the disk.
        XMLFile settings(path);
        ProjectModel model(settings, 418, &builder);
        auto *toolbars = dynamic_cast<ProjectNodeToolbars *>(
                model.rootNode()->findNode(Ids::Toolbars, true));
        for (const char *name : {"File", "View"}) {
            // nextUniqueId is asked again for each toolbar, after the previous one was added.
            // addChild takes over the element and returns the node in the tree, which is used to
            // reach the actions group.
            ProjectNode *toolbar = toolbars->addChild(toolbars->makeElement(
                    toolbars->nextUniqueId(), QLatin1String(name), 2, true, false, State::Applied));
            auto *actions = dynamic_cast<ProjectNodeToolbarActions *>(
                    toolbar->findNode(Ids::ToolbarActions, false));
            QVERIFY(actions->addChild(actions->makeElement(actions->nextUniqueId(), 7,
                                                           QStringLiteral("Save"), QString(),
                                                           State::Applied)));
        }
        auto *shortcuts = dynamic_cast<ProjectNodeShortcuts *>(
                model.rootNode()->findNode(Ids::Shortcuts, true));
        QVERIFY(shortcuts->addChild(
                shortcuts->makeElement(QStringLiteral("12"), QStringLiteral("Open"),
                                       QStringLiteral("Ctrl+K"), State::Applied)));
        // The key is built from the row, padded to ten digits: the second toolbar, in row 1, gets
        // toolbar_0000000001.
        QCOMPARE(toolbars->childAt(1)->key(), QStringLiteral("toolbar_0000000001"));
        ProjectModel::ErrorList errors;
        // No project file is named here, so what the second half reads back is the settings file
        // at path.
        QVERIFY(model.saveProject(errors, QString(), {}));
    }
    XMLFile settings(path);
    ProjectModel::ErrorList errors;
    // The file has to be read before the model is constructed. No load call follows, so the tree
    // takes its stored elements from the XMLFile while it is being built.
    QVERIFY(settings.read(errors));
    ProjectModel model(settings, 418, &builder);
    model.setSaveDisabled(true);
    ProjectNode *toolbars = model.rootNode()->findNode(Ids::Toolbars, true);
    QCOMPARE(toolbars->childCount(), 2);
    QCOMPARE(text(*toolbars->childAt(0), Ids::ToolbarName), QStringLiteral("File"));
    QCOMPARE(text(*toolbars->childAt(1), Ids::ToolbarName), QStringLiteral("View"));
    QCOMPARE(text(*toolbars->childAt(1), Ids::ToolbarPosition), QStringLiteral("Top"));
    QCOMPARE(toolbars->childAt(1)->findNode(Ids::ToolbarActions, false)->childCount(), 1);
    // The base class is enough here, since looking up an element by unique id is common to the
    // dynamic groups. The shortcut is found by its "12", not by its row.
    auto *shortcuts = dynamic_cast<ProjectNodeDynamicGroup *>(
            model.rootNode()->findNode(Ids::Shortcuts, true));
    ProjectNodeDynamicGroupElement *shortcut = shortcuts->elementByUid(QStringLiteral("12"));
    QVERIFY(shortcut);
    QCOMPARE(text(*shortcut, Ids::ShortcutKeySequence), QStringLiteral("Ctrl+K"));
}

// These tests need no window system, so a core application is enough. The test class is declared
// in a source file, hence the moc output is included below.
QTEST_GUILESS_MAIN(TestToolbarNodes)
#include "tst_toolbarnodes.moc"
