/*
 * Drives the node applier through whole runs and checks which nodes it starts, in what order, what
 * it reports and how it ends. A test builds a small tree under m_root, puts a RecordingApplier
 * over it, sets the failures it wants and calls apply(). For a node the base class connects the
 * completion signal, has the node applied, and disconnects again once the signal came. Completions
 * may arrive on later turns of the event loop, so tests wait on signal spies before they compare.
 * Error texts are also checked directly, without a run.
 */
#include "common/atfirstturn.h"
#include "common/eventturns.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeapplierbase.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/xmlfile.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace Zv::Plot;
using State = Zv::Plot::Types::ProjectNodeApplyState;

namespace {

// A node kind's completion signal, as the program's windows emit it when they finished
// applying a node.
class CompletionSource : public QObject
{
    Q_OBJECT

signals:
    // Carries no node: one source serves the whole tree, so the receiver has to know which node it
    // is waiting for.
    void finished();
};

// An applier over a small tree of bool nodes. Each node is "applied" by recording it and
// emitting the completion signal on a later turn of the event loop, or while it is applied; the
// test can make single steps fail or take a while.
class RecordingApplier : public ProjectNodeApplierBase
{
    Q_OBJECT

public:
    // Both are borrowed: the tree and the model must outlive the applier, which holds here because
    // the tests create it after them. The model may be null when a test needs only the tree.
    RecordingApplier(ProjectNode &root, ProjectModel *model)
        : m_root(root)
        , m_model(model)
    { }

    ProjectNode *rootNode() override { return &m_root; }
    const ProjectNode *rootNode() const override { return &m_root; }
    ProjectModel *model() override { return m_model; }
    const ProjectModel *model() const override { return m_model; }

    // Filled at the start of applyNode(), so a node whose apply fails is listed too, while a node
    // whose signal could not be connected is not.
    QStringList applied; // key paths in the order nodes were started
    bool refuseStart = false;
    // This id and those below select the node whose step fails; -1 matches none of the nodes built
    // here.
    Types::ProjectNodeID failApplyOf = -1;
    Types::ProjectNodeID failApplyOfToo = -1;
    Types::ProjectNodeID failConnectOf = -1;
    Types::ProjectNodeID failDisconnectOf = -1;
    bool continueAfterErrors = false;
    bool refuseOrderChanges = false;
    // False lets the completion come from a zero timer, after applyNode() returned. True emits it
    // inside applyNode(), so the applier's slot runs before the applier knows the return value.
    bool completeWhileApplied = false;
    int busyMsPerNode = 0;
    // Raw pointers into the tree under test, handed over unchanged by prepareApply().
    std::set<ProjectNode *> clearGroups;
    int notStartedCalls = 0;
    // The work a node stands for (1 when not listed), and how far a node reports to have got
    // within it while it is applied.
    std::map<Types::ProjectNodeID, qint64> workById;
    // Fractions of the node's own work, from 0 to 1: with a work of 60, 0.25 stands for 15.
    std::map<Types::ProjectNodeID, QVector<double>> partialProgressById;
    // Runs when a node is applied, before its completion.
    std::function<void(ProjectNode &)> onApply;

