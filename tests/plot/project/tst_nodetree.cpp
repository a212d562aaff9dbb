// Groups, the id index, paths, flags, change signalling and the typed accessors by id.

#include "nodechangerecorder.h"

#include "plot/project/projectmodelhooks.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivalueenum.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectnodestring.h"
#include "plot/types/axisgridshowmode.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Zv::Plot;
using Zv::Plot::Types::AxisGridShowMode;
using Zv::Plot::Types::ProjectNodeApplyState;

namespace {

// Builds small node trees in memory and checks how ids, rows, paths, flags, change signals,
// overrides and apply states behave as children come and go. Most trees have no model; where the
// model's side matters, RecordingModel takes down row notifications and released ids. A
// NodeChangeRecorder on a node counts the changes signalled there, both its own and those passed
// up from below. Parents own their children: addChild takes over a unique_ptr and answers a plain
// pointer, and takeChild gives the ownership back. The trees are locals of the tests, so cleanup
// can demand that no node is alive.
std::unique_ptr<ProjectNodeGroup> makeGroup(Types::ProjectNodeID id, const QString &key,
                                            ProjectModelHooks *model = nullptr)
{
    // The upper-case key serves as the name, so a name path can be told from a key path.
    return std::make_unique<ProjectNodeGroup>(model, id, key.toUpper(), QString(), QString(), key);
}

// The key doubles as the name, and no limits are passed, so tests can set plain numbers freely.
std::unique_ptr<ProjectNodeInt> makeInt(Types::ProjectNodeID id, const QString &key, int value = 0,
                                        ProjectModelHooks *model = nullptr)
{
    return makeIntNode(model, id, key, QString(), QString(), key, value);
}

std::unique_ptr<ProjectNodeString> makeString(Types::ProjectNodeID id, const QString &key,
                                              const QString &value)
{
    return std::make_unique<ProjectNodeString>(nullptr, id, key, QString(), QString(), key,
                                               QVariant(value), ProjectNodeArgument());
}

// A model stand-in that records the row notifications and run-time ids.
class RecordingModel : public ProjectModelHooks
{
public:
    ProjectModel *projectModel() override { return nullptr; }
    // Counts up from the same 418 that firstRuntimeId answers and does not hand out a released id
    // again.
    unsigned allocateRuntimeId() override { return m_next++; }
    void releaseRuntimeId(unsigned id) override { released.push_back(id); }
    // Ids from this one upwards are run-time ids, which nodes give back when they are destroyed;
    // lower ones are fixed.
    unsigned firstRuntimeId() const override { return 418; }
    void promptRestartIfRequired(bool, bool, QWidget *) override { ++prompts; }
    void beginInsertNodeRows(ProjectNode &group, int first, int last) override
    {
        // An insertion is noted as "+key:first-last" with both rows included, so "+list:1-1" is a
        // single row.
        events.append(QStringLiteral("+%1:%2-%3").arg(group.key()).arg(first).arg(last));
    }
    // The end is recorded too, which lets a test check that each begin is closed before the next
    // one starts.
    void endInsertNodeRows() override { events.append(QStringLiteral("+end")); }
    void beginRemoveNodeRows(ProjectNode &group, int first, int last) override
    {
        // A removal has the same form with a minus sign; the rows are those before the removal.
        events.append(QStringLiteral("-%1:%2-%3").arg(group.key()).arg(first).arg(last));
    }
    void endRemoveNodeRows() override { events.append(QStringLiteral("-end")); }

    QStringList events;
    std::vector<unsigned> released;
    int prompts = 0;

private:
    unsigned m_next = 418;
};

} // namespace

// The slots share no members. Each one builds its own tree, so they do not depend on the order in
// which they run.
class TestNodeTree : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void addsAndTakesChildrenInRowOrder();
    void refusesSecondChildWithSameId();
    void findsDescendantsThroughIndex();
    void keepsIndexOfEveryAncestorInStep();
    void findsDescendantsBelowLowerGroups();
    void takesManyChildrenInOneRemovalPerRun();
    void answersColumnCountOfWidestChild();
    void buildsKeyAndNamePaths();
    void inheritsReadOnlyFromAncestors();
    void skipsLoadAndSaveByFlags();
    void relaysChangesUpToTheRoot();
    void signalsOnlyChangesOfCurrentValue();
    void signalsDoubleChangesBitForBit();
    void resetsOverriddenNodeToDefault();
    void collectsNodesToApplyByOrder();
    void cancelsPendingApply();
    void tellsModelAboutRowsAndRuntimeIds();
    void readsAndWritesSettingsById();
    void readsListSettingsById();
    void rootAnswersDatasetsOrDataViews();
};

void TestNodeTree::cleanup()
{
    // Every test frees its tree: no node may outlive it.
    QCOMPARE(ProjectNode::instanceCount().load(), 0);
}

