// View state per model: the no-proxy policy's save and restore across model swaps, the proxy
// policy's sort and filter per source model, section orders, and the header operations.

#include "plot/data/sortfilterproxymodel.h"
#include "plot/tables/dataviewtable.h"
#include "plot/tables/itemviewproxymodelpolicy_noproxy.h"
#include "plot/tables/itemviewproxymodelpolicy_proxy.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTest>

#include <type_traits>

using namespace Zv::Plot;

namespace {

using PlainTable = DataViewTable<ItemViewProxyModelPolicy_NoProxy>;
using ProxyTable = DataViewTable<ItemViewProxyModelPolicy_Proxy>;

// rows × columns cells "<name><row>"; column 0 holds the row number counted down, so that a
// sort by column 0 reverses the rows.
std::unique_ptr<QStandardItemModel> makeModel(const QString &name, int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int row = 0; row < rows; ++row) {
        // The number is stored as an int, not as text. With 5 rows column 0 reads 4, 3, 2, 1, 0,
        // so ascending order puts source row 4 at the top.
        model->setData(model->index(row, 0), rows - 1 - row);
        for (int column = 1; column < columns; ++column)
            model->setData(model->index(row, column), QStringLiteral("%1%2").arg(name).arg(row));
    }
    return model;
}

// Counts the calls of countingProxy(). It outlives a single test, so a test sets it to 0 before
// the step whose proxies it counts.
int proxiesMade = 0;

// Handed to ProxyTable as the maker of its proxies, so each proxy the table asks for raises
// proxiesMade by one. Column 0 is declared numeric because the models keep numbers there.
std::unique_ptr<SortFilterProxyModel> countingProxy()
{
    ++proxiesMade;
    auto proxy = std::make_unique<SortFilterProxyModel>();
    proxy->setNumericColumns({0});
    return proxy;
}

// Reduces the selection to source row numbers. The set drops duplicates and order, so a comparison
// does not depend on the order in which the policy lists the indexes.
std::set<int> selectedRows(const ItemViewProxyModelPolicy &policy)
{
    std::set<int> rows;
    for (const QModelIndex &index : policy.sourceSelectedRows())
        rows.insert(index.row());
    return rows;
}

} // namespace

// The slots build their own models and tables and share only proxiesMade. A slot named with the
// suffix _data fills the rows for the slot of the same name without it.
class TestItemViewPolicies : public QObject
{
    Q_OBJECT

private slots:
    void sameModelTwiceChangesNothing();
    void switchingAndBackRestoresTheViewState();
    void removedSavedRangeIsDropped();
    void savedStateGoesWithItsModel();
    void noModelShowsAndRestoresNothing_data();
    void noModelShowsAndRestoresNothing();
    void firstShowSortsByColumnZeroAscending();
    void sortAndFilterComeBackPerSourceModel();
    void hiddenStateIsAskedInViewTerms();
    void sectionOrderRestoresKnownSections_data();
    void sectionOrderRestoresKnownSections();
    void otherOrientationsDoNothing();
};

void TestItemViewPolicies::sameModelTwiceChangesNothing()
{
    const auto a = makeModel(QStringLiteral("a"), 4, 3);
    PlainTable plain(DataViewTableContext{}, nullptr);
    plain.setModel(a.get());
    plain.selectionModel()->select(a->index(1, 1), QItemSelectionModel::Select);
    // A Qt view gets a new selection model when its model really changes. The same pointer after
    // the second setModel() shows that the view was left alone.
    QItemSelectionModel *selections = plain.selectionModel();
    plain.setModel(a.get());
    QCOMPARE(plain.selectionModel(), selections);
    QVERIFY(selections->isSelected(a->index(1, 1)));
    // State is saved when a model is left for another one. Model a has stayed on show, so nothing
    // is stored for it.
    QVERIFY(!plain.savedViewState(a.get()));

    // The count starts here, so the value 1 below covers both setModel() calls: the first makes
    // the proxy and the second keeps it.
    proxiesMade = 0;
    ProxyTable proxied(DataViewTableContext{}, nullptr, &countingProxy);
    proxied.setModel(a.get());
    SortFilterProxyModel *proxy = proxied.proxyModel();
    proxied.setModel(a.get());
    QCOMPARE(proxiesMade, 1);
    QCOMPARE(proxied.proxyModel(), proxy);
    // QCOMPARE wants both sides of one type, hence the cast to the base class that model()
    // returns.
    QCOMPARE(proxied.model(), static_cast<QAbstractItemModel *>(proxy));
}