    using ProjectNodeApplierBase::errors;

protected:
    // All nodes share m_source, so a unique connection is refused while that of an earlier node
    // still stands. The applier therefore has to disconnect a finished node before it connects the
    // next one.
    bool connectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                             FinishedSlot member) override
    {
        if (node.id() == failConnectOf)
            return false;
        return bool(connect(&m_source, &CompletionSource::finished, receiver, member,
                            Qt::UniqueConnection));
    }
    // Really disconnects even for the node that is to fail, and only then reports false. This
    // tests how the result is handled, while no stale connection can disturb the next node.
    bool disconnectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                FinishedSlot member) override
    {
        const bool disconnected
                = disconnect(&m_source, &CompletionSource::finished, receiver, member);
        return disconnected && node.id() != failDisconnectOf;
    }
    // Plays one node from start to completion. The failure comes last, so a failing node has
    // already emitted or scheduled its completion, and the applier has to cope with both for the
    // same node.
    bool applyNode(ProjectNode &node, int &kind, QStringList &reasons) override
    {
        applied.append(node.keyPath());
        node.setApplyState(State::Applied);
        // Indexing adds an empty entry for a node that is not listed, so the loop then reports
        // nothing.
        for (const double fraction : partialProgressById[node.id()])
            reportCurrentNodeProgress(fraction);
        if (onApply)
            onApply(node);
        // Spins instead of running an event loop, so no timer and no abort can act in the middle
        // of a node.
        if (busyMsPerNode > 0) {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < busyMsPerNode) { }
        }
        if (completeWhileApplied)
            emit m_source.finished();
        else
            QTimer::singleShot(0, &m_source, &CompletionSource::finished);
        // Kind 0 selects the text "Failed to apply node"; each reason becomes a line of its own
        // below it.
        if (node.id() == failApplyOf || node.id() == failApplyOfToo) {
            kind = 0;
            reasons.append(QStringLiteral("Nothing to show it in."));
            return false;
        }
        return true;
    }
    // Asked before a node is applied; false makes apply() return false.
    bool initApply(const ProjectNodeApplyOptions &) override { return !refuseStart; }
    void prepareApply(const ProjectNodeApplyOptions &,
                      std::set<ProjectNode *> &groupsToClear) override
    {
        groupsToClear = clearGroups;
    }
    // Gives the same answer for every node. It decides whether the run goes on to the remaining
    // nodes after a failure.
    bool continueAfterError(ProjectNode &) override { return continueAfterErrors; }
    // Uses find() because the method is const and indexing would insert. With nothing listed each
    // node weighs 1, so progress then simply counts nodes.
    qint64 workOf(const ProjectNode &node) const override
    {
        const auto entry = workById.find(node.id());
        return entry == workById.end() ? 1 : entry->second;
    }
    // A refusal passes its reason on to the recorded error, but the run still ends as a success.
    bool onApplyOrderChanged(ProjectNode *, int, ProjectNode &, int, QStringList &reasons) override
    {
        if (!refuseOrderChanges)
            return true;
        reasons.append(QStringLiteral("Order change refused."));
        return false;
    }
    // Counted, so that a test can tell a single call from a repeated one.
    void onApplyNotStarted() override { ++notStartedCalls; }

private:
    ProjectNode &m_root;
    ProjectModel *m_model;
    CompletionSource m_source;
};

// Builds a bool node that the applier will pick up: the state set here marks it as waiting, and
// the order decides its turn. The key serves for all the texts, so a child of the root gets the
// key path "/project/" plus the key.
std::unique_ptr<ProjectNodeBool> pendingNode(Types::ProjectNodeID id, const char *key, int order)
{
    auto node = std::make_unique<ProjectNodeBool>(nullptr, id, key, key, key, key, QVariant(false),
                                                  ProjectNodeArgument());
    node->setApplyOrder(order);
    node->setApplyState(State::NotYetAppliedStatic);
    return node;
}

// An element kind for the dynamic group of the tree.
class Item : public ProjectNodeDynamicGroupElement
{
public:
    // The state decides what becomes of an element when a run is refused: a waiting one is
    // removed, an applied one stays.
    Item(const QString &uid, State state)
        : ProjectNodeDynamicGroupElement(nullptr, 60, uid, state, 3, "Item", "Item", "Item", "item")
    { }
};

} // namespace

class TestNodeApplier : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nothingPendingStartsNothing();
    void appliesByOrderThenCollectionOrder_data();
    void appliesByOrderThenCollectionOrder();
    void progressCountsEveryFinishedNode();
    void progressFollowsTheWorkOfEachNode();
    void refusedStartCancelsWhatWaits();
    void unconnectableNodeAbortsTheRun();
    void failedApplyIsReportedWithItsReasons();
    void failuresCanBeContinuedAfter_data();
    void failuresCanBeContinuedAfter();
    void finalizationFailure();
    void orderChangeFailureIsRecordedButNotAnError();
    void abortingTwiceFinishesOnce();
    void abortActsWhileALongRunGoesOn_data();
    void abortActsWhileALongRunGoesOn();
    void groupsToClearAreEmptiedFirst();
    void changesWhileApplyingDoNotMarkTheProject();
    void errorTexts_data();
    void errorTexts();

private:
    // Owns the tree of the current test. Its key "project" begins the key paths that the tests
    // compare.
    std::unique_ptr<ProjectNodeGroup> m_root;
};

// Qt Test calls this before each test function and again for each data row, so no row sees the
// nodes of the one before.
void TestNodeApplier::init()
{
    m_root = std::make_unique<ProjectNodeGroup>(nullptr, 0, "Project", "Project", "Project",
                                                "project");
}

