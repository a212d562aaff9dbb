// The Datasets and Data tables: the chosen dataset, selectRow through the sort, the sort nodes
// of the data view, the export of a Data selection, copies, view state per dataset, unloads.

#include "tablesfixture.h"

#include "common/widgetfixture.h"

#include "plot/data/exportrequest.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasetmodel.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/data/sortfilterproxymodel.h"
#include "plot/tables/copyabletableview.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/dataviewtablebase.h"
#include "plot/tables/typeaheadsearch.h"
#include "plot/types/nodeids.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using Kind = Types::TagColumnKind;

namespace {

constexpr quint64 startMs = 1700000000000ull;

// Datasets 0 to 3 with 5 tags and 20, 5, 40 and 10 samples: sorted by #Samples the order is
// 1, 3, 0, 2. Sample (r, t) of dataset d is d * 1000 + r * 10 + t; the timestamp of row r is
// startMs + r * 250.
struct DataSetsFixture : TablesFixture
{
    DataSetsFixture()
        : dataSets(&project.config.project(), &statistics)
    {
        // The counts are neither ascending nor descending by dataset, so a sort by #Samples always
        // moves rows and a mix-up of view row and dataset index shows up.
        const int samples[] = {20, 5, 40, 10};
        for (int d = 0; d < 4; ++d) {
            TagDataSet *data = dataSets.addDataSet(
                    Types::TagProduceInfo(QStringLiteral("/data/run%1.csv").arg(d), 1));
            QVector<TagInfo> tags;
            for (quint32 t = 0; t < 5; ++t)
                tags.append(TagInfo(t, QStringLiteral("Tag%1").arg(t)));
            data->addTagInfo(tags);
            addRows(*data, 0, samples[d]);
        }
    }

    // Adds the rows first to first + count - 1. For dataset 2, row 3 and tag 4 the value is 2000 +
    // 30 + 4 = 2034 at startMs + 750. A caller that lets a dataset grow passes its present row
    // count as first, so that the new timestamps follow the old ones.
    static void addRows(TagDataSet &data, int first, int count)
    {
        QVector<TagData> rows;
        for (int r = first; r < first + count; ++r)
            for (quint32 t = 0; t < 5; ++t)
                rows.append(TagData(startMs + quint64(r) * 250, t,
                                    float(data.index() * 1000 + r * 10 + int(t))));
        data.addTagData(rows);
    }

    // Declared before dataSets, which receives its address: members are built in this order and
    // destroyed in reverse, so the statistics outlive the datasets.
    TagStorageStatistics statistics;
    TagDataSets dataSets;
};

// Selects view rows (whole rows) of the datasets table.
void selectViewRows(DataSetsTable &table, std::initializer_list<int> rows)
{
    // The rows are added to the selection and the current cell is not touched, which lets a test
    // set selection and current cell independently.
    for (const int row : rows)
        table.selectionModel()->select(table.model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Each test builds its own fixture and tables, with the fixture declared first so that the tables
// are gone before the datasets they show.
class TestDataSetTables : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The spies below hand out DatasetSelection values from
    // recorded signal arguments, which requires the type to be known to the meta type system.
    void initTestCase() { registerTableSelectionMetaTypes(); }
    void selectionChoosesTheCurrentDataset_data();
    void selectionChoosesTheCurrentDataset();
    void clearingTheSelectionLeavesNoDataset();
    void selectRowFindsTheDatasetThroughTheSort();
    void sortFollowsAndWritesTheDataViewNodes();
    void minimumSectionSizeIsAtLeastTwenty_data();
    void minimumSectionSizeIsAtLeastTwenty();
    void exportOfSelectionCoversRowsAndColumns();
    void copiesAdjustCaptionsAndMatchTheDisplay();
    void samplesCopyEqualsTheCellByCellCopy_data();
    void samplesCopyEqualsTheCellByCellCopy();
    void datasetSwitchBringsBackItsViewState();
    void unloadingDatasetsLeavesNothingBehind();
    void shownTablesKeepTheirCaptionsWhole();
    void columnsFitTheTextsOfTheRowsOnShow_data();
    void columnsFitTheTextsOfTheRowsOnShow();
    void typedTimeIsFoundAtOnce_data();
    void typedTimeIsFoundAtOnce();
};

void TestDataSetTables::selectionChoosesTheCurrentDataset_data()
{
    QTest::addColumn<int>("currentColumn");
    QTest::addColumn<int>("dataSet");
    // With row 1 selected first and row 3 added, the selection is the same in both cases; only the
    // column of the current cell in row 3 decides between dataset 1 and dataset 3.
    QTest::newRow("current cell off column 0: first selected row") << 2 << 1;
    QTest::newRow("current cell in column 0 of a selected row") << 0 << 3;
}

void TestDataSetTables::selectionChoosesTheCurrentDataset()
{
    QFETCH(int, currentColumn);
    QFETCH(int, dataSet);
    DataSetsFixture f;
    DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
    // Checks the rules of the item model on every change the test causes and reports a breach as a
    // failure of this test.
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy selection(&table, &DataSetsTable::datasetSelectionChanged);
    QSignalSpy current(&table, &DataViewTableBase::currentDataSetChanged);

    selectViewRows(table, {1});
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(1));
    // NoUpdate moves the current cell to row 3 without selecting it, so at this point only row 1
    // is selected. The row joins the selection in the next step.
    table.selectionModel()->setCurrentIndex(table.model()->index(3, currentColumn),
                                            QItemSelectionModel::NoUpdate);
    selectViewRows(table, {3});
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(Types::DataSetIdxType(dataSet)));
    // Each report carries only what changed.
    QCOMPARE(selection.count(), 2);
    // The first argument holds the datasets newly selected and the second those deselected. The
    // second report is therefore {3} and not {1, 3}, with nothing deselected.
    QCOMPARE(selection.at(0).at(0).value<DatasetSelection>(), DatasetSelection{1});
    QCOMPARE(selection.at(1).at(0).value<DatasetSelection>(), DatasetSelection{3});
    QVERIFY(selection.at(1).at(1).value<DatasetSelection>().empty());
    // The signal comes only when the dataset really changes: if the second selection leaves
    // dataset 1 current, the first report stays the only one.
    QCOMPARE(current.count(), dataSet == 1 ? 1 : 2);
}

