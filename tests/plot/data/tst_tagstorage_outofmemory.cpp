#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>

// This test program's allocations go through here, so that a test can make large ones fail the
// way they fail when memory runs out.
namespace {
std::atomic<std::size_t> failAllocationsAbove{0};
}

void *operator new(std::size_t size)
{
    const std::size_t limit = failAllocationsAbove.load();
    if (limit != 0 && size > limit)
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Qt allocates some blocks with the nothrow form and frees them with the plain delete below, so
// both forms must come from malloc (this folder's tests share the program and these operators).
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using namespace Zv::Plot;

namespace {

QVector<TagData> rows(int firstRow, int rowCount)
{
    QVector<TagData> batch;
    batch.reserve(rowCount);
    for (int row = firstRow; row < firstRow + rowCount; ++row)
        batch.append(TagData(quint64(1000 + row), 0, float(row)));
    return batch;
}

// Lets large allocations fail while alive.
class MemoryLimit
{
public:
    explicit MemoryLimit(std::size_t bytes) { failAllocationsAbove.store(bytes); }
    ~MemoryLimit() { failAllocationsAbove.store(0); }
};

} // namespace

class TestTagStorageOutOfMemory : public QObject
{
    Q_OBJECT

private slots:
    void loadStopsWithAnErrorAndKeepsWhatItHas()
    {
        const Types::TagProduceInfo info(QStringLiteral("/nonexistent/big.csv"),
                                         Types::TagProduceInfo::SourceIsFile);
        TagStorage storage(nullptr);
        QSignalSpy errors(&storage, &TagStorage::consumeError);
        storage.startConsume();
        storage.startSubConsume(info);
        storage.consumeNewTagInfo({TagInfo(0, QStringLiteral("A"))});
        storage.consumeNewTagData(rows(0, 1000));
        storage.consumeTimeSlice();
        TagDataSet *dataSet = storage.dataSets().dataSet(0);
        QVERIFY(dataSet);
        QCOMPARE(dataSet->timestampCount(), 1000u);
        {
            // The batches themselves still fit; growing the dataset past 1 MiB does not.
            MemoryLimit limit(1024 * 1024);
            for (int first = 1000; first < 400000; first += 10000)
                storage.consumeNewTagData(rows(first, 10000));
            storage.consumeTimeSlice();
            storage.finishSubConsume(info);
        }
        QCOMPARE(errors.count(), 1);
        const TagError error = errors.at(0).at(0).value<TagError>();
        QCOMPARE(static_cast<int>(error.code), static_cast<int>(TagErrorCode::FatalError));
        QCOMPARE(error.source, QStringLiteral("big.csv"));
        QVERIFY(error.message.startsWith(QStringLiteral("Out of memory")));
        QCOMPARE(storage.queuedTagDataBatches(), 0);

        // What was stored before stays readable, and post-processing completes.
        const quint32 kept = dataSet->timestampCount();
        QVERIFY(kept >= 1000u && kept < 400000u);
        QCOMPARE(dataSet->value(kept - 1, 0), float(kept - 1));
        QSignalSpy finished(&storage, &TagStorage::processingFinished);
        storage.finishConsume();
        QTRY_COMPARE(finished.count(), 1);

        // The next load stores again.
        storage.startConsume();
        storage.startSubConsume(info);
        storage.consumeNewTagInfo({TagInfo(0, QStringLiteral("A"))});
        storage.consumeNewTagData(rows(0, 10));
        storage.finishSubConsume(info);
        QCOMPARE(storage.dataSets().dataSet(1)->timestampCount(), 10u);
        QCOMPARE(errors.count(), 1);
    }

    void compactionWithoutMemoryKeepsTheData()
    {
        const Types::TagProduceInfo info(QStringLiteral("/nonexistent/c.csv"),
                                         Types::TagProduceInfo::SourceIsFile);
        TagStorage storage(nullptr);
        storage.startConsume();
        storage.startSubConsume(info);
        storage.consumeNewTagInfo({TagInfo(0, QStringLiteral("A"))});
        storage.consumeNewTagData(rows(0, 300000));
        storage.finishSubConsume(info);
        TagDataSet *dataSet = storage.dataSets().dataSet(0);
        QCOMPARE(dataSet->timestampCount(), 300000u);

        MemoryLimit limit(64 * 1024);
        QSignalSpy finished(&storage, &TagStorage::processingFinished);
        storage.finishConsume();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(dataSet->value(299999, 0), 299999.0f);
    }
};

QTEST_GUILESS_MAIN(TestTagStorageOutOfMemory)
#include "tst_tagstorage_outofmemory.moc"