void TestNodeTree::addsAndTakesChildrenInRowOrder()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    // Attached to the empty group, so the three additions below are counted from zero.
    NodeChangeRecorder changes(*group);
    ProjectNode *a = group->addChild(makeInt(11, QStringLiteral("a")));
    ProjectNode *b = group->addChild(makeInt(12, QStringLiteral("b")));
    ProjectNode *c = group->addChild(makeInt(13, QStringLiteral("c")));
    QVERIFY(a && b && c);
    QCOMPARE(group->childCount(), 3);
    QCOMPARE(c->row(), 2);
    QCOMPARE(c->parent(), group.get());
    QCOMPARE(changes.count(), 3);
    // Adding a child counts as a change of the group, not of the child.
    QCOMPARE(changes.lastNode(), group.get());

    std::unique_ptr<ProjectNode> taken = group->takeChild(11);
    QCOMPARE(taken.get(), a);
    QCOMPARE(taken->parent(), nullptr);
    // A node without a parent answers row 0; it had row 0 before as well, but as the first of
    // three.
    QCOMPARE(taken->row(), 0);
    // The remaining children move up: b from row 1 to 0 and c from row 2 to 1.
    QCOMPARE(b->row(), 0);
    QCOMPARE(c->row(), 1);
    QCOMPARE(group->childAt(1), c);
    QCOMPARE(group->findNode(11, true), nullptr);
    QCOMPARE(changes.count(), 4);

    // The taken child no longer reports through the group.
    taken->setValue(QVariant(3));
    QCOMPARE(changes.count(), 4);

    // An unknown id gives a null pointer and, as the next line shows, no signal.
    QVERIFY(!group->takeChild(99));
    QCOMPARE(changes.count(), 4);
    QCOMPARE(group->childAt(-1), nullptr);
    // Two children are left, so row 2 is one past the end and answers null, just like -1.
    QCOMPARE(group->childAt(2), nullptr);

    QCOMPARE(group->removeAllChildren(), 2);
    QCOMPARE(group->childCount(), 0);
}

void TestNodeTree::refusesSecondChildWithSameId()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    group->addChild(makeInt(11, QStringLiteral("a")));
    NodeChangeRecorder changes(*group);
    auto duplicate = makeInt(11, QStringLiteral("again"));
    // The unique_ptr is moved away below, so a QPointer, which turns null when its object dies, is
    // what can still tell the node's fate.
    QPointer<ProjectNode> watch = duplicate.get();
    // The refused node is not handed back: addChild has taken the ownership and answers null.
    QCOMPARE(group->addChild(std::move(duplicate)), nullptr);
    QVERIFY(watch.isNull()); // destroyed at once
    QCOMPARE(group->childCount(), 1);
    QCOMPARE(changes.count(), 0);
    // The child that was there first keeps the id.
    QCOMPARE(group->findNode(11, false)->key(), QStringLiteral("a"));

    // A leaf takes no children either.
    auto leaf = makeInt(1, QStringLiteral("leaf"));
    auto orphan = makeInt(2, QStringLiteral("orphan"));
    QPointer<ProjectNode> orphanWatch = orphan.get();
    QCOMPARE(leaf->addChild(std::move(orphan)), nullptr);
    QVERIFY(orphanWatch.isNull());
}

void TestNodeTree::findsDescendantsThroughIndex()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *outer = root->addChild(makeGroup(20, QStringLiteral("outer")));
    // Two elements whose children reuse the fixed ids 43 and 44.
    ProjectNode *first = outer->addChild(makeGroup(500, QStringLiteral("e0")));
    ProjectNode *second = outer->addChild(makeGroup(501, QStringLiteral("e1")));
    ProjectNode *firstState = first->addChild(makeInt(43, QStringLiteral("s")));
    first->addChild(makeString(44, QStringLiteral("uid"), QStringLiteral("0")));
    ProjectNode *secondState = second->addChild(makeInt(43, QStringLiteral("s")));
    second->addChild(makeString(44, QStringLiteral("uid"), QStringLiteral("1")));

    // With false only direct children are searched, and 501 lies one level deeper.
    QCOMPARE(root->findNode(501, false), nullptr);
    QCOMPARE(root->findNode(501, true), second);
    QCOMPARE(root->findNode(20, false), outer);

    // Of several nodes with one id, findNode answers the one at the lowest address. std::less
    // gives a total order for pointers to separate objects, which the plain operator does not
    // promise.
    ProjectNode *lowest = std::min(firstState, secondState, std::less<ProjectNode *>());
    QCOMPARE(root->findNode(43, true), lowest);
    QList<ProjectNode *> states;
    root->findNodes(43, true, states);
    QCOMPARE(states.size(), 2);
    // Which of the two comes first depends on their addresses, so only membership is checked.
    QVERIFY(states.contains(firstState) && states.contains(secondState));

    QList<ProjectNode *> direct;
    first->findNodes(43, false, direct);
    // Searched from the first element, the node with the same id in the second one stays out.
    QCOMPARE(direct, QList<ProjectNode *>({firstState}));

    std::set<Types::ProjectNodeID> ids;
    root->collectIds(ids, true);
    // The set holds 43 and 44 once although both occur twice, and the root's own id 0 is not part
    // of it.
    QCOMPARE(ids, std::set<Types::ProjectNodeID>({20, 43, 44, 500, 501}));
}