void TestDataSetTables::clearingTheSelectionLeavesNoDataset()
{
    DataSetsFixture f;
    DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
    selectViewRows(table, {0, 2});
    // The spy starts after the rows are selected, so the clearing is the one report it can hold.
    QSignalSpy selection(&table, &DataSetsTable::datasetSelectionChanged);
    table.clearSelection();
    QCOMPARE(selection.count(), 1);
    QVERIFY(selection.at(0).at(0).value<DatasetSelection>().empty());
    // One clearing gives one report with both datasets together, not one report for each row.
    QCOMPARE(selection.at(0).at(1).value<DatasetSelection>(), (DatasetSelection{0, 2}));
    QCOMPARE(table.currentDataSet(), nullptr);
}

void TestDataSetTables::selectRowFindsTheDatasetThroughTheSort()
{
    DataSetsFixture f;
    DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.sortByColumn(TagDataSetsModel::SampleCountColumn, Qt::AscendingOrder);
    // Column 0 shows the dataset index, which lets the tests read the sort order from the first
    // view row. Dataset 1 leads with the fewest samples, 5.
    QCOMPARE(table.model()->index(0, 0).data().toInt(), 1);

    QSignalSpy selection(&table, &DataSetsTable::datasetSelectionChanged);
    // selectRow takes the index of a dataset and not a row of the view; with the order 1, 3, 0, 2
    // these differ for dataset 0.
    QVERIFY(table.selectRow(0));
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(0));
    // Sorted by #Samples, dataset 0 is the third row of the view.
    QVERIFY(table.selectionModel()->isRowSelected(2, QModelIndex()));
    // The new row replaces the old selection: view row 2 is released and dataset 2, last with 40
    // samples, is selected in view row 3.
    QVERIFY(table.selectRow(2));
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(2));
    QVERIFY(!table.selectionModel()->isRowSelected(2, QModelIndex()));
    QVERIFY(table.selectionModel()->isRowSelected(3, QModelIndex()));

    // The indexes 4 and 99 belong to no dataset. The call returns false, keeps the selection and
    // sends no report, so a failed lookup does not disturb what the user has chosen.
    const int reports = selection.count();
    QVERIFY(!table.selectRow(4));
    QVERIFY(!table.selectRow(99));
    QCOMPARE(selection.count(), reports);
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(2));

    // -1 is a valid request for no dataset: it clears the selection and returns true, unlike an
    // index that is not found.
    QVERIFY(table.selectRow(-1));
    QCOMPARE(table.currentDataSet(), nullptr);
    QVERIFY(table.selectionModel()->selectedRows().isEmpty());
}

