/*
 * Tests groups whose elements are created, numbered and removed at run time. Most tests run on a
 * small group of axes that a custom tree builder puts into the workspace, and the removal tests
 * repeat their checks on the dataset group. The two differ in their unique ids: an axis keeps its
 * uid for as long as nothing changes it explicitly, while a dataset's uid is its position and
 * shifts when an earlier one goes. Names and keys follow the position in both. Each test function
 * and data row gets a fresh model from init(), and some tests then save to and load from files in
 * a temporary folder.
 */
#include "base/util/log.h"
#include "plot/project/processsettingsfileerror.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedataset.h"
#include "plot/project/projectnodedatasets.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace Zv::Plot;

namespace {

// The id that an element's kind has before the group gives the element a run-time id;
// elementKindId() still returns it, and the log messages print it as OriginalChildId.
constexpr Types::ProjectNodeID axisKindId = 46;
// The tests find the group in the tree by this id.
constexpr Types::ProjectNodeID axesGroupId = 300;

class AxisElement : public ProjectNodeDynamicGroupElement
{
public:
    // The uid is a free parameter, so tests can build duplicates, gaps and texts that are no
    // numbers, which createElement() would not give them.
    AxisElement(ProjectModelHooks *model, const QString &uid,
                Types::ProjectNodeApplyState state = Types::ProjectNodeApplyState::ApplyNotRequired)
        : ProjectNodeDynamicGroupElement(model, axisKindId, uid, state, 2, QStringLiteral("Axis"),
                                         QStringLiteral("An axis"), QStringLiteral("One axis"),
                                         QStringLiteral("axis"))
    { }
};

// A group of axes identified by free unique ids, as the data-view groups are.
class AxesGroup : public ProjectNodeDynamicGroup
{
public:
    explicit AxesGroup(ProjectModelHooks *model)
        : ProjectNodeDynamicGroup(model, axesGroupId, QStringLiteral("Axes"),
                                  QStringLiteral("Axes"), QStringLiteral("All axes"),
                                  QStringLiteral("axes"))
    { }

    std::unique_ptr<ProjectNodeDynamicGroupElement>
    createElement(Types::ProjectNodeApplyState state) override
    {
        // The uid is computed from the elements now in the group. An element has to be added
        // before the next one is created, or both would get the same uid. At the largest uid
        // nextUniqueId() throws, and the exception passes through here.
        return std::make_unique<AxisElement>(modelHooks(), nextUniqueId(), state);
    }
    // The prefix is joined with the position in ten digits, as in "axis_0000000003".
    QString elementKeyPrefix() const override { return QStringLiteral("axis"); }
};

// The default tree with an axes group in the workspace.
class TestTreeBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createWorkspace(ProjectModelHooks *model) const override
    {
        // The base class builds the usual workspace first, so the axes come after its own children
        // and the dataset group is there too.
        std::unique_ptr<ProjectNode> workspace = ProjectTreeBuilder::createWorkspace(model);
        workspace->addChild(std::make_unique<AxesGroup>(model));
        return workspace;
    }
};

bool logContains(const QString &text)
{
    // The text has to lie within one pending line; a text spread over two lines is not found.
    const QList<QByteArray> lines = Zv::Base::Util::appLog().pendingLines();
    for (const QByteArray &line : lines) {
        if (QString::fromUtf8(line).contains(text))
            return true;
    }
    return false;
}

QStringList elementNames(const ProjectNode &group)
{
    QStringList names;
    for (int row = 0; row < group.childCount(); ++row)
        names << group.childAt(row)->name();
    return names;
}

QStringList elementKeys(const ProjectNode &group)
{
    QStringList keys;
    for (int row = 0; row < group.childCount(); ++row)
        keys << group.childAt(row)->key();
    return keys;
}

QStringList elementUids(const ProjectNode &group)
{
    QStringList uids;
    for (int row = 0; row < group.childCount(); ++row)
        uids << static_cast<const ProjectNodeDynamicGroupElement *>(group.childAt(row))->uniqueId();
    // The cast is unchecked, so the group passed in must hold nothing but dynamic group elements.
    return uids;
}

// The rows taken out of a group of six elements, by name.
QList<QPair<const char *, QList<int>>> takenRowCases()
{
    // The rows must be ascending and free of repeats: the tests count runs of adjacent rows by
    // comparing neighbours, and shift the uids by the number of rows taken before.
    return {
            {"first", {0}},
            {"middle", {2}},
            {"last", {5}},
            {"first and last", {0, 5}},
            {"not adjacent", {1, 3, 4}},
            {"run in the middle", {2, 3}},
            {"all", {0, 1, 2, 3, 4, 5}},
    };
}

} // namespace