void TestNodeTree::keepsIndexOfEveryAncestorInStep()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *outer = root->addChild(makeGroup(20, QStringLiteral("outer")));

    // A sub-tree built first and attached later is registered as a whole.
    auto element = makeGroup(500, QStringLiteral("e0"));
    // Added while the element has no parent yet, so the groups above can learn of this node only
    // when the element is attached.
    ProjectNode *state = element->addChild(makeInt(43, QStringLiteral("s")));
    ProjectNode *added = outer->addChild(std::move(element));
    QCOMPARE(root->findNode(43, true), state);
    QVERIFY(outer->verifyChildRegistered(added, true));

    // A child added below an attached group reaches every ancestor at once.
    ProjectNode *late = added->addChild(makeInt(45, QStringLiteral("late")));
    // The root finds the node although the child was added two levels further down.
    QCOMPARE(root->findNode(45, true), late);
    QVERIFY(added->verifyChildRegistered(late, true));

    std::unique_ptr<ProjectNode> taken = outer->takeChild(500);
    QVERIFY(taken);
    // The taken node is still alive here, held by the unique_ptr, so its former parent can be
    // asked about it.
    QVERIFY(outer->verifyChildUnregistered(taken.get(), true));
    // Taking the element also removes the ids of the nodes below it from the root's index, not
    // just its own.
    QCOMPARE(root->findNode(43, true), nullptr);
    QCOMPARE(root->findNode(45, true), nullptr);
    QCOMPARE(root->findNode(500, true), nullptr);
    // The taken sub-tree keeps its own index.
    QCOMPARE(taken->findNode(45, false), late);
}

void TestNodeTree::findsDescendantsBelowLowerGroups()
{
    // Many elements reuse ids below a list; a lookup below one element must answer that
    // element's node, and one below the list only nodes inside the list.
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *other = root->addChild(makeGroup(21, QStringLiteral("other")));
    ProjectNode *outside = other->addChild(makeInt(77, QStringLiteral("outside")));
    ProjectNode *list = root->addChild(makeGroup(20, QStringLiteral("list")));
    QCOMPARE(root->findNode(77, true), outside); // the root's index exists from here on
    const int elements = 40;
    std::vector<ProjectNode *> states;
    for (int e = 0; e < elements; ++e) {
        // The element ids 500 to 539 are unique, while 60 and 43 recur in each of the 40 elements.
        auto element = makeGroup(500 + e, QStringLiteral("e%1").arg(e));
        ProjectNode *sub = element->addChild(makeGroup(60, QStringLiteral("sub")));
        states.push_back(sub->addChild(makeInt(43, QStringLiteral("state"))));
        list->addChild(std::move(element));
    }
    ProjectNode *first = list->childAt(0);
    // The first element now holds id 43 twice, below group 60 and below group 61; the others hold
    // it once.
    ProjectNode *second = first->addChild(makeGroup(61, QStringLiteral("second")))
                                  ->addChild(makeInt(43, QStringLiteral("state")));
    // A second node with id 77, this one inside the list, in the element with id 507.
    ProjectNode *inside = list->childAt(7)->findNode(60, false)->addChild(
            makeInt(77, QStringLiteral("inside")));

    // Each element has to answer its own node. In element 0 two nodes qualify, and the lower
    // address wins.
    for (int e = 0; e < elements; ++e)
        QCOMPARE(list->childAt(e)->findNode(43, true),
                 e == 0 ? std::min(states[0], second, std::less<ProjectNode *>()) : states[e]);
    QList<ProjectNode *> firstStates;
    first->findNodes(43, true, firstStates);
    // findNodes gives its results in ascending order of address, so the expected list is sorted
    // the same way.
    QCOMPARE(firstStates, QList<ProjectNode *>({std::min(states[0], second, std::less<>()),
                                                std::max(states[0], second, std::less<>())}));

    // The node with id 77 in the other group has to stay out, though the root's index knows both.
    QCOMPARE(list->findNode(77, true), inside);
    QList<ProjectNode *> found;
    list->findNodes(77, true, found);
    QCOMPARE(found, QList<ProjectNode *>({inside}));
    // From the root both nodes qualify, so the address decides again.
    QCOMPARE(root->findNode(77, true), std::min(inside, outside, std::less<ProjectNode *>()));
    QCOMPARE(other->findNode(43, true), nullptr);

    // Taken, the element answers its own lookups and the tree no longer holds it.
    std::unique_ptr<ProjectNode> taken = list->takeChild(507);
    QCOMPARE(list->findNode(77, true), nullptr);
    // With the element gone, one node with id 77 is left in the tree, so its address no longer
    // matters.
    QCOMPARE(root->findNode(77, true), outside);
    QCOMPARE(taken->findNode(77, true), inside);
    QCOMPARE(taken->findNode(43, true), states[7]);
    QVERIFY(root->verifyChildUnregistered(taken.get(), false));
    // Added again, lower in the tree, every group above finds it.
    ProjectNode *again = first->findNode(61, false)->addChild(std::move(taken));
    QVERIFY(first->verifyChildRegistered(again->findNode(60, false), false));
    QCOMPARE(list->findNode(77, true), inside);
    // The first element did not contain id 77 before; it finds the node now because its index took
    // in the added sub-tree.
    QCOMPARE(first->findNode(77, true), inside);
    QCOMPARE(root->findNode(507, true), again);
}