void TestDataSetTables::sortFollowsAndWritesTheDataViewNodes()
{
    DataSetsFixture f;
    ProjectNode *node = f.project.dataView;
    QVERIFY(node);
    DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The user's sort goes into the nodes.
    table.horizontalHeader()->setSortIndicator(TagDataSetsModel::SampleCountColumn, Qt::DescendingOrder);
    // Both start values are the opposite of what is expected, so a read that left them unchanged
    // would fail the comparisons.
    int column = -1;
    bool ascending = true;
    QVERIFY(node->getValue(Ids::DatasetSortColumn, column));
    QVERIFY(node->getValue(Ids::DatasetSortAscending, ascending));
    QCOMPARE(column, int(TagDataSetsModel::SampleCountColumn));
    QVERIFY(!ascending);
    // Dataset 2 has the most samples, 40, and leads the descending order.
    QCOMPARE(table.model()->index(0, 0).data().toInt(), 2);

    // The nodes set from outside re-sort the table.
    QVERIFY(node->setValue(Ids::DatasetSortAscending, true));
    QCOMPARE(table.sortIndicator(Qt::Horizontal).order, Qt::AscendingOrder);
    QCOMPARE(table.model()->index(0, 0).data().toInt(), 1);
    // One node is changed at a time. The column changes while the order stays ascending, so
    // dataset 0 comes first; the order is then turned alone, and dataset 3 leads.
    QVERIFY(node->setValue(Ids::DatasetSortColumn, int(TagDataSetsModel::IdColumn)));
    QCOMPARE(table.sortIndicator(Qt::Horizontal).section, int(TagDataSetsModel::IdColumn));
    QCOMPARE(table.model()->index(0, 0).data().toInt(), 0);
    QVERIFY(node->setValue(Ids::DatasetSortAscending, false));
    QCOMPARE(table.model()->index(0, 0).data().toInt(), 3);
    // Setting the order from outside must not write another column back into the nodes while the
    // table sorts again.
    QVERIFY(node->getValue(Ids::DatasetSortColumn, column));
    QCOMPARE(column, int(TagDataSetsModel::IdColumn));
}

void TestDataSetTables::minimumSectionSizeIsAtLeastTwenty_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("tiny") << 1;
    QTest::newRow("small") << 6;
    // A pixel size of 0 stands for the font the table already has.
    QTest::newRow("default") << 0;
    QTest::newRow("large") << 40;
}

void TestDataSetTables::minimumSectionSizeIsAtLeastTwenty()
{
    QFETCH(int, pixelSize);
    DataSetsFixture f;
    DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
    QFont font = table.font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    table.setFont(font);
    const int size = headerMinimumSectionSize(table);
    // The floor of 20 counts for small fonts, where the width of a digit plus 12 would fall below
    // it. With larger fonts the measured bold digit can take over, so both bounds are checked for
    // every size.
    QVERIFY(size >= 20);
    QFont bold = font;
    bold.setBold(true);
    QVERIFY(size >= QFontMetrics(bold).boundingRect(QStringLiteral("9")).width() + 12);
    QVERIFY(table.horizontalHeader()->minimumSectionSize() >= 20);
    QVERIFY(headerMinimumSectionSize(table, QStringLiteral("A long caption")) > size);
}

