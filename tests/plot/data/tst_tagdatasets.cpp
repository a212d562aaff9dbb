/*
 * Drives a dataset list through adding, removing, marking and inhibiting errors, and compares the
 * resulting order, indices and signals with fixed expectations. The tests build a statistics
 * object before the list, because the list takes a pointer to it and should be destroyed first.
 * Where the order across different signals matters, ListLog turns them into one list of strings;
 * where a count or an argument is enough, a QSignalSpy does the work.
 */
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/reader/producermetatypes.h"

#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;

namespace {

// The list's and datasets' signals as text, in order.
struct ListLog
{
    explicit ListLog(TagDataSets &list)
    {
        QObject::connect(&list, &TagDataSets::dataSetsAdded, [this](quint32 f, quint32 l) {
            entries << QStringLiteral("added %1-%2").arg(f).arg(l);
        });
        QObject::connect(&list, &TagDataSets::aboutToRemoveDatasets, [this](quint32 f, quint32 l) {
            entries << QStringLiteral("aboutToRemove %1-%2").arg(f).arg(l);
        });
        QObject::connect(&list, &TagDataSets::dataSetsRemoved, [this](quint32 f, quint32 l) {
            entries << QStringLiteral("removed %1-%2").arg(f).arg(l);
        });
        QObject::connect(&list, &TagDataSets::datasetIndexChanged, [this](int index, int old) {
            entries << QStringLiteral("index %1<-%2").arg(index).arg(old);
        });
    }
    QStringList entries;
};

Types::TagProduceInfo fileInfo(const QString &path)
{
    return Types::TagProduceInfo(path, Types::TagProduceInfo::SourceIsFile);
}

} // namespace