void TestNodeTree::takesManyChildrenInOneRemovalPerRun()
{
    RecordingModel model;
    auto root = std::make_unique<ProjectNodeRoot>(&model);
    // The cast is needed because addChild answers the base type, while takeChildrenAt is called on
    // the group.
    auto *list = static_cast<ProjectNodeGroup *>(
            root->addChild(makeGroup(1, QStringLiteral("list"), &model)));
    std::vector<ProjectNode *> children;
    for (int c = 0; c < 7; ++c) {
        auto child = makeGroup(300 + c, QStringLiteral("c%1").arg(c), &model);
        child->addChild(makeInt(43, QStringLiteral("state"), c, &model));
        children.push_back(list->addChild(std::move(child)));
    }
    QList<ProjectNode *> states;
    root->findNodes(43, true, states); // the root's index exists from here on
    QCOMPARE(states.size(), 7);
    // Created after the children were added, so it counts the removal alone.
    NodeChangeRecorder changes(*list);
    // Drops the insertions recorded while the list was built.
    model.events.clear();

    // Rows out of range, repeated or out of order are skipped.
    const std::vector<std::unique_ptr<ProjectNode>> taken
            = list->takeChildrenAt({0, 1, 1, 3, 5, 4, 9, -1});
    // Neighbouring rows go in one removal, and the runs are taken from the end: 5, then 3, then 0
    // to 1. Rows of runs still to come are thus not shifted by earlier removals.
    QCOMPARE(model.events, QStringList({"-list:5-5", "-end", "-list:3-3", "-end", "-list:0-1",
                                        "-end"}));
    // One signal covers the whole call, although the model was told about three removals.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(taken.size(), std::size_t(4));
    // The taken nodes come in ascending row order, although they were removed from the end.
    const std::vector<int> takenRows = {0, 1, 3, 5};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        QCOMPARE(taken[i].get(), children[std::size_t(takenRows[i])]);
        QCOMPARE(taken[i]->parent(), nullptr);
        QVERIFY(list->verifyChildUnregistered(taken[i].get(), true));
    }
    // The former rows 2, 4 and 6 close up to 0, 1 and 2.
    const std::vector<int> stayRows = {2, 4, 6};
    QCOMPARE(list->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        ProjectNode *child = children[std::size_t(stayRows[std::size_t(row)])];
        QCOMPARE(list->childAt(row), child);
        QCOMPARE(child->row(), row);
        QCOMPARE(list->findNode(child->id(), false), child);
        QVERIFY(list->verifyChildRegistered(child, true));
    }
    states.clear();
    root->findNodes(43, true, states);
    // Seven elements had one state node each; four of them left and took theirs along.
    QCOMPARE(states.size(), 3);
    // Only rows 0 to 2 are left, so both rows asked for are skipped.
    QVERIFY(list->takeChildrenAt({3, 4}).empty());
}

void TestNodeTree::answersColumnCountOfWidestChild()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    // An empty group has one column, and a sub-group does not widen it.
    QCOMPARE(group->columnCount(), 1);
    group->addChild(makeGroup(11, QStringLiteral("sub")));
    QCOMPARE(group->columnCount(), 1);
    group->addChild(makeInt(12, QStringLiteral("a")));
    group->addChild(makeInt(13, QStringLiteral("b")));
    // A leaf needs two columns, and the widest child decides for the group.
    QCOMPARE(group->columnCount(), 2);
    group->takeChild(12);
    // The other leaf is still there, so the width must not drop yet.
    QCOMPARE(group->columnCount(), 2);
    group->takeChild(13);
    // With the last leaf gone, the sub-group decides and the width falls back to one.
    QCOMPARE(group->columnCount(), 1);

    // Starting at -1 shows that both counts are written, also the one that comes out as zero.
    int groups = -1;
    int leaves = -1;
    group->countChildKinds(groups, leaves);
    QCOMPARE(groups, 1);
    QCOMPARE(leaves, 0);
}

void TestNodeTree::buildsKeyAndNamePaths()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *settings = root->addChild(makeGroup(186, QStringLiteral("settings")));
    ProjectNode *keyless = settings->addChild(makeGroup(30, QString()));
    ProjectNode *below = keyless->addChild(makeInt(31, QStringLiteral("value")));
    ProjectNode *keylessLeaf = settings->addChild(makeInt(32, QString()));

    QCOMPARE(root->keyPath(), QStringLiteral("/project"));
    // The group without a key still counts as a level and leaves an empty part between two
    // slashes.
    QCOMPARE(below->keyPath(), QStringLiteral("/project/settings//value"));
    // The upper-case part comes from makeGroup; the leaf uses its key as the name, and the
    // key-less group has an empty name.
    QCOMPARE(below->namePath(), QStringLiteral("/Project/SETTINGS//value"));
    // The path starts at the root with its id 0 and ends with the node's own id.
    QCOMPARE(below->idPath(), ProjectNodeIdPath({0, 186, 30, 31}));

    QStringList keys;
    settings->appendKeyPath(keys);
    QCOMPARE(keys, QStringList({QStringLiteral("project"), QStringLiteral("settings")}));
    keys.clear();
    // A leaf without a key gets no path at all, not even that of its parents.
    keylessLeaf->appendKeyPath(keys);
    QVERIFY(keys.isEmpty());
    keys.clear();
    below->appendKeyPath(keys);
    // The key-less group cuts off what lies above it: only "value" is left, where keyPath gives
    // "/project/settings//value".
    QCOMPARE(keys, QStringList({QStringLiteral("value")}));

    QVERIFY(below->isDescendantOf(settings, false));
    // The second argument decides whether a node counts as its own descendant.
    QVERIFY(!settings->isDescendantOf(settings, false));
    QVERIFY(settings->isDescendantOf(settings, true));
    // The relation holds in both directions, up as well as down the tree.
    QVERIFY(settings->isRelatedTo(below));
    QVERIFY(below->isRelatedTo(root.get()));
    // Both lie below the settings group but on different branches, which does not make them
    // related.
    QVERIFY(!keylessLeaf->isRelatedTo(below));
    QVERIFY(!below->isRelatedTo(nullptr));
}