void TestDataSetTables::exportOfSelectionCoversRowsAndColumns()
{
    DataSetsFixture f;
    DataSetTable table(f.context());
    ExportRequest request;
    // Without a dataset the call returns false and adds nothing to the request.
    QVERIFY(!table.configureExportOfSelection(request));
    QVERIFY(request.isEmpty());

    TagDataSet *data = f.dataSets.dataSet(0);
    table.setCurrentDataSet(data);
    QAbstractItemModel *model = table.model();
    // Two separate ranges over the same rows 10 to 12. Columns 2 and 3 between them must not slip
    // into the export, so the tags are exactly 1 and 4.
    for (const int column : {1, 4})
        table.selectionModel()->select(QItemSelection(model->index(10, column), model->index(12, column)),
                                       QItemSelectionModel::Select);
    QVERIFY(table.configureExportOfSelection(request));
    const ExportRequest::Entry &entry = request.entries().at(0);
    QVERIFY(entry.hasTimeRange);
    // Rows are 250 ms apart: the range runs from startMs + 2500 to startMs + 3000, with the last
    // selected row included.
    QCOMPARE(entry.firstTimestamp, startMs + 10 * 250);
    QCOMPARE(entry.lastTimestamp, startMs + 12 * 250);
    QCOMPARE(entry.tags, (std::set<Types::TagIdxType>{1, 4}));

    // Two ranges: the bounding time span of both, the columns of both.
    table.selectionModel()->select(QItemSelection(model->index(3, 0), model->index(3, 0)),
                                   QItemSelectionModel::Select);
    // A fresh request keeps the entry of the first call out of the comparison. The cell in row 3
    // pulls the start down to startMs + 750, so rows 4 to 9 fall into the time span although no
    // cell of theirs is selected.
    ExportRequest wider;
    QVERIFY(table.configureExportOfSelection(wider));
    QCOMPARE(wider.entries().at(0).firstTimestamp, startMs + 3 * 250);
    QCOMPARE(wider.entries().at(0).lastTimestamp, startMs + 12 * 250);
    QCOMPARE(wider.entries().at(0).tags, (std::set<Types::TagIdxType>{0, 1, 4}));

    table.clearSelection();
    ExportRequest none;
    // A dataset without a selection also returns false, but here the request does hold an entry,
    // one without tags. A caller has to go by the return value and not by whether the request is
    // empty.
    QVERIFY(!table.configureExportOfSelection(none));
    QVERIFY(none.entries().at(0).tags.empty());
}

void TestDataSetTables::copiesAdjustCaptionsAndMatchTheDisplay()
{
    DataSetsFixture f;
    DataSetsTable datasets(f.context(f.dataSets.dataSetsModel()));
    datasets.selectRow(1);
    datasets.copySelectionToClipboard();
    // The header line starts with "ID" and not with an empty corner field, so this table copies no
    // row captions. The description is expected as it stands, which holds as long as it has
    // nothing that needs quotes.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("ID,#Tags,#Samples,Description\n1,5,5,")
                     + f.dataSets.dataSetsModel()->index(1, 3).data().toString());

    // One dataset with a column of every kind and gaps (NaN) in the data column.
    TagDataSet *data = f.dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/kinds.csv"), 1));
    // The position in the array is the tag index and, in this dataset, the column of the table.
    const Kind kinds[] = {Kind::DateTime, Kind::Data, Kind::Time, Kind::Date, Kind::TimeDate,
                          Kind::AbsoluteMs, Kind::RelativeMs, Kind::AbsoluteSec, Kind::RelativeSec,
                          Kind::Unknown};
    QVector<TagInfo> tags;
    for (quint32 t = 0; t < 10; ++t)
        tags.append(TagInfo(t, QStringLiteral("K%1").arg(t), QString(), kinds[t]));
    data->addTagInfo(tags);
    QVector<TagData> rows;
    // Row 1 is NaN for every tag. In the other rows the value is r * 1.25 + t, for instance 5.5 in
    // row 2 and column 3.
    for (int r = 0; r < 3; ++r)
        for (quint32 t = 0; t < 10; ++t)
            rows.append(TagData(startMs + quint64(r) * 1500, t,
                                r == 1 ? std::numeric_limits<float>::quiet_NaN() : float(r * 1.25 + t)));
    data->addTagData(rows);

    DataSetTable table(f.context());
    table.setCurrentDataSet(data);
    table.selectAll();
    table.copySelectionToClipboard();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // One header line and three rows; a line break after the last row would give a fifth, empty
    // line.
    QCOMPARE(lines.size(), 4);
    const QStringList header = lines.at(0).split(QLatin1Char(','));
    QCOMPARE(header.at(0), QString());
    // The copy caption puts the index and the name on one line, as a line break in it would break
    // up the header line.
    QCOMPARE(header.at(1), QStringLiteral("0: K0"));
    QCOMPARE(header.at(10), QStringLiteral("9: K9"));
    QAbstractItemModel *model = table.model();
    for (int r = 0; r < 3; ++r) {
        // The copy removes outer blanks, so the shown row caption is trimmed before it is
        // compared. The cells are compared with exactly what the table displays, whatever their
        // kind.
        QStringList expected{model->headerData(r, Qt::Vertical).toString().trimmed()};
        for (int t = 0; t < 10; ++t)
            expected.append(model->index(r, t).data().toString());
        QCOMPARE(lines.at(r + 1), expected.join(QLatin1Char(',')));
    }
}