// A node that was given no waiting state is left alone: apply() returns false and emits neither
// signal. A refused start differs, as it returns false but emits both.
void TestNodeApplier::nothingPendingStartsNothing()
{
    m_root->addChild(std::make_unique<ProjectNodeBool>(nullptr, 1, "a", "a", "a", "a",
                                                       QVariant(false), ProjectNodeArgument()));
    RecordingApplier applier(*m_root, nullptr);
    QSignalSpy started(&applier, &ProjectNodeApplier::applyStarted);
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(!applier.apply({}));
    // Gives a signal that was put off to a later turn the chance to show before the counts are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void TestNodeApplier::appliesByOrderThenCollectionOrder_data()
{
    QTest::addColumn<bool>("completeWhileApplied");
    QTest::newRow("completion on a later turn") << false;
    QTest::newRow("completion while applied") << true;
}

// The nodes are added in another order than they are to be applied. Expected is -1, 0, 1, 1, 5: an
// unset order comes before 0, and the two nodes of order 1 keep the order in which they were
// added.
void TestNodeApplier::appliesByOrderThenCollectionOrder()
{
    QFETCH(bool, completeWhileApplied);
    m_root->addChild(pendingNode(1, "five", 5));
    m_root->addChild(pendingNode(2, "one-a", 1));
    m_root->addChild(pendingNode(3, "one-b", 1));
    m_root->addChild(pendingNode(4, "unset", -1));
    m_root->addChild(pendingNode(5, "zero", 0));
    RecordingApplier applier(*m_root, nullptr);
    applier.completeWhileApplied = completeWhileApplied;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QStringList current;
    // Collects the announced nodes; the comparison with the applied ones below shows one
    // announcement for each node, in the same sequence.
    connect(&applier, &ProjectNodeApplier::currentNodeChanged, &applier,
            [&](ProjectNode &node) { current.append(node.keyPath()); });
    QVERIFY(applier.apply({}));
    // Polls the count instead of waiting for the next signal, so it also works if the run has
    // ended before this line is reached.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(applier.applied,
             (QStringList{"/project/unset", "/project/zero", "/project/one-a", "/project/one-b",
                          "/project/five"}));
    QCOMPARE(current, applier.applied);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(!applier.hasErrors());
}

void TestNodeApplier::progressCountsEveryFinishedNode()
{
    for (int id = 1; id <= 3; ++id)
        m_root->addChild(pendingNode(id, qPrintable(QStringLiteral("n%1").arg(id)), id));
    RecordingApplier applier(*m_root, nullptr);
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QSignalSpy progress(&applier, &ProjectNodeApplier::applyProgress);
    QVERIFY(applier.apply({}));
    // wait() sees only signals emitted from now on. That is enough here: the completions come from
    // timers, so the run cannot end before the event loop turns.
    QVERIFY(finished.wait());
    QCOMPARE(progress.count(), 3);
    for (int i = 0; i < 3; ++i) {
        // No work is listed, so each node counts 1 and the reports are 1/3, 2/3 and 3/3.
        QCOMPARE(progress.at(i).at(0).toInt(), i + 1);
        QCOMPARE(progress.at(i).at(1).toInt(), 3);
    }
    QCOMPARE(applier.totalCount(), 3);
    QCOMPARE(applier.appliedCount(), 3);
}

void TestNodeApplier::progressFollowsTheWorkOfEachNode()
{
    // A long first node that reports how far it got, a short one, and one that is removed while
    // the first is applied: its work leaves the total.
    m_root->addChild(pendingNode(1, "load", 1));
    m_root->addChild(pendingNode(2, "view", 2));
    m_root->addChild(pendingNode(3, "gone", 3));
    m_root->addChild(pendingNode(4, "plots", 4));
    RecordingApplier applier(*m_root, nullptr);
    // "view" is not listed and weighs 1, so the total starts at 60 + 1 + 20 + 19 = 100.
    applier.workById = {{1, 60}, {3, 20}, {4, 19}};
    // Back to 0.3 is no step back; at 1.0 the node still waits for its completion.
    applier.partialProgressById = {{1, {0.25, 0.5, 0.3, 1.0}}};
    applier.onApply = [this](ProjectNode &node) {
        // The returned node is dropped at once, which destroys it while the run still has it
        // planned. The applier must not use it when its turn comes.
        if (node.id() == 1)
            m_root->takeChild(3);
    };
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QSignalSpy progress(&applier, &ProjectNodeApplier::applyProgress);
    QVERIFY(applier.apply({}));
    QVERIFY(finished.wait());
    QStringList seen;
    for (const QList<QVariant> &report : qAsConst(progress))
        seen << QStringLiteral("%1/%2").arg(report.at(0).toInt()).arg(report.at(1).toInt());
    // Of 60, 0.25 gives 15 and 0.5 gives 30; 0.3 is skipped, and 1.0 is held at 59 until the
    // completion brings 60. "view" makes it 61. Only after that does the total drop by the 20 of
    // "gone", and "plots" ends at 61 + 19 = 80 of 80.
    QCOMPARE(seen, (QStringList{"15/100", "30/100", "59/100", "60/100", "61/100", "80/80"}));
    // These two count nodes, not work: the removed node stays in the total but is not among the
    // applied ones.
    QCOMPARE(applier.appliedCount(), 3);
    QCOMPARE(applier.totalCount(), 4);
}