void TestNodeTree::inheritsReadOnlyFromAncestors()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    ProjectNode *sub = group->addChild(makeGroup(11, QStringLiteral("sub")));
    ProjectNode *leaf = sub->addChild(makeInt(12, QStringLiteral("leaf")));
    NodeChangeRecorder changes(*group);

    // With false as second argument only the group's own flag is set; the leaf becomes read-only
    // by asking its ancestors.
    group->setReadOnly(true, false);
    QVERIFY(leaf->isReadOnly());
    QVERIFY(leaf->isAllReadOnly());
    // Only the group signals, although the answer of the nodes below it has changed as well.
    QCOMPARE(changes.count(), 1);
    // The leaf's own flag stayed off: clearing the group's flag frees it again.
    group->setReadOnly(false, false);
    QVERIFY(!leaf->isReadOnly());

    // With true the nodes below get the flag themselves, so clearing the group's flag alone no
    // longer frees the leaf.
    group->setReadOnly(true, true);
    group->setReadOnly(false, false);
    QVERIFY(leaf->isReadOnly());
    changes.clear();
    // The leaf has had its own flag since the recursive call above.
    leaf->setReadOnly(true, false);
    QCOMPARE(changes.count(), 0); // unchanged flag, no signal

    // Read-only does not stop the program from setting the value.
    QVERIFY(leaf->setValue(QVariant(4)));
    QCOMPARE(leaf->value(), QVariant(4));
}

void TestNodeTree::skipsLoadAndSaveByFlags()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    ProjectNode *leaf = group->addChild(makeInt(12, QStringLiteral("leaf")));
    QVERIFY(!leaf->isLoadSkipped());
    // setLoadFlags replaces the whole set of flags, while setLoadFlag below switches a single one.
    leaf->setLoadFlags(ProjectNode::LoadFlagSkip, false);
    QVERIFY(leaf->isLoadSkipped());
    leaf->setLoadFlag(ProjectNode::LoadFlagSkip, false, false);
    QVERIFY(!leaf->isLoadSkipped());

    // The last argument carries the flag down to the leaf.
    group->setSaveFlag(ProjectNode::SaveFlagSkip, true, true);
    QVERIFY(group->isSaveSkipped());
    QVERIFY(leaf->isSaveSkipped());
    // An empty set, passed down as well, clears the skip flag on the leaf again.
    group->setSaveFlags(0, true);
    QVERIFY(!leaf->isSaveSkipped());

    group->setLoadSkipped(true);
    QVERIFY(leaf->isLoadSkipped());
    // The leaf is skipped although its flags are empty, so setLoadSkipped works apart from the
    // load flags.
    QCOMPARE(leaf->loadFlags(), 0);
}

void TestNodeTree::relaysChangesUpToTheRoot()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *settings = root->addChild(makeGroup(186, QStringLiteral("settings")));
    ProjectNode *leaf = settings->addChild(makeInt(7, QStringLiteral("leaf")));
    // Placed two levels above the leaf, so what it counts has travelled through the settings
    // group.
    NodeChangeRecorder atRoot(*root);

    QVERIFY(leaf->setValue(QVariant(9)));
    QCOMPARE(atRoot.count(), 1);
    QCOMPARE(atRoot.lastId(), 7);
    // The signal names the node that changed, not the ancestor that passes it on.
    QCOMPARE(atRoot.lastNode(), leaf);

    leaf->setName(QStringLiteral("Leaf"));
    QCOMPARE(atRoot.count(), 2);
    // Setting the same name again is no change and gives no signal; the same goes for the apply
    // state below.
    leaf->setName(QStringLiteral("Leaf"));
    QCOMPARE(atRoot.count(), 2);
    leaf->setApplyState(ProjectNodeApplyState::Applied);
    QCOMPARE(atRoot.count(), 3);
    leaf->setApplyState(ProjectNodeApplyState::Applied);
    QCOMPARE(atRoot.count(), 3);
    leaf->setId(8); // no signal for an id change
    QCOMPARE(atRoot.count(), 3);

    // A child hands its changes to its parent without a connection of its own (a tree holds
    // tens of thousands of nodes), before its own listeners hear them.
    QVERIFY(!QObject::disconnect(leaf, nullptr, settings, nullptr));
    QVERIFY(!QObject::disconnect(settings, nullptr, root.get(), nullptr));
    std::vector<int> rootCounts;
    // The listener notes how many changes the root has counted at the moment the leaf's own signal
    // arrives.
    QObject::connect(leaf, &ProjectNode::nodeChanged, [&](Types::ProjectNodeID, ProjectNode &) {
        rootCounts.push_back(atRoot.count());
    });
    QVERIFY(leaf->setValue(QVariant(10)));
    // The root stood at 3 before. A value of 4 means that it was told before the leaf's listener
    // ran.
    QCOMPARE(rootCounts, std::vector<int>{4});
    QCOMPARE(atRoot.count(), 4);

    // An element of a list node changes the list node.
    auto *list = root->addChild(makeMultiValueStringNode(nullptr, 9, QString(), QString(),
                                                         QString(), QStringLiteral("list"),
                                                         {QStringLiteral("a")}));
    // Setting the value gives the list its entry, which is then changed on its own below.
    QVERIFY(list->setValue(QVariant(QStringList{QStringLiteral("a")})));
    const int before = atRoot.count();
    auto *multi = dynamic_cast<ProjectNodeMultiValue *>(list);
    QVERIFY(multi && multi->elementAt(0));
    QVERIFY(multi->elementAt(0)->setValue(QVariant(QStringLiteral("b"))));
    QCOMPARE(atRoot.count(), before + 1);
    // The root is told about the element itself, not about the list node that holds it.
    QCOMPARE(atRoot.lastNode(), multi->elementAt(0));

    // A child taken out of the tree reaches it no more.
    settings->addChild(makeInt(12, QStringLiteral("other")));
    std::unique_ptr<ProjectNode> taken = settings->takeChild(12);
    QVERIFY(taken);
    // Adding and taking the child were changes too, so the count is read only after both.
    const int kept = atRoot.count();
    QVERIFY(taken->setValue(QVariant(11)));
    QCOMPARE(atRoot.count(), kept);
}

