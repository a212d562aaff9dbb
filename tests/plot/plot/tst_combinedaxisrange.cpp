// Axes of one direction combined into one range for the bars, the bars moving them back, and
// locked axes that move together, with their labels and project record.
#include "axisdirections.h"
#include "navigationfixture.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/project/projectnodedynamicgroup.h"

#include <qcustomplot.h>

#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;

namespace {

// Axis 0 shows [0, 10] of data [0, 5]; axis 1 shows [100, 200] of data [150, 250].
struct TwoAxes
{
    // The members are initialised in declaration order, so the plot fixture and the data set exist
    // before the body adds axes to the one from the other. A failed add leaves a null pointer,
    // which show() reports.
    TwoAxes()
        : data(1, {1000, 2000}, {0.0f, 5.0f}, {150.0f, 250.0f})
    {
        a = f.addAxis(0, H, data.tag(0));
        b = f.addAxis(1, H, data.tag(1));
    }

    // Puts both axes on their ranges and runs the event loop until the combined range has caught
    // up. The tests call it first because the combined values are published on a later turn, not
    // by setVisibleRange() itself.
    bool show()
    {
        if (!a || !b)
            return false;
        a->setVisibleRange(Range(0, 10));
        b->setVisibleRange(Range(100, 200));
        CombinedAxisRange &range = f.manager().horizontalRange();
        // The expected values are in axis 0's coordinates. There 10 units of axis 0 match 100 of
        // axis 1, so a value v of axis 1 becomes (v - 100) / 10. Its data [150, 250] becomes [5,
        // 15], which joined with [0, 5] gives [0, 15].
        return QTest::qWaitFor([&] {
            return !range.isUpdatePending() && range.visibleRange() == Range(0, 10)
                    && range.dataRange() == Range(0, 15);
        });
    }

    NavigationPlotFixture f;
    TwoTagDataSet data;
    Axis *a = nullptr;
    Axis *b = nullptr;
};

// Five horizontal axes 0..4 on one tag.
struct FiveAxes
{
    FiveAxes()
        : data(2, {1000, 2000}, {1.0f, 2.0f}, {3.0f, 4.0f})
    {
        for (unsigned id = 0; id < 5; ++id)
            axes.push_back(f.addAxis(id, H, data.tag(0)));
    }

    LockedAxesManager &locks() { return f.manager().horizontalRange().lockedAxes(); }

    // One field per axis in id order, so five axes give four bars even when nothing is locked, and
    // an empty field means an unlocked axis.
    QString lockTexts() const
    {
        QStringList texts;
        for (const Axis *axis : axes)
            texts << (axis ? axis->lockText() : QStringLiteral("missing"));
        return texts.join(QLatin1Char('|'));
    }

    // Counts the records below one node of the horizontal axes. A node that does not exist gives
    // -1, which keeps it apart from an existing node without children, 0.
    int recordCount(Types::ProjectNodeID id)
    {
        ProjectNode *direction =
                f.project.dataView->findNode(Types::NodeIds::HorizontalAxes, true);
        ProjectNode *node = direction ? direction->findNode(id, false) : nullptr;
        return node ? node->childCount() : -1;
    }

    NavigationPlotFixture f;
    TwoTagDataSet data;
    std::vector<Axis *> axes;
};

std::set<AxisID> ids(std::initializer_list<unsigned> values)
{
    std::set<AxisID> result;
    for (const unsigned v : values)
        result.insert(AxisID(v));
    return result;
}

} // namespace

