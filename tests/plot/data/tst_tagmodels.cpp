/*
 * Checks the table models for datasets, tags and samples, their sorting and filtering proxies, the
 * drag payload and the time formats. Most tests feed tag infos and then samples into a dataset by
 * hand and read cells, headers and signals back; one loads a real file and watches the models
 * while it arrives. Tests that depend on time formats first build a ProjectModel from the shared
 * settings builder and hand it to the dataset. The expected time texts rest on the time zone that
 * initTestCase sets, and files go to one shared temporary directory.
 */
#include "plot/data/datasetssortfilterproxymodel.h"
#include "plot/data/celltextsource.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/source.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasetmodel.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagsmodel.h"
#include "plot/data/tagssortfilterproxymodel.h"
#include "plot/data/tagstorage.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/stringnodefactories.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/producermetatypes.h"
#include "plot/types/nodeids.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <iterator>
#include <numeric>
#include <vector>

#include <time.h>

using namespace Zv::Plot;
using Types::TagColumnKind;
namespace Ids = Types::NodeIds;

namespace {

// A bound against a hang, not a speed goal: with the model testers attached, the large load
// takes most of a minute in a sanitizer build, longer on a busy machine.
constexpr int modelsLoadTimeoutMs = 240000;
// Stands for a missing sample. It never compares equal to itself, so tests must use std::isnan or
// the text "nan" to recognise it.
constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

// 2021-03-04 05:06:07.089 in Berlin (CET).
constexpr quint64 modelsT0 = 1614830767089ull;

// Builds the samples of one timestamp, numbering the tags by position. A missing tag therefore
// still needs its place: {noValue, 1.5f} gives tag 0 no value and tag 1 the 1.5. Callers join
// several rows with +, in rising time order.
QVector<TagData> row(quint64 timestamp, std::initializer_list<float> values)
{
    QVector<TagData> result;
    quint32 tag = 0;
    for (float value : values)
        result.append(TagData(timestamp, tag++, value));
    return result;
}

// A single dataset at index 0 that belongs to no list. Without a project model it has no format
// settings, so tests that check time texts must pass one in.
struct DataSetFixture
{
    explicit DataSetFixture(ProjectModel *model = nullptr,
                            const Types::TagProduceInfo &info
                            = Types::TagProduceInfo(QStringLiteral("/data/run/in.csv"), 1))
        : dataSet(model, 0, info, &statistics)
    { }
    // Declared before the dataset because members are built in this order and destroyed in
    // reverse: the dataset receives a pointer to the statistics and must not outlive them.
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// Reads the display text. An invalid QVariant also turns into an empty string here, so tests that
// care about the difference call data() directly and check isValid().
QString cell(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Walks the rows in the order of the model it is given, so on a proxy it returns the sorted and
// filtered order.
QStringList column(const QAbstractItemModel &model, int columnIndex)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.append(cell(model, r, columnIndex));
    return texts;
}

// The settings the samples model reads, plus one it must ignore.
class FormatSettingsBuilder : public ProjectTreeBuilder
{
public:
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override
    {
        // The base class makes the settings node and the four formats are added as its children,
        // so whatever the base puts there stays in place.
        std::unique_ptr<ProjectNode> settings = ProjectTreeBuilder::createSettings(model);
        const struct
        {
            Types::ProjectNodeID id;
            const char *key;
            const char *value;
        } rows[] = {
                {Ids::TimestampFmt, "timestamp-fmt", "yyyy-MMM-dd HH:mm:ss.zzz"},
                {Ids::TimestampFmtDw, "timestamp-fmt-dw", "yyyy-MM-ddTHH:mm:ss.zzz"},
                {Ids::TimestampFmtDwDate, "timestamp-fmt-dw-date", "ddd MMM d yyyy"},
                {Ids::TimestampFmtDwTime, "timestamp-fmt-dw-time", "HH:mm:ss.zzz"},
        };
        for (const auto &r : rows)
            settings->addChild(makeStringNode(model, r.id, r.key, r.key, r.key, r.key,
                                              QString::fromLatin1(r.value), ProjectNodeArgument()));
        return settings;
    }
};

// A data file of a few hundred thousand samples, so that a load arrives in many batches.
QString writeLargeFixture(const QTemporaryDir &dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("large.csv"));
    QFile file(path);
    // An empty path tells the caller that the file could not be opened, which it must check before
    // queueing the load.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The name of a tag ends at the first blank: "Alpha First tag" later shows up in the column
    // header as "Alpha".
    QByteArray text = "$DateTime_YMD,Alpha First tag,Beta,Gamma,Delta\n";
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(qint64(modelsT0));
    // Rows are 10 ms apart. Alpha holds the row number itself, so a cell read back later tells
    // which row it came from.
    for (int r = 0; r < rows; ++r) {
        text += start.addMSecs(r * 10)
                        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                        .toLatin1();
        // Gamma is left empty in rows 0, 7, 14 and so on, which gives the load missing values at
        // known places.
        text += ',' + QByteArray::number(r) + ',' + QByteArray::number(r * 0.5) + ','
                + (r % 7 == 0 ? QByteArray() : QByteArray::number(-r)) + ",1.25\n";
        // Text is written out whenever it passes 1 MiB, so memory use does not grow with the
        // number of rows.
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    // Writes the last piece, which stayed below the limit. The file is closed when it goes out of
    // scope, so its content is on disk by the time the caller uses the path.
    file.write(text);
    return path;
}

// Records the filter signals of a proxy in the order they arrive.
void recordFilterSignals(SortFilterProxyModel &proxy, QStringList &events)
{
    // The lambdas hold a reference to the events list, so a test empties that list between steps
    // instead of using a new one.
    QObject::connect(&proxy, &SortFilterProxyModel::filterRegExpChanged,
                     [&events](const QRegExp &e) { events << "expression " + e.pattern(); });
    QObject::connect(&proxy, &SortFilterProxyModel::filterKeyColumnChanged,
                     [&events](int c) { events << "column " + QString::number(c); });
    QObject::connect(&proxy, &SortFilterProxyModel::filterEnabledChanged,
                     [&events](bool on) { events << (on ? "enabled" : "disabled"); });
    // The numbers are rows of the source, not of the proxy, and the list names the rows that the
    // filter hides. An empty list means that no row is hidden.
    QObject::connect(&proxy, &SortFilterProxyModel::filteredSourceRowsUpdated,
                     [&events](const QVector<int> &rows) {
                         QStringList texts;
                         for (int r : rows)
                             texts << QString::number(r);
                         events << "hidden [" + texts.join(',') + "]";
                     });
}

} // namespace

class TestTagModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts are Berlin local time: modelsT0 is 04:06 in UTC but 05:06 here. The
        // zone has to be set before the first conversion, and tzset() makes the C library read it
        // again.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        registerProducerMetaTypes();
        registerDataSetMetaTypes();
        // A failure here makes Qt Test skip the tests of this class, which is wanted because many
        // of them place files in the directory.
        QVERIFY(m_dir.isValid());
    }

    // Loads a file of 60000 rows while model testers and sorting proxies are attached. The checks
    // run in two stages: inside the signal handlers while batches arrive, where mismatches are
    // just counted, and on the finished models afterwards.
    void modelsFollowARealLoad()
    {
        const int rows = 60000;
        const QString path = writeLargeFixture(m_dir, rows);
        QVERIFY(!path.isEmpty());
        System system(nullptr, nullptr, nullptr, false);
        TagDataSets &list = system.tagStorage()->dataSets();
        // Declared after the system, so the testers and proxies in it are destroyed before the
        // models they look at.
        std::vector<std::unique_ptr<QObject>> keep;
        // In this mode a broken model rule is reported as a test failure instead of ending the
        // program.
        auto watch = [&keep](QAbstractItemModel *model) {
            keep.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        };
        // Sorting proxies re-sort on every change, so they see the notifications as a view does.
        auto sorted = [&keep, &watch](std::unique_ptr<SortFilterProxyModel> proxy,
                                      QAbstractItemModel *source, int sortColumn) {
            proxy->setSourceModel(source);
            // Column 2 is the sample count in the dataset model and the minimum in the tags model.
            // Both can change while data arrives, which puts the proxies under work during the
            // load.
            proxy->sort(sortColumn, Qt::DescendingOrder);
            watch(proxy.get());
            keep.push_back(std::move(proxy));
        };
        watch(list.dataSetsModel());
        sorted(DataSetsSortFilterProxyModel::create(), list.dataSetsModel(), 2);

        int batches = 0;
        int countMismatches = 0;
        int announcedBatches = 0;
        // Connected before the file is queued, so the testers and the proxy are attached as soon
        // as the dataset is announced and see its rows and columns arrive.
        connect(&list, &TagDataSets::dataSetsAdded, this,
                [&](Types::DataSetIdxType first, Types::DataSetIdxType) {
                    TagDataSet *dataSet = list.dataSet(first);
                    watch(dataSet->tagsModel());
                    watch(dataSet->dataSetModel());
                    sorted(TagsSortFilterProxyModel::create(), dataSet->tagsModel(), 2);
                    // The dataset pointer is captured by value because it is a local of the outer
                    // lambda, which has returned when this signal fires. The counters are captured
                    // by reference and live in the test function until the end.
                    connect(dataSet, &TagDataSet::timestampsAdded, this,
                            [&, dataSet](Types::DataSetIdxType, Types::TimestampIdxType,
                                         Types::TimestampIdxType last) {
                                ++batches;
                                // Rows are announced a few times a second during the load,
                                // never ahead of the dataset.
                                const TagDataSetModel *samples = dataSet->dataSetModel();
                                const int announced = samples->rowCount();
                                // The last index counts from zero: with last at 99 the dataset
                                // holds 100 rows and the model may show up to 100. The column
                                // count has no such slack. A QCOMPARE in here would leave just the
                                // lambda, so errors are counted and compared after the load.
                                if (announced > int(last) + 1
                                    || samples->columnCount() != int(dataSet->tagCount()))
                                    ++countMismatches;
                                // Counts the batches after which the model had caught up with the
                                // dataset. At least one is needed, or the rows would just have
                                // been trailing behind all the time.
                                if (announced == int(last) + 1)
                                    ++announcedBatches;
                                // A view asks for the newest announced row at once.
                                if (announced > 0) {
                                    // Asks for the caption and the Gamma cell of the row, so
                                    // reading is tried in the middle of the load and not merely at
                                    // its end.
                                    samples->headerData(announced - 1, Qt::Vertical);
                                    samples->data(samples->index(announced - 1, 3));
                                }
                            });
                });

        // The spy exists before the file is queued, so the finish cannot slip past it. The wait
        // runs the event loop, which lets queued signals and timers be handled in the meantime.
        QSignalSpy finished(&system, &System::processingFinished);
        QVERIFY(system.queueFile(path));
        QVERIFY(finished.wait(modelsLoadTimeoutMs));
        QVERIFY2(batches > 1, "the load should arrive in several batches");
        QCOMPARE(countMismatches, 0);
        QVERIFY(announcedBatches >= 1);

        TagDataSet *dataSet = list.dataSet(0);
        QVERIFY(dataSet);
        const TagDataSetModel &samples = *dataSet->dataSetModel();
        QCOMPARE(samples.rowCount(), rows);
        // The time column counts as a tag of its own, which makes five with Alpha to Delta.
        QCOMPARE(samples.columnCount(), 5);
        QCOMPARE(dataSet->tagsModel()->rowCount(), 5);
        QCOMPARE(cell(*list.dataSetsModel(), 0, 1), QStringLiteral("5"));
        QCOMPARE(cell(*list.dataSetsModel(), 0, 2), QString::number(rows));
        QCOMPARE(cell(*list.dataSetsModel(), 0, 3), QStringLiteral("large.csv"));
        // Alpha repeats the row number, and 59999 is small enough for a float to hold exactly.
        QCOMPARE(cell(samples, rows - 1, 1), QString::number(rows - 1));
        // Row 7 is a multiple of 7, so its Gamma field was left empty in the file.
        QCOMPARE(cell(samples, 7, 3), QStringLiteral("nan"));
        QCOMPARE(samples.headerData(1, Qt::Horizontal).toString(), QStringLiteral("1\nAlpha"));
        // 60000 rows: indices are padded to the five digits of 59999.
        QVERIFY(samples.headerData(7, Qt::Vertical).toString().startsWith("    7: "));

        // Removing the dataset takes its row out of the dataset model (and the proxy).
        QSignalSpy removed(list.dataSetsModel(), &QAbstractItemModel::rowsRemoved);
        // Removal comes after the load has finished, because a dataset that is still being
        // processed is skipped.
        list.removeDataSets({0});
        QCOMPARE(removed.count(), 1);
        QCOMPARE(list.dataSetsModel()->rowCount(), 0);
    }

    void modelsAnswerForTheirBaseClass()
    {
        DataSetFixture f;
        TagDataSets list(nullptr, &f.statistics);
        for (QObject *model : std::initializer_list<QObject *>{
                     f.dataSet.tagsModel(), f.dataSet.dataSetModel(), list.dataSetsModel()}) {
            // qt_metacast compares class names as text and gives null for a name the class does
            // not answer to. A changed spelling therefore shows up here at run time and not when
            // compiling.
            QVERIFY(model->qt_metacast("Zv::Plot::TagModelBase"));
            QVERIFY(model->qt_metacast("Base::Util::InstanceOf<TagModelBase>"));
        }
    }

    void headerTexts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("datasets") << "datasets"
                                  << QStringList{"ID", "#Tags", "#Samples", "Description"};
        QTest::newRow("tags") << "tags" << QStringList{"ID", "Tag", "Min", "Max", "Description"};
    }

    void headerTexts()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, headers);
        DataSetFixture f;
        TagDataSets list(nullptr, &f.statistics);
        // The cast gives both branches of the conditional a common pointer type. Neither model has
        // rows in this test: the dataset has no tags and the list no datasets.
        const QAbstractItemModel *m = model == "tags"
                ? static_cast<QAbstractItemModel *>(f.dataSet.tagsModel())
                : list.dataSetsModel();
        QCOMPARE(m->columnCount(), headers.size());
        QStringList texts;
        for (int s = 0; s < m->columnCount(); ++s)
            texts << m->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(texts, headers);
        // A vertical section answers with its own number, even though the model has no row 3.
        QCOMPARE(m->headerData(3, Qt::Vertical), QVariant(3));
        QVERIFY(!m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // The section equal to the column count is the first one past the end and must give
        // nothing.
        QVERIFY(!m->headerData(headers.size(), Qt::Horizontal).isValid());
    }

    // The numbers are cast to TagProducerResult in the test. A code without a wording of its own
    // falls back to "[Error]", and success adds no prefix at all.
    void dataSetDescriptionNamesTheLoadResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip"); // of the description
        QTest::newRow("success") << 0 << "in.csv" << QString();
        QTest::newRow("parse error") << 1 << "[Parse Error] in.csv" << QString();
        QTest::newRow("unused code 2") << 2 << "[Error] in.csv" << QString();
        QTest::newRow("file not found") << 3 << "[File Not Found] in.csv" << QString();
        // A cut dataset's row says how much of its file it holds.
        QTest::newRow("aborted")
                << 5 << "[Error] in.csv"
                << "The load of this file was aborted: the dataset holds its first 2 rows "
                   "only.\n/data/run/in.csv";
        QTest::newRow("fatal") << 6 << "[Error] in.csv" << QString();
    }

    void dataSetDescriptionNamesTheLoadResult()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        QAbstractItemModelTester tester(list.dataSetsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // This dataset occupies row 0, so the one under test is at row 1. A model that mixed up
        // the rows would show the wrong name or tooltip.
        list.addDataSet(Types::TagProduceInfo(QStringLiteral("/a/first.csv"), 1));
        TagDataSet *dataSet
                = list.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run/in.csv"), 1));
        // The result of a load is not known when a dataset is created, so the info is replaced
        // afterwards, with the same source name and the result code added.
        dataSet->setProduceInfo(
                Types::TagProduceInfo(dataSet->sourceName(), 1, TagProducerResult(result)));
        dataSet->addTagInfo({TagInfo(0, "A"), TagInfo(1, "B")});
        // Two tags at two timestamps are four values, but the sample column counts timestamps and
        // so shows 2.
        dataSet->addTagData(row(modelsT0, {1, 2}) + row(modelsT0 + 1, {3, 4}));
        const QAbstractItemModel &model = *list.dataSetsModel();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1, 0)), QVariant(1));
        QCOMPARE(model.data(model.index(1, 1)), QVariant(2u));
        QCOMPARE(model.data(model.index(1, 2)), QVariant(2u));
        QCOMPARE(cell(model, 1, 3), text);
        // The tooltip belongs to the whole row and is the same in each column. An invalid variant
        // reads as an empty string, which is what the rows without a tip expect.
        for (int column = 0; column < model.columnCount(); ++column)
            QCOMPARE(model.data(model.index(1, column), Qt::ToolTipRole).toString(), tip);
        QVERIFY(!model.data(model.index(0, 3), Qt::ToolTipRole).isValid());
        QCOMPARE(cell(model, 0, 3), QStringLiteral("first.csv"));
        // Roles other than the ones handled give an invalid variant, shown here with the edit
        // role.
        QVERIFY(!model.data(model.index(1, 3), Qt::EditRole).isValid());
    }

    void dataSetCountsAreAnnouncedPerBatch()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        TagDataSet *dataSet = list.addDataSet(Types::TagProduceInfo("x.csv", 1));
        // The spy starts after the dataset was added, so it records just the changes made by the
        // two calls below.
        QSignalSpy changed(list.dataSetsModel(), &QAbstractItemModel::dataChanged);
        dataSet->addTagInfo({TagInfo(0, "A"), TagInfo(1, "B")});
        dataSet->addTagData(row(modelsT0, {1, 2}) + row(modelsT0 + 1, {3, 4}));
        // One change per call: the new tags touch column 1, and the two timestamps, added in one
        // batch, touch column 2 once and not twice.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), list.dataSetsModel()->index(0, 1));
        QCOMPARE(changed.at(1).at(1).toModelIndex(), list.dataSetsModel()->index(0, 2));
    }

    void samplesOfALoadAreAnnouncedAFewTimesASecond()
    {
        DataSetFixture f;
        QAbstractItemModelTester tester(f.dataSet.dataSetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        f.dataSet.addTagInfo({TagInfo(0, "A"), TagInfo(1, "B")});

        // Outside a load every row is announced at once.
        f.dataSet.addTagData(row(modelsT0, {1, 2}));
        f.dataSet.addTagData(row(modelsT0 + 1, {3, 4}));
        QCOMPARE(model.rowCount(), 2);
        // Two calls with one row each must give two insertions, which sets the contrast to the
        // load below.
        QCOMPARE(inserted.count(), 2);

        // During a load the rows of many quick batches come in a few insertions, and the rows
        // held back follow without waiting for the end of the load.
        f.dataSet.setBeingProcessed(true);
        const int before = inserted.count();
        // Fills the timestamps from modelsT0 + 2 to modelsT0 + 51, which brings the dataset to 52
        // rows.
        for (int i = 0; i < 50; ++i)
            f.dataSet.addTagData(row(modelsT0 + 2 + quint64(i), {float(i), 0}));
        QVERIFY2(inserted.count() - before < 10, "one insertion per batch");
        // Keeps the event loop running until the count is reached or the time limit passes. The
        // processing mark is still set here, so the rows must come out without the end of the
        // load.
        QTRY_COMPARE(model.rowCount(), 52);

        // The end of the load announces what was held back at once.
        f.dataSet.addTagData(row(modelsT0 + 52, {11, 12}));
        f.dataSet.addTagData(row(modelsT0 + 53, {13, 14}));
        f.dataSet.setBeingProcessed(false);
        // Compared without running the event loop: clearing the mark has to announce the held-back
        // rows before it returns.
        QCOMPARE(model.rowCount(), 54);
        QCOMPARE(cell(model, 53, 1), QStringLiteral("14"));
    }

    // Follows the tag rows through three states: without timestamps, with values, and after a late
    // tag info has filled the placeholder.
    void tagCells()
    {
        DataSetFixture f;
        QAbstractItemModelTester tester(f.dataSet.tagsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Tag 3 is named before 2: tag 2 stays a placeholder without a name.
        f.dataSet.addTagInfo({TagInfo(0, "Time", "", TagColumnKind::DateTime),
                              TagInfo(1, "Flow", "Flow in m3/h"), TagInfo(3, "Empty")});
        const TagsModel &model = *f.dataSet.tagsModel();
        // The highest index given is 3, so there are four rows although three tags were named.
        QCOMPARE(model.rowCount(), 4);
        // Without timestamps the ranges are not available.
        QCOMPARE(column(model, 2), (QStringList{"N/A", "N/A", "Invalid", "N/A"}));

        // Missing values do not take part in the range. Flow gets 1.5 and 12345.678 as its bounds,
        // shown with seven significant digits as "12345.68", while a tag without a single value
        // shows "nan" once there are timestamps.
        f.dataSet.addTagData(row(modelsT0, {noValue, 1.5f, noValue, noValue})
                             + row(modelsT0 + 1, {noValue, 12345.678f, noValue, noValue}));
        QCOMPARE(column(model, 0), (QStringList{"0", "1", "Invalid", "3"}));
        QCOMPARE(column(model, 1), (QStringList{"Time", "Flow", "Invalid", "Empty"}));
        QCOMPARE(column(model, 2), (QStringList{"nan", "1.5", "Invalid", "nan"}));
        QCOMPARE(column(model, 3), (QStringList{"nan", "12345.68", "Invalid", "nan"}));
        QCOMPARE(column(model, 4),
                 (QStringList{"<no description>", "Flow in m3/h", "Invalid", "<no description>"}));
        // The ID is a number and not its text, which lets a view treat it as one.
        QCOMPARE(model.data(model.index(1, 0)), QVariant(1));
        QVERIFY(!model.data(model.index(1, 1), Qt::ToolTipRole).isValid());

        // A late description reaches the row through a row-wide change.
        QSignalSpy changed(f.dataSet.tagsModel(), &QAbstractItemModel::dataChanged);
        f.dataSet.addTagInfo({TagInfo(2, "Late", "now named")});
        // Naming the tag may raise more than one change, so the last one is examined. It has to
        // span columns 0 to 4, because the name, the range and the description all leave the
        // "Invalid" state together.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(0).toModelIndex(), model.index(2, 0));
        QCOMPARE(changed.last().at(1).toModelIndex(), model.index(2, 4));
        QCOMPARE(cell(model, 2, 4), QStringLiteral("now named"));
    }

    void dragPayloadHoldsEachDataTagOnce()
    {
        DataSetFixture f;
        // Index 4 is skipped, which makes it a placeholder row between real tags.
        f.dataSet.addTagInfo({TagInfo(0, "Time", "", TagColumnKind::Time), TagInfo(1, "A"),
                              TagInfo(2, "B"), TagInfo(3, "C"), TagInfo(5, "E")});
        const TagsModel &model = *f.dataSet.tagsModel();
        QCOMPARE(model.mimeTypes(), QStringList{"curvalo/source"});
        QCOMPARE(model.supportedDropActions(), Qt::DropActions(Qt::IgnoreAction));
        QVERIFY(model.flags(model.index(2, 1)).testFlag(Qt::ItemIsDragEnabled));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsDragEnabled)); // time tag
        QVERIFY(!model.flags(model.index(4, 1)).testFlag(Qt::ItemIsDragEnabled)); // placeholder
        // A placeholder can still be selected, so mimeData() may be handed such rows and has to
        // sort them out itself.
        QVERIFY(model.flags(model.index(4, 1)).testFlag(Qt::ItemIsSelectable));

        // The caller owns the returned object. The selection names tag 2 twice through different
        // columns, the time tag, the placeholder and tag 5, of which tags 2 and 5 remain, once
        // each and in the order they were given.
        std::unique_ptr<QMimeData> data(
                model.mimeData({model.index(2, 0), model.index(2, 3), model.index(0, 1),
                                model.index(4, 2), model.index(5, 1)}));
        auto *payload = dynamic_cast<SourceMimeType *>(data.get());
        QVERIFY(payload);
        QVERIFY(payload->hasFormat("curvalo/source"));
        // The format is just a label with no bytes behind it. The sources travel as C++ objects,
        // so a receiver has to cast to SourceMimeType to reach them.
        QVERIFY(payload->data("curvalo/source").isEmpty());
        QVERIFY(payload->hasSources());
        QCOMPARE(int(payload->sources().size()), 2);
        QCOMPARE(payload->sources().at(0), (Source{&f.dataSet, 2}));
        QCOMPARE(payload->sources().at(1), (Source{&f.dataSet, 5}));

        // Tags are added or moved onto the plot, never dropped on the tags.
        QCOMPARE(model.supportedDragActions(), Qt::CopyAction | Qt::MoveAction);

        // Only a time tag and a placeholder: nothing to drag.
        QVERIFY(!model.mimeData({model.index(0, 0), model.index(4, 1)}));
    }

    void sourcePayloadNeedsItsFormat()
    {
        DataSetFixture f;
        SourceMimeType payload;
        payload.addSource(Source{&f.dataSet, 1});
        // Adding the same dataset and tag again leaves the list as it was.
        payload.addSource(Source{&f.dataSet, 1});
        QCOMPARE(int(payload.sources().size()), 1);
        QVERIFY(payload.hasSources());
        // The format marks the kind; without it the payload is none of ours.
        payload.removeFormat(SourceMimeType::format());
        QVERIFY(!payload.hasSources());
        SourceMimeType empty;
        // A new payload carries the format from the start but has nothing to offer. hasSources()
        // needs both, the format and at least one source.
        QVERIFY(empty.hasFormat(SourceMimeType::format()));
        QVERIFY(!empty.hasSources());
    }

    void sourceNamesFollowTheDatasetPosition()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        list.addDataSet(Types::TagProduceInfo("a.csv", 1));
        TagDataSet *second = list.addDataSet(Types::TagProduceInfo("b.csv", 1));
        second->addTagInfo({TagInfo(0, "Time", "", TagColumnKind::DateTime), TagInfo(1, "TAG01")});
        const Source tag{second, 1};
        // A reserved index that stands for the time of the dataset as a whole and not for one of
        // its columns.
        const Source time{second, Types::timestampTagIdx};
        QVERIFY(time.isTimeSource());
        // The brackets hold the dataset's position and the tag's index, here 1 and 1. A time
        // source has no tag of its own to number, so it shows the position alone.
        QCOMPARE(tag.displayName(), QStringLiteral("TAG01 [1.1]"));
        QCOMPARE(time.displayName(), QStringLiteral("Time [1]"));
        QCOMPARE(Source{}.displayName(), QStringLiteral("<invalid>"));
        // The second dataset moves from position 1 to 0. The sources were made before that and
        // still show the new number, so the name is worked out when it is asked for and not
        // stored.
        list.removeDataSets({0});
        QCOMPARE(tag.displayName(), QStringLiteral("TAG01 [0.1]"));
        QCOMPARE(time.displayName(), QStringLiteral("Time [0]"));
    }

    // The kinds are given as plain numbers, so a change in the order of the enum shows up as a
    // failure here. The tag column says which of the two columns is read.
    void sampleCells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tagColumn");
        QTest::addColumn<float>("value");
        // A string is compared as text. A float means that the cell must hold a float without a
        // value, not the word for it.
        QTest::addColumn<QVariant>("expected");
        const quint64 t = modelsT0; // 05:06:07.089 on Thursday, 4 March 2021
        QTest::newRow("data value") << 1 << 1 << 1.2345678f << QVariant("1.234568");
        QTest::newRow("data missing") << 1 << 1 << noValue << QVariant(noValue);
        // In the date and time kinds the value is missing, and the cell shows the row's timestamp
        // instead. Each kind picks its format: time alone, date alone, or both.
        QTest::newRow("time column") << 2 << 1 << noValue << QVariant("05:06:07.089");
        QTest::newRow("date column") << 3 << 1 << noValue << QVariant("Thu Mar 4 2021");
        QTest::newRow("date-time column")
                << 4 << 1 << noValue << QVariant("2021-03-04T05:06:07.089");
        QTest::newRow("time-date column")
                << 5 << 1 << noValue << QVariant("2021-03-04T05:06:07.089");
        QTest::newRow("unknown kind missing")
                << 0 << 1 << noValue << QVariant("2021-03-04T05:06:07.089");
        // The value 1.0 is ignored: an absolute kind shows the timestamp of the row.
        QTest::newRow("absolute ms") << 6 << 1 << 1.0f << QVariant(QString::number(t));
        // Relative kinds show the stored value with six significant digits, so 1234567 becomes
        // 1.23457e+06. A data column has seven: 1.2345678 is shown as 1.234568.
        QTest::newRow("relative ms") << 7 << 1 << 1234567.0f << QVariant("1.23457e+06");
        QTest::newRow("relative sec") << 9 << 1 << 0.5f << QVariant("0.5");
        // The timestamp 1614830767089 divided by 1000, with the milliseconds kept as three
        // decimals.
        QTest::newRow("absolute sec") << 8 << 1 << 1.0f << QVariant("1614830767.089");
        // Column 0 is different: even as a data column holding 2.5 it shows the timestamp in
        // milliseconds.
        QTest::newRow("first column shows the time")
                << 1 << 0 << 2.5f << QVariant(QString::number(t));
    }

    void sampleCells()
    {
        QFETCH(int, kind);
        QFETCH(int, tagColumn);
        QFETCH(float, value);
        QFETCH(QVariant, expected);
        XMLFile settingsFile(m_dir.filePath("cells.cfg"));
        // The settings file, the project and the dataset are created in this order and destroyed
        // in reverse, so the dataset never outlives the model it reads its formats from.
        ProjectModel project(settingsFile, 418, &m_builder);
        project.setSaveDisabled(true);
        DataSetFixture f(&project);
        const auto k = TagColumnKind(kind);
        // Just the column under test gets the kind; the other one stays a data column with the
        // value 0.
        f.dataSet.addTagInfo({TagInfo(0, "First", "", tagColumn == 0 ? k : TagColumnKind::Data),
                              TagInfo(1, "Second", "", tagColumn == 1 ? k : TagColumnKind::Data)});
        f.dataSet.addTagData(
                row(modelsT0, {tagColumn == 0 ? value : 0.0f, tagColumn == 1 ? value : 0.0f}));
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        const QVariant actual = model.data(model.index(0, tagColumn));
        // A missing value is unequal to itself, so a plain comparison would fail even when the
        // cell is right. The type and the state are checked instead.
        if (expected.userType() == QMetaType::Float) {
            QCOMPARE(actual.userType(), int(QMetaType::Float));
            QVERIFY(std::isnan(actual.toFloat()));
        } else {
            QCOMPARE(actual.toString(), expected.toString());
        }
    }

    // The block texts a copy asks for are the cells' and row captions' texts, for every kind,
    // number and time format, across seconds and a change to summer time.
    void cellTextsInBlocksMatchTheCells_data()
    {
        // The formats cover fields of different lengths, milliseconds with one, three and four
        // letters, quoted text that contains z without meaning it, doubled quotes, and formats
        // without milliseconds or without any field.
        QTest::addColumn<QString>("dateTimeFormat");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("timeFormat");
        QTest::newRow("settings") << "yyyy-MM-ddTHH:mm:ss.zzz" << "ddd MMM d yyyy" << "HH:mm:ss.zzz";
        QTest::newRow("12-hour, short milliseconds")
                << "d.M.yy h:mm:ss.z AP t" << "d 'zz' MMM z" << "hh:mm:ss,zzzz ap";
        QTest::newRow("quoted letters and quotes")
                << "yyyy'z''zz' 'z'HH:mm:ss''zzz" << "''dd''" << "'t''z'z'";
        QTest::newRow("no milliseconds") << "HH:mm" << "yyyy" << "ss";
        QTest::newRow("empty") << "" << "" << "";
    }

    // Compares two ways to the same text: the block calls that append many cells or captions to
    // one string, and the single calls to data() and headerData(). The captions are also checked
    // against QDateTime itself.
    void cellTextsInBlocksMatchTheCells()
    {
        QFETCH(QString, dateTimeFormat);
        QFETCH(QString, dateFormat);
        QFETCH(QString, timeFormat);
        XMLFile settingsFile(m_dir.filePath("blocks.cfg"));
        ProjectModel project(settingsFile, 418, &m_builder);
        project.setSaveDisabled(true);
        // The formats are set before the dataset exists, so it meets them as its starting state.
        // Changing them later is the subject of another test.
        QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDw, dateTimeFormat));
        QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDwDate, dateFormat));
        QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDwTime, timeFormat));
        DataSetFixture f(&project);
        const TagColumnKind kinds[] = {
                TagColumnKind::DateTime,   TagColumnKind::Data,       TagColumnKind::Time,
                TagColumnKind::Date,       TagColumnKind::TimeDate,   TagColumnKind::AbsoluteMs,
                TagColumnKind::RelativeMs, TagColumnKind::AbsoluteSec, TagColumnKind::RelativeSec,
                TagColumnKind::Unknown,    TagColumnKind::Data};
        const int tagCount = int(std::size(kinds));
        QVector<TagInfo> tags;
        for (int t = 0; t < tagCount; ++t)
            tags.append(TagInfo(quint32(t), QStringLiteral("K%1").arg(t), QString(), kinds[t]));
        f.dataSet.addTagInfo(tags);
        // Awkward numbers for a text conversion: rounding up into another digit, very large and
        // very small exponents, a negative zero, both infinities, the smallest float above zero
        // and 2 to the power of 24.
        const float values[] = {0.1f, 1234567.9f, -3.14159274f, 1e-7f, 123456789.0f, 9.9999999f,
                                1e30f, -0.0f, std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::denorm_min(), 0.5f, 999999.95f,
                                16777216.0f, 0.000123456789f, 12.5f};
        const int valueCount = int(std::size(values));
        // Steps of 137 ms across seconds, then the last seconds before 2021-03-28 02:00 (CET)
        // and the first after it (CEST). Every fourth cell of a column is empty.
        std::vector<quint64> times;
        for (int r = 0; r < 300; ++r)
            times.push_back(modelsT0 + quint64(r) * 137);
        // Starts 2 seconds before the clock change and moves on in steps of 101 ms. Row 19 of this
        // part is still 81 ms before it, row 20 is 20 ms after it, and the local hour jumps from
        // 01 to 03.
        for (int r = 0; r < 40; ++r)
            times.push_back(1616893200000ull - 2000 + quint64(r) * 101);
        QVector<TagData> data;
        // Stepping by 7 through 16 values mixes them over rows and columns. In column 1, row 0
        // takes values[1], row 1 takes values[8], and row 3 is empty because 3 + 1 is divisible by
        // 4.
        for (int r = 0; r < int(times.size()); ++r)
            for (int t = 0; t < tagCount; ++t)
                data.append(TagData(times[std::size_t(r)], quint32(t),
                                    (r + t) % 4 == 0 ? noValue : values[(r * 7 + t) % valueCount]));
        f.dataSet.addTagData(data);
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        QCOMPARE(model.rowCount(), int(times.size()));

        std::vector<int> allColumns(std::size_t(tagCount), 0);
        std::iota(allColumns.begin(), allColumns.end(), 0);
        // The second list is a selection in jumbled order, so the texts must follow the order
        // asked for and not that of the model.
        for (const std::vector<int> &columns : {allColumns, std::vector<int>{7, 0, 3, 10}}) {
            // Blocks of different sizes, the first at row 0 and one of a single row.
            for (const auto &[first, last] : {std::pair{0, 99}, std::pair{100, 100},
                                              std::pair{101, int(times.size()) - 1}}) {
                // The target already holds a finished cell. Appending must leave it alone and
                // continue its offsets, so the first new text starts at 4.
                CellTexts cells;
                cells.text = QStringLiteral("kept");
                cells.endCell();
                model.appendCellTexts(first, last, columns, cells);
                // One end is stored per cell, plus the one that was there before: rows 0 to 99
                // with 11 columns give 1101.
                QCOMPARE(cells.ends.size(),
                         std::size_t(last - first + 1) * columns.size() + 1);
                int begin = cells.ends.front();
                std::size_t at = 1;
                for (int r = first; r <= last; ++r) {
                    for (const int c : columns) {
                        // The string has no separators. A cell reaches from the end of the one
                        // before it to its own end, row by row and, within a row, in the order of
                        // the requested columns.
                        const QString text = cells.text.mid(begin, cells.ends[at] - begin);
                        QCOMPARE(text, cell(model, r, c));
                        begin = cells.ends[at++];
                    }
                }
                // The captions of a copy and of the header: the row number right-aligned to
                // the largest row's width, then the date-time as Qt writes it.
                CellTexts captions;
                // This target starts out empty, so the ends are counted from the first row of the
                // block and not from row 0.
                model.appendRowCaptions(first, last, captions);
                QCOMPARE(captions.ends.size(), std::size_t(last - first + 1));
                begin = 0;
                // The width comes from the last row of the model and not of the block. With 340
                // rows it is 3, and row 7 is written as "  7: " in the first block too.
                const int width = QString::number(int(times.size()) - 1).size();
                for (int r = first; r <= last; ++r) {
                    const int end = captions.ends[std::size_t(r - first)];
                    const QString expected
                            = QStringLiteral("%1: %2").arg(r, width).arg(
                                    QDateTime::fromMSecsSinceEpoch(qint64(times[std::size_t(r)]))
                                            .toString(dateTimeFormat));
                    QCOMPARE(captions.text.mid(begin, end - begin), expected);
                    QCOMPARE(model.headerData(r, Qt::Vertical).toString(), expected);
                    begin = end;
                }
            }
        }
    }

    void sampleHeaders()
    {
        DataSetFixture f;
        QAbstractItemModelTester tester(f.dataSet.dataSetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Tag 1 is never named, but the columns follow the tag index, so there are three of them
        // and the middle one is headed "Invalid".
        f.dataSet.addTagInfo(
                {TagInfo(0, "Time", "", TagColumnKind::DateTime), TagInfo(2, "Level")});
        QVector<TagData> data;
        for (int r = 0; r < 1500; ++r)
            data += row(modelsT0 + quint64(r) * 1000, {noValue, 0.0f, float(r)});
        f.dataSet.addTagData(data);
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        QCOMPARE(model.rowCount(), 1500);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("2\nLevel"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("1\nInvalid"));
        // Without a project model the formats stay empty: only the padded index is certain.
        QVERIFY(model.headerData(7, Qt::Vertical).toString().startsWith(QStringLiteral("   7: ")));
        QVERIFY(model.headerData(1499, Qt::Vertical)
                        .toString()
                        .startsWith(QStringLiteral("1499: ")));
        // The first section past the end gives nothing, for rows as well as for columns.
        QVERIFY(!model.headerData(1500, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    }

    void smallSampleHeaderIsPaddedToOneDigit()
    {
        DataSetFixture f;
        f.dataSet.addTagInfo({TagInfo(0, "A")});
        f.dataSet.addTagData(row(modelsT0, {1.0f}));
        // The largest index is 0, so the width is one digit and no blank may stand in front.
        QVERIFY(f.dataSet.dataSetModel()->headerData(0, Qt::Vertical).toString().startsWith("0: "));
    }

    // The last column is the text of a date cell after the change. Just the date format alters it,
    // but a new time or date-time format must reset the model as well, since other kinds of
    // columns and the row captions use those.
    void sampleFormatsFollowTheirSettings_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("resets");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("date format")
                << int(Ids::TimestampFmtDwDate) << "dd.MM.yyyy" << true << "04.03.2021";
        QTest::newRow("time format")
                << int(Ids::TimestampFmtDwTime) << "HH:mm" << true << "Thu Mar 4 2021";
        QTest::newRow("date-time format")
                << int(Ids::TimestampFmtDw) << "yyyy" << true << "Thu Mar 4 2021";
        QTest::newRow("other setting")
                << int(Ids::TimestampFmt) << "yyyy" << false << "Thu Mar 4 2021";
    }

    void sampleFormatsFollowTheirSettings()
    {
        QFETCH(int, id);
        QFETCH(QString, format);
        QFETCH(bool, resets);
        QFETCH(QString, dateText);
        XMLFile settingsFile(m_dir.filePath("formats.cfg"));
        ProjectModel project(settingsFile, 418, &m_builder);
        project.setSaveDisabled(true);
        DataSetFixture f(&project);
        f.dataSet.addTagInfo({TagInfo(0, "Date", "", TagColumnKind::Date)});
        f.dataSet.addTagData(row(modelsT0, {noValue}));
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        // Confirms the starting text, so that the comparison after the change really shows an
        // effect.
        QCOMPARE(cell(model, 0, 0), QStringLiteral("Thu Mar 4 2021"));

        QSignalSpy reset(f.dataSet.dataSetModel(), &QAbstractItemModel::modelReset);
        QVERIFY(project.rootNode()->setValue<QString>(id, format));
        // The count is read straight after setValue() without running the event loop, so the reset
        // has to happen within that call.
        QCOMPARE(reset.count(), resets ? 1 : 0);
        QCOMPARE(cell(model, 0, 0), dateText);
        // The reset makes views read the texts again; the samples themselves stay.
        QCOMPARE(model.rowCount(), 1);
    }

    // A format is ordered when comparing its texts gives the same order as comparing the times:
    // largest unit first, with fixed width and no gaps. The last column says what the model should
    // answer.
    void timeColumnsAscendInOrderedFormats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<quint64>("first");
        QTest::addColumn<bool>("ascends");
        const quint64 t = modelsT0;
        QTest::newRow("date-time, the settings' format")
                << int(TagColumnKind::DateTime) << "yyyy-MM-ddTHH:mm:ss.zzz" << t << true;
        QTest::newRow("time-date") << int(TagColumnKind::TimeDate) << "yyyy-MM-dd hh:mm" << t
                                   << true;
        // Quoted words are the same in every row and so do not disturb the order.
        QTest::newRow("quoted words between the fields")
                << int(TagColumnKind::DateTime) << "'Day' yyyy.MM.dd 'at' HH'h'mm" << t << true;
        // The rows span a few months of one year and share a single text. Equal neighbours still
        // count as ascending.
        QTest::newRow("the year alone") << int(TagColumnKind::DateTime) << "yyyy" << t << true;
        QTest::newRow("day first") << int(TagColumnKind::DateTime) << "dd.MM.yyyy HH:mm" << t
                                   << false;
        // Without the zero, October as "2021-10" would sort before September as "2021-9".
        QTest::newRow("month without its zero")
                << int(TagColumnKind::DateTime) << "yyyy-M-dd HH:mm" << t << false;
        // Without the month, 1 April would sort before 31 March.
        QTest::newRow("month left out") << int(TagColumnKind::DateTime) << "yyyy-dd HH" << t
                                        << false;
        // With a 12-hour clock, 01:00 PM would sort before 11:00 AM of the same day.
        QTest::newRow("12-hour clock")
                << int(TagColumnKind::DateTime) << "yyyy-MM-dd hh:mm AP" << t << false;
        // As text, "Apr" comes before "Mar".
        QTest::newRow("month names") << int(TagColumnKind::DateTime) << "yyyy-MMM-dd" << t
                                     << false;
        QTest::newRow("date, ordered") << int(TagColumnKind::Date) << "yyyy-MM-dd" << t << true;
        QTest::newRow("date, the settings' format")
                << int(TagColumnKind::Date) << "ddd MMM d yyyy" << t << false;
        // The time of day starts over at midnight, so it falls once a day.
        QTest::newRow("time of day") << int(TagColumnKind::Time) << "HH:mm:ss.zzz" << t << false;
        QTest::newRow("absolute ms of one length")
                << int(TagColumnKind::AbsoluteMs) << QString() << t << true;
        // The first timestamp has 12 digits and the next, 26000000 ms later, is 1000016000000 with
        // 13. As text, the longer number sorts in front because it begins with 1.
        QTest::newRow("absolute ms gaining a digit")
                << int(TagColumnKind::AbsoluteMs) << QString() << 999990000000ull << false;
        QTest::newRow("absolute seconds") << int(TagColumnKind::AbsoluteSec) << QString() << t
                                          << true;
        // Relative columns show their values, which run from 0 to 399 here, and "10" sorts before
        // "9".
        QTest::newRow("relative seconds") << int(TagColumnKind::RelativeSec) << QString() << t
                                          << false;
        QTest::newRow("data") << int(TagColumnKind::Data) << QString() << t << false;
    }

    void timeColumnsAscendInOrderedFormats()
    {
        // 400 rows 7 h 13 min apart (three months and more), values rising. A column said to
        // ascend does, row by row, as texts without regard to case.
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(quint64, first);
        QFETCH(bool, ascends);
        XMLFile settingsFile(m_dir.filePath("ascending.cfg"));
        ProjectModel project(settingsFile, 418, &m_builder);
        project.setSaveDisabled(true);
        // An empty format leaves the values from the settings builder in place. Otherwise all
        // three formats are set, so the kind decides which of them counts.
        if (!format.isEmpty()) {
            QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDw, format));
            QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDwDate, format));
            QVERIFY(project.rootNode()->setValue<QString>(Ids::TimestampFmtDwTime, format));
        }
        DataSetFixture f(&project);
        // These kinds show the timestamp when the value is missing, so they get none. The range
        // check depends on them standing next to each other in the enum.
        const bool dateOrTime = kind >= int(TagColumnKind::Time) && kind <= int(TagColumnKind::TimeDate);
        f.dataSet.addTagInfo({TagInfo(0, "T", "", TagColumnKind(kind)), TagInfo(1, "Level")});
        QVector<TagData> data;
        for (int r = 0; r < 400; ++r) {
            const quint64 time = first + quint64(r) * 26'000'000;
            data += row(time, {dateOrTime ? noValue : float(r), float(r)});
        }
        f.dataSet.addTagData(data);
        const TagDataSetModel &model = *f.dataSet.dataSetModel();
        QCOMPARE(model.columnTextsAscend(0), ascends);
        // A data column promises no order, even though the values in this one rise.
        QVERIFY(!model.columnTextsAscend(1));
        // Column 2 is past the end and gets the same careful answer.
        QVERIFY(!model.columnTextsAscend(2));
        // A false answer is no claim that the texts are out of order. With "yyyy-M-dd" the rows
        // run from March to July and happen to ascend, so there is nothing to check.
        if (!ascends)
            return;
        const QStringList texts = column(model, 0);
        for (int r = 1; r < texts.size(); ++r)
            QVERIFY2(texts[r - 1].compare(texts[r], Qt::CaseInsensitive) <= 0,
                     qPrintable(texts[r - 1] + QStringLiteral(" > ") + texts[r]));
    }

    // The flag says whether the tested column is declared numeric. Such a column puts numbers
    // first, by value, and then the texts.
    void numericColumnsSortByValue_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QStringList>("ascending");
        // "nan" is no number to sort by: it goes with the texts.
        QTest::newRow("numbers then texts")
                << QStringList{"200", "N/A", "1.5", "Invalid", "10", "-3", "nan"} << true
                << QStringList{"-3", "1.5", "10", "200", "Invalid", "N/A", "nan"};
        QTest::newRow("exponents")
                << QStringList{"1e3", "999", "2e-1"} << true << QStringList{"2e-1", "999", "1e3"};
        // Capital letters have smaller code units than small ones, so "B" comes before "a".
        QTest::newRow("texts by code unit")
                << QStringList{"b", "B", "a"} << true << QStringList{"B", "a", "b"};
        // As text, "10" sorts before "9", because the first characters decide.
        QTest::newRow("other column as text")
                << QStringList{"9", "10", "1.5"} << false << QStringList{"1.5", "10", "9"};
    }

    void numericColumnsSortByValue()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, numeric);
        QFETCH(QStringList, ascending);
        QStringListModel source(texts);
        SortFilterProxyModel proxy;
        // The source has just column 0, so naming column 1 instead leaves the tested one to be
        // compared as text.
        proxy.setNumericColumns(numeric ? std::set<int>{0} : std::set<int>{1});
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(column(proxy, 0), ascending);
        proxy.sort(0, Qt::DescendingOrder);
        // Descending order is the exact reverse, so the texts come first and the numbers after
        // them; they are not held at the end.
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(column(proxy, 0), ascending);
    }

    void tagsProxySortsMinimaNumerically()
    {
        DataSetFixture f;
        // Tag 3 is left out and becomes a placeholder, whose cells read "Invalid" among the
        // numbers.
        f.dataSet.addTagInfo({TagInfo(0, "A"), TagInfo(1, "B"), TagInfo(2, "C"), TagInfo(4, "E")});
        f.dataSet.addTagData(row(modelsT0, {200, 1.5f, 10, noValue, 7}));
        std::unique_ptr<TagsSortFilterProxyModel> proxy = TagsSortFilterProxyModel::create();
        // The columns of the tags model that hold numbers are the ID, the minimum and the maximum.
        // In the dataset model they are the ID and both counts.
        QCOMPARE(proxy->numericColumns(), (std::set<int>{0, 2, 3}));
        QCOMPARE(DataSetsSortFilterProxyModel::create()->numericColumns(),
                 (std::set<int>{0, 1, 2}));
        proxy->setSourceModel(f.dataSet.tagsModel());
        proxy->sort(2, Qt::AscendingOrder);
        QCOMPARE(column(*proxy, 2), (QStringList{"1.5", "7", "10", "200", "Invalid"}));
        proxy->sort(0, Qt::DescendingOrder);
        // Texts rank above numbers, so the placeholder leads when the order is descending.
        QCOMPARE(column(*proxy, 0), (QStringList{"Invalid", "4", "2", "1", "0"}));
    }

    // Runs one proxy through a series of filter changes. The steps build on each other: the
    // expected signals of a step depend on the filter left by the one before it.
    void filterSignals()
    {
        QStringListModel source(QStringList{"alpha", "beta", "gamma", "delta"});
        SortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList events;
        recordFilterSignals(proxy, events);
        QVERIFY(proxy.isFilterEnabled());

        // Keeps alpha and beta and hides rows 2 and 3. The filter was already on and at column 0,
        // so just the expression is announced, followed by the hidden rows.
        const QRegExp e(QStringLiteral("^[ab]"));
        proxy.setFilter(true, e, 0);
        QCOMPARE(events, (QStringList{"expression ^[ab]", "hidden [2,3]"}));
        QCOMPARE(proxy.rowCount(), 2);

        events.clear();
        // The same filter again changes nothing and must stay silent, which spares views needless
        // work.
        proxy.setFilter(true, e, 0);
        QVERIFY(events.isEmpty());

        proxy.setFilter(false, e, 0);
        QCOMPARE(events, (QStringList{"disabled", "hidden []"}));
        QCOMPARE(proxy.rowCount(), 4);
        // The stored expression survives while the filter is off.
        QVERIFY(!proxy.isFilterEnabled());
        QCOMPARE(proxy.filterExpression(), e);

        events.clear();
        proxy.setFilter(false, e, 0);
        QVERIFY(events.isEmpty());

        // The key column -1 searches all columns. All four words contain an "a", so nothing is
        // hidden although the filter is on, and the three changed parts are announced before the
        // rows.
        proxy.setFilter(true, QRegExp(QStringLiteral("A"), Qt::CaseInsensitive), -1);
        QCOMPARE(events, (QStringList{"expression A", "column -1", "enabled", "hidden []"}));

        events.clear();
        // Matches beta and delta, which hides rows 0 and 2. The column stays at -1 and is not
        // announced again.
        proxy.setFilter(true, QRegExp(QStringLiteral("ta$"), Qt::CaseSensitive), -1);
        QCOMPARE(events, (QStringList{"expression ta$", "hidden [0,2]"}));

        // The vector starts with an entry that must be gone afterwards, so the call replaces its
        // content. The returned 4 matches the row count of the source and not the two hidden rows.
        QVector<int> rows{42};
        QCOMPARE(proxy.filteredOutSourceRows(source, rows), 4);
        QCOMPARE(rows, (QVector<int>{0, 2}));
    }

    void filterWithoutSourceEmitsNoRows()
    {
        SortFilterProxyModel proxy;
        QSignalSpy rows(&proxy, &SortFilterProxyModel::filteredSourceRowsUpdated);
        QSignalSpy enabled(&proxy, &SortFilterProxyModel::filterEnabledChanged);
        // Switching the filter off is a real change and is announced, but without a source there
        // are no rows to report, not even as an empty list.
        proxy.setFilter(false, QRegExp(), 0);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(rows.count(), 0);
    }

private:
    // Removed with its content when the test object is destroyed. Tests share it, so each kind of
    // file has its own name in it.
    QTemporaryDir m_dir;
    // The project models take a pointer to this builder. As a member of the test object it
    // outlives those that the test functions create.
    FormatSettingsBuilder m_builder;
};

QTEST_GUILESS_MAIN(TestTagModels)
#include "tst_tagmodels.moc"