void TestNodeTree::signalsOnlyChangesOfCurrentValue()
{
    auto node = makeInt(7, QStringLiteral("n"), 1);
    NodeChangeRecorder changes(*node);

    // The saved value is 1 and the override 5, so the current value changes and one signal
    // follows.
    QVERIFY(node->setOverride(QVariant(5), QStringLiteral("cmd line")));
    QVERIFY(node->isOverridden());
    QCOMPARE(node->overrideSource(), QStringLiteral("cmd line"));
    QCOMPARE(changes.count(), 1);

    // Under an active override a saved value is taken silently and stays hidden.
    QVERIFY(node->setValue(QVariant(6)));
    // Still the single signal from the override: value() answers 5 before and after.
    QCOMPARE(changes.count(), 0 + 1);
    QCOMPARE(node->value(), QVariant(5));
    QCOMPARE(node->savedValue(), QVariant(6));
    // A later saved value equal to the override does not end the override.
    QVERIFY(node->setValue(QVariant(5)));
    QVERIFY(node->isOverridden());

    // An override equal to the saved value is no override.
    auto other = makeInt(8, QStringLiteral("o"), 3);
    // The call succeeds although no override results, since the value asked for is already the
    // saved one.
    QVERIFY(other->setOverride(QVariant(3), QStringLiteral("cmd line")));
    QVERIFY(!other->isOverridden());
    QCOMPARE(other->value(), QVariant(3));

    // clearOverride brings the saved value back.
    changes.clear();
    // The saved value moves from 5 to 2 beneath the override, which nobody outside can see yet.
    QVERIFY(node->setValue(QVariant(2)));
    QCOMPARE(changes.count(), 0);
    QVERIFY(node->clearOverride());
    QVERIFY(!node->isOverridden());
    // "no" is the source text of a node without an override.
    QCOMPARE(node->overrideSource(), QStringLiteral("no"));
    QCOMPARE(node->value(), QVariant(2));
    // Now the visible value goes from 5 to 2, which gives the one signal held back so far.
    QCOMPARE(changes.count(), 1);
}

// Ordinary comparison would fail in both directions: 0.0 == -0.0 would hide a change, and NaN,
// which differs from itself, would signal without end.
void TestNodeTree::signalsDoubleChangesBitForBit()
{
    auto node
            = makeDoubleNode(nullptr, 7, QString(), QString(), QString(), QStringLiteral("d"), 0.0);
    NodeChangeRecorder changes(*node);
    QVERIFY(node->setValue(QVariant(0.0)));
    QCOMPARE(changes.count(), 0);
    QVERIFY(node->setValue(QVariant(-0.0)));
    QCOMPARE(changes.count(), 1);
    // The sign is checked by itself because comparing with 0.0 could not tell the two zeros apart.
    QVERIFY(std::signbit(node->value().toDouble()));
    QVERIFY(node->setValue(QVariant(qQNaN())));
    QCOMPARE(changes.count(), 2);
    QVERIFY(node->setValue(QVariant(qQNaN())));
    QCOMPARE(changes.count(), 2);
}

