/*
 * Checks the live-object counts that a class gets by deriving from InstanceOf with itself as the
 * argument. There is one count per such root class and one total in a shared registry, and
 * checkAllInstancesDestroyed() passes once no counted object is left. The total is shared by all
 * tests, so they compare it with a value read at their start, and each test has to destroy its
 * objects before it ends.
 */
#include "base/util/instance.h"

#include <QThread>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <vector>

using Zv::Base::Util::Instance;
using Zv::Base::Util::InstanceOf;

namespace {

class Node : public InstanceOf<Node>
{
public:
    virtual ~Node() = default;
};

// Has no count of its own: it is counted as a Node through its base.
class GroupNode : public Node
{
};

// The counting base is complete before this body throws, so unwinding runs the base's destructor
// and takes the count back.
struct Failing : public InstanceOf<Failing>
{
    Failing() { throw std::runtime_error("constructor failed"); }
};

struct Copied : public InstanceOf<Copied>
{
};

} // namespace

class InstanceCountingTest : public QObject
{
    Q_OBJECT

private slots:
    void countsFamilyAtRootAndPassesWhenAllAreGone();
    void liveObjectFailsTheCheck();
    void failingConstructorLeavesCountsUnchanged();
    void copiesAreCounted();
    void countsStayExactAcrossThreads();
};

void InstanceCountingTest::countsFamilyAtRootAndPassesWhenAllAreGone()
{
    const int total = Instance::registry().totalCount.load();
    {
        Node a;
        GroupNode b;
        auto c = std::make_unique<GroupNode>();
        // One Node and two GroupNodes share the root's count.
        QCOMPARE(InstanceOf<Node>::instanceCount().load(), 3);
        QCOMPARE(Instance::registry().totalCount.load(), total + 3);
    }
    QCOMPARE(InstanceOf<Node>::instanceCount().load(), 0);
    QVERIFY(Instance::checkAllInstancesDestroyed());
}

void InstanceCountingTest::liveObjectFailsTheCheck()
{
    auto node = std::make_unique<Node>();
    QVERIFY(!Instance::checkAllInstancesDestroyed());
    QCOMPARE(InstanceOf<Node>::instanceCount().load(), 1);
    QVERIFY(Instance::registry().totalCount.load() > 0);
    // Must be gone before the check is repeated; the same call that failed above now passes.
    node.reset();
    QVERIFY(Instance::checkAllInstancesDestroyed());
}

void InstanceCountingTest::failingConstructorLeavesCountsUnchanged()
{
    const int total = Instance::registry().totalCount.load();
    QVERIFY_EXCEPTION_THROWN(Failing(), std::runtime_error);
    QCOMPARE(InstanceOf<Failing>::instanceCount().load(), 0);
    QCOMPARE(Instance::registry().totalCount.load(), total);
    QVERIFY(Instance::checkAllInstancesDestroyed());
}

void InstanceCountingTest::copiesAreCounted()
{
    {
        Copied a;
        Copied b(a);
        Copied c;
        // Assignment creates no object. The count of 3 comes from the default-constructed a and c
        // and the copy b.
        c = a;
        QCOMPARE(InstanceOf<Copied>::instanceCount().load(), 3);
    }
    QCOMPARE(InstanceOf<Copied>::instanceCount().load(), 0);
}

// Eight threads each create and destroy 2 * 20000 objects, 320000 in all. An update lost between
// threads would leave the final count off zero.
void InstanceCountingTest::countsStayExactAcrossThreads()
{
    constexpr int threadCount = 8;
    constexpr int rounds = 20000;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([] {
            for (int i = 0; i < rounds; ++i) {
                auto node = std::make_unique<GroupNode>();
                Node other;
            }
        }));
        threads.back()->start();
    }
    // The counts are exact only after every thread has ended, so all are waited for first.
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(InstanceOf<Node>::instanceCount().load(), 0);
    QVERIFY(Instance::checkAllInstancesDestroyed());
}

QTEST_GUILESS_MAIN(InstanceCountingTest)
#include "tst_instancecounting.moc"