void TestDataSetTables::samplesCopyEqualsTheCellByCellCopy_data()
{
    // Rectangles "top,left,bottom,right" separated by ';'.
    QTest::addColumn<QString>("rectangles");
    QTest::addColumn<int>("separator");
    QTest::addColumn<bool>("horizontalHeader");
    QTest::addColumn<bool>("verticalHeader");
    // The dataset of this test has 2000 rows and 11 columns, so this rectangle is the whole table.
    QTest::newRow("everything, both headers") << "0,0,1999,10" << int(',') << true << true;
    // The last two rectangles share rows 1450 to 1460 in columns 2 to 9, so cells covered twice
    // must still appear once. The distant rows leave wide gaps that have to be left out.
    QTest::newRow("overlapping ranges across blocks, no row captions")
            << "2,1,5,3;4,6,9,8;20,0,20,0;1400,2,1600,9;1450,0,1460,10" << int(';') << true
            << false;
    QTest::newRow("whole rows, no headers") << "10,0,12,10;1480,0,1495,10" << int('\t') << false
                                            << false;
    // The cells are given out of row order, so this also covers the sorting of rows and columns.
    QTest::newRow("single cells, row captions only") << "7,4,7,4;1999,10,1999,10;3,0,3,0"
                                                     << int(',') << false << true;
}

void TestDataSetTables::samplesCopyEqualsTheCellByCellCopy()
{
    QFETCH(QString, rectangles);
    QFETCH(int, separator);
    QFETCH(bool, horizontalHeader);
    QFETCH(bool, verticalHeader);
    TablesFixture f;
    TagStorageStatistics statistics;
    TagDataSets dataSets(&f.project.config.project(), &statistics);
    TagDataSet *data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/many.csv"), 1));
    // A column of every kind and one more data column; numbers of many digits, gaps, and
    // timestamps 137 ms apart.
    const Kind kinds[] = {Kind::DateTime,    Kind::Data,       Kind::Time,       Kind::Date,
                          Kind::TimeDate,    Kind::AbsoluteMs, Kind::RelativeMs, Kind::AbsoluteSec,
                          Kind::RelativeSec, Kind::Unknown,    Kind::Data};
    QVector<TagInfo> tags;
    for (quint32 t = 0; t < 11; ++t)
        tags.append(TagInfo(t, QStringLiteral("K%1").arg(t), QString(), kinds[t]));
    data->addTagInfo(tags);
    // The values cover rounding, exponents, negative zero and infinity, where two ways of
    // formatting are most likely to differ.
    const float values[] = {1234567.9f, -3.14159274f, 1e-7f, 0.1f, 1e30f, -0.0f, 999999.95f,
                            std::numeric_limits<float>::infinity(), 0.000123456789f};
    QVector<TagData> samples;
    // A cell is a gap where r + t is a multiple of 5. Otherwise the value is picked by (r + 3t) %
    // 9 and scaled by 1 to 7: row 1, tag 1 takes values[4] times 2, or 2e30. Even 7e30 fits a
    // float, so infinity comes only from its own entry.
    for (int r = 0; r < 2000; ++r)
        for (quint32 t = 0; t < 11; ++t)
            samples.append(TagData(startMs + quint64(r) * 137, t,
                                   (r + int(t)) % 5 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                         : values[(r + int(t) * 3) % 9] * float(r % 7 + 1)));
    data->addTagData(samples);

    // The table asks the samples model for blocks of texts; a view on a proxy of the same model
    // asks for every cell on its own.
    DataSetTable table(f.context());
    table.setCurrentDataSet(data);
    QIdentityProxyModel proxy;
    proxy.setSourceModel(data->dataSetModel());
    // This view needs no system because the options are handed to selectionToText directly.
    CopyableTableView cellByCell(nullptr);
    cellByCell.setModel(&proxy);
    QItemSelection selection;
    for (const QString &rectangle : rectangles.split(QLatin1Char(';'))) {
        const QStringList at = rectangle.split(QLatin1Char(','));
        selection.select(table.model()->index(at[0].toInt(), at[1].toInt()),
                         table.model()->index(at[2].toInt(), at[3].toInt()));
    }
    table.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // A selection model works only with indexes of its own model, so the ranges are translated to
    // the proxy first.
    cellByCell.selectionModel()->select(proxy.mapSelectionFromSource(selection),
                                        QItemSelectionModel::ClearAndSelect);

    // Starting from the options of the table keeps whatever is not set here the same for both
    // copies; one options object serves both calls.
    CopyOptions options = table.copyOptions();
    options.separator = char(separator);
    options.includeHorizontalHeader = horizontalHeader;
    options.includeVerticalHeader = verticalHeader;
    const QString text = table.selectionToText(options);
    // Guards against two empty or nearly empty texts passing as equal.
    QVERIFY(text.size() > 20);
    QCOMPARE(text, cellByCell.selectionToText(options));
}