void TestNodeTree::resetsOverriddenNodeToDefault()
{
    auto group = makeGroup(10, QStringLiteral("group"));
    auto *leaf = static_cast<ProjectNodeInt *>(group->addChild(makeInt(7, QStringLiteral("n"), 1)));
    leaf->setValue(QVariant(2));
    leaf->setOverride(QVariant(3), QStringLiteral("cmd line"));
    NodeChangeRecorder changes(*leaf);

    // With true the reset reaches the leaf, which drops both the saved 2 and the override 3.
    group->resetToDefault(true);
    QCOMPARE(leaf->value(), QVariant(1));
    QCOMPARE(leaf->savedValue(), QVariant(1));
    QVERIFY(!leaf->isOverridden());
    QCOMPARE(leaf->overrideSource(), QStringLiteral("no"));
    // Saved value and override change together, but the visible value goes from 3 to 1 once.
    QCOMPARE(changes.count(), 1);

    // The leaf is at its default already, so a second reset stays silent.
    leaf->resetToDefault(false);
    QCOMPARE(changes.count(), 1);
}

void TestNodeTree::collectsNodesToApplyByOrder()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *a = root->addChild(makeGroup(1, QStringLiteral("a")));
    ProjectNode *a1 = a->addChild(makeInt(2, QStringLiteral("a1")));
    ProjectNode *b = root->addChild(makeInt(3, QStringLiteral("b")));
    ProjectNode *c = root->addChild(makeInt(4, QStringLiteral("c")));
    ProjectNode *d = root->addChild(makeInt(5, QStringLiteral("d")));
    a->setApplyState(ProjectNodeApplyState::NotYetAppliedStatic);
    a1->setApplyState(ProjectNodeApplyState::NotYetAppliedDynamic);
    b->setApplyState(ProjectNodeApplyState::NotYetAppliedStatic);
    c->setApplyState(ProjectNodeApplyState::Applied);
    d->setApplyState(ProjectNodeApplyState::NotYetAppliedStatic);
    a->setApplyOrder(5);
    a1->setApplyOrder(5);
    b->setApplyOrder(1);
    c->setApplyOrder(1);

    ProjectNodePendingMap pending;
    // With plain options only nodes still waiting are collected, so c, already applied, stays out.
    root->collectNodesToApply(pending, ProjectNodeApplyOptions());
    std::vector<ProjectNode *> order;
    for (const auto &entry : pending)
        order.push_back(entry.second);
    // The map runs by ascending apply order: -1, 1, 5, 5. At equal order the tree decides, so a
    // comes before its child a1.
    QCOMPARE(order, std::vector<ProjectNode *>({d, b, a, a1})); // d has order -1

    ProjectNodeApplyOptions options;
    // Brings in c, which shares order 1 with b and follows it as the later sibling.
    options.flags = ProjectNodeApplyOptions::IncludeApplied;
    // Leaves out a alone: its child a1 is still collected.
    options.skip = [a](const ProjectNode &node) { return &node == a; };
    pending.clear();
    root->collectNodesToApply(pending, options);
    order.clear();
    for (const auto &entry : pending)
        order.push_back(entry.second);
    QCOMPARE(order, std::vector<ProjectNode *>({d, b, c, a1}));
}

void TestNodeTree::cancelsPendingApply()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *list = root->addChild(makeGroup(1, QStringLiteral("list")));
    ProjectNode *kept = list->addChild(makeGroup(2, QStringLiteral("kept")));
    ProjectNode *loaded = list->addChild(makeGroup(3, QStringLiteral("loaded")));
    ProjectNode *fixed = kept->addChild(makeInt(4, QStringLiteral("fixed")));
    // The two waiting states end differently: a node waiting dynamically is removed from the tree,
    // while one waiting statically stays and is marked as applied.
    loaded->setApplyState(ProjectNodeApplyState::NotYetAppliedDynamic);
    fixed->setApplyState(ProjectNodeApplyState::NotYetAppliedStatic);
    QPointer<ProjectNode> loadedWatch = loaded;

    root->cancelPendingApply(true);
    // The node was destroyed, not merely detached.
    QVERIFY(loadedWatch.isNull());
    QCOMPARE(list->childCount(), 1);
    QCOMPARE(fixed->applyState(), ProjectNodeApplyState::Applied);
}

void TestNodeTree::tellsModelAboutRowsAndRuntimeIds()
{
    // Declared outside the inner block so that it outlives the tree, whose nodes report to it
    // while they are destroyed.
    RecordingModel model;
    {
        auto root = std::make_unique<ProjectNodeRoot>(&model);
        ProjectNode *list = root->addChild(makeGroup(1, QStringLiteral("list"), &model));
        // 418 is the first run-time id, so this node and the next have ids to give back; the list
        // with id 1 has none.
        list->addChild(makeInt(418, QStringLiteral("e0"), 0, &model));
        list->addChild(makeInt(419, QStringLiteral("e1"), 0, &model));
        // Each addition is announced as one row under the key of the group that receives the
        // child.
        QCOMPARE(model.events,
                 QStringList({"+project:0-0", "+end", "+list:0-0", "+end", "+list:1-1", "+end"}));
        model.events.clear();
        // The taken node is destroyed at once, and with that its id 418 is released.
        list->takeChildAt(0).reset();
        QCOMPARE(model.events, QStringList({"-list:0-0", "-end"}));
        QCOMPARE(model.released, std::vector<unsigned>({418}));
        // The node passes the request on to its model, which counts it.
        list->promptRestartIfRequired(true, false, nullptr);
        QCOMPARE(model.prompts, 1);
    }
    // Destroying the tree gives back the remaining run-time id; fixed ids are not released.
    QCOMPARE(model.released, std::vector<unsigned>({418, 419}));
}

