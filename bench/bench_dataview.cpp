// Data views of the real main window over a large data store: the time from creating a data
// view until it has painted, the memory each one takes, and the cost of one main-window resize
// event while 20 maximised views follow it (each splitter resize writes its size nodes, and
// every view hears every node change).
//
// Opening a view does no work per sample or per tag, so the store size must not change the open
// time. The bench opens 20 views over the large store, measures the resizes, closes them and
// opens 20 over a small store, and prints both open times. Memory is measured on the first run
// only: later runs reuse what the closed views freed.
// The large store is scaled down from 20 datasets of 2 million rows and 2,000 tags (80 billion
// values, some 320 GB): by default 20 datasets of 1,000 rows and 2,000 tags (40 million values).
// Usage: bench_dataview [rows per dataset of the large store]

#include "../tests/plot/actions/actionfixture.h"

#include "common/processmemory.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/project/projectmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <set>
#include <cstdio>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr int viewCount = 20;
constexpr int datasetCount = 20;
constexpr int tagCount = 2000;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(watched);
        return false;
    }
    std::vector<QObject *> painted;
};

void fillStore(System &system, int rows)
{
    TagDataSets &sets = system.tagStorage()->dataSets();
    QVector<TagInfo> tags;
    for (int tag = 0; tag < tagCount; ++tag)
        tags << TagInfo(quint32(tag), QStringLiteral("Tag %1").arg(tag));
    QVector<TagData> batch;
    for (int set = 0; set < datasetCount; ++set) {
        TagDataSet *data = sets.addDataSet(
                Types::TagProduceInfo(QStringLiteral("/bench/run%1.csv").arg(set), 1));
        data->addTagInfo(tags);
        for (int row = 0; row < rows;) {
            batch.clear();
            const int last = std::min(rows, row + 50);
            for (; row < last; ++row) {
                const quint64 time = 1700000000000ull + quint64(row) * 100;
                for (int tag = 0; tag < tagCount; ++tag)
                    batch << TagData(time, quint32(tag), float((row + tag) % 97));
            }
            data->addTagData(batch);
        }
    }
}

struct OpenFigures
{
    double medianMs = 0;
    double maxMs = 0;
    double bytesPerView = 0;
};

OpenFigures openViews(ProgramFixture &program, unsigned firstId, std::vector<DataView *> &views,
                      int count)
{
    PaintCounter counter;
    std::vector<double> times;
    const long before = TestCommon::residentBytes();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        DataView *view = program.addDataView(firstId + unsigned(i));
        view->installEventFilter(&counter);
        counter.painted.clear();
        while (std::find(counter.painted.begin(), counter.painted.end(), view)
               == counter.painted.end())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        view->removeEventFilter(&counter);
        views.push_back(view);
    }
    const long after = TestCommon::residentBytes();
    std::sort(times.begin(), times.end());
    OpenFigures figures;
    figures.medianMs = times[times.size() / 2];
    figures.maxMs = times.back();
    figures.bytesPerView = double(after - before) / count;
    return figures;
}

void closeViews(std::vector<DataView *> &views)
{
    for (DataView *view : views)
        view->close();
    views.clear();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int largeRows = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    ProgramFixture program;
    if (!program.started) {
        std::printf("dataview.error main window did not start\n");
        return 1;
    }
    program.window->resize(1600, 1000);
    System &system = program.window->system();

    std::vector<DataView *> views;
    const long storeBefore = TestCommon::residentBytes();
    fillStore(system, largeRows);
    const long storeAfter = TestCommon::residentBytes();
    std::printf("dataview.store_large values %lld\n",
                qint64(largeRows) * datasetCount * tagCount);
    std::printf("dataview.store_large_mb %.0f\n", double(storeAfter - storeBefore) / 1048576.0);
    // One view first, so that caches filled once per program (fonts, styles, icons) do not count
    // as the views' memory.
    {
        std::vector<DataView *> warmUp;
        openViews(program, 1, warmUp, 1);
        closeViews(warmUp);
    }
    const OpenFigures large = openViews(program, 101, views, viewCount);
    std::printf("dataview.open_to_first_paint_ms_median(store_large) %.2f\n", large.medianMs);
    std::printf("dataview.open_to_first_paint_ms_max(store_large) %.2f\n", large.maxMs);
    std::printf("dataview.memory_per_view_kb(store_large) %.0f\n", large.bytesPerView / 1024);

    // Every view maximised, so each follows the main window's size with all its splitters.
    for (DataView *view : views)
        view->showMaximized();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    long nodeChanges = 0;
    QObject::connect(system.projectModel(), &ProjectModel::nodeChanged,
                     [&nodeChanges] { ++nodeChanges; });
    constexpr int resizes = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < resizes; ++i) {
        program.window->resize(1600 - (i % 2) * 37, 1000 - (i % 2) * 23);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const double perResize = double(timer.nsecsElapsed()) / 1e3 / resizes;
    std::printf("dataview.main_window_resize_us(20_views_open) %.0f\n", perResize);
    std::printf("dataview.node_changes_per_resize %.1f\n", double(nodeChanges) / resizes);
    closeViews(views);

    // The same over a store of 50 rows per dataset: the open time does not follow the store.
    std::set<Types::DataSetIdxType> all;
    for (int set = 0; set < datasetCount; ++set)
        all.insert(Types::DataSetIdxType(set));
    system.tagStorage()->dataSets().removeDataSets(all);
    fillStore(system, 50);
    const OpenFigures small = openViews(program, 201, views, viewCount);
    std::printf("dataview.store_small values %lld\n", 50LL * datasetCount * tagCount);
    std::printf("dataview.open_to_first_paint_ms_median(store_small) %.2f\n", small.medianMs);
    std::printf("dataview.open_to_first_paint_ms_max(store_small) %.2f\n", small.maxMs);
    closeViews(views);
    return 0;
}