// A start refused by initApply() still reports a beginning and an end, with success as its result,
// although apply() returns false. Nothing may be left waiting: the fixed node is set to applied
// without having been applied, and the waiting element is taken out of its group.
void TestNodeApplier::refusedStartCancelsWhatWaits()
{
    ProjectNode *fixed = m_root->addChild(pendingNode(1, "fixed", 2));
    auto group = std::make_unique<ProjectNodeDynamicGroup>(nullptr, 9, "Items", "Items", "Items",
                                                           "items");
    group->addChild(std::make_unique<Item>("0", State::NotYetAppliedDynamic));
    // Already applied, so it has to survive the cancelling.
    group->addChild(std::make_unique<Item>("1", State::Applied));
    ProjectNode *items = m_root->addChild(std::move(group));

    RecordingApplier applier(*m_root, nullptr);
    applier.refuseStart = true;
    QSignalSpy started(&applier, &ProjectNodeApplier::applyStarted);
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(!applier.apply({}));
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(applier.notStartedCalls, 1);
    QCOMPARE(int(fixed->applyState()), int(State::Applied));
    QCOMPARE(items->childCount(), 1); // the element that waited is gone
    QVERIFY(applier.applied.isEmpty());
}

// The connection fails before the node is applied, so neither node is started. apply() returns
// true all the same, because the run itself began; the failure shows only in the finished signal
// and the errors.
void TestNodeApplier::unconnectableNodeAbortsTheRun()
{
    m_root->addChild(pendingNode(1, "first", 1));
    m_root->addChild(pendingNode(2, "second", 2));
    RecordingApplier applier(*m_root, nullptr);
    applier.failConnectOf = 1;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(applier.errors().size(), std::size_t(1));
    // Kind 2 is the failed preparation of a node, here its refused connection.
    QCOMPARE(applier.errors().front().kind, 2);
    QCOMPARE(applier.errors().front().toString(),
             QStringLiteral("Failed initializaton before applying node: '/project/first'"));
    QVERIFY(applier.applied.isEmpty());
    QVERIFY(applier.isAbortRequested());
}

// Without continueAfterErrors the first failure ends the run: "plot" is not started, although the
// completion of "view" was already scheduled.
void TestNodeApplier::failedApplyIsReportedWithItsReasons()
{
    m_root->addChild(pendingNode(1, "view", 1));
    m_root->addChild(pendingNode(2, "plot", 2));
    RecordingApplier applier(*m_root, nullptr);
    applier.failApplyOf = 1;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(applier.applied, QStringList{"/project/view"}); // the run ended there
    QCOMPARE(applier.errors().front().toString(),
             QStringLiteral(
                     "Failed to apply node: '/project/view'\nReason: Nothing to show it in."));
}

void TestNodeApplier::failuresCanBeContinuedAfter_data()
{
    QTest::addColumn<bool>("completeWhileApplied");
    QTest::newRow("completion on a later turn") << false;
    QTest::newRow("completion while applied") << true;
}

// Nodes 1 and 3 fail and the run goes on, in both completion modes. All four nodes are started and
// each is counted once, failed or not, but the two errors still make the final result false.
void TestNodeApplier::failuresCanBeContinuedAfter()
{
    QFETCH(bool, completeWhileApplied);
    // The second failure comes in a slice of nodes, after its node's completion.
    m_root->addChild(pendingNode(1, "view", 1));
    m_root->addChild(pendingNode(2, "plot", 2));
    m_root->addChild(pendingNode(3, "marker", 3));
    m_root->addChild(pendingNode(4, "note", 4));
    RecordingApplier applier(*m_root, nullptr);
    applier.failApplyOf = 1;
    applier.failApplyOfToo = 3;
    applier.continueAfterErrors = true;
    applier.completeWhileApplied = completeWhileApplied;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(applier.applied,
             (QStringList{"/project/view", "/project/plot", "/project/marker", "/project/note"}));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(applier.errors().size(), std::size_t(2));
    QCOMPARE(applier.errors().back().toString(),
             QStringLiteral(
                     "Failed to apply node: '/project/marker'\nReason: Nothing to show it in."));
    QCOMPARE(applier.appliedCount(), 4);
}