class TestDynamicGroup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The file does not exist, and reading it still has to succeed, which gives the model
        // empty settings to start from.
        m_settings = std::make_unique<XMLFile>(m_dir->filePath(QStringLiteral("missing.cfg")));
        XMLFile::ErrorList errors;
        QVERIFY(m_settings->read(errors));
        // 418 is the first id the model may hand out at run time. The builder is passed by address
        // and has to live as long as the model may use it.
        m_model = std::make_unique<ProjectModel>(*m_settings, 418, &m_builder);
        m_model->setSaveDisabled(true);
        // Both pointers are looked up in the finished tree and checked here, so the test functions
        // can use them without a null check.
        m_axes = dynamic_cast<AxesGroup *>(m_model->rootNode()->findNode(axesGroupId, true));
        m_datasets = dynamic_cast<ProjectNodeDatasets *>(m_model->rootNode()->findNode(4, true));
        QVERIFY(m_axes);
        QVERIFY(m_datasets);
    }

    void cleanup()
    {
        // The model goes before the settings object it was built on, and the folder goes last with
        // the files in it.
        m_model.reset();
        m_settings.reset();
        m_dir.reset();
    }

    void namesElementsByPosition()
    {
        // The uids 0, 10, 20 and 30 differ from the positions 0 to 3, so the names below can only
        // come from the positions.
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_axes->addChild(
                    std::make_unique<AxisElement>(m_model.get(), QString::number(i * 10))));
        QCOMPARE(elementNames(*m_axes), QStringList({"Axis[0]", "Axis[1]", "Axis[2]", "Axis[3]"}));
        QCOMPARE(elementKeys(*m_axes).last(), QStringLiteral("axis_0000000003"));
        const auto *fourth = static_cast<ProjectNodeDynamicGroupElement *>(m_axes->childAt(3));
        QCOMPARE(m_axes->elementByUid(QStringLiteral("30")), fourth);
        QCOMPARE(m_axes->elementKindId(fourth), axisKindId);
        // Elements get run-time ids; their fixed children keep theirs.
        QVERIFY(fourth->id() >= 418);
        QVERIFY(fourth->findNode(ProjectNodeDynamicGroupElement::uniqueIdNodeId, false));
        // The root's index knows the element under its run-time id, not under the id of its kind.
        QCOMPARE(m_model->rootNode()->findNode(fourth->id(), true), fourth);
    }

    void renumbersAfterTakingAnElement_data()
    {
        QTest::addColumn<bool>("indexNumbered");
        QTest::newRow("free uids") << false;
        QTest::newRow("index uids") << true;
    }

    void renumbersAfterTakingAnElement()
    {
        QFETCH(bool, indexNumbered);
        // The casts are needed because the two pointer types have no common type of their own for
        // the conditional operator.
        ProjectNodeDynamicGroup *group = indexNumbered
                ? static_cast<ProjectNodeDynamicGroup *>(m_datasets)
                : static_cast<ProjectNodeDynamicGroup *>(m_axes);
        // Each element is added before the next one is created, which gives the uids 0 to 3 in
        // both groups.
        for (int i = 0; i < 4; ++i) {
            std::unique_ptr<ProjectNodeDynamicGroupElement> element
                    = group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired);
            QVERIFY(group->addChild(std::move(element)));
        }
        QCOMPARE(elementUids(*group), QStringList({"0", "1", "2", "3"}));
        const QString base = indexNumbered ? QStringLiteral("Dataset") : QStringLiteral("Axis");
        const QString key = indexNumbered ? QStringLiteral("dataset") : QStringLiteral("axis");

        // Row 1 goes and rows 2 and 3 move up. Names and keys are then 0, 1, 2 in both groups, but
        // the uids become 0, 1, 2 for datasets and 0, 2, 3 for axes.
        std::unique_ptr<ProjectNode> taken = group->takeChildAt(1);
        QVERIFY(taken);
        QCOMPARE(taken->parent(), nullptr);
        QCOMPARE(elementNames(*group), QStringList({base + "[0]", base + "[1]", base + "[2]"}));
        QCOMPARE(elementKeys(*group),
                 QStringList({key + "_0000000000", key + "_0000000001", key + "_0000000002"}));
        if (indexNumbered) {
            QCOMPARE(elementUids(*group), QStringList({"0", "1", "2"}));
            QCOMPARE(group->elementByUid(QStringLiteral("2")), group->childAt(2));
        } else {
            QCOMPARE(elementUids(*group), QStringList({"0", "2", "3"}));
            // The taken uid is no longer known. In the dataset group the same uid would find the
            // element that moved up.
            QCOMPARE(group->elementByUid(QStringLiteral("1")), nullptr);
        }
        QCOMPARE(group->elementAt(2), group->childAt(2));
        // Asking past the end gives null and is no error.
        QCOMPARE(group->elementAt(3), nullptr);
        // Free uids are not reused below the largest one; index uids follow the positions.
        QCOMPARE(group->nextUniqueId(), indexNumbered ? QStringLiteral("3") : QStringLiteral("4"));
        // The index map follows: the next element goes to position 3.
        QVERIFY(group->addChild(
                group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        QCOMPARE(group->childAt(3)->name(), base + "[3]");
    }

    void takesManyElementsAtOnce_data()
    {
        QTest::addColumn<bool>("indexNumbered");
        QTest::addColumn<QList<int>>("takenRows");
        const QList<QPair<const char *, QList<int>>> cases = takenRowCases();
        // Seven cases for each kind of numbering make 14 rows.
        for (const bool indexNumbered : {false, true})
            for (const auto &entry : cases)
                QTest::addRow("%s, %s", indexNumbered ? "index uids" : "free uids", entry.first)
                        << indexNumbered << entry.second;
    }

    // Taking many elements together leaves the group as taking them one by one would: the
    // staying elements keep their order, are named and keyed by their new positions, found by
    // index and (for index uids) renumbered; the model sees consistent row removals.
    void takesManyElementsAtOnce()
    {
        QFETCH(bool, indexNumbered);
        QFETCH(QList<int>, takenRows);
        ProjectNodeDynamicGroup *group = indexNumbered
                ? static_cast<ProjectNodeDynamicGroup *>(m_datasets)
                : static_cast<ProjectNodeDynamicGroup *>(m_axes);
        constexpr int count = 6;
        for (int i = 0; i < count; ++i)
            QVERIFY(group->addChild(
                    group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        // The tester listens to the model and fails the test as soon as a signal does not fit the
        // rows the model reports.
        QAbstractItemModelTester tester(m_model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Taken before the removal, because the uids of datasets change with it.
        const QStringList uidsBefore = elementUids(*group);
        // Elements are compared by address, which shows that the same objects stay or are handed
        // out and no copies take their place.
        std::vector<ProjectNode *> staying;
        std::vector<ProjectNode *> going;
        QStringList stayingUids;
        for (int row = 0; row < count; ++row) {
            if (takenRows.contains(row)) {
                going.push_back(group->childAt(row));
            } else {
                staying.push_back(group->childAt(row));
                stayingUids << uidsBefore.at(row);
            }
        }
        // Asked for in another order than the rows', with an unknown uid and a repeat.
        std::vector<QString> uids{QStringLiteral("99")};
        // The uids are asked for from the last row to the first, while the results are expected in
        // row order.
        for (auto it = takenRows.crbegin(); it != takenRows.crend(); ++it)
            uids.push_back(uidsBefore.at(*it));
        uids.push_back(uidsBefore.at(takenRows.first()));

        // One removal per run of adjacent rows, and one report of the group's own change.
        int runs = 0;
        // A new run starts at the first row and wherever a row does not directly follow the one
        // before. Rows 1, 3, 4 give two runs, 1 and 3 to 4; rows 0 to 5 give one.
        for (int i = 0; i < takenRows.size(); ++i)
            if (i == 0 || takenRows.at(i) != takenRows.at(i - 1) + 1)
                ++runs;
        QSignalSpy removals(m_model.get(), &QAbstractItemModel::rowsRemoved);
        int groupReports = 0;
        connect(group, &ProjectNode::nodeChanged, this,
                [&groupReports, group](Types::ProjectNodeID, ProjectNode &node) {
                    // The signal also carries a node argument, and only reports about the group
                    // itself are counted here.
                    if (&node == group)
                        ++groupReports;
                });
        const std::vector<std::unique_ptr<ProjectNodeDynamicGroupElement>> taken
                = group->takeElementsByUid(uids);
        // The lambda writes to a local counter, so it has to be disconnected before the function
        // ends, and before the addition further down changes the group again.
        disconnect(group, &ProjectNode::nodeChanged, this, nullptr);
        QCOMPARE(removals.count(), runs);
        QCOMPARE(groupReports, 1);

        // Neither the unknown uid nor the repeated one adds anything to the result.
        QCOMPARE(taken.size(), going.size());
        for (std::size_t i = 0; i < taken.size(); ++i) {
            QCOMPARE(taken[i].get(), going[i]);
            QCOMPARE(taken[i]->parent(), nullptr);
            // Neither the taken element nor anything below it is indexed by the root any more.
            QVERIFY(m_model->rootNode()->verifyChildUnregistered(taken[i].get(), false));
        }
        QCOMPARE(group->childCount(), int(staying.size()));
        const QString base = indexNumbered ? QStringLiteral("Dataset") : QStringLiteral("Axis");
        const QString key = indexNumbered ? QStringLiteral("dataset") : QStringLiteral("axis");
        QStringList names;
        QStringList keys;
        QStringList indexUids;
        for (int row = 0; row < int(staying.size()); ++row) {
            QCOMPARE(group->childAt(row), staying[std::size_t(row)]);
            QCOMPARE(group->childAt(row)->row(), row);
            QCOMPARE(group->elementAt(quint64(row)), group->childAt(row));
            names << QStringLiteral("%1[%2]").arg(base).arg(row);
            // The position is written in base 10, ten characters wide and filled with zeros: row 2
            // of the axes gives "axis_0000000002".
            keys << QStringLiteral("%1_%2").arg(key).arg(row, 10, 10, QLatin1Char('0'));
            indexUids << QString::number(row);
        }
        // The index must not keep entries for the rows that are gone.
        QCOMPARE(group->elementAt(quint64(staying.size())), nullptr);
        QCOMPARE(elementNames(*group), names);
        QCOMPARE(elementKeys(*group), keys);
        // Datasets are renumbered from 0, while the axes keep the uids they had. After rows 2 and
        // 3 go, that is 0, 1, 2, 3 against 0, 1, 4, 5.
        QCOMPARE(elementUids(*group), indexNumbered ? indexUids : stayingUids);
        for (const QString &uid : elementUids(*group))
            QCOMPARE(group->elementByUid(uid)->uniqueId(), uid);
        // For datasets this check would be wrong: after a removal an old uid such as "0" belongs
        // to another element that moved up.
        if (!indexNumbered)
            for (const int row : takenRows)
                QCOMPARE(group->elementByUid(uidsBefore.at(row)), nullptr);

        // The registrations follow: a new element goes to the next position.
        QVERIFY(group->addChild(
                group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        QCOMPARE(group->childAt(int(staying.size()))->name(),
                 QStringLiteral("%1[%2]").arg(base).arg(staying.size()));
        // Nothing known to take: nothing changes.
        QVERIFY(group->takeElementsByUid({QStringLiteral("98")}).empty());
        QCOMPARE(group->childCount(), int(staying.size()) + 1);
    }

    // The same rows serve here to choose which elements are still pending.
    void cancellingTheApplyTakesPendingElementsAtOnce_data() { takesManyElementsAtOnce_data(); }

    // The elements not yet applied go as takeElementsByUid takes them: one removal per run of
    // adjacent rows, the applied ones named by their new positions.
    void cancellingTheApplyTakesPendingElementsAtOnce()
    {
        QFETCH(bool, indexNumbered);
        QFETCH(QList<int>, takenRows);
        ProjectNodeDynamicGroup *group = indexNumbered
                ? static_cast<ProjectNodeDynamicGroup *>(m_datasets)
                : static_cast<ProjectNodeDynamicGroup *>(m_axes);
        using State = Types::ProjectNodeApplyState;
        constexpr int count = 6;
        // The rows to be taken are created as pending and all others as applied, so cancelling has
        // to pick out exactly those rows.
        for (int row = 0; row < count; ++row)
            QVERIFY(group->addChild(group->createElement(
                    takenRows.contains(row) ? State::NotYetAppliedDynamic : State::Applied)));
        QAbstractItemModelTester tester(m_model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Cancelling does not hand the elements back but destroys them. QPointer turns null when
        // its object is deleted, so the test can tell this without touching a dangling pointer.
        std::vector<QPointer<ProjectNode>> staying;
        std::vector<QPointer<ProjectNode>> going;
        for (int row = 0; row < count; ++row)
            (takenRows.contains(row) ? going : staying).emplace_back(group->childAt(row));
        int runs = 0;
        for (int i = 0; i < takenRows.size(); ++i)
            if (i == 0 || takenRows.at(i) != takenRows.at(i - 1) + 1)
                ++runs;
        QSignalSpy removals(m_model.get(), &QAbstractItemModel::rowsRemoved);

        // The call starts at the root and has to reach the group further down the tree.
        m_model->rootNode()->cancelPendingApply(true);
        QCOMPARE(removals.count(), runs);
        // The elements must be gone as soon as the call returns; the test runs no event loop in
        // between that could delete them later.
        for (const QPointer<ProjectNode> &gone : going)
            QVERIFY(gone.isNull());
        QCOMPARE(group->childCount(), int(staying.size()));
        const QString base = indexNumbered ? QStringLiteral("Dataset") : QStringLiteral("Axis");
        for (int row = 0; row < int(staying.size()); ++row) {
            QCOMPARE(group->childAt(row), staying[std::size_t(row)].data());
            QCOMPARE(group->childAt(row)->name(), QStringLiteral("%1[%2]").arg(base).arg(row));
            QCOMPARE(group->elementAt(quint64(row)), group->childAt(row));
        }
    }

    void takesUnderARenumberingHold_data()
    {
        QTest::addColumn<bool>("indexNumbered");
        QTest::addColumn<QList<int>>("takenRows");
        QTest::addColumn<bool>("together");
        const QList<QPair<const char *, QList<int>>> cases = takenRowCases();
        // Seven cases, two kinds of numbering and two ways of taking make 28 rows.
        for (const bool together : {false, true})
            for (const bool indexNumbered : {false, true})
                for (const auto &entry : cases)
                    QTest::addRow("%s, %s, %s", together ? "together" : "one by one",
                                  indexNumbered ? "index uids" : "free uids", entry.first)
                            << indexNumbered << entry.second << together;
    }

    // Elements taken one by one, or together, while the model holds the renumbering: the
    // positions follow at once, the staying elements of a group with free uids keep their names
    // until the last hold ends and are then renamed at most once each, to what taking them
    // without a hold gives. A group numbered by position (uid = index) is renamed at once, hold
    // or not.
    void takesUnderARenumberingHold()
    {
        QFETCH(bool, indexNumbered);
        QFETCH(QList<int>, takenRows);
        QFETCH(bool, together);
        ProjectNodeDynamicGroup *group = indexNumbered
                ? static_cast<ProjectNodeDynamicGroup *>(m_datasets)
                : static_cast<ProjectNodeDynamicGroup *>(m_axes);
        constexpr int count = 6;
        for (int i = 0; i < count; ++i)
            QVERIFY(group->addChild(
                    group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        QAbstractItemModelTester tester(m_model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList uidsBefore = elementUids(*group);
        const QStringList namesBefore = elementNames(*group);
        // These lists record what has to stay the same during the hold; the names are needed again
        // at the end to tell which elements moved.
        std::vector<ProjectNode *> staying;
        QStringList stayingUids;
        QStringList stayingNamesBefore;
        for (int row = 0; row < count; ++row)
            if (!takenRows.contains(row)) {
                staying.push_back(group->childAt(row));
                stayingUids << uidsBefore.at(row);
                stayingNamesBefore << namesBefore.at(row);
            }
        std::map<const ProjectNode *, int> renames;
        // The model passes on the changes of its nodes, so one connection counts them for all
        // elements, keyed by node address.
        const QMetaObject::Connection counting = connect(
                m_model.get(), &ProjectModel::nodeChanged, this,
                [&renames](Types::ProjectNodeID, ProjectNode &node) { ++renames[&node]; });

        {
            const ProjectModel::RenumberingHold outer(m_model.get());
            {
                // Two holds are nested to show that the end of the inner one does not yet rename
                // anything; the checks after this block run with only the outer one left.
                const ProjectModel::RenumberingHold inner(m_model.get());
                if (together) {
                    std::vector<QString> uids;
                    for (const int row : takenRows)
                        uids.push_back(uidsBefore.at(row));
                    QCOMPARE(int(group->takeElementsByUid(uids).size()), int(takenRows.size()));
                } else {
                    // First row first: without the hold every later element is renamed each
                    // time. An index uid names the row the element is on when it is taken.
                    int alreadyTaken = 0;
                    for (const int row : takenRows) {
                        // A dataset's uid shrinks by one for each earlier row already taken. For
                        // rows 1, 3, 4 the uids are 1, then 3 - 1 = 2, then 4 - 2 = 2. An axis is
                        // always asked for by the uid it started with.
                        const QString uid = indexNumbered ? QString::number(row - alreadyTaken)
                                                          : uidsBefore.at(row);
                        QVERIFY(group->takeElementByUid(uid));
                        ++alreadyTaken;
                    }
                }
            }
            // Held still: rows and positions are current, the names of free-uid elements not.
            QCOMPARE(group->childCount(), int(staying.size()));
            for (int row = 0; row < int(staying.size()); ++row) {
                QCOMPARE(group->childAt(row), staying[std::size_t(row)]);
                QCOMPARE(group->elementAt(quint64(row)), group->childAt(row));
            }
            // The index has already shrunk, even though the names may still be the old ones.
            QCOMPARE(group->elementAt(quint64(staying.size())), nullptr);
            // After row 2 is taken, for example, the axes are still called Axis[0], Axis[1],
            // Axis[3], Axis[4] and Axis[5]. Datasets are left out because they are renamed during
            // the hold.
            if (!indexNumbered) {
                QCOMPARE(elementNames(*group), stayingNamesBefore);
                QCOMPARE(elementUids(*group), stayingUids);
                // Reading a missing entry of the map creates it with 0, so an element that was
                // never reported passes.
                for (const ProjectNode *node : staying)
                    QCOMPARE(renames[node], 0);
            }
        }
        // Disconnected only after the outer hold has ended, since the renames that its end sets
        // off have to be counted, but before the addition below.
        disconnect(counting);

        const QString base = indexNumbered ? QStringLiteral("Dataset") : QStringLiteral("Axis");
        const QString key = indexNumbered ? QStringLiteral("dataset") : QStringLiteral("axis");
        QStringList names;
        QStringList keys;
        QStringList indexUids;
        for (int row = 0; row < int(staying.size()); ++row) {
            names << QStringLiteral("%1[%2]").arg(base).arg(row);
            keys << QStringLiteral("%1_%2").arg(key).arg(row, 10, 10, QLatin1Char('0'));
            indexUids << QString::number(row);
        }
        QCOMPARE(elementNames(*group), names);
        QCOMPARE(elementKeys(*group), keys);
        // The hold delays names and keys only; the uids end up the same as without one.
        QCOMPARE(elementUids(*group), indexNumbered ? indexUids : stayingUids);
        for (const QString &uid : elementUids(*group))
            QCOMPARE(group->elementByUid(uid)->uniqueId(), uid);
        if (!indexNumbered) {
            // One change of name and one of key for an element that moved, none otherwise.
            for (int row = 0; row < int(staying.size()); ++row) {
                // Taking row 0 moves the other five elements, and each reports 2 changes, however
                // many rows were taken. Taking only row 5 moves none, and all counts are 0.
                const bool moved = stayingNamesBefore.at(row) != names.at(row);
                QCOMPARE(renames[staying[std::size_t(row)]], moved ? 2 : 0);
            }
        }
        // A new element goes to the next position.
        QVERIFY(group->addChild(
                group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        QCOMPARE(group->childAt(int(staying.size()))->name(),
                 QStringLiteral("%1[%2]").arg(base).arg(staying.size()));
    }

    // Elements added while the renumbering is held get the name of their row; a group that is
    // gone when the hold ends is left alone.
    void renumberingHoldWithAddedElementsAndAGroupThatGoes()
    {
        // The axes start with the uids 0 to 3 at the rows of the same number.
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_axes->addChild(
                    m_axes->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        {
            const ProjectModel::RenumberingHold hold(m_model.get());
            // Three elements remain at rows 0 to 2 but keep the names Axis[1] to Axis[3] for now.
            QVERIFY(m_axes->takeElementByUid(QStringLiteral("0")));
            QVERIFY(m_axes->addChild(
                    m_axes->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
            QCOMPARE(m_axes->childAt(3)->name(), QStringLiteral("Axis[3]"));
            // The new element is named for its row 3 at once, while the one at row 2 still carries
            // its old name. Two elements thus share the name Axis[3] until the hold ends, so names
            // must not be used to find elements during a hold.
            QCOMPARE(elementNames(*m_axes),
                     QStringList({"Axis[1]", "Axis[2]", "Axis[3]", "Axis[3]"}));
        }
        QCOMPARE(elementNames(*m_axes), QStringList({"Axis[0]", "Axis[1]", "Axis[2]", "Axis[3]"}));
        // The new uid is one above the largest, 3 + 1 = 4; the 0 that became free is not used
        // again.
        QCOMPARE(elementUids(*m_axes), QStringList({"1", "2", "3", "4"}));

        // This group belongs to the test and not to the tree, so the test can destroy it while the
        // model still holds the renumbering.
        auto group = std::make_unique<AxesGroup>(m_model.get());
        for (int i = 0; i < 3; ++i)
            QVERIFY(group->addChild(
                    group->createElement(Types::ProjectNodeApplyState::ApplyNotRequired)));
        {
            const ProjectModel::RenumberingHold hold(m_model.get());
            QVERIFY(group->takeElementByUid(QStringLiteral("0")));
            // The group dies before the hold, which is destroyed at the closing brace. A renaming
            // that is still due for the group must then not reach the deleted object.
            group.reset();
        }
        QCOMPARE(m_axes->childCount(), 4);
    }

    void nextUniqueId_data()
    {
        QTest::addColumn<QStringList>("uids");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList() << "0";
        // As text "9" would be the larger one and lead to 10, a uid that is already in use.
        QTest::newRow("by value not text") << QStringList({"9", "10"}) << "11";
        // The last step that is still possible: the result is the largest 32-bit number.
        QTest::newRow("one below the last") << QStringList({"4294967294"}) << "4294967295";
        // A uid that is no number wins over the 7 and is returned as it is, without counting up.
        QTest::newRow("not a number") << QStringList({"7", "abc"}) << "abc";
    }

    void nextUniqueId()
    {
        QFETCH(QStringList, uids);
        QFETCH(QString, expected);
        for (const QString &uid : qAsConst(uids))
            QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), uid)));
        QCOMPARE(m_axes->nextUniqueId(), expected);
    }

    void refusesToIncrementTheLargestUid()
    {
        // There is no 32-bit number above this one. The call has to throw instead of wrapping
        // round to 0, and it also writes the reason to the log.
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "4294967295")));
        QVERIFY_EXCEPTION_THROWN(m_axes->nextUniqueId(), UniqueIdExhaustedError);
        QVERIFY(logContains("FATAL Error: Unable to increment unique id: 4294967295. "
                            "Configuration file may be corrupt."));
    }

    void refusesADuplicateUid()
    {
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "5")));
        // Counts the signals to show that a refused element leaves no trace outside the group
        // either.
        int changes = 0;
        const QMetaObject::Connection counting =
                connect(m_axes, &ProjectNode::nodeChanged, this, [&changes] { ++changes; });
        // A null result means the element was refused.
        QCOMPARE(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "5")), nullptr);
        // The lambda refers to the local counter, and the addition below must not be counted.
        disconnect(counting);
        QCOMPARE(m_axes->childCount(), 1);
        QCOMPARE(changes, 0);
        QVERIFY(logContains("ERROR: Failed to register elementId 5 for child node"));
        // 46 is the kind id of the axes, and index 1 is the position the refused element would
        // have had.
        QVERIFY(logContains("ERROR: Failed to register child in /project/workspace/axes. "
                            "OriginalChildId = 46, Index = 1, UID = 5"));
        // The group still works: the next element takes position 1.
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "6")));
        QCOMPARE(m_axes->childAt(1)->name(), QStringLiteral("Axis[1]"));
    }

    void refusesNodesThatAreNoElements()
    {
        // A plain group node is a valid node elsewhere in the tree, but it has no uid, so this
        // group turns it down.
        QCOMPARE(m_axes->addChild(makeGroupNode(m_model.get(), 17, "g", "g", "g", "g")), nullptr);
        QCOMPARE(m_axes->childCount(), 0);
    }

    void insertElementAtKeepsTheExistingElement()
    {
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "1")));
        ProjectNode *existing = m_axes->childAt(0);
        auto offered = std::make_unique<AxisElement>(m_model.get(), "8",
                                                     Types::ProjectNodeApplyState::Applied);
        // Position 0 is occupied, so the object there stays and the offered one is not added. The
        // existing element takes over the offered uid and apply state, going from "1" to "8" and
        // to Applied, and the lookup by uid follows.
        const auto [element, added] = m_axes->insertElementAt(0, std::move(offered));
        QCOMPARE(element, existing);
        QVERIFY(!added);
        QCOMPARE(m_axes->childCount(), 1);
        QCOMPARE(element->applyState(), Types::ProjectNodeApplyState::Applied);
        QCOMPARE(element->uniqueId(), QStringLiteral("8"));
        QCOMPARE(m_axes->elementByUid("8"), element);
        QCOMPARE(m_axes->elementByUid("1"), nullptr);

        // With one child, index 0 is taken and index 1 would be the next free one. Index 5 would
        // leave a gap, so nothing is added and the element returned is null.
        const auto [none, notAdded]
                = m_axes->insertElementAt(5, std::make_unique<AxisElement>(m_model.get(), "9"));
        QCOMPARE(none, nullptr);
        QVERIFY(!notAdded);
        QVERIFY(logContains("ERROR: Failed to add child at index 5 in /project/workspace/axes. "
                            "Current child count = 1. Child index out of order"));
    }

    void changeElementIdAvoidsTakenIds()
    {
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "1")));
        QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), "2")));
        // Changing a uid to itself counts as no change.
        QVERIFY(!m_axes->changeElementId("1", "1"));
        // No element has the uid 7, so there is nothing to change.
        QVERIFY(!m_axes->changeElementId("7", "8"));
        // The wanted uid 2 belongs to the other element. The call still succeeds, but gives the
        // element 3, so a caller has to read the uid back instead of relying on the one it asked
        // for.
        QVERIFY(m_axes->changeElementId("1", "2"));
        const auto *first = static_cast<ProjectNodeDynamicGroupElement *>(m_axes->childAt(0));
        QCOMPARE(first->uniqueId(), QStringLiteral("3"));
        QCOMPARE(m_axes->elementByUid("3"), first);
    }

    void applyStateIsMirroredButNeverStored()
    {
        // The state is set while the element stands alone, which shows that the mirroring does not
        // need the group or the tree.
        auto element = std::make_unique<AxisElement>(m_model.get(), "0");
        element->setApplyState(Types::ProjectNodeApplyState::FailedToApply);
        const ProjectNode *stateNode
                = element->findNode(ProjectNodeDynamicGroupElement::applyStateNodeId, false);
        QVERIFY(stateNode);
        QCOMPARE(stateNode->value().toString(), QStringLiteral("FailedToApply"));
        // The empty key keeps the state out of saved files.
        QVERIFY(stateNode->key().isEmpty());
        QVERIFY(stateNode->isHiddenOption());
        QVERIFY(m_axes->addChild(std::move(element)));
        // Adding the element to the group does not reset its state.
        QCOMPARE(m_axes->childAt(0)->applyState(), Types::ProjectNodeApplyState::FailedToApply);
    }

    void savesAndLoadsElements()
    {
        // init() turned saving off, and this test needs real files.
        m_model->setSaveDisabled(false);
        // The gaps between the uids show later that the uids come from the file and are not
        // counted anew.
        for (const char *uid : {"3", "7", "12"})
            QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), uid)));
        const QString path = m_dir->filePath("axes.zvp");
        XMLFile::ErrorList errors;
        QVERIFY(m_model->saveProject(errors, path, ProjectNodeSaveOptions()));

        XMLFile file(path);
        QVERIFY(file.read(errors));
        const XMLNode *axes = file.root()->findNode({"project", "workspace", "axes"});
        QVERIFY(axes);
        QCOMPARE(axes->childCount(), 3);
        // Only the uid is stored; the apply state has no key.
        const XMLNode *third = axes->findChild("axis_0000000002");
        QVERIFY(third);
        // One child means that only the uid was written.
        QCOMPARE(third->childCount(), 1);
        QVERIFY(third->findChild("uid"));

        // A removed element does not stay in the file on the next save.
        m_axes->takeChildAt(0);
        QVERIFY(m_model->saveProject(errors, path, ProjectNodeSaveOptions()));
        // Reading into the same object has to replace what it held from the first read.
        QVERIFY(file.read(errors));
        QCOMPARE(file.root()->findNode({"project", "workspace", "axes"})->childCount(), 2);

        // The group is emptied so that the uids found after loading can only come from the file.
        m_axes->removeAllChildren();
        QCOMPARE(m_axes->childCount(), 0);
        QVERIFY(m_model->loadProject(errors, path, ProjectNodeLoadOptions()));
        QCOMPARE(elementUids(*m_axes), QStringList({"7", "12"}));
        QCOMPARE(m_axes->elementByUid("12"), m_axes->childAt(1));
        QCOMPARE(m_axes->childAt(0)->applyState(),
                 Types::ProjectNodeApplyState::NotYetAppliedDynamic);
        // Counting goes on from the largest loaded uid, 12, and not from the number of elements.
        QCOMPARE(m_axes->nextUniqueId(), QStringLiteral("13"));
    }

    // Element names in a file that do not fit the numbering are reported, never trusted.
    void reportsBadElementNamesInFiles_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QStringList>("expectedErrors");
        // Index 2 would follow index 0 directly and leave a gap, and "dataset_1" lacks the ten
        // digits of a valid index. Each gives its own error, and the one good element is still
        // loaded.
        QTest::newRow("gap and short index")
                << QStringList({"dataset_0000000000", "dataset_0000000002", "dataset_1"}) << 1
                << QStringList({"ERROR: Invalid index string in item dataset_1 in "
                                "/project/workspace/datasets",
                                "ERROR: Failed to add child dataset_0000000002 with index 2 to "
                                "/project/workspace/datasets"});
        // The index is larger than 32 bits can hold. The message has to show it in full, so it
        // must not be cut down to a small number that might fit.
        QTest::newRow("huge index")
                << QStringList({"dataset_9999999999"}) << 0
                << QStringList({"ERROR: Failed to add child dataset_9999999999 with index "
                                "9999999999 to /project/workspace/datasets"});
        // Names with another prefix, or without digits after it, do not count as elements at all
        // and cause no error, unlike the short index above.
        QTest::newRow("unknown names are skipped") << QStringList(
                {"dataset_0000000000", "junk", "other_0000000001", "dataset_", "dataset_x"})
                                                   << 1 << QStringList();
    }

    void reportsBadElementNamesInFiles()
    {
        QFETCH(QStringList, names);
        QFETCH(int, loaded);
        QFETCH(QStringList, expectedErrors);
        XMLFile file(m_dir->filePath("datasets.zvp"));
        for (const QString &name : qAsConst(names)) {
            // The entries are set in memory; the file itself is neither written nor read in this
            // test.
            file.root()->setValue({"project", "workspace", "datasets", name, "filename"},
                                  QVariant(QStringLiteral("x.csv")));
        }
        XMLFile::ErrorList errors;
        const bool ok = m_datasets->loadFromXml(file, ProjectNodeLoadOptions(), errors);
        // Loading returns false exactly when errors are expected, even if some elements were
        // loaded.
        QCOMPARE(ok, expectedErrors.isEmpty());
        QCOMPARE(m_datasets->childCount(), loaded);
        for (const QString &error : qAsConst(expectedErrors))
            QVERIFY2(std::find(errors.begin(), errors.end(), error) != errors.end(),
                     qPrintable(error));
    }

    // A file whose elements carry the largest uid cannot make the program create further
    // elements: the element is refused with an error, nothing crashes.
    void refusesElementsAfterTheLargestUid()
    {
        // The first element takes the largest uid from the file. Creating the second needs a next
        // uid before its stored 4 can be applied, and that step fails.
        XMLFile file(m_dir->filePath("axes.zvp"));
        file.root()->setValue({"project", "workspace", "axes", "axis_0000000000", "uid"},
                              QVariant(QStringLiteral("4294967295")));
        file.root()->setValue({"project", "workspace", "axes", "axis_0000000001", "uid"},
                              QVariant(QStringLiteral("4")));
        XMLFile::ErrorList errors;
        // The exception must not leave loadFromXml(): it becomes a false result and an entry in
        // the error list, and the first element stays loaded.
        QVERIFY(!m_axes->loadFromXml(file, ProjectNodeLoadOptions(), errors));
        QCOMPARE(elementUids(*m_axes), QStringList({"4294967295"}));
        QVERIFY(std::find(errors.begin(), errors.end(),
                          QStringLiteral("FATAL Error: Unable to increment unique id: 4294967295. "
                                         "Configuration file may be corrupt."))
                != errors.end());
    }

    // Two elements of a file that claim the same uid end up with distinct ones.
    void loadingDuplicateUidsKeepsThemDistinct()
    {
        // Both entries claim uid 9. The test does not fix which uid the second one gets, only that
        // the two differ and that each is found.
        XMLFile file(m_dir->filePath("axes.zvp"));
        for (const char *name : {"axis_0000000000", "axis_0000000001"})
            file.root()->setValue({"project", "workspace", "axes", name, "uid"},
                                  QVariant(QStringLiteral("9")));
        XMLFile::ErrorList errors;
        QVERIFY(m_axes->loadFromXml(file, ProjectNodeLoadOptions(), errors));
        const QStringList uids = elementUids(*m_axes);
        QCOMPARE(uids.size(), 2);
        QVERIFY(uids[0] != uids[1]);
        for (const QString &uid : uids)
            QVERIFY(m_axes->elementByUid(uid));
    }

    void replaceDynamicGroupsEmptiesTheGroupFirst()
    {
        // Three elements are in the group, but the file holds only one.
        for (const char *uid : {"1", "2", "3"})
            QVERIFY(m_axes->addChild(std::make_unique<AxisElement>(m_model.get(), uid)));
        XMLFile file(m_dir->filePath("axes.zvp"));
        file.root()->setValue({"project", "workspace", "axes", "axis_0000000000", "uid"},
                              QVariant(QStringLiteral("20")));
        XMLFile::ErrorList errors;
        ProjectNodeLoadOptions options;
        // With this option the old elements must all go: uid 20 is alone afterwards and not merged
        // into the first of the three.
        options.replaceDynamicGroups = true;
        QVERIFY(m_axes->loadFromXml(file, options, errors));
        QCOMPARE(elementUids(*m_axes), QStringList({"20"}));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared before the model that gets its address, so it is destroyed after it. cleanup() does
    // not reset it; all tests share it.
    TestTreeBuilder m_builder;
    std::unique_ptr<XMLFile> m_settings;
    std::unique_ptr<ProjectModel> m_model;
    // This and the pointer below refer to nodes owned by the model's tree and are valid only
    // between init() and cleanup().
    AxesGroup *m_axes = nullptr;
    ProjectNodeDatasets *m_datasets = nullptr;
};

// The item model is tested without a view, so no GUI application is needed. The .moc include has
// to follow the class, since Q_OBJECT is used in this source file.
QTEST_GUILESS_MAIN(TestDynamicGroup)
#include "tst_dynamicgroup.moc"
