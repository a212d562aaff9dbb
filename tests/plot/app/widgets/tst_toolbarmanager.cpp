// The user's tool bars in a main window, kept in step with the project's "toolbars" group.

#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/project/projectmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodetoolbar.h"
#include "plot/schema/projectnodetoolbaraction.h"
#include "plot/schema/projectnodetoolbaractions.h"
#include "plot/schema/projectnodetoolbars.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/types/nodeids.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Zv::Base::App::ToolBar;
using State = Zv::Plot::Types::ProjectNodeApplyState;
using Entries = ToolbarManager::Entries;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// A shown main window with three commands, the program's project tree and the manager.
struct Window
{
    explicit Window(const QString &settingsPath)
        : settings(settingsPath)
    {
        // The model is given the address of builder, which is declared ahead of it and so outlives
        // it.
        model = std::make_unique<ProjectModel>(settings, 418, &builder);
        model->setSaveDisabled(true);
        window.setCentralWidget(new QLabel(QStringLiteral("Data views")));
        window.resize(900, 600);
        // The ampersand leads two of the texts and stands inside the third, so the expected labels
        // Open File, Save and Zoom In show that it is dropped in either place.
        for (const auto &[id, text] : {std::pair{5001, "&Open File"}, std::pair{5002, "&Save"},
                                       std::pair{5003, "Zoom &In"}}) {
            // The window is passed as the parent; the map holds plain pointers for looking the
            // commands up by number.
            actions[id] = new Action(id, QIcon(), QString::fromLatin1(text), &window);
        }
        manager = std::make_unique<ToolbarManager>(
                &window,
                [this](int id) -> Action * {
                    // A number without a command, such as 4242, gives null. find() is used because
                    // actions[id] would add an empty entry to the map.
                    const auto it = actions.find(id);
                    return it != actions.end() ? it->second : nullptr;
                },
                model.get());
        window.show();
        // Kept as a flag for the test to verify: a failed QVERIFY in here would leave only the
        // constructor and let the test run on.
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    ProjectNodeToolbars &node() const
    {
        // The result is dereferenced unchecked, so the "toolbars" group must be in the tree
        // whenever node(), element() or stored() is called.
        return *dynamic_cast<ProjectNodeToolbars *>(
                model->rootNode()->findNode(Ids::Toolbars, true));
    }
    // Elements are found by the text of their number, so index 0 asks for uid "0".
    ProjectNode *element(int index) const { return node().elementByUid(QString::number(index)); }
    QString stored(int index, Types::ProjectNodeID id) const
    {
        const ProjectNode *e = element(index);
        const ProjectNode *child = e ? e->findNode(id, false) : nullptr;
        // The dash stands for a missing element or child, so a comparison fails with readable text
        // instead of a null pointer being followed.
        return child ? child->value().toString() : QStringLiteral("-");
    }
    // The window has laid its tool bars out and the manager has recorded where they lie.
    void settle()
    {
        // Several rounds, because handling one event can give rise to others, as layout requests
        // do.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        // Tool bars are named by title here, so a test that calls settle() should give them
        // distinct titles.
        for (ToolBar *toolbar : manager->toolbars())
            manager->recordToolbarGeometry(toolbar->windowTitle());
    }
    QStringList titles() const
    {
        // Follows the order of the manager's own list, which the tests hold against the numbering
        // of the stored elements.
        QStringList list;
        for (ToolBar *toolbar : manager->toolbars())
            list << toolbar->windowTitle();
        return list;
    }
    static QStringList buttonTexts(const ToolBar &toolbar)
    {
        QStringList texts;
        for (const QToolButton *button : toolbar.buttons())
            texts << button->text();
        return texts;
    }

    // The order of these members decides their destruction, last to first: the manager goes first,
    // then the map, the window with its commands, the model, the settings and the builder. The
    // manager is given the window and the model and looks commands up in the map, so moving it
    // above them would let it outlive what it was given.
    SchemaTreeBuilder builder;
    XMLFile settings;
    std::unique_ptr<ProjectModel> model;
    QMainWindow window;
    std::map<int, Action *> actions;
    std::unique_ptr<ToolbarManager> manager;
    bool exposed = false;
};

// Adds a "toolbar" element as a loaded project holds it; a child given as "-" is left out.
ProjectNode &addElement(Window &w, const QString &uid, const QString &position, const QString &name,
                        const QList<int> &actionIds)
{
    ProjectNodeToolbars &toolbars = w.node();
    auto element = toolbars.makeElement(uid, QStringLiteral("x"),
                                        int(Types::ToolbarPositionType::Right), true, false,
                                        State::NotYetAppliedDynamic);
    if (position == QLatin1String("-"))
        element->takeChild(Ids::ToolbarPosition);
    else
        element->findNode(Ids::ToolbarPosition, false)->setValue(position);
    if (name == QLatin1String("-"))
        element->takeChild(Ids::ToolbarName);
    else
        element->findNode(Ids::ToolbarName, false)->setValue(name);
    auto *actions = dynamic_cast<ProjectNodeToolbarActions *>(
            element->findNode(Ids::ToolbarActions, false));
    int row = 0;
    // Entries are numbered from 0 in list order. Numbers without a command are stored like the
    // others, so a test can have a project refer to a command that is not there.
    for (const int id : actionIds)
        actions->addChild(actions->makeElement(QString::number(row++), id, QString(), QString(),
                                               State::NotYetAppliedDynamic));
    // The element joins the group only now, with its children already in place. The group takes it
    // over, and the returned reference is to the element held there.
    return *toolbars.addChild(std::move(element));
}

// With CURVALO_SHOTS_DIR set, the window as a user sees it, for a look by eye.
void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    // A picture that cannot be written fails the calling test, although the test function itself
    // runs on.
    if (!folder.isEmpty())
        QVERIFY(widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

// Holds three records of the same state against each other: the tool bars docked in the window,
// the manager's ordered list, and the project elements numbered to match that list. The tests work
// in both directions, as calls on the manager must show up in the elements and values set in the
// elements must show up in the tool bars. Apart from the one for position texts, each test builds
// a Window of its own on its own settings file.
class TestToolbarManager : public QObject
{
    Q_OBJECT

private slots:
    void positionTexts();
    void addToolbar_data();
    void addToolbar();
    void createToolbarFromNode_data();
    void createToolbarFromNode();
    void secondRowOfAnAreaStoresBreaks();
    void redockingRenumbersToolbarsAndElements();
    void projectTreeChangesReachTheToolbars();
    void removeAndReloadToolbars();
    void withoutToolbarsGroup();

private:
    // The toolbar areas by number (in the class: the folder's fixture has names of its own).
    enum { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    QTemporaryDir m_dir;
};

void TestToolbarManager::positionTexts()
{
    // Shifted by one, since the loop starts at -1: index 0 belongs to position -1 and index 5 to
    // position 4, the two numbers just outside the valid range of 0 to 3.
    const QStringList expected{"error", "Left", "Right", "Top", "Bottom", "error"};
    for (int position = -1; position <= 4; ++position)
        QCOMPARE(ToolbarManager::positionText(position), expected[position + 1]);
    int position = -1;
    QVERIFY(ToolbarManager::parsePosition(QStringLiteral("bOtToM"), position));
    QCOMPARE(position, int(Bottom));
    QVERIFY(ToolbarManager::parsePosition(QStringLiteral("left"), position));
    QCOMPARE(position, int(Left));
    // The text that positionText() gives for an unknown number does not parse back into a
    // position.
    QVERIFY(!ToolbarManager::parsePosition(QStringLiteral("error"), position));
    QVERIFY(!ToolbarManager::parsePosition(QStringLiteral(" Top"), position));
    // Both refused texts left the variable at the value parsed before them, so a caller can set a
    // default first and rely on it after a failure.
    QCOMPARE(position, int(Left));
}

void TestToolbarManager::addToolbar_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("storedPosition");
    QTest::addColumn<bool>("visible");

    QTest::newRow("left") << int(Left) << int(Qt::LeftToolBarArea) << "Left" << true;
    QTest::newRow("right") << int(Right) << int(Qt::RightToolBarArea) << "Right" << true;
    QTest::newRow("top, hidden") << int(Top) << int(Qt::TopToolBarArea) << "Top" << false;
    QTest::newRow("bottom") << int(Bottom) << int(Qt::BottomToolBarArea) << "Bottom" << true;
    // 7 lies outside 0 to 3. The empty text tells the test not to compare the stored position in
    // this row.
    QTest::newRow("unknown side docks right")
            << 7 << int(Qt::RightToolBarArea) << QString() << true;
}

void TestToolbarManager::addToolbar()
{
    QFETCH(int, position);
    QFETCH(int, area);
    QFETCH(QString, storedPosition);
    QFETCH(bool, visible);

    Window w(m_dir.filePath(QStringLiteral("add.cfg")));
    QVERIFY(w.exposed);
    // The second entry has no command and gets no button; the entries keep their numbers.
    const Entries entries{{QString(), w.actions[5001]},
                          {QStringLiteral("Gone"), nullptr},
                          {QStringLiteral("Store"), w.actions[5002]}};
    // The result is the number of the new tool bar, which is also the uid of its element: 0 here
    // and 1 for the next.
    QCOMPARE(w.manager->addToolbar(QStringLiteral("Files"), position, visible, false, entries), 0);
    QCOMPARE(w.manager->addToolbar(QStringLiteral("More"), Top, true, true, {}), 1);

    ToolBar *toolbar = w.manager->toolbars().front();
    QCOMPARE(int(w.window.toolBarArea(toolbar)), area);
    // isVisibleTo() asks whether the tool bar would show along with its window, so a tool bar
    // hidden by itself is told apart from one in a hidden window.
    QCOMPARE(toolbar->isVisibleTo(&w.window), visible);
    QCOMPARE(toolbar->windowTitle(), QStringLiteral("Files"));
    QCOMPARE(Window::buttonTexts(*toolbar), (QStringList{"Open File", "Store"}));
    const QPalette title = toolbar->titleButton()->palette();
    // The colour roles are asked of the button instead of being assumed. rgba() puts alpha in the
    // top byte, so the leading FF means opaque.
    QCOMPARE(title.color(toolbar->titleButton()->backgroundRole()).rgba(), 0xFF007AD9u);
    QCOMPARE(title.color(toolbar->titleButton()->foregroundRole()).rgba(), 0xFFFFFFFFu);

    QCOMPARE(w.node().childCount(), 2);
    QCOMPARE(w.stored(0, Ids::ToolbarName), QStringLiteral("Files"));
    if (!storedPosition.isEmpty())
        QCOMPARE(w.stored(0, Ids::ToolbarPosition), storedPosition);
    QCOMPARE(w.stored(0, Ids::ToolbarVisible),
             visible ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(w.stored(0, Ids::ToolbarBreak), QStringLiteral("false"));
    QCOMPARE(w.stored(1, Ids::ToolbarBreak), QStringLiteral("true"));
    QCOMPARE(int(w.element(0)->applyState()), int(State::Applied));
    const auto *actions = dynamic_cast<ProjectNodeToolbarActions *>(
            w.element(0)->findNode(Ids::ToolbarActions, false));
    // Three entries were given and one has no command, so two are stored, under uids 0 and 2. The
    // gap keeps each uid equal to the entry's place in the list passed in.
    QCOMPARE(actions->childCount(), 2);
    const ProjectNode *first = actions->elementByUid(QStringLiteral("0"));
    const ProjectNode *third = actions->elementByUid(QStringLiteral("2"));
    QVERIFY(first && third && !actions->elementByUid(QStringLiteral("1")));
    QCOMPARE(first->findNode(Ids::ToolbarActionId, false)->value().toInt(), 5001);
    // The name is stored as the plain label, without the ampersand of "&Open File".
    QCOMPARE(first->findNode(Ids::ToolbarActionName, false)->value().toString(),
             QStringLiteral("Open File"));
    QCOMPARE(third->findNode(Ids::ToolbarActionAlias, false)->value().toString(),
             QStringLiteral("Store"));

    // A command's new text reaches a button without a label of its own.
    w.actions[5001]->setText(QStringLiteral("&Load"));
    QCOMPARE(Window::buttonTexts(*toolbar), (QStringList{"Load", "Store"}));
}

void TestToolbarManager::createToolbarFromNode_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("actionIds");
    // A missing group is not the same as an empty one: an empty list of commands still gives true,
    // while a missing group gives false.
    QTest::addColumn<bool>("withActionsGroup");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    // False does not mean that nothing was built. The rows with false still expect a docked tool
    // bar holding the commands that were found.
    QTest::addColumn<bool>("result");

    QTest::newRow("complete") << "Bottom"
                              << "Edit" << QList<int>{5002, 5003} << true
                              << int(Qt::BottomToolBarArea) << "Edit"
                              << QStringList{"Save", "Zoom In"} << true;
    QTest::newRow("without position: right")
            << "-"
            << "Edit" << QList<int>{5001} << true << int(Qt::RightToolBarArea) << "Edit"
            << QStringList{"Open File"} << true;
    // Two things in one row: lower-case "top" is still read as a side, and a missing name is
    // replaced by the title NoName.
    QTest::newRow("without name") << "top"
                                  << "-" << QList<int>{} << true << int(Qt::TopToolBarArea)
                                  << "NoName" << QStringList() << true;
    QTest::newRow("unknown command left out")
            << "Left"
            << "Edit" << QList<int>{5001, 4242, 5003} << true << int(Qt::LeftToolBarArea) << "Edit"
            << QStringList{"Open File", "Zoom In"} << false;
    QTest::newRow("without actions group")
            << "Left"
            << "Edit" << QList<int>{} << false << int(Qt::LeftToolBarArea) << "Edit"
            << QStringList() << false;
}

void TestToolbarManager::createToolbarFromNode()
{
    QFETCH(QString, position);
    QFETCH(QString, name);
    QFETCH(QList<int>, actionIds);
    QFETCH(bool, withActionsGroup);
    QFETCH(int, area);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(bool, result);

    Window w(m_dir.filePath(QStringLiteral("create.cfg")));
    // Adding the element must not build a tool bar by itself; the size of 1 checked below leaves
    // room only for the one from the explicit call.
    ProjectNode &element = addElement(w, QStringLiteral("0"), position, name, actionIds);
    if (!withActionsGroup)
        element.takeChild(Ids::ToolbarActions);

    QCOMPARE(w.manager->createToolbarFromNode(element), result);
    // The element was made as NotYetAppliedDynamic and must end as Applied in every row, also
    // where the result is false.
    QCOMPARE(int(element.applyState()), int(State::Applied));
    QCOMPARE(w.manager->toolbars().size(), size_t(1));
    ToolBar *toolbar = w.manager->toolbars().front();
    QCOMPARE(int(w.window.toolBarArea(toolbar)), area);
    QCOMPARE(toolbar->windowTitle(), title);
    QVERIFY(toolbar->isVisibleTo(&w.window));
    QCOMPARE(Window::buttonTexts(*toolbar), buttons);
    // The element stays as stored, the entry of a missing command included.
    QCOMPARE(w.node().childCount(), 1);
    if (withActionsGroup) {
        const ProjectNode *actions = element.findNode(Ids::ToolbarActions, false);
        QList<int> stored;
        // Numbers and order are both compared: 5001, 4242, 5003 must still be stored although only
        // two buttons were made from them.
        for (int row = 0; row < actions->childCount(); ++row)
            stored << actions->childAt(row)->findNode(Ids::ToolbarActionId, false)->value().toInt();
        QCOMPARE(stored, actionIds);
    }
}

void TestToolbarManager::secondRowOfAnAreaStoresBreaks()
{
    Window w(m_dir.filePath(QStringLiteral("rows.cfg")));
    QVERIFY(w.exposed);
    w.manager->addToolbar(QStringLiteral("A"), Top, true, false, {{QString(), w.actions[5001]}});
    // The break flag starts a new row, so Top holds A above and B below; C, added without a break,
    // joins B's row.
    w.manager->addToolbar(QStringLiteral("B"), Top, true, true, {{QString(), w.actions[5002]}});
    w.manager->addToolbar(QStringLiteral("C"), Top, true, false, {{QString(), w.actions[5003]}});
    w.manager->addToolbar(QStringLiteral("D"), Left, true, false, {});
    w.settle();
    // Tried repeatedly, because the layout may need more turns of the event loop than settle()
    // gives it.
    QTRY_VERIFY(w.manager->toolbars()[1]->y() > w.manager->toolbars()[0]->y());

    const ToolbarManager::Layout layout = w.manager->toolbarLayout();
    // The two entries are Left and Top; areas without a tool bar have none.
    QCOMPARE(layout.size(), size_t(2));
    QCOMPARE(layout.at(Top).size(), size_t(2)); // two rows
    QCOMPARE(layout.at(Top).rbegin()->second.size(), size_t(2)); // B and C side by side

    // Renumbers by area and then by row. D was added last but lies in Left, number 0, so it comes
    // before the three in Top, number 2.
    w.manager->saveToolbarLayout();
    QCOMPARE(w.titles(), (QStringList{"D", "A", "B", "C"}));
    QCOMPARE(w.node().childCount(), 4);
    const QStringList names{"D", "A", "B", "C"};
    // In the order D, A, B, C. The flag describes the row and not just the tool bar that starts
    // it: C was added without a break, yet is stored with true because it lies beside B in the
    // second row.
    const QStringList breaks{"false", "false", "true", "true"};
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(w.stored(index, Ids::ToolbarName), names[index]);
        QCOMPARE(w.stored(index, Ids::ToolbarBreak), breaks[index]);
    }
    QCOMPARE(w.stored(0, Ids::ToolbarPosition), QStringLiteral("Left"));

    // Rebuilt from the stored layout, B is again in a row below A.
    w.manager->reloadToolbars();
    w.settle();
    QCOMPARE(w.titles(), (QStringList{"D", "A", "B", "C"}));
    // D is now number 0, so A and B are found at 1 and 2 here, where the check before saving used
    // 0 and 1.
    QTRY_VERIFY(w.manager->toolbars()[2]->y() > w.manager->toolbars()[1]->y());
}

void TestToolbarManager::redockingRenumbersToolbarsAndElements()
{
    Window w(m_dir.filePath(QStringLiteral("redock.cfg")));
    QVERIFY(w.exposed);
    w.manager->addToolbar(QStringLiteral("A"), Top, true, false, {{QString(), w.actions[5001]}});
    w.manager->addToolbar(QStringLiteral("B"), Left, true, false, {{QString(), w.actions[5002]}});
    w.settle();
    saveShot(w.window, QStringLiteral("toolbars-top-and-left"));
    ToolBar *a = w.manager->toolbars()[0];
    ToolBar *b = w.manager->toolbars()[1];
    // Rows added, rows removed and nodes changed are counted apart and compared as one sum, so
    // each of these kinds of write to the tree would show.
    QSignalSpy inserted(w.model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(w.model.get(), &QAbstractItemModel::rowsRemoved);
    int changed = 0;
    QObject::connect(w.model.get(), &ProjectModel::nodeChanged, [&changed] { ++changed; });

    // Docked again where it was: nothing is written.
    emit a->topLevelChanged(false);
    QCOMPARE(inserted.count() + removed.count() + changed, 0);
    QCOMPARE(w.titles(), (QStringList{"A", "B"}));

    // Docked at the bottom: the layout order is B (left), A (bottom).
    w.window.addToolBar(Qt::BottomToolBarArea, a);
    // addToolBar() moves a tool bar that the window already holds. No floating tool bar is dropped
    // by this, so the test emits topLevelChanged(false) itself further down.
    QTRY_COMPARE(w.window.toolBarArea(a), Qt::BottomToolBarArea);
    // Lets the layout finish first, so that the tool bar lies in its final place when the signal
    // makes the manager save.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    emit a->topLevelChanged(false);
    QCOMPARE(w.titles(), (QStringList{"B", "A"}));
    QCOMPARE(w.stored(0, Ids::ToolbarName), QStringLiteral("B"));
    QCOMPARE(w.stored(0, Ids::ToolbarPosition), QStringLiteral("Left"));
    QCOMPARE(w.stored(1, Ids::ToolbarName), QStringLiteral("A"));
    QCOMPARE(w.stored(1, Ids::ToolbarPosition), QStringLiteral("Bottom"));
    QCOMPARE(w.node().childCount(), 2);
    // Saving ran no rebuild: the tool bars are the same objects.
    QCOMPARE(w.manager->toolbars(), (std::vector<ToolBar *>{b, a}));

    // A rename in the project tree reaches the tool bar now numbered 0.
    w.element(0)->findNode(Ids::ToolbarName, false)->setValue(QStringLiteral("Renamed"));
    // Element 0 was A's before the redocking and is B's now. A link kept from when the tool bars
    // were added would rename A instead.
    QCOMPARE(b->windowTitle(), QStringLiteral("Renamed"));
    QCOMPARE(a->windowTitle(), QStringLiteral("A"));

    // Starting to float writes nothing.
    changed = 0;
    emit b->topLevelChanged(true);
    QCOMPARE(changed, 0);
}

void TestToolbarManager::projectTreeChangesReachTheToolbars()
{
    Window w(m_dir.filePath(QStringLiteral("changes.cfg")));
    w.manager->addToolbar(
            QStringLiteral("A"), Top, true, false,
            {{QString(), w.actions[5001]}, {QStringLiteral("Keep"), w.actions[5002]}});
    w.manager->addToolbar(QStringLiteral("B"), Top, true, false, {});
    // Good only until the rebuild further down; after that the tool bars have to be fetched from
    // the manager again.
    ToolBar *a = w.manager->toolbars()[0];
    // A rebuilt tool bar may take the address of the one it replaces: watch the old one go.
    const QPointer<ToolBar> firstBuilt(a);

    w.element(0)->findNode(Ids::ToolbarVisible, false)->setValue(false);
    // No events are processed between writing the value and this check, so the change must reach
    // the tool bar within setValue().
    QVERIFY(!a->isVisibleTo(&w.window));
    w.element(0)->findNode(Ids::ToolbarVisible, false)->setValue(true);
    QVERIFY(a->isVisibleTo(&w.window));

    ProjectNode *actions = w.element(0)->findNode(Ids::ToolbarActions, false);
    // Child 1 is the entry labelled Keep. A new alias replaces the label with Disk, and an empty
    // one lets the command's own text, Save, come through.
    actions->childAt(1)->findNode(Ids::ToolbarActionAlias, false)->setValue(QStringLiteral("Disk"));
    QCOMPARE(Window::buttonTexts(*a), (QStringList{"Open File", "Disk"}));
    actions->childAt(1)->findNode(Ids::ToolbarActionAlias, false)->setValue(QString());
    QCOMPARE(Window::buttonTexts(*a), (QStringList{"Open File", "Save"}));

    // A new position rebuilds every tool bar from the elements.
    w.element(1)->findNode(Ids::ToolbarPosition, false)->setValue(QStringLiteral("Bottom"));
    QCOMPARE(w.manager->toolbars().size(), size_t(2));
    // Checked without a turn of the event loop, so the old tool bar must already be deleted when
    // setValue() returns. A is replaced too, although only B's position changed.
    QVERIFY(firstBuilt.isNull());
    QCOMPARE(w.window.toolBarArea(w.manager->toolbars()[1]), Qt::BottomToolBarArea);
    QCOMPARE(w.titles(), (QStringList{"A", "B"}));
    // The labels are built again from the stored entries: the alias emptied above gives Save, not
    // the Keep that was passed in at the start.
    QCOMPARE(Window::buttonTexts(*w.manager->toolbars()[0]), (QStringList{"Open File", "Save"}));
}

void TestToolbarManager::removeAndReloadToolbars()
{
    Window w(m_dir.filePath(QStringLiteral("remove.cfg")));
    w.manager->addToolbar(QStringLiteral("A"), Top, true, false, {});
    w.manager->addToolbar(QStringLiteral("B"), Right, true, false, {});
    QPointer<ToolBar> a = w.manager->toolbars()[0];

    // With false only the tool bar goes and both elements stay; the later call with true takes the
    // element as well and leaves one.
    w.manager->removeFirstToolbar(false);
    QVERIFY(a.isNull());
    QCOMPARE(w.titles(), QStringList{"B"});
    QCOMPARE(w.node().childCount(), 2);

    // Rebuilt from the two elements that are still there.
    w.manager->reloadToolbars();
    QCOMPARE(w.titles(), (QStringList{"A", "B"}));

    w.manager->removeFirstToolbar(true);
    QCOMPARE(w.titles(), QStringList{"B"});
    QCOMPARE(w.node().childCount(), 1);
    // The group numbers its elements by position: B's element is now "0".
    QCOMPARE(w.stored(0, Ids::ToolbarName), QStringLiteral("B"));
    // Emptying the group does not touch the window: B stays docked although it no longer has an
    // element.
    w.manager->clearToolbarsNode();
    QCOMPARE(w.node().childCount(), 0);
    QCOMPARE(w.titles(), QStringList{"B"});
}

void TestToolbarManager::withoutToolbarsGroup()
{
    Window w(m_dir.filePath(QStringLiteral("nogroup.cfg")));
    // From here on node(), element() and stored() must not be used, since the group they read is
    // no longer in the tree.
    w.node().parent()->takeChild(Ids::Toolbars);
    // The tool bar is still docked and numbered 0, although there is no group to store an element
    // in.
    QCOMPARE(w.manager->addToolbar(QStringLiteral("A"), Left, true, false,
                                   {{QString(), w.actions[5001]}}),
             0);
    QCOMPARE(w.window.toolBarArea(w.manager->toolbars().front()), Qt::LeftToolBarArea);
    // Without a group there is nowhere to write the layout; the call has to return and leave the
    // tool bar as it is.
    w.manager->saveToolbarLayout();
    w.manager->reloadToolbars(); // nothing to rebuild from: the tool bar stays
    QCOMPARE(w.titles(), QStringList{"A"});
    // Asks for the element to go too. There is none, and the tool bar must be removed all the
    // same.
    w.manager->removeFirstToolbar(true);
    QVERIFY(w.manager->toolbars().empty());
}

QTEST_MAIN(TestToolbarManager)
#include "tst_toolbarmanager.moc"
