// The Markers and Statistics panels while a line marker is dragged: a plot of [plots] plots
// (default 50) of [samples] samples each (default 1 000 000) on one time axis, with the
// program's parts, markers M0 and M1 on every plot and [statistics] statistics (default 20)
// between them. M1 is dragged across the plots for [seconds] seconds (default 5), once with the
// two panels shown and once with them hidden. Prints:
//   - the time per mouse move spent in the two tables: the move's whole handling (marker and
//     statistics models, tables, their redraw on the next turn) with the panels shown minus
//     the same with them hidden; as wall time, and as the GUI thread's processor time, which
//     other processes on a shared machine disturb far less; and directly, as the time the
//     event loop spends delivering events to the two panels (painting, layout, their timers)
//     during the drag with the panels shown;
//   - how often per second each table resized its columns to their contents;
//   - the plot's reported marker frame rate in both runs, and their difference in percent.
//
//   bench_markerstatisticstables [plots] [samples] [statistics] [seconds]

#include "eventloopwait.h"

#include "../tests/plot/plot/plotfixture.h"

#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/dataviewtablecontext.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

// A dataset of `tags` tags with `samples` samples each, one every 10 ms.
struct LargeDataSet
{
    LargeDataSet(quint32 tags, quint32 samples)
        : dataSet(nullptr, 1, Types::TagProduceInfo("/data/large.csv", 1), &statistics)
    {
        QVector<TagInfo> infos;
        for (quint32 tag = 0; tag < tags; ++tag)
            infos.append(TagInfo(tag, QStringLiteral("Tag%1").arg(tag)));
        dataSet.addTagInfo(infos);
        QVector<TagData> rows;
        const quint32 chunk = 1u << 16;
        rows.reserve(int(chunk * tags));
        for (quint32 s = 0; s < samples; ++s) {
            for (quint32 tag = 0; tag < tags; ++tag)
                rows.append(TagData(10 * quint64(s + 1), tag,
                                    float((s * 7919u + tag * 31u) % 1000u)));
            if (rows.size() >= int(chunk * tags) || s + 1 == samples) {
                dataSet.addTagData(rows);
                rows.clear();
            }
        }
    }

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

// The processor time of the calling thread, in nanoseconds.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Times the delivery of events to one widget and everything under it (outermost deliveries only).
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    QObject *watched = nullptr;
    qint64 ns = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!watched || m_inside || !isUnder(receiver))
            return QApplication::notify(receiver, event);
        m_inside = true;
        QElapsedTimer clock;
        clock.start();
        const bool result = QApplication::notify(receiver, event);
        ns += clock.nsecsElapsed();
        m_inside = false;
        return result;
    }

private:
    bool isUnder(const QObject *object) const
    {
        for (; object; object = object->parent())
            if (object == watched)
                return true;
        return false;
    }

    bool m_inside = false;
};

struct DragFigures
{
    double msPerMove = 0;
    double cpuMsPerMove = 0;
    int moves = 0;
    int markerRate = -1;
    int markerAdjusts = 0;
    int statisticsAdjusts = 0;
};