void TestDataSetTables::datasetSwitchBringsBackItsViewState()
{
    DataSetsFixture f;
    DataSetTable table(f.context());
    QSignalSpy current(&table, &DataViewTableBase::currentDataSetChanged);
    TagDataSet *a = f.dataSets.dataSet(0);
    TagDataSet *b = f.dataSets.dataSet(3);
    table.setCurrentDataSet(a);
    // Setting the dataset already on show is no change and sends no second signal.
    table.setCurrentDataSet(a);
    QCOMPARE(current.count(), 1);
    QAbstractItemModelTester testerA(a->dataSetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester testerB(b->dataSetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.horizontalHeader()->setSectionsMovable(true);

    // Selection and current cell are set apart from each other, so that the test can tell whether
    // each is restored on its own.
    table.selectionModel()->setCurrentIndex(a->dataSetModel()->index(5, 1), QItemSelectionModel::NoUpdate);
    table.selectSourceRows({table.sourceRowIndex(2), table.sourceRowIndex(5)}, true);
    table.horizontalHeader()->resizeSection(3, 123);
    table.horizontalHeader()->moveSection(4, 1);

    table.setCurrentDataSet(b);
    QCOMPARE(table.model(), b->dataSetModel());
    // Dataset 3 has not been shown before and must start without the rows selected in dataset 0.
    QVERIFY(table.selectionModel()->selection().isEmpty());
    // The shown dataset grows while it is shown.
    DataSetsFixture::addRows(*b, 10, 6);
    // Ten rows from the fixture and six added ones: the model on show follows the growth at once.
    QCOMPARE(table.model()->rowCount(), 16);

    table.setCurrentDataSet(a);
    QVERIFY(table.selectionModel()->isRowSelected(2, QModelIndex()));
    QVERIFY(table.selectionModel()->isRowSelected(5, QModelIndex()));
    // Row 3 lies between the two selected rows. It shows that rows 2 and 5 come back as separate
    // rows and not as one range.
    QVERIFY(!table.selectionModel()->isRowSelected(3, QModelIndex()));
    QCOMPARE(table.selectionModel()->currentIndex(), a->dataSetModel()->index(5, 1));
    QCOMPARE(table.horizontalHeader()->sectionSize(3), 123);
    QCOMPARE(table.horizontalHeader()->visualIndex(4), 1);
    // Three real changes: to a, to b and back to a.
    QCOMPARE(current.count(), 3);
}

void TestDataSetTables::unloadingDatasetsLeavesNothingBehind()
{
    DataSetsFixture f;
    DataSetsTable datasets(f.context(f.dataSets.dataSetsModel()));
    DataSetTable table(f.context());
    // From here on the Data table follows the choice in the Datasets table, so the test drives
    // both through selectRow.
    connect(&datasets, &DataViewTableBase::currentDataSetChanged, &table,
            &DataSetTable::setCurrentDataSet);
    QAbstractItemModelTester tester(datasets.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(datasets.selectRow(1));
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(1));
    table.selectAll();
    QVERIFY(datasets.selectRow(2));
    // Leaving dataset 1 stores its state. Dataset 2 is on show and has no stored state yet, so the
    // count is one.
    QCOMPARE(table.savedViewStateCount(), std::size_t(1));

    // Dataset 1 has a saved state, dataset 2 is on show.
    f.dataSets.removeDataSets({1, 2});
    QCOMPARE(f.dataSets.size(), 2);
    // The stored state must go with its dataset, and the table must let go of the model on show,
    // since both belong to datasets that no longer exist.
    QCOMPARE(table.savedViewStateCount(), std::size_t(0));
    QCOMPARE(table.model(), nullptr);
    QCOMPARE(table.currentDataSet(), nullptr);
    QCOMPARE(datasets.currentDataSet(), nullptr);
    QCOMPARE(datasets.model()->rowCount(), 2);
    // The table has no model at this moment, and the copy has to cope with that.
    table.copySelectionToClipboard();
    // Dataset 0 keeps its index after the removal, and the connected tables work again with a new
    // choice.
    QVERIFY(datasets.selectRow(0));
    QCOMPARE(table.currentDataSet(), f.dataSets.dataSet(0));
    QCOMPARE(table.model(), f.dataSets.dataSet(0)->dataSetModel());
}

void TestDataSetTables::shownTablesKeepTheirCaptionsWhole()
{
    DataSetsFixture f;
    // The window owns both tables and the layout. It is declared after the fixture, so the tables
    // are destroyed before the datasets.
    QWidget window;
    auto *datasets = new DataSetsTable(f.context(f.dataSets.dataSetsModel()), &window);
    auto *data = new DataSetTable(f.context(), &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(datasets, 2);
    layout->addWidget(data, 3);
    connect(datasets, &DataViewTableBase::currentDataSetChanged, data, &DataSetTable::setCurrentDataSet);
    TestCommon::WidgetFixture shown(window, QSize(1100, 420));
    QVERIFY(shown.isExposed());
    datasets->sortByColumn(TagDataSetsModel::SampleCountColumn, Qt::DescendingOrder);
    // This fills the Data table through the connection above; its model can be fetched only
    // afterwards.
    QVERIFY(datasets->selectRow(0));
    QAbstractItemModel *model = data->model();
    data->selectionModel()->select(QItemSelection(model->index(2, 1), model->index(6, 3)),
                                   QItemSelectionModel::Select);
    data->selectionModel()->setCurrentIndex(model->index(6, 3), QItemSelectionModel::NoUpdate);
    QVERIFY(shown.saveShot(QStringLiteral("datasets-sorted-with-data-selection")));

    // Every caption fits its section; the two-line captions of the data get two lines.
    QHeaderView *columns = datasets->horizontalHeader();
    // The last section is left out of the check. A size hint above the actual size would mean a
    // caption that is cut off.
    for (int section = 0; section + 1 < columns->count(); ++section)
        QVERIFY2(columns->sectionSizeHint(section) <= columns->sectionSize(section),
                 qPrintable(datasets->model()->headerData(section, Qt::Horizontal).toString()));
    QVERIFY(data->horizontalHeader()->height() >= 2 * data->horizontalHeader()->fontMetrics().height());
    QVERIFY(data->verticalHeader()->width() >= data->verticalHeader()->sizeHint().width());
    QVERIFY(data->verticalHeader()->isVisible());
    // This agrees with the copy of this table, which has no row captions either.
    QVERIFY(!datasets->verticalHeader()->isVisible());
}

void TestDataSetTables::columnsFitTheTextsOfTheRowsOnShow_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<int>("wideRow");
    QTest::addColumn<int>("tagCount");
    QTest::newRow("dataset set on a shown table, wide first row") << true << 0 << 5;
    QTest::newRow("dataset set on a shown table, wide row further down") << true << 24 << 5;
    // Here the dataset is set while the table is still hidden, so the widths must be right once it
    // is shown and not only after a later change.
    QTest::newRow("dataset set before the table is shown, wide row further down")
            << false << 24 << 5;
    // Columns far to the right fit their texts once the table is scrolled to them.
    QTest::newRow("many tags, each scrolled into view") << true << 24 << 300;
}

void TestDataSetTables::columnsFitTheTextsOfTheRowsOnShow()
{
    QFETCH(bool, shownFirst);
    QFETCH(int, wideRow);
    QFETCH(int, tagCount);
    DataSetsFixture f;
    TagDataSet *data = f.dataSets.addDataSet(
            Types::TagProduceInfo(QStringLiteral("/data/wide.csv"), 1));
    QVector<TagInfo> tags;
    for (quint32 t = 0; t < quint32(tagCount); ++t)
        tags.append(TagInfo(t, QStringLiteral("T%1").arg(t)));
    data->addTagInfo(tags);
    // Narrow values everywhere but in one row, which holds much wider texts.
    QVector<TagData> samples;
    // The wide row holds -123456.789 times 1 to 5, depending on the tag, while the others hold a
    // single digit from 0 to 9. A column measured without the wide row would come out too narrow.
    for (int r = 0; r < 2000; ++r)
        for (quint32 t = 0; t < quint32(tagCount); ++t)
            samples.append(TagData(startMs + quint64(r) * 250, t,
                                   r == wideRow ? -123456.789f * float(t % 5 + 1)
                                                : float(r % 10)));
    data->addTagData(samples);

    QWidget window;
    auto *table = new DataSetTable(f.context(), &window);
    // Narrow new columns: only the measured texts widen them.
    table->horizontalHeader()->setDefaultSectionSize(table->horizontalHeader()->minimumSectionSize());
    (new QHBoxLayout(&window))->addWidget(table);
    // The window gets its size before the dataset is set, so that both orders work with the same
    // dimensions.
    window.resize(700, 900);
    if (!shownFirst)
        table->setCurrentDataSet(data);
    TestCommon::WidgetFixture shown(window, QSize(700, 900));
    QVERIFY(shown.isExposed());
    if (shownFirst)
        table->setCurrentDataSet(data);
    QVERIFY(shown.saveShot(QStringLiteral("dataset-columns-fit-row-%1").arg(wideRow)));

    // Finds the row at the bottom edge of the viewport. The 2000 rows reach far beyond it, so
    // there is a row at that place.
    const int lastOnShow = table->verticalHeader()->visualIndexAt(table->viewport()->height() - 1);
    // Row 24 must be among the visible ones, or the wide texts would not be part of what the
    // columns have to fit.
    QVERIFY(lastOnShow > 24);
    QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // The column is brought into view before its width is read, because only columns on show
        // are expected to fit their texts.
        table->scrollTo(model->index(0, column));
        const int width = table->columnWidth(column);
        QVERIFY2(table->horizontalHeader()->sectionSizeHint(column) <= width,
                 qPrintable(model->headerData(column, Qt::Horizontal).toString()));
        // Every visible row is checked against the same width, so measuring the first row alone
        // would not be enough.
        for (int row = 0; row <= lastOnShow; ++row) {
            const QModelIndex cell = model->index(row, column);
            QVERIFY2(table->sizeHintForIndex(cell).width() <= width,
                     qPrintable(QStringLiteral("row %1, column %2: %3")
                                        .arg(row)
                                        .arg(column)
                                        .arg(model->data(cell).toString())));
        }
    }
}

void TestDataSetTables::typedTimeIsFoundAtOnce_data()
{
    QTest::addColumn<bool>("blank");
    QTest::newRow("as the panel shows it") << false;
    QTest::newRow("a blank for the T") << true;
}

void TestDataSetTables::typedTimeIsFoundAtOnce()
{
    // The time column of 200,000 rows 10 ms apart, typed key by key down to the tenth of a
    // second, with the "T" between date and time or a blank for it: every key is answered by
    // bisection, and the cell ends on the first row of that tenth.
    QFETCH(bool, blank);
    TablesFixture f;
    TagStorageStatistics statistics;
    TagDataSets dataSets(&f.project.config.project(), &statistics);
    TagDataSet *data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/long.csv"), 1));
    data->addTagInfo({TagInfo(0, QStringLiteral("Time"), QString(), Kind::DateTime),
                      TagInfo(1, QStringLiteral("Level"))});
    QVector<TagData> rows;
    for (int r = 0; r < 200000; ++r) {
        const quint64 time = startMs + quint64(r) * 10;
        // The time column gets NaN as its value: what it displays is made from the timestamp.
        rows << TagData(time, 0, std::numeric_limits<float>::quiet_NaN())
             << TagData(time, 1, float(r));
    }
    data->addTagData(rows);
    DataSetTable table(f.context());
    table.setCurrentDataSet(data);
    const QAbstractItemModel &model = *table.model();
    // The search runs in the column of the current cell, so the cell has to be in column 0. Row 3
    // is far from the target, which a step to a neighbouring row could not reach.
    table.setCurrentIndex(model.index(3, 0));
    const QString time = model.index(123456, 0).data().toString();
    // These two checks pin the layout the test relies on: 23 characters with the "T" at position
    // 10. Cutting to 21 then drops the last two digits of the milliseconds.
    QCOMPARE(time.size(), 23);
    QCOMPARE(time.at(10), QLatin1Char('T'));
    QString typed = time.left(21);
    if (blank)
        typed[10] = QLatin1Char(' ');
    const int interval = QApplication::keyboardInputInterval();
    // Keys typed within this interval are joined into one search text. The largest value keeps a
    // slow run from starting a new text halfway through.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    for (const QChar key : typed) {
        QTest::keyClicks(&table, QString(key));
        // Checked after each key and not only at the end, so no prefix may leave a search still
        // running.
        QVERIFY(!table.typeAhead().isSearching());
    }
    QApplication::setKeyboardInputInterval(interval);
    QCOMPARE(table.typeAhead().text(), typed);
    // Row 123456 lies 1,234,560 ms after the start, so the typed text ends in the tenth .5. That
    // tenth begins at 1,234,500 ms, which is row 123450.
    QCOMPARE(table.currentIndex(), model.index(123450, 0));
}

QTEST_MAIN(TestDataSetTables)
#include "tst_datasettables.moc"
