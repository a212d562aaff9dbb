// What the data view's panels use of the tables: the filter notice, selections reported as
// differences and the datasets table over the data store's models. The tag table and its
// filter have tests of their own (tst_tagtable, tst_tagfilter).

#include "plot/data/sortfilterproxymodel.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/tables/axistable.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/filteractivetext.h"
#include "plot/tables/selectiondifference.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;

namespace {

constexpr AxisDirection H = AxisDirection::Horizontal;
constexpr AxisDirection V = AxisDirection::Vertical;

// "H0 V1" and the like.
AxisSelection axesOf(const QString &text)
{
    // A word that does not start with "H" counts as vertical. A direction gets an entry only when
    // a word names it, so the text "V2" leaves no empty horizontal entry that would upset a
    // comparison.
    AxisSelection selection;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        selection[word.startsWith(QLatin1Char('H')) ? H : V].insert(AxisID(word.mid(1).toUInt()));
    return selection;
}

// Two datasets; the first with the tags "Pressure", "Flow" and "Level".
struct DataFixture
{
    // The first dataset is kept in data for the tests; the second is there to give the datasets
    // table a second row.
    DataFixture()
        : dataSets(nullptr, &statistics)
    {
        data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/a.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                          TagInfo(2, QStringLiteral("Level"))});
        data->addTagData({TagData(1000, 0, 1.f), TagData(1000, 1, 2.f), TagData(1000, 2, 3.f)});
        dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/b.csv"), 1));
    }

    DataViewTableContext context(QObject *subject = nullptr) const
    {
        DataViewTableContext made;
        made.subject = subject;
        return made;
    }

    // Declared before dataSets, whose constructor takes its address: members are destroyed in
    // reverse order, so the statistics outlive the datasets that point to them.
    TagStorageStatistics statistics;
    TagDataSets dataSets;
    TagDataSet *data = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test, initTestCase first, and feeds a slot from the rows of
// its "_data" partner. Each test builds its own objects, so none depends on what another left
// behind.
class TestTableFaces : public QObject
{
    Q_OBJECT

private slots:
    // The signal spies store signal arguments as QVariant, so the selection types must be
    // registered before a spy is made on a signal that carries them.
    void initTestCase() { registerTableSelectionMetaTypes(); }

    void filterNotice_data()
    {
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<QString>("text");
        // Zero takes the plural form like every count but one.
        QTest::newRow("none") << 0u << "Filter active: 0 tags hidden";
        QTest::newRow("one") << 1u << "Filter active: 1 tag hidden";
        QTest::newRow("three") << 3u << "Filter active: 3 tags hidden";
        QTest::newRow("twelve") << 12u << "Filter active: 12 tags hidden";
    }
    void filterNotice()
    {
        QFETCH(unsigned, count);
        QFETCH(QString, text);
        // The nouns go in capitalised, as "Tag" and "Tags", and must come out in lower case in the
        // middle of the sentence.
        QCOMPARE(filterActiveText(count, QStringLiteral("Tag"), QStringLiteral("Tags")), text);
    }

    void nestedSelectionsDifferOnlyByWhatIsLeft()
    {
        // H1 and V2 are on both sides and cancel out. V3 is only on the right and adds nothing,
        // which leaves H0.
        QVERIFY(selectionDifference(axesOf("H0 H1 V2"), axesOf("H1 V2 V3")) == axesOf("H0"));
        QVERIFY(selectionDifference(axesOf("V2"), axesOf("H0 V2")) == AxisSelection());
        AxisInGroupSelection a;
        a[Types::PlottableGroupID(0)][H] = {AxisID(0)};
        a[Types::PlottableGroupID(1)][H] = {AxisID(0), AxisID(1)};
        AxisInGroupSelection b;
        b[Types::PlottableGroupID(1)][H] = {AxisID(0)};
        const AxisInGroupSelection left = selectionDifference(a, b);
        // Group 0 is missing from b, so it passes whole; group 1 loses axis 0 and keeps axis 1.
        QVERIFY(left.at(Types::PlottableGroupID(0)).at(H) == std::set<AxisID>{AxisID(0)});
        QVERIFY(left.at(Types::PlottableGroupID(1)).at(H) == std::set<AxisID>{AxisID(1)});
        // Everything in b is also in a. The emptied group must vanish from the result as well, or
        // empty() would be false.
        QVERIFY(selectionDifference(b, a).empty());
        const SourceSelection sources{UniqueSourceID(nullptr, 3), UniqueSourceID(nullptr, 1),
                                      UniqueSourceID(nullptr, 2)};
        const SourceSelection rest = selectionDifference(sources, {UniqueSourceID(nullptr, 1)});
        QCOMPARE(rest.size(), std::size_t(2));
        // The sources went in as 3, 1, 2; taking out 1 must leave 3 before 2, not the sorted
        // order.
        QCOMPARE(rest.inSelectionOrder().front().tag, 3u);
        QCOMPARE(rest.inSelectionOrder().back().tag, 2u);
    }

    void axisTableWithoutAPlotHoldsNoAxesButKeepsSources()
    {
        // Without a plot there are no axis rows: wanted axes are dropped and nothing is
        // reported, while a source selection waits for rows to come.
        AxisTable table(DataViewTableContext{});
        QVERIFY(!table.axisModel());
        QSignalSpy axes(&table, &AxisTable::axisSelectionChanged);
        QSignalSpy sources(&table, &AxisTable::sourceSelectionChanged);
        table.setAxisSelection(axesOf("H0 V1"));
        QCOMPARE(axes.count(), 0);
        QVERIFY(table.axisSelection().empty());
        const SourceSelection wanted{UniqueSourceID(nullptr, 3), UniqueSourceID(nullptr, 1)};
        table.setSourceSelection(wanted);
        QCOMPARE(sources.count(), 0);
        // Compared as sequences, because comparing the selections themselves would ignore their
        // order.
        QCOMPARE(table.sourceSelection().inSelectionOrder(), wanted.inSelectionOrder());
    }

    void datasetsTableReportsSelectedDatasets()
    {
        DataFixture f;
        DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
        QSignalSpy selection(&table, &DataSetsTable::datasetSelectionChanged);
        QVERIFY(table.selectRow(1));
        // Argument 0 of the signal holds the datasets newly selected, argument 1 those deselected.
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.at(0).at(0).value<DatasetSelection>(), DatasetSelection{1});
        // The current dataset's row is deselected first, then the new row selected.
        QVERIFY(table.selectRow(0));
        QCOMPARE(selection.count(), 3);
        QCOMPARE(selection.at(1).at(1).value<DatasetSelection>(), DatasetSelection{1});
        QCOMPARE(selection.at(2).at(0).value<DatasetSelection>(), DatasetSelection{0});
        // Two datasets make rows 0 and 1. Asking for row 2 fails and must leave the selection
        // alone, so the count stays at 3.
        QVERIFY(!table.selectRow(2));
        QCOMPARE(selection.count(), 3);
        QVERIFY(table.setColumnWidth(0, 44));
        QCOMPARE(table.horizontalHeader()->sectionSize(0), 44);
        // Column numbers end at ColumnCount - 1, so ColumnCount itself is the first one refused.
        QVERIFY(!table.setColumnWidth(TagDataSetsModel::ColumnCount, 44));
    }
};

QTEST_MAIN(TestTableFaces)
#include "tst_tablefaces.moc"