void TestNodeApplier::finalizationFailure()
{
    m_root->addChild(pendingNode(1, "view", 1));
    RecordingApplier applier(*m_root, nullptr);
    // The node is applied and completes; only its disconnection is reported as failed. That is
    // kind 3, and its reason comes from the base class, not from this applier.
    applier.failDisconnectOf = 1;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QSignalSpy progress(&applier, &ProjectNodeApplier::applyProgress);
    QVERIFY(applier.apply({}));
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(applier.errors().size(), std::size_t(1));
    QCOMPARE(applier.errors().front().kind, 3);
    QCOMPARE(applier.errors().front().reasons, QStringList{"Failed to finalize apply for node."});
    QCOMPARE(progress.count(), 1); // the node still counts as finished
}

void TestNodeApplier::orderChangeFailureIsRecordedButNotAnError()
{
    m_root->addChild(pendingNode(1, "a", 1));
    m_root->addChild(pendingNode(2, "b", 2));
    RecordingApplier applier(*m_root, nullptr);
    applier.refuseOrderChanges = true;
    applier.continueAfterErrors = true;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QVERIFY(finished.wait());
    QCOMPARE(applier.applied.size(), 2);
    QCOMPARE(applier.errors().size(), std::size_t(2)); // 0 -> 1 and 1 -> 2
    QCOMPARE(applier.errors().back().toString(),
             QStringLiteral("Failed apply order change after applying node: '/project/a' and "
                            "before applying node: '/project/b'\nReason: Order change refused."));
    // An entry in errors() does not by itself make hasErrors() true: a refused order change is
    // kept for the record only.
    QVERIFY(!applier.hasErrors());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
}

void TestNodeApplier::abortingTwiceFinishesOnce()
{
    for (int id = 1; id <= 3; ++id)
        m_root->addChild(pendingNode(id, qPrintable(QStringLiteral("n%1").arg(id)), id));
    RecordingApplier applier(*m_root, nullptr);
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    // Aborts from within the applier's own signal, when the first node has just been counted and
    // the next is not yet started. Each node weighs 1, so the first argument equals the number of
    // finished nodes.
    connect(&applier, &ProjectNodeApplier::applyProgress, &applier, [&](int applied, int) {
        if (applied == 1) {
            applier.abortApply();
            applier.abortApply();
        }
    });
    QVERIFY(applier.apply({}));
    QTRY_COMPARE(finished.count(), 1);
    // The steps still planned then (each due within a millisecond) have run: none reported the
    // end again.
    QVERIFY(TestCommon::waitForTimersDueWithin(2));
    QVERIFY(TestCommon::waitForTimersDueWithin(2));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(applier.applied.size(), 1);
}

void TestNodeApplier::abortActsWhileALongRunGoesOn_data()
{
    QTest::addColumn<bool>("completeWhileApplied");
    QTest::newRow("completion on a later turn") << false;
    QTest::newRow("completion while applied") << true;
}

void TestNodeApplier::abortActsWhileALongRunGoesOn()
{
    QFETCH(bool, completeWhileApplied);
    // Nodes of a millisecond each, for seconds: the Abort, given at the first turn of the event
    // loop after the tenth node, acts long before their end.
    constexpr int nodes = 3000;
    for (int id = 1; id <= nodes; ++id)
        m_root->addChild(pendingNode(id, qPrintable(QStringLiteral("n%1").arg(id)), 1));
    RecordingApplier applier(*m_root, nullptr);
    applier.completeWhileApplied = completeWhileApplied;
    applier.busyMsPerNode = 1;
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    // Aborts once ten nodes were started. This can work only if the applier returns to the event
    // loop between nodes, even when the completions arrive without it.
    TestCommon::AtFirstTurn abort([&applier] { return applier.applied.size() >= 10; },
                                  [&applier] { applier.abortApply(); });
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(abort.isDone());
    QVERIFY(applier.isAbortRequested());
    // The bound of 1500 leaves room for a slow machine, yet fails if the run holds the event loop
    // to its end.
    QVERIFY2(applier.applied.size() < nodes / 2,
             qPrintable(QStringLiteral("%1 nodes applied").arg(applier.applied.size())));
    // Each node that was started was also counted as finished, so the abort left none half done.
    QCOMPARE(applier.appliedCount(), applier.applied.size());
}