void TestNodeTree::readsAndWritesSettingsById()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    ProjectNode *settings = root->addChild(makeGroup(186, QStringLiteral("settings")));
    settings->addChild(makeBoolNode(nullptr, 1, QString(), QString(), QString(),
                                    QStringLiteral("flag"), true));
    settings->addChild(makeInt(2, QStringLiteral("count"), 3));
    settings->addChild(makeString(3, QStringLiteral("text"), QStringLiteral("abc")));
    settings->addChild(makeColorNode(nullptr, 4, QString(), QString(), QString(),
                                     QStringLiteral("color"), QColor(Qt::red)));
    settings->addChild(makeAxisGridShowModeNode(nullptr, 408, QStringLiteral("shownever")));

    // The variables start with something other than the stored value, so a call that wrote nothing
    // would be noticed.
    bool flag = false;
    QVERIFY(root->getValue(1, flag));
    QCOMPARE(flag, true);
    int count = 0;
    QVERIFY(root->getValue(2, count));
    QCOMPARE(count, 3);
    QColor color;
    QVERIFY(root->getValue(4, color));
    QCOMPARE(color, QColor(Qt::red));
    AxisGridShowMode mode = AxisGridShowMode::ShowAlways;
    // The node stores a keyword, and the typed accessor turns it into the enum value.
    QVERIFY(root->getValue(408, mode));
    QCOMPARE(mode, AxisGridShowMode::ShowNever);

    // The conversion of Qt's variant decides: "abc" read as int is 0.
    int fromText = -1;
    QVERIFY(root->getValue(3, fromText));
    QCOMPARE(fromText, 0);

    int missing = 42;
    QVERIFY(!root->getValue(999, missing));
    // A failed read leaves the caller's variable alone.
    QCOMPARE(missing, 42);
    QVERIFY(!root->getValue(186, missing)); // a group has no value
    QCOMPARE(missing, 42);

    // Set through the root, although the node lies one level down in the settings group.
    QVERIFY(root->setValue(2, 8));
    QCOMPARE(settings->findNode(2, false)->value(), QVariant(8));
    QVERIFY(root->setValue(3, QStringLiteral("xyz")));
    QVERIFY(root->setValue(408, AxisGridShowMode::ShowAlways));
    // The enum value is stored as its keyword in the type's own spelling.
    QCOMPARE(settings->findNode(408, false)->value(), QVariant(QStringLiteral("ShowAlways")));
    QVERIFY(!root->setValue(999, 1));
    QVERIFY(!root->setValue(1, QStringLiteral("yes"))); // refused by the bool store
}

void TestNodeTree::readsListSettingsById()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    root->addChild(makeMultiValueStringNode(nullptr, 1, QString(), QString(), QString(),
                                            QStringLiteral("tags"), {}));
    root->addChild(std::make_unique<ProjectNodeMultiValueEnum<AxisGridShowMode>>(
            nullptr, 2, QString(), QString(), QString(), QStringLiteral("modes"), QVariantList(),
            QVariant(QStringLiteral("showwhenselected")), ProjectNodeArgument()));

    // The list starts empty; a string list replaces its entries as a whole.
    QVERIFY(root->setValue(1, QStringList({QStringLiteral("a"), QStringLiteral("b")})));
    QList<QString> tags;
    QVERIFY(root->getValues(1, tags));
    QCOMPARE(tags, QList<QString>({QStringLiteral("a"), QStringLiteral("b")}));

    // The keywords are accepted in different cases: "SHOWNEVER" reads back as ShowNever below.
    QVERIFY(root->findNode(2, false)->setValue(
            QVariant(QVariantList({QStringLiteral("SHOWNEVER"), QStringLiteral("showalways")}))));
    QList<AxisGridShowMode> modes;
    QVERIFY(root->getValues(2, modes));
    QCOMPARE(modes,
             QList<AxisGridShowMode>({AxisGridShowMode::ShowNever, AxisGridShowMode::ShowAlways}));

    // A missing node empties the list.
    QVERIFY(!root->getValues(3, modes));
    QVERIFY(modes.isEmpty());
    // Entries that are no keywords of the type empty the list as well.
    QVERIFY(!root->getValues(1, modes));
    QVERIFY(modes.isEmpty());
}

void TestNodeTree::rootAnswersDatasetsOrDataViews()
{
    auto root = std::make_unique<ProjectNodeRoot>(nullptr);
    QCOMPARE(root->key(), QStringLiteral("project"));
    QCOMPARE(root->id(), 0);
    // The children are added below the workspace group, not directly below the root.
    ProjectNode *workspace = root->addChild(makeGroup(1, QStringLiteral("workspace")));
    ProjectNode *views = workspace->addChild(makeGroup(5, QStringLiteral("dataviews")));
    workspace->addChild(makeGroup(4, QStringLiteral("datasets")));
    // The two groups exist but are empty, and that alone does not count.
    QVERIFY(!root->hasDatasetsOrDataViews());
    // One child in either group is what the answer looks for; the datasets stay empty here.
    views->addChild(makeGroup(600, QStringLiteral("view")));
    QVERIFY(root->hasDatasetsOrDataViews());
}

// Starts the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestNodeTree)
#include "tst_nodetree.moc"