// Each test builds its own plot through TwoAxes or FiveAxes, so selections, locks and options of
// one test do not reach the next.
class TestCombinedAxisRange : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function.
    void initTestCase() { registerPlotWidgetMetaTypes(); }

    void combinesTwoAxesInTheReferenceCoordinates()
    {
        TwoAxes t;
        QVERIFY(t.show());
        const CombinedAxisRange &range = t.f.manager().horizontalRange();
        QCOMPARE(range.referenceAxis(), t.a);
        QCOMPARE(range.dataRange(), Range(0, 15));
        QCOMPARE(range.visibleRange(), Range(0, 10));
        // The data range widened by the visible width on both sides: 0 - 10 = -10 and 15 + 10 =
        // 25.
        QCOMPARE(range.scrollRange(), Range(-10, 25));
        QCOMPARE(t.a->combinedDataRange(), Range(0, 15));
        // The combined range converted back to axis 1's own coordinates: 100 + 10 * 0 = 100 and
        // 100 + 10 * 15 = 250.
        QCOMPARE(t.b->combinedDataRange(), Range(100, 250));
    }

    void barsMoveEveryCombinedAxis_data()
    {
        QTest::addColumn<Range>("bars");
        QTest::addColumn<Range>("first");
        QTest::addColumn<Range>("second");
        // The bars speak in axis 0's coordinates, so the first axis takes their range unchanged
        // and the second takes 100 + 10 * v: [5, 15] becomes [150, 250], [0, 20] becomes [100,
        // 300] and [2, 4] becomes [120, 140].
        QTest::newRow("shifted") << Range(5, 15) << Range(5, 15) << Range(150, 250);
        QTest::newRow("zoomed out") << Range(0, 20) << Range(0, 20) << Range(100, 300);
        QTest::newRow("zoomed in, shifted") << Range(2, 4) << Range(2, 4) << Range(120, 140);
    }

    void barsMoveEveryCombinedAxis()
    {
        QFETCH(Range, bars);
        QFETCH(Range, first);
        QFETCH(Range, second);
        TwoAxes t;
        QVERIFY(t.show());
        CombinedAxisRange &range = t.f.manager().horizontalRange();
        range.setCombinedVisibleRange(bars);
        // Both axes have moved by the time the call returns, so they are compared without waiting,
        // unlike the published range below.
        QCOMPARE(t.a->visibleRange(), first);
        QCOMPARE(t.b->visibleRange(), second);
        // The published ranges follow on a later turn.
        QTRY_COMPARE(range.visibleRange(), first);
    }

    void barsWithoutAShownRangeMoveNothing()
    {
        TwoAxes t;
        QVERIFY(t.a && t.b);
        // Before the first update the combined visible range is still invalid.
        CombinedAxisRange &range = t.f.manager().horizontalRange();
        // Guards the premise of the test: show() was left out on purpose, since it would wait
        // until the range is valid.
        QVERIFY(!range.visibleRange().valid);
        const Range before = t.a->visibleRange();
        range.setCombinedVisibleRange(Range(5, 15));
        QCOMPARE(t.a->visibleRange(), before);
    }

    void severalChangesInOneTurnGiveOneEmission()
    {
        TwoAxes t;
        QVERIFY(t.show());
        QSignalSpy spy(t.f.plot.get(), &Plot::combinedAxesRangeChanged);
        // Three changes of two axes without returning to the event loop, so they fall into the
        // same pending update.
        t.a->setVisibleRange(Range(1, 11));
        t.a->setVisibleRange(Range(2, 12));
        t.b->setVisibleRange(Range(110, 210));
        QVERIFY(spy.wait(2000));
        // A second emission queued behind the first would arrive in these turns; without them the
        // count could be taken too early.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).value<AxisDirection>() == H);
        // Argument 3 is the visible range. It holds the last range given to the reference axis, so
        // the intermediate [1, 11] was never published.
        QCOMPARE(spy.at(0).at(3).value<Range>(), Range(2, 12));
        QCOMPARE(spy.at(0).at(1).value<Plot::CombinedAxes>().size(), std::size_t(2));
    }

    void selectedAxisBecomesTheOnlyCombinedAxis()
    {
        TwoAxes t;
        QVERIFY(t.show());
        t.f.plot->selectAxis(AxisID(1), H, true);
        CombinedAxisRange &range = t.f.manager().horizontalRange();
        // The selection also takes effect on a later turn, so this line waits for it and the
        // checks after it can read directly.
        QTRY_COMPARE(range.referenceAxis(), t.b);
        QCOMPARE(range.axes().size(), std::size_t(1));
        // With axis 1 as its own reference nothing is converted, so its data and visible ranges
        // appear in its own coordinates.
        QCOMPARE(range.dataRange(), Range(150, 250));
        QCOMPARE(range.visibleRange(), Range(100, 200));
        // A visible range of another axis is not combined any more.
        QVERIFY(!t.a->combinedDataRange().valid);
    }

    void lockSequence()
    {
        FiveAxes t;
        for (const Axis *axis : t.axes)
            QVERIFY(axis);
        QSignalSpy changed(&t.locks(), &LockedAxesManager::lockedAxesChanged);
        std::vector<std::string> errors;

        // A single axis is accepted but has nothing to move with: the call succeeds, yet makes no
        // group and sends no signal.
        QVERIFY(t.locks().lockAxes(ids({2}), errors));
        QVERIFY(t.locks().groups().empty());
        QCOMPARE(changed.count(), 0);

        QVERIFY(t.locks().lockAxes(ids({2, 3}), errors));
        // The text counts from 1 while the keys of groups() count from 0, so group 0 reads as LOCK
        // 1.
        QCOMPARE(t.lockTexts(), QStringLiteral("||[LOCK 1]|[LOCK 1]|"));
        QVERIFY(t.axes[2]->impl()->label().startsWith(QStringLiteral("[LOCK 1] ")));

        QVERIFY(t.locks().lockAxes(ids({0, 1}), errors));
        // Axis 1 is already in group 1, so axis 4 joins that group instead of starting a new one.
        QVERIFY(t.locks().lockAxes(ids({1, 4}), errors));
        QCOMPARE(t.lockTexts(), QStringLiteral("[LOCK 2]|[LOCK 2]|[LOCK 1]|[LOCK 1]|[LOCK 2]"));
        QVERIFY(t.locks().groups().at(1) == ids({0, 1, 4}));
        // One signal for each call that changed something: {2, 3}, {0, 1} and {1, 4}.
        QCOMPARE(changed.count(), 3);

        // Axis 3 is in group 0 and axis 4 in group 1. Such a request is refused as a whole: texts
        // and signal count stay as they were.
        QVERIFY(!t.locks().lockAxes(ids({3, 4}), errors));
        // The list is shared by all calls above, so holding exactly this message also shows that
        // the successful ones added none.
        QCOMPARE(errors, std::vector<std::string>{LockedAxesManager::multipleGroupsError});
        QCOMPARE(QString::fromStdString(errors.front()),
                 QStringLiteral("Could not lock selected axes. The axes are already part of "
                                "multiple locking groups."));
        QCOMPARE(t.lockTexts(), QStringLiteral("[LOCK 2]|[LOCK 2]|[LOCK 1]|[LOCK 1]|[LOCK 2]"));
        QCOMPARE(changed.count(), 3);

        // One record per group and one per locked axis; here all five axes are locked.
        QCOMPARE(t.recordCount(Types::NodeIds::LockedAxesGroups), 2);
        QCOMPARE(t.recordCount(Types::NodeIds::LockedAxes), 5);
    }

    void newGroupTakesTheNumberAfterTheLargest()
    {
        FiveAxes t;
        QVERIFY(t.f.addAxis(5, H, t.data.tag(0)));
        QVERIFY(t.f.addAxis(6, H, t.data.tag(0)));
        std::vector<std::string> errors;
        // The axes with the largest ids get the smallest group number, 0. Numbering after the last
        // axis's group would give 1 to the third group, which {1, 2} already holds; the largest
        // number in use is 1, so the third group must get 2.
        QVERIFY(t.locks().lockAxes(ids({5, 6}), errors));
        QVERIFY(t.locks().lockAxes(ids({1, 2}), errors));
        QVERIFY(t.locks().lockAxes(ids({3, 4}), errors));
        QVERIFY(t.locks().groups().at(2) == ids({3, 4}));
        QCOMPARE(t.axes[3]->lockText(), QStringLiteral("[LOCK 3]"));
    }

    void unlocking_data()
    {
        QTest::addColumn<QList<unsigned>>("locked");
        QTest::addColumn<QList<unsigned>>("unlocked");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("groupRecords");
        QTest::addColumn<int>("axisRecords");
        // A group needs at least two members. When axis 3 leaves, axis 2 is freed as well and the
        // records of the group and of both axes go.
        QTest::newRow("one of two dissolves the group")
                << QList<unsigned>{2, 3} << QList<unsigned>{3} << QStringLiteral("||||") << 0 << 0;
        QTest::newRow("one of three leaves two")
                << QList<unsigned>{0, 1, 2} << QList<unsigned>{1}
                << QStringLiteral("[LOCK 1]||[LOCK 1]||") << 1 << 2;
        // Unlocking an axis without a lock still succeeds and leaves the existing group alone.
        QTest::newRow("an axis never locked")
                << QList<unsigned>{0, 1} << QList<unsigned>{4}
                << QStringLiteral("[LOCK 1]|[LOCK 1]|||") << 1 << 2;
    }

    void unlocking()
    {
        QFETCH(QList<unsigned>, locked);
        QFETCH(QList<unsigned>, unlocked);
        QFETCH(QString, texts);
        QFETCH(int, groupRecords);
        QFETCH(int, axisRecords);
        FiveAxes t;
        std::set<AxisID> lockIds, unlockIds;
        for (const unsigned id : locked)
            lockIds.insert(AxisID(id));
        for (const unsigned id : unlocked)
            unlockIds.insert(AxisID(id));
        std::vector<std::string> errors;
        QVERIFY(t.locks().lockAxes(lockIds, errors));
        QVERIFY(t.locks().unlockAxes(unlockIds));
        QCOMPARE(t.lockTexts(), texts);
        QCOMPARE(t.recordCount(Types::NodeIds::LockedAxesGroups), groupRecords);
        QCOMPARE(t.recordCount(Types::NodeIds::LockedAxes), axisRecords);
        // The locks are kept in two maps, group to members and axis to group; this checks that
        // each member points back to its group.
        for (const auto &[group, members] : t.locks().groups())
            for (const AxisID id : members)
                QCOMPARE(t.locks().axisGroups().at(id), group);
    }

    void removedAxisLeavesItsGroup()
    {
        FiveAxes t;
        std::vector<std::string> errors;
        QVERIFY(t.locks().lockAxes(ids({0, 1}), errors));
        QVERIFY(t.f.plot->removeAxis(H, AxisID(1)));
        // Removing axis 1 leaves a single member, so the group is dissolved just as by unlocking.
        QVERIFY(t.locks().groups().empty());
        QVERIFY(t.locks().axisGroups().empty());
        // Axis 0 is read directly because lockTexts() would follow the stored pointer of the
        // removed axis.
        QCOMPARE(t.axes[0]->lockText(), QString());
    }

    void locksAreRestoredFromTheProjectRecord()
    {
        FiveAxes t;
        std::vector<std::string> errors;
        QVERIFY(t.locks().lockAxes(ids({2, 4}), errors));
        QVERIFY(t.locks().lockAxes(ids({0, 1}), errors));
        const auto groups = t.locks().groups();
        // A fresh manager (as after loading the project) reads the same groups back.
        LockedAxesManager restored(*t.f.plot, H);
        // Axis 3 was never locked, so loading it answers false. Axis 0 comes first and belongs to
        // group 1, so the numbers must come from the record; numbering the groups as they are met
        // would swap them.
        for (unsigned id = 0; id < 5; ++id)
            QCOMPARE(restored.loadAxisLock(AxisID(id)), id != 3);
        QVERIFY(restored.groups() == groups);
        QVERIFY(restored.axisGroups() == t.locks().axisGroups());
    }

    void lockedPartnerOfASelectedAxisMayBeMoved()
    {
        FiveAxes t;
        std::vector<std::string> errors;
        QVERIFY(t.locks().lockAxes(ids({1, 2}), errors));
        // Axes 1 and 2 are locked together and only 2 is selected. Axis 1 has to stay movable
        // because it moves with its partner, while the unlocked axes 0 and 3 are held still.
        t.f.plot->selectAxis(AxisID(2), H, true);
        QVERIFY(t.axes[2]->isRangeDragEnabled());
        QVERIFY(t.axes[1]->isRangeDragEnabled());
        QVERIFY(t.axes[1]->isRangeZoomEnabled());
        QVERIFY(!t.axes[0]->isRangeDragEnabled());
        QVERIFY(!t.axes[3]->isRangeZoomEnabled());
    }

    void interactionFollowsTheOptions_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("dragSelectedOnly");
        QTest::addColumn<bool>("dragNoneSelected");
        // Whether axis 3, which is never selected, may be dragged. With nothing selected the
        // none-selected option decides; with axis 0 selected the selected-only option does.
        QTest::addColumn<bool>("otherDrag");
        QTest::newRow("nothing selected") << false << true << true << true;
        QTest::newRow("nothing selected, none-selected off") << false << true << false << false;
        QTest::newRow("one selected") << true << true << true << false;
        QTest::newRow("one selected, selected-only off") << true << false << true << true;
    }

    void interactionFollowsTheOptions()
    {
        QFETCH(bool, select);
        QFETCH(bool, dragSelectedOnly);
        QFETCH(bool, dragNoneSelected);
        QFETCH(bool, otherDrag);
        FiveAxes t;
        QVERIFY(t.f.project.setOption(Types::NodeIds::DragSelectedOnly, dragSelectedOnly));
        QVERIFY(t.f.project.setOption(Types::NodeIds::DragNoneSelected, dragNoneSelected));
        if (select)
            t.f.plot->selectAxis(AxisID(0), H, true);
        QCOMPARE(t.axes[3]->isRangeDragEnabled(), otherDrag);
        // The selected axis itself stays draggable under either setting of the options.
        if (select)
            QVERIFY(t.axes[0]->isRangeDragEnabled());
    }
};

QTEST_MAIN(TestCombinedAxisRange)
#include "tst_combinedaxisrange.moc"
