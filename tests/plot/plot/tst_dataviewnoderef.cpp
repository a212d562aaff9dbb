/*
 * Checks how a reference made of a view id and a configuration finds its node in the project tree.
 * The first successful search is remembered, and later calls answer from it until the node is
 * deleted; a failed search is not remembered, so the next call looks again. The tests add, take
 * out and delete view elements between calls to the same reference to tell these states apart.
 */
#include "settingsfixture.h"

#include "plot/plot/dataviewnoderef.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QtTest>

using namespace Zv::Plot;

namespace {

// Null when the project has no such node or it is of another type.
ProjectNodeDataViews *dataViews(Config &config)
{
    return qobject_cast<ProjectNodeDataViews *>(
            config.project().rootNode()->findNode(Types::NodeIds::DataViews, true));
}

// Adds an element whose uid is the view's id as text. The tree owns the element; callers check for
// null before using it.
ProjectNodeDataView *addDataView(Config &config, const QString &uid)
{
    ProjectNodeDataViews *views = dataViews(config);
    if (!views)
        return nullptr;
    return qobject_cast<ProjectNodeDataView *>(
            views->addChild(views->makeElement(uid, Types::ProjectNodeApplyState::Applied)));
}

} // namespace

class TestDataViewNodeRef : public QObject
{
    Q_OBJECT

private slots:
    void findsTheViewElementByItsDecimalId();
    void remembersTheNodeWhileItExists();
    void looksAgainUntilTheElementExists();
    void withoutConfigurationGivesNull();
};

void TestDataViewNodeRef::findsTheViewElementByItsDecimalId()
{
    SettingsFixture fixture;
    // One id ends with the other, so a search that compared only part of the uid could return the
    // wrong view.
    ProjectNodeDataView *view2 = addDataView(fixture.config, QStringLiteral("2"));
    ProjectNodeDataView *view12 = addDataView(fixture.config, QStringLiteral("12"));
    QVERIFY(view2 && view12);

    DataViewNodeRef ref12(12, &fixture.config);
    QCOMPARE(ref12.projectNode(), view12);
    DataViewNodeRef ref2(2, &fixture.config);
    QCOMPARE(ref2.projectNode(), view2);
    QCOMPARE(ref2.id(), 2u);
}

void TestDataViewNodeRef::remembersTheNodeWhileItExists()
{
    SettingsFixture fixture;
    ProjectNodeDataView *view = addDataView(fixture.config, QStringLiteral("4"));
    QVERIFY(view);
    DataViewNodeRef ref(4, &fixture.config);
    QCOMPARE(ref.projectNode(), view);

    // Once the element is out of the tree a new search could not find it; the remembered
    // node is still answered, and copies carry it along.
    std::unique_ptr<ProjectNodeDynamicGroupElement> taken
            = dataViews(fixture.config)->takeElementByUid(QStringLiteral("4"));
    // Ownership has moved to this pointer, so the node is out of the tree but still alive.
    QCOMPARE(taken.get(), view);
    QCOMPARE(ref.projectNode(), view);
    DataViewNodeRef copy = ref;
    QCOMPARE(copy.projectNode(), view);
    // A new reference has nothing remembered and must search the tree, where the element no longer
    // is.
    QCOMPARE(DataViewNodeRef(4, &fixture.config).projectNode(), nullptr);

    // Deleted, it is forgotten: the reference answers null and then finds a new element.
    taken.reset();
    QCOMPARE(ref.projectNode(), nullptr);
    QCOMPARE(copy.projectNode(), nullptr);
    ProjectNodeDataView *again = addDataView(fixture.config, QStringLiteral("4"));
    QVERIFY(again);
    QCOMPARE(ref.projectNode(), again);
    // The copy searches for itself; it shares no state that the line above could have filled.
    QCOMPARE(copy.projectNode(), again);
}

void TestDataViewNodeRef::looksAgainUntilTheElementExists()
{
    SettingsFixture fixture;
    DataViewNodeRef ref(7, &fixture.config);
    QCOMPARE(ref.projectNode(), nullptr);
    // An element with another id must neither match nor end the search.
    QVERIFY(addDataView(fixture.config, QStringLiteral("6")));
    QCOMPARE(ref.projectNode(), nullptr);
    ProjectNodeDataView *view = addDataView(fixture.config, QStringLiteral("7"));
    QVERIFY(view);
    QCOMPARE(ref.projectNode(), view);
}

void TestDataViewNodeRef::withoutConfigurationGivesNull()
{
    DataViewNodeRef ref(0, nullptr);
    QCOMPARE(ref.projectNode(), nullptr);
    QCOMPARE(DataViewNodeRef().projectNode(), nullptr);
}

QTEST_MAIN(TestDataViewNodeRef)
#include "tst_dataviewnoderef.moc"