void TestItemViewPolicies::switchingAndBackRestoresTheViewState()
{
    const auto a = makeModel(QStringLiteral("a"), 8, 4);
    const auto b = makeModel(QStringLiteral("b"), 3, 2);
    PlainTable table(DataViewTableContext{}, nullptr);
    table.horizontalHeader()->setSectionsMovable(true);
    table.setSectionSizesRestored(Qt::Horizontal, true);
    table.setModel(a.get());
    QAbstractItemModelTester tester(a.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // NoUpdate moves the current cell without selecting it. The current cell (5, 1) and the
    // selected rows 2 and 5 are thus two separate pieces of state to bring back.
    table.selectionModel()->setCurrentIndex(a->index(5, 1), QItemSelectionModel::NoUpdate);
    table.selectSourceRows({a->index(2, 0), a->index(5, 0)}, true);
    table.horizontalHeader()->resizeSection(2, 77);
    // Takes the last section to the front: the visual order 0, 1, 2, 3 becomes 3, 0, 1, 2, so
    // logical section 0 is now at position 1 and section 3 at position 0.
    table.horizontalHeader()->moveSection(3, 0);
    const SectionOrder moved = table.sectionOrder(Qt::Horizontal);

    // Model b has 3 rows and 2 columns. Row 5 and section 3 of a do not exist while b is on show,
    // so they can come back only from what was saved for a.
    table.setModel(b.get());
    QVERIFY(table.sourceSelection().isEmpty());
    // Gives b a state of its own. It is saved when a returns and is checked after the last swap,
    // which shows that the two models do not overwrite each other's widths.
    table.horizontalHeader()->resizeSection(1, 55);
    table.setModel(a.get());
    QCOMPARE(selectedRows(table), (std::set<int>{2, 5}));
    QCOMPARE(table.sourceCurrentIndex(), a->index(5, 1));
    QCOMPARE(table.horizontalHeader()->sectionSize(2), 77);
    QCOMPARE(table.sectionOrder(Qt::Horizontal).logicalToVisual, moved.logicalToVisual);

    table.setModel(b.get());
    QCOMPARE(table.horizontalHeader()->sectionSize(1), 55);
}

void TestItemViewPolicies::removedSavedRangeIsDropped()
{
    const auto a = makeModel(QStringLiteral("a"), 8, 3);
    const auto b = makeModel(QStringLiteral("b"), 2, 3);
    PlainTable table(DataViewTableContext{}, nullptr);
    table.setModel(a.get());
    // The first range is row 1 over its three columns and lies above the rows removed later. The
    // second covers rows 3 to 6 in column 1 only.
    table.selectionModel()->select(QItemSelection(a->index(1, 0), a->index(1, 2)),
                                   QItemSelectionModel::Select);
    table.selectionModel()->select(QItemSelection(a->index(3, 1), a->index(6, 1)),
                                   QItemSelectionModel::Select);
    table.setModel(b.get());
    // The bottom-right cell of the second range goes.
    a->removeRows(6, 2);
    table.setModel(a.get());
    QVERIFY(table.selectionModel()->isSelected(a->index(1, 2)));
    // Rows 3 to 5 of the second range still exist in the model, but a range that has lost a corner
    // is dropped whole and not cut down to what is left.
    QVERIFY(!table.selectionModel()->isSelected(a->index(3, 1)));
    QCOMPARE(table.sourceSelection().size(), 1);
}

void TestItemViewPolicies::savedStateGoesWithItsModel()
{
    auto a = makeModel(QStringLiteral("a"), 4, 3);
    const auto b = makeModel(QStringLiteral("b"), 4, 3);
    PlainTable table(DataViewTableContext{}, nullptr);
    table.setModel(a.get());
    table.selectionModel()->setCurrentIndex(a->index(3, 2), QItemSelectionModel::ClearAndSelect);
    table.setModel(b.get());
    QVERIFY(table.savedViewState(a.get()));
    // The address is kept only to ask for the state once the model is destroyed. The test itself
    // does not read through it.
    const QAbstractItemModel *gone = a.get();
    a.reset();
    QVERIFY(!table.savedViewState(gone));
    // Model b is on show and has not been left yet, so it has no saved state either, and the count
    // falls to 0 with the state of a.
    QCOMPARE(table.savedViewStateCount(), std::size_t(0));

    // The model on show goes: the table is left without one.
    auto c = makeModel(QStringLiteral("c"), 2, 2);
    table.setModel(c.get());
    QVERIFY(table.savedViewState(b.get()));
    c.reset();
    QCOMPARE(table.model(), nullptr);
    QCOMPARE(table.sourceRowCount(), 0);
}

void TestItemViewPolicies::noModelShowsAndRestoresNothing_data()
{
    QTest::addColumn<bool>("proxied");
    // The flag destroys the source model before the table is told to show none. There is no such
    // row for the plain table, since savedStateGoesWithItsModel() destroys a model that a plain
    // table shows.
    QTest::addColumn<bool>("sourceGoesFirst");
    QTest::newRow("no proxy") << false << false;
    QTest::newRow("proxy") << true << false;
    QTest::newRow("proxy whose source model went") << true << true;
}

void TestItemViewPolicies::noModelShowsAndRestoresNothing()
{
    QFETCH(bool, proxied);
    QFETCH(bool, sourceGoesFirst);
    // The lambda is generic so that both table types go through the same steps. A failing QCOMPARE
    // or QVERIFY returns from the lambda only, which is enough because nothing follows the call of
    // check().
    auto check = [&](auto &table) {
        auto a = makeModel(QStringLiteral("a"), 5, 3);
        table.setModel(a.get());
        table.setSourceCurrentIndex(a->index(3, 2));
        table.selectSourceRows({a->index(1, 0), a->index(3, 0)}, true);
        if (sourceGoesFirst)
            a.reset();

        table.setModel(nullptr);
        QCOMPARE(table.model(), nullptr);
        QCOMPARE(table.sourceModel(), nullptr);
        // The table must have a selection model even without a model, as these two checks call
        // through the pointer.
        QVERIFY(table.selectionModel()->selection().isEmpty());
        QVERIFY(!table.selectionModel()->currentIndex().isValid());
        QVERIFY(!table.isSortingEnabled());
        // With if constexpr the call of proxyModel() is not instantiated for PlainTable.
        if constexpr (std::is_same_v<std::decay_t<decltype(table)>, ProxyTable>)
            QCOMPARE(table.proxyModel(), nullptr);
        // The source model is destroyed in this case, so there is nothing to show again.
        if (sourceGoesFirst)
            return;

        // The state was saved on the way out and comes back with the model.
        proxiesMade = 0;
        table.setModel(a.get());
        // Showing no model let the proxy go, so the proxied table has to make one new proxy here.
        // The plain table makes none.
        QCOMPARE(proxiesMade, proxied ? 1 : 0);
        QCOMPARE(selectedRows(table), (std::set<int>{1, 3}));
        // The index is in source terms. In the proxied table source row 3 holds the number 1 and
        // so stands in view row 1 after the ascending sort.
        QCOMPARE(table.sourceCurrentIndex(), a->index(3, 2));
    };
    if (proxied) {
        ProxyTable table(DataViewTableContext{}, nullptr, &countingProxy);
        check(table);
    } else {
        PlainTable table(DataViewTableContext{}, nullptr);
        check(table);
    }
}

void TestItemViewPolicies::firstShowSortsByColumnZeroAscending()
{
    const auto a = makeModel(QStringLiteral("a"), 5, 2);
    ProxyTable table(DataViewTableContext{}, nullptr, &countingProxy);
    // Sets an indicator that differs from the expected one in both section and order, so the
    // checks below cannot pass on a value left over from before the first model.
    table.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    table.setModel(a.get());
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(table.isSortingEnabled());
    QCOMPARE(table.sortIndicator(Qt::Horizontal).section, 0);
    QCOMPARE(table.sortIndicator(Qt::Horizontal).order, Qt::AscendingOrder);
    QCOMPARE(table.sortIndicator(Qt::Vertical).section, 0);
    QCOMPARE(table.sortIndicator(Qt::Vertical).order, Qt::AscendingOrder);
    // Column 0 counts down: the last source row comes first.
    QCOMPARE(table.mapToSource(table.model()->index(0, 0)).row(), 4);
}

void TestItemViewPolicies::sortAndFilterComeBackPerSourceModel()
{
    const auto a = makeModel(QStringLiteral("a"), 6, 2);
    const auto b = makeModel(QStringLiteral("b"), 4, 2);
    ProxyTable table(DataViewTableContext{}, nullptr, &countingProxy);
    table.setModel(a.get());
    // Column 1 holds the texts a0 to a5. In descending order a5 comes first, which is why view row
    // 0 maps to source row 5 after the return to a.
    table.sortByColumn(1, Qt::DescendingOrder);
    // The filter is set but switched off, so its pattern and key column must be remembered even
    // though they hide no row.
    table.proxyModel()->setFilter(false, QRegExp(QStringLiteral("a[1-3]")), 1);
    table.selectSourceRow(a->index(2, 0), true);

    table.setModel(b.get());
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(table.sortIndicator(Qt::Horizontal).section, 0);
    QVERIFY(table.proxyModel()->isFilterEnabled());
    // The cells of b start with "b", so the pattern of a would leave no row. All 4 rows show that
    // the filter stayed with its own model.
    QCOMPARE(table.model()->rowCount(), 4);

    table.setModel(a.get());
    QCOMPARE(table.sortIndicator(Qt::Horizontal).section, 1);
    QCOMPARE(table.sortIndicator(Qt::Horizontal).order, Qt::DescendingOrder);
    QVERIFY(!table.proxyModel()->isFilterEnabled());
    QCOMPARE(table.proxyModel()->filterExpression().pattern(), QStringLiteral("a[1-3]"));
    QCOMPARE(table.proxyModel()->filterKeyColumn(), 1);
    QCOMPARE(selectedRows(table), std::set<int>{2});
    QCOMPARE(table.mapToSource(table.model()->index(0, 0)).row(), 5);

    // Switched on, the restored filter hides rows: the saved state follows them.
    table.proxyModel()->setFilter(true, QRegExp(QStringLiteral("a[1-3]")), 1);
    // Of a0 to a5 the pattern matches a1, a2 and a3.
    QCOMPARE(table.model()->rowCount(), 3);
    table.setModel(b.get());
    table.setModel(a.get());
    QVERIFY(table.proxyModel()->isFilterEnabled());
    QCOMPARE(table.model()->rowCount(), 3);

    // Without the remember flags the table takes neither from its saved states.
    table.setRememberSort(false);
    table.setRememberFilter(false);
    table.setModel(b.get());
    table.setModel(a.get());
    // An enabled filter with an empty expression is what a model gets without restored state,
    // although a filter with a pattern was active when a was left.
    QVERIFY(table.proxyModel()->isFilterEnabled() && table.proxyModel()->filterExpression().isEmpty());
}

void TestItemViewPolicies::hiddenStateIsAskedInViewTerms()
{
    const auto a = makeModel(QStringLiteral("a"), 5, 3);
    ProxyTable table(DataViewTableContext{}, nullptr, &countingProxy);
    table.setModel(a.get());
    // Sorted by column 0, source row 0 is the last view row.
    table.setSourceRowHidden(a->index(0, 0), true);
    QVERIFY(table.isRowHidden(4));
    QVERIFY(table.isSourceRowHidden(a->index(0, 0)));
    // Source row 4 is view row 0. Taken as a view row, the number 4 would name the hidden row, so
    // this check fails if the mapping is skipped.
    QVERIFY(!table.isSourceRowHidden(a->index(4, 0)));
    QCOMPARE(table.hiddenRowCount(), 1);
    table.setSourceColumnHidden(a->index(0, 2), true);
    // The column was hidden through an index in row 0 and is asked for through one in row 3: only
    // the column of the index counts.
    QVERIFY(table.isSourceColumnHidden(a->index(3, 2)));
    QVERIFY(!table.isSourceColumnHidden(a->index(3, 1)));
    QCOMPARE(table.hiddenColumnCount(), 1);
}

void TestItemViewPolicies::sectionOrderRestoresKnownSections_data()
{
    // The two columns are inverse to each other: the first gives the position of each section, the
    // second the section at each position. In "rotated" section 4 has position 0, so the second
    // list starts with 4.
    QTest::addColumn<QVector<int>>("savedVisualOfLogical");
    QTest::addColumn<QVector<int>>("logicalAtVisual");
    QTest::newRow("reversed") << QVector<int>{4, 3, 2, 1, 0} << QVector<int>{4, 3, 2, 1, 0};
    QTest::newRow("as it is") << QVector<int>{0, 1, 2, 3, 4} << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("rotated") << QVector<int>{1, 2, 3, 4, 0} << QVector<int>{4, 0, 1, 2, 3};
    // Sections 3 and 4 are not in the saved order: the swaps leave them where they fall.
    QTest::newRow("partial") << QVector<int>{2, 0, 1} << QVector<int>{1, 2, 0, 3, 4};
    // Section 0 asks for position 9 of only five and is skipped. Section 1 goes to position 0,
    // which leaves section 0 at position 1.
    QTest::newRow("position beyond the sections is left out")
            << QVector<int>{9, 0} << QVector<int>{1, 0, 2, 3, 4};
}

void TestItemViewPolicies::sectionOrderRestoresKnownSections()
{
    QFETCH(QVector<int>, savedVisualOfLogical);
    QFETCH(QVector<int>, logicalAtVisual);
    const auto a = makeModel(QStringLiteral("a"), 2, 5);
    PlainTable table(DataViewTableContext{}, nullptr);
    table.setModel(a.get());
    // Both maps are filled so that each is the inverse of the other. For the positions 2, 0, 1 the
    // second map holds 2 to 0, 0 to 1 and 1 to 2.
    SectionOrder saved;
    for (int logical = 0; logical < savedVisualOfLogical.size(); ++logical) {
        saved.logicalToVisual[logical] = savedVisualOfLogical[logical];
        saved.visualToLogical[savedVisualOfLogical[logical]] = logical;
    }
    table.setSectionOrder(Qt::Horizontal, saved);
    QVector<int> now;
    for (int visual = 0; visual < 5; ++visual)
        now.append(table.horizontalHeader()->logicalIndex(visual));
    QCOMPARE(now, logicalAtVisual);
}

void TestItemViewPolicies::otherOrientationsDoNothing()
{
    const auto a = makeModel(QStringLiteral("a"), 3, 3);
    PlainTable table(DataViewTableContext{}, nullptr);
    table.setModel(a.get());
    // A known state of the real header. The calls in the loop must not change it, and the getters
    // must not return it for a bad orientation.
    table.horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
    // Values an orientation can hold that name neither direction (others would be undefined).
    for (const int value : {0, 3}) {
        const auto bad = Qt::Orientation(value);
        table.setSortIndicator(bad, SortIndicator{1, Qt::AscendingOrder});
        table.setSectionsMovable(bad, true);
        table.setSectionSizes(bad, {40, 40, 40});
        table.setSectionSizesRestored(bad, true);
        // A bad orientation reads as section 0 ascending, neither the 1 passed above nor the 2 of
        // the horizontal header.
        QCOMPARE(table.sortIndicator(bad).section, 0);
        QCOMPARE(table.sortIndicator(bad).order, Qt::AscendingOrder);
        QVERIFY(table.sectionOrder(bad).logicalToVisual.empty());
        QVERIFY(table.sectionSizes(bad).isEmpty());
        QVERIFY(!table.sectionsMovable(bad));
        QVERIFY(!table.sectionSizesRestored(bad));
    }
    QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 2);
    QVERIFY(!table.horizontalHeader()->sectionsMovable());
    // The header must not have taken the width 40 from the loop. The check relies on the default
    // section width being another value.
    QVERIFY(table.horizontalHeader()->sectionSize(0) != 40);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output is
// included after it.
QTEST_MAIN(TestItemViewPolicies)
#include "tst_itemviewpolicies.moc"