// Both elements wait for the run and would be applied if the group were still full when their turn
// came. That only "kept" is started shows that the clearing comes first.
void TestNodeApplier::groupsToClearAreEmptiedFirst()
{
    auto group = std::make_unique<ProjectNodeDynamicGroup>(nullptr, 9, "Items", "Items", "Items",
                                                           "items");
    group->addChild(std::make_unique<Item>("0", State::NotYetAppliedDynamic));
    group->addChild(std::make_unique<Item>("1", State::NotYetAppliedDynamic));
    ProjectNode *items = m_root->addChild(std::move(group));
    m_root->addChild(pendingNode(1, "kept", 1));
    RecordingApplier applier(*m_root, nullptr);
    applier.clearGroups = {items};
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QVERIFY(finished.wait());
    QCOMPARE(items->childCount(), 0);
    QCOMPARE(applier.applied, QStringList{"/project/kept"});
}

void TestNodeApplier::changesWhileApplyingDoNotMarkTheProject()
{
    QTemporaryDir dir;
    XMLFile settings(dir.filePath("Curvalo.cfg"));
    ProjectModel model(settings, 418);
    model.setSaveDisabled(true);
    ProjectNode *workspace = model.rootNode()->findNode(1, false);
    ProjectNode *node = workspace->addChild(pendingNode(150, "node", 1));
    // Clears the mark after the node was added, so that the check at the end speaks of the run
    // alone.
    model.setProjectModified(false);
    RecordingApplier applier(*model.rootNode(), &model);
    // Edits a node just as it becomes the current one. A failing QVERIFY leaves only the lambda,
    // but the failure is still recorded for the test.
    connect(&applier, &ProjectNodeApplier::currentNodeChanged, &applier, [&](ProjectNode &current) {
        QVERIFY(model.isApplying());
        current.setValue(QVariant(true));
    });
    QSignalSpy finished(&applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(applier.apply({}));
    QVERIFY(finished.wait());
    // Shows that the handler ran and its change was kept; without this the check of the modified
    // flag would prove nothing.
    QCOMPARE(node->value().toBool(), true);
    QVERIFY(!model.isModified());
    QVERIFY(!model.isApplying());
    // Back at zero, so each suppression begun during the run was also ended.
    QCOMPARE(model.suppressModifiedCount(), 0);
}

void TestNodeApplier::errorTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withNodes");
    QTest::addColumn<QString>("text");

    // With no node set, the text has '<unknown>' in place of the key path.
    QTest::newRow("apply, no node") << 0 << false << "Failed to apply node: '<unknown>'";
    QTest::newRow("order") << 1 << true
                           << "Failed apply order change after applying node: '/project/a' and "
                              "before applying node: '/project/b'";
    // Only the order text names both nodes; this one names the later node alone.
    QTest::newRow("finalization") << 3 << true
                                  << "Failed finalization after applying node: '/project/b'";
    // A kind that has no text of its own gets a general one, and reasons are still added below it.
    QTest::newRow("unknown kind") << 7 << true << "Unknown error";
}

void TestNodeApplier::errorTexts()
{
    QFETCH(int, kind);
    QFETCH(bool, withNodes);
    QFETCH(QString, text);
    ProjectNode *a = m_root->addChild(pendingNode(1, "a", 1));
    ProjectNode *b = m_root->addChild(pendingNode(2, "b", 1));
    ProjectNodeApplyError error;
    error.kind = kind;
    if (withNodes) {
        error.previous = a;
        error.node = b;
    }
    QCOMPARE(error.toString(), text);
    error.reasons = QStringList{"first", "second"};
    QCOMPARE(error.toString(), text + "\nReason: first\nReason: second");
    // A node removed since the error was recorded shows as unknown.
    if (withNodes && kind == 3) {
        // Destroys b while the error still refers to it. An error may be asked for its text after
        // its node is gone, so it has to notice the deletion instead of reading a dead pointer.
        m_root->takeChild(2).reset();
        QCOMPARE(error.toString(),
                 QStringLiteral("Failed finalization after applying node: "
                                "'<unknown>'\nReason: first\nReason: second"));
    }
}

// Creates the application object that timers and event loop need. The include below brings in the
// meta-object code for the Q_OBJECT classes defined in this source; without it the program does
// not link.
QTEST_MAIN(TestNodeApplier)
#include "tst_nodeapplier.moc"
