// Column storage: growing, filling and trimming keep every value; trimming a column of more
// than a few pages does not move it.

#include "common/processmemory.h"
#include "plot/data/columnvector.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using TestCommon::residentBytes;

namespace {

#if defined(__linux__)
// Whether every whole page inside [begin, begin + bytes) is in memory.
bool allPagesResident(const void *begin, std::size_t bytes)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t stop = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (stop <= start)
        return true;
    std::vector<unsigned char> resident((stop - start) / page);
    if (mincore(reinterpret_cast<void *>(start), stop - start, resident.data()) != 0)
        return false;
    return std::all_of(resident.cbegin(), resident.cend(), [](unsigned char r) { return r & 1; });
}
#endif

} // namespace

using namespace Zv::Plot;

class TestColumnVector : public QObject
{
    Q_OBJECT

private slots:
    void shrinkKeepsValues_data()
    {
        QTest::addColumn<int>("reserved");
        QTest::addColumn<int>("filled");
        QTest::addColumn<bool>("staysInPlace");
        QTest::newRow("small") << 1000 << 300 << false;
        // A file's column reserved a little beyond its estimated rows.
        QTest::newRow("medium, a little room left") << 103125 << 100000 << true;
        QTest::newRow("medium, most room left") << 400000 << 30000 << true;
        QTest::newRow("large, reserved room left") << 3000000 << 1000001 << true;
        QTest::newRow("large, grown past the reservation") << 600000 << 1500000 << true;
        QTest::newRow("empty") << 0 << 0 << false;
    }

    void shrinkKeepsValues()
    {
        QFETCH(int, reserved);
        QFETCH(int, filled);
        QFETCH(bool, staysInPlace);
        ColumnVector<float> column;
        column.reserve(std::size_t(reserved));
        for (int i = 0; i < filled; ++i)
            column.push_back(float(i));
        QCOMPARE(column.size(), std::size_t(filled));
        QVERIFY(column.capacity() >= column.size());
        const float *before = column.data();
        column.shrinkToFit();
        QCOMPARE(column.capacity(), column.size());
        if (staysInPlace)
            QCOMPARE(column.data(), before);
        for (int i = 0; i < filled; ++i) {
            if (column[std::size_t(i)] != float(i))
                QFAIL(qPrintable(QStringLiteral("value %1 changed").arg(i)));
        }
        // The column still grows after a trim.
        column.push_back(-1.0f);
        QCOMPARE(column.back(), -1.0f);
        QCOMPARE(column.size(), std::size_t(filled) + 1);
        if (filled > 0)
            QCOMPARE(column.front(), 0.0f);
    }

    void largeColumnsStartOnHugePageBoundaries()
    {
        ColumnVector<quint64> column;
        column.reserve(std::size_t(1) << 20); // 8 MiB
        QCOMPARE(reinterpret_cast<std::uintptr_t>(column.data()) % ColumnVector<quint64>::largeBlockBytes,
                 std::uintptr_t(0));
    }

    void columnsOfAFewHundredKiBAreMappedInAhead()
    {
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__linux__) || !defined(__GLIBC__)
        QSKIP("the memory of this build is not mapped in ahead");
#else
        // The columns of a file of 100,000 rows, reserved and not yet written: their pages are
        // mapped in before their writer gets to them. The free memory the allocator kept goes
        // back first, so that the columns get pages that were never touched.
        malloc_trim(0);
        constexpr std::size_t values = std::size_t(256) << 10; // 1 MiB
        std::vector<ColumnVector<float>> columns(8);
        for (ColumnVector<float> &column : columns)
            column.reserve(values);
        const auto mappedIn = [&] {
            for (const ColumnVector<float> &column : columns) {
                if (!allPagesResident(column.data(), values * sizeof(float)))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(mappedIn(), 10000);
#endif
    }

    void largeColumnsAreMappedInAfterAPause()
    {
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__linux__)
        QSKIP("the memory of this build is not mapped in ahead");
#else
        // A large column's pages are mapped in ahead of its writer, but not while a pause
        // holds that back: the mapping threads wait for its end before they touch a page.
        constexpr std::size_t bytes = std::size_t(32) << 20;
        const long before = residentBytes();
        QVERIFY(before > 0);
        ColumnVector<float> column;
        {
            const ColumnMemory::PrefaultPause pause;
            column.reserve(bytes / sizeof(float));
            QVERIFY(residentBytes() - before < long(bytes / 4));
        }
        QTRY_VERIFY_WITH_TIMEOUT(residentBytes() - before > long(bytes / 4 * 3), 10000);
#endif
    }

    void columnsThatGoWhileMappedInLeaveTheOthersMappedIn()
    {
#if defined(CURVALO_TEST_OWN_ALLOCATOR) || !defined(__linux__)
        QSKIP("the memory of this build is not mapped in ahead");
#else
        // Columns made together are mapped in side by side, by more than one thread; columns
        // that go meanwhile are neither waited for nor touched afterwards, and the others are
        // still mapped in whole.
        constexpr std::size_t bytes = std::size_t(16) << 20;
        constexpr int count = 8;
        const long before = residentBytes();
        QVERIFY(before > 0);
        std::vector<ColumnVector<float>> kept(count);
        std::vector<ColumnVector<float>> dropped(count);
        for (int i = 0; i < count; ++i) {
            kept[size_t(i)].reserve(bytes / sizeof(float));
            dropped[size_t(i)].reserve(bytes / sizeof(float));
        }
        dropped.clear();
        QTRY_VERIFY_WITH_TIMEOUT(residentBytes() - before > long(count * bytes / 4 * 3), 10000);
        for (ColumnVector<float> &column : kept) {
            column.resize(bytes / sizeof(float), 1.0f);
            QCOMPARE(column.back(), 1.0f);
        }
#endif
    }

    void resizeFillsAndMoveTakesOver()
    {
        ColumnVector<float> column;
        column.push_back(1.0f);
        column.resize(5, 7.0f);
        QCOMPARE(column.size(), std::size_t(5));
        QCOMPARE(column[0], 1.0f);
        QCOMPARE(column[4], 7.0f);
        ColumnVector<float> moved(std::move(column));
        QCOMPARE(moved.size(), std::size_t(5));
        QCOMPARE(column.size(), std::size_t(0));
        QVERIFY(column.data() == nullptr);
        column = std::move(moved);
        QCOMPARE(column[4], 7.0f);
    }
};

QTEST_GUILESS_MAIN(TestColumnVector)
#include "tst_columnvector.moc"