class TestTagDataSets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. QSignalSpy stores arguments as QVariant, so
    // the project's own types, such as TagError, must be registered by then.
    void initTestCase()
    {
        registerProducerMetaTypes();
        registerDataSetMetaTypes();
    }

    void addedDatasetBecomesCurrent()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        ListLog log(list);
        QCOMPARE(list.currentDataSet(), nullptr);
        QCOMPARE(list.currentIndex(), -1);

        TagDataSet *first = list.addDataSet(fileInfo("/d/a.csv"));
        TagDataSet *second = list.addDataSet(fileInfo("/d/b.csv"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.dataSet(0), first);
        QCOMPARE(list.dataSet(1), second);
        // One past the end gives null, so a caller can probe an index without asking for the size
        // first.
        QCOMPARE(list.dataSet(2), nullptr);
        QCOMPARE(list.currentDataSet(), second);
        QCOMPARE(list.currentIndex(), 1);
        QCOMPARE(second->index(), 1);
        QCOMPARE(second->sourceName(), QStringLiteral("/d/b.csv"));
        QCOMPARE(second->statistics(), &statistics);
        // Both ends of an announced range are inclusive: the single dataset at index 1 is "added
        // 1-1".
        QCOMPARE(log.entries, (QStringList{"added 0-0", "added 1-1"}));
    }

    void removalGoesFromTheHighestIndexAndRenumbers()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        for (const char *name : {"a", "b", "c", "d"})
            list.addDataSet(fileInfo(QString::fromLatin1(name)));
        TagDataSet *b = list.dataSet(1);
        TagDataSet *d = list.dataSet(3);
        QSignalSpy deleted(list.dataSet(2), &TagDataSet::aboutToBeDeleted);
        ListLog log(list);

        // From a, b, c, d, index 2 goes before index 0, so the smaller index still means a when
        // its turn comes. The index signals follow after both removals and carry the final
        // positions: d goes straight from 3 to 1, never through 2.
        list.removeDataSets({0, 2});
        QCOMPARE(log.entries,
                 (QStringList{"aboutToRemove 2-2", "removed 2-2", "aboutToRemove 0-0",
                              "removed 0-0", "index 0<-1", "index 1<-3"}));
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.dataSet(0), b);
        QCOMPARE(list.dataSet(1), d);
        QCOMPARE(b->index(), 0);
        QCOMPARE(d->index(), 1);
        // d became current when it was added last. The list keeps that dataset current and moves
        // the index along with it.
        QCOMPARE(list.currentDataSet(), d);
        QCOMPARE(list.currentIndex(), 1);

        // A new dataset takes the next free position.
        TagDataSet *e = list.addDataSet(fileInfo("e"));
        QCOMPARE(e->index(), 2);
    }

    void removalSkipsBusyAndUnknownIndices()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        for (const char *name : {"a", "b", "c"})
            list.addDataSet(fileInfo(QString::fromLatin1(name)));
        TagDataSet *busy = list.dataSet(1);
        busy->setBeingProcessed(true);
        ListLog log(list);

        list.removeDataSets({7});
        QVERIFY(log.entries.isEmpty());

        // Index 1 is marked as being processed and stays, but that does not stop the removal of
        // index 0. The two datasets left then move down by one.
        list.removeDataSets({0, 1});
        QCOMPARE(log.entries,
                 (QStringList{"aboutToRemove 0-0", "removed 0-0", "index 0<-1", "index 1<-2"}));
        QCOMPARE(list.dataSet(0), busy);
        QVERIFY(busy->isBeingProcessed());
    }

    void removingTheCurrentDatasetClearsIt()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        list.addDataSet(fileInfo("a"));
        list.addDataSet(fileInfo("b"));
        list.removeDataSets({1});
        // No neighbour takes over, although dataset 0 is still there.
        QCOMPARE(list.currentDataSet(), nullptr);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.size(), 1);
    }

    void inhibitionReachesExistingDatasetsOnly()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        TagDataSet *old = list.addDataSet(fileInfo("a"));
        QSignalSpy errors(&list, &TagDataSets::consumeError);
        list.setInhibitErrors(true);
        list.setInhibitErrorsForType(TagErrorCode::UnknownTag, true);
        TagDataSet *added = list.addDataSet(fileInfo("/d/b.csv"));
        QVERIFY(old->isErrorInhibited(TagErrorCode::MissingData));
        QVERIFY(!added->isErrorInhibited(TagErrorCode::UnknownTag));

        // Neither dataset has been told of tag 5, so both batches hold an unknown tag. The first
        // swallows its error; the one that reaches the list comes from the second and names the
        // file without its directory.
        old->addTagData({TagData(1, 5, 1)});
        added->addTagData({TagData(1, 5, 1)});
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).value<TagError>().source, QStringLiteral("b.csv"));

        // The general switch and the switch per type are kept apart: lifting the general one
        // leaves UnknownTag inhibited until its own switch is cleared too.
        list.setInhibitErrors(false);
        QVERIFY(old->isErrorInhibited(TagErrorCode::UnknownTag));
        list.setInhibitErrorsForType(TagErrorCode::UnknownTag, false);
        QVERIFY(!old->isErrorInhibited(TagErrorCode::UnknownTag));
    }

    void processingMarksAreRelayed()
    {
        TagStorageStatistics statistics;
        TagDataSets list(nullptr, &statistics);
        QSignalSpy processing(&list, &TagDataSets::dataSetBeingProcessedChanged);
        TagDataSet *dataSet = list.addDataSet(fileInfo("a"));
        dataSet->setBeingProcessed(true);
        dataSet->setBeingProcessed(false);
        QCOMPARE(processing.size(), 2);
        QCOMPARE(processing.at(0).at(1).toBool(), true);
        QCOMPARE(processing.at(1).at(1).toBool(), false);
    }

    void destructionAnnouncesEveryDataset()
    {
        // The counter belongs to the class and not to one list, so the test compares with the
        // value found at the start instead of with zero.
        const int before = TagDataSet::instanceCount().load();
        TagStorageStatistics statistics;
        int announced = 0;
        {
            // The inner scope ends the list's life while the statistics and the counter, which are
            // still used on the way out, are alive.
            TagDataSets list(nullptr, &statistics);
            for (int i = 0; i < 3; ++i) {
                connect(list.addDataSet(fileInfo("x")), &TagDataSet::aboutToBeDeleted,
                        [&] { ++announced; });
            }
            QCOMPARE(TagDataSet::instanceCount().load(), before + 3);
        }
        QCOMPARE(announced, 3);
        QCOMPARE(TagDataSet::instanceCount().load(), before);
    }
};

QTEST_GUILESS_MAIN(TestTagDataSets)
#include "tst_tagdatasets.moc"