// Moves M1 of every plot across the middle half of the data for `seconds`, letting the event
// loop run between moves as it would between mouse events.
DragFigures drag(Plot &plot, const std::vector<Plottable *> &plots, double firstKey,
                 double lastKey, int seconds, const MarkerTable &markers,
                 const StatisticsTable &statistics)
{
    DragFigures figures;
    FPSInfo last = plot.surface()->fpsInfo();
    QObject::connect(plot.surface(), &FPSPlot::fpsChanged, &plot,
                     [&last](FPSInfo info) { last = info; });
    const int markerRuns = markers.adjustRuns();
    const int statisticRuns = statistics.sizeAdjustRuns();
    QElapsedTimer total;
    QElapsedTimer move;
    double movesMs = 0;
    qint64 cpuNs = 0;
    total.start();
    const double span = lastKey - firstKey;
    while (total.elapsed() < qint64(seconds) * 1000) {
        const double phase = double(figures.moves % 400) / 400.0;
        const double key = firstKey + span * (0.25 + 0.5 * (phase < 0.5 ? 2 * phase : 2 - 2 * phase));
        move.start();
        const qint64 cpuStart = threadCpuNs();
        for (Plottable *p : plots) {
            const auto found = p->markers().find(1);
            if (found != p->markers().end())
                p->moveMarker(*found->second, Types::PointF(key, 0.0, true), false);
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        movesMs += double(move.nsecsElapsed()) / 1e6;
        cpuNs += threadCpuNs() - cpuStart;
        ++figures.moves;
    }
    const double elapsedS = double(total.elapsed()) / 1000.0;
    figures.msPerMove = movesMs / std::max(1, figures.moves);
    figures.cpuMsPerMove = double(cpuNs) / 1e6 / std::max(1, figures.moves);
    figures.markerRate = last.markerRate;
    figures.markerAdjusts = int((markers.adjustRuns() - markerRuns) / elapsedS + 0.5);
    figures.statisticsAdjusts = int((statistics.sizeAdjustRuns() - statisticRuns) / elapsedS + 0.5);
    QObject::disconnect(plot.surface(), &FPSPlot::fpsChanged, &plot, nullptr);
    return figures;
}

int run(quint32 count, quint32 samples, int statisticCount, int seconds)
{
    ProjectFixture project;
    LargeDataSet data(count, samples);
    TablePlotParts *parts = nullptr;
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    Plot::setPartsFactory([&parts](Plot &) {
        auto made = std::make_unique<TablePlotParts>();
        parts = made.get();
        return made;
    });
    QWidget window;
    auto *splitter = new QSplitter(Qt::Vertical, &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(splitter);
    auto plot = std::make_unique<Plot>(context);
    Plot::setPartsFactory({});

    SourceSelection sources;
    for (quint32 tag = 0; tag < count; ++tag)
        sources.insert(UniqueSourceID(&data.dataSet, tag));
    Plot::ErrorList errors;
    if (!plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors)) {
        std::printf("plotting failed\n");
        return 1;
    }
    std::vector<Plottable *> plots;
    for (const auto &[id, group] : plot->groups())
        for (const auto &entry : group->plottables())
            plots.push_back(entry.second.get());
    const bool fed = Bench::runUntil(
            [&] {
                for (const Plottable *p : plots)
                    if (!p->isAttached() || p->feed().pending() != 0)
                        return false;
                return true;
            },
            600000);
    MarkerModel *markerModel = parts->markers();
    StatisticsModel *statisticsModel = parts->statistics();
    if (plots.size() != count || !fed || !markerModel || !statisticsModel) {
        std::printf("plots not ready\n");
        return 1;
    }
    // The default markers M0 and M1 arrive on a later turn.
    const bool marked = Bench::runUntil(
            [&] { return markerModel->rowCount() == int(count) && markerModel->columnCount() >= 9; },
            60000);
    if (!marked) {
        std::printf("default markers missing (rows %d, columns %d)\n", markerModel->rowCount(),
                    markerModel->columnCount());
        return 1;
    }
    while (statisticsModel->columnCount() < statisticCount)
        statisticsModel->addStatistic();

    DataViewTableContext tables;
    tables.subject = plot.get();
    plot->setParent(splitter);
    splitter->addWidget(plot.get());
    auto *panels = new QWidget(splitter);
    auto *panelsLayout = new QHBoxLayout(panels);
    auto *markers = new MarkerDisplay(tables, panels);
    auto *statistics = new StatisticsDisplay(tables, panels);
    panelsLayout->addWidget(markers);
    panelsLayout->addWidget(statistics);
    splitter->addWidget(panels);
    window.resize(1600, 1000);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    // The time axis counts seconds: the samples lie 10 ms apart from 10 ms on.
    const double firstKey = 0.01;
    const double lastKey = 0.01 * samples;
    // Wait until the first statistics are computed before dragging.
    Bench::runUntil(
            [&] {
                for (int r = 0; r < statisticsModel->rowCount(); ++r) {
                    const QString text = statisticsModel->index(r, 0).data().toString();
                    if (text == QLatin1String("pending...") || text == QLatin1String("busy..."))
                        return false;
                }
                return true;
            },
            600000);

    auto *application = static_cast<TimingApplication *>(QCoreApplication::instance());
    application->watched = panels;
    application->ns = 0;
    const DragFigures shown = drag(*plot, plots, firstKey, lastKey, seconds, *markers->table(),
                                   *statistics->table());
    const qint64 panelsNs = application->ns;
    application->watched = nullptr;
    panels->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const DragFigures hidden = drag(*plot, plots, firstKey, lastKey, seconds, *markers->table(),
                                    *statistics->table());

    std::printf("markerstatistics.%u.setup plots %u samples %u statistics %d seconds %d\n", count,
                count, samples, statisticsModel->columnCount(), seconds);
    std::printf("markerstatistics.%u.move ms_shown %.3f ms_hidden %.3f (moves %d / %d)\n", count,
                shown.msPerMove, hidden.msPerMove, shown.moves, hidden.moves);
    std::printf("markerstatistics.%u.tables ms_per_move %.3f\n", count,
                shown.msPerMove - hidden.msPerMove);
    std::printf("markerstatistics.%u.move cpu_ms_shown %.3f cpu_ms_hidden %.3f\n", count,
                shown.cpuMsPerMove, hidden.cpuMsPerMove);
    std::printf("markerstatistics.%u.tables cpu_ms_per_move %.3f\n", count,
                shown.cpuMsPerMove - hidden.cpuMsPerMove);
    std::printf("markerstatistics.%u.tables events_ms_per_move %.3f\n", count,
                double(panelsNs) / 1e6 / std::max(1, shown.moves));
    std::printf("markerstatistics.%u.resize_to_contents per_s marker_table %d statistics_table %d\n",
                count, shown.markerAdjusts, shown.statisticsAdjusts);
    const double loss = hidden.markerRate > 0
            ? 100.0 * double(hidden.markerRate - shown.markerRate) / hidden.markerRate
            : 0.0;
    std::printf("markerstatistics.%u.marker_fps shown %d hidden %d loss_percent %.1f\n", count,
                shown.markerRate, hidden.markerRate, loss);

    delete markers;
    delete statistics;
    plot->setParent(nullptr);
    plot.reset();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    const quint32 plots = argc > 1 ? quint32(std::stoul(argv[1])) : 50u;
    const quint32 samples = argc > 2 ? quint32(std::stoul(argv[2])) : 1000000u;
    const int statistics = argc > 3 ? std::stoi(argv[3]) : 20;
    const int seconds = argc > 4 ? std::stoi(argv[4]) : 5;
    return run(plots, samples, statistics, seconds);
}
