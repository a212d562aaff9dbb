// Replays 200 wheel and drag events over the program's own plot of four tags of 10 million
// samples each, paced like a user's mouse (one event every 16 ms), in several rounds. The plot
// is the one a data view holds, with the parts the program gives it: the events reach its
// drawing surface, where the interaction manager decides what a drag does and the combined
// axis ranges follow the zoom. Prints, as best and median over the rounds, the frame rate the
// surface's timing reports at the last window that ends in the round, the frame rate measured
// over the same window (the frames drawn after the report before it, up to this report), and
// the longest delay from an event to the first frame drawn after it, and the GUI thread's CPU
// time per frame (the steadiest figure on a busy machine). A round in which fewer than two
// reports came has no window of its own: it is named in a note and left out of the rates.
//
//   bench_navigation [samples per tag] [rounds]     (default 10000000, 3)

#include "base/platform/allocatortuning.h"
#include "benchreport.h"
#include "eventloopwait.h"

#include "../tests/plot/plot/navigationfixture.h"

#include "plot/plot/fpsinfo.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/reader/producermetatypes.h"
#include "plot/types/plotrequestkind.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

// Four tags of random walks, one sample every 10 ms, added to the store in blocks as a load
// would add them.
struct FourTagDataSet
{
    explicit FourTagDataSet(quint32 samples)
        : dataSet(nullptr, 0, Types::TagProduceInfo("/data/run.csv", 1), &statistics)
    {
        dataSet.addTagInfo({TagInfo(0, QStringLiteral("A")), TagInfo(1, QStringLiteral("B")),
                            TagInfo(2, QStringLiteral("C")), TagInfo(3, QStringLiteral("D"))});
        std::mt19937 random(11);
        std::normal_distribution<double> step(0.0, 0.002);
        std::normal_distribution<double> noise(0.0, 0.01);
        double walk[4] = {};
        constexpr quint32 block = 1u << 20;
        QVector<TagData> rows;
        rows.reserve(int(4 * block));
        for (quint32 first = 0; first < samples; first += block) {
            rows.clear();
            const quint32 last = std::min(samples, first + block);
            for (quint32 i = first; i < last; ++i) {
                for (quint32 tag = 0; tag < 4; ++tag) {
                    walk[tag] = std::clamp(walk[tag] + step(random), -1.0, 1.0);
                    rows.append(TagData(quint64(i) * 10, tag, float(walk[tag] + noise(random))));
                }
            }
            dataSet.addTagData(rows);
        }
    }

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet;
};

void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void sendWheel(QWidget &widget, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(widget.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

bool everyPlottableFed(const Plot &plot, std::size_t expected)
{
    std::size_t fed = 0;
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables()) {
            if (!entry.second->isAttached() || entry.second->feed().pending() != 0)
                return false;
            ++fed;
        }
    return fed == expected;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct RoundFigures
{
    // GUI thread CPU time of the round per frame drawn: less disturbed by a busy machine than
    // the wall-clock rates.
    double cpuPerFrameMs = 0.0;
    // Both valid only with hasWindow.
    bool hasWindow = false;
    int reportedFps = 0;
    double measuredFps = 0.0;
    double longestDelayMs = 0.0;
    quint64 frames = 0;
    std::size_t unanswered = 0;
};

// One round of 200 events: ten times ten wheel steps (in, then out) and a drag of ten moves.
RoundFigures replay(FPSPlot &plot)
{
    RoundFigures figures;
    QElapsedTimer clock;
    clock.start();
    // The timing reports at the end of the frame that closes a window, right after drawing it.
    struct RateReport
    {
        qint64 time;
        int fps;
    };
    std::vector<RateReport> reports;
    const QMetaObject::Connection fpsConnection = QObject::connect(
            &plot.replotTiming(), &FPSPlotTiming::fpsChanged, [&reports, &clock](int fps, bool) {
                if (fps >= 0)
                    reports.push_back({clock.nsecsElapsed(), fps});
            });
    std::vector<qint64> frames;
    const QMetaObject::Connection frameConnection =
            QObject::connect(&plot, &QCustomPlot::afterReplot,
                             [&frames, &clock]() { frames.push_back(clock.nsecsElapsed()); });

    const QPoint centre = plot.axisRect()->rect().center();
    std::vector<qint64> events;
    int index = 0;
    bool pressed = false;
    // The events are replayed on an event loop that waits in the system between its events, as
    // the program's own does: a wait that polls with sleeps (QTest::qWaitFor sleeps 10 ms whenever
    // the loop runs dry) would hold back the frames the timing asks for.
    QEventLoop loop;
    QTimer settle;
    settle.setInterval(1);
    QObject::connect(&settle, &QTimer::timeout, [&]() {
        if (!plot.replotTiming().isPending())
            loop.quit();
    });
    QTimer pacer;
    pacer.setInterval(16);
    pacer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pacer, &QTimer::timeout, [&]() {
        if (index >= 200) {
            pacer.stop();
            settle.start();
            return;
        }
        const int round = index / 20;
        const int step = index % 20;
        events.push_back(clock.nsecsElapsed());
        if (step < 10) {
            sendWheel(plot, centre, step < 5 ? 120 : -120);
        } else {
            const int move = step - 10;
            const int direction = round % 2 ? -1 : 1;
            const QPoint pos = centre + QPoint(direction * 30 * move, 0);
            if (!pressed) {
                sendMouse(plot, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
                pressed = true;
            } else if (move == 9) {
                sendMouse(plot, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
                pressed = false;
            } else {
                sendMouse(plot, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
            }
        }
        ++index;
    });
    const quint64 redrawsBefore = plot.redrawCount();
    const double cpuStart = threadCpuMs();
    pacer.start();
    QTimer::singleShot(70000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(fpsConnection);
    QObject::disconnect(frameConnection);

    for (const qint64 event : events) {
        const auto frame = std::lower_bound(frames.begin(), frames.end(), event);
        if (frame == frames.end()) {
            ++figures.unanswered;
            continue;
        }
        figures.longestDelayMs = std::max(figures.longestDelayMs, double(*frame - event) / 1e6);
    }
    figures.frames = plot.redrawCount() - redrawsBefore;
    figures.cpuPerFrameMs = (threadCpuMs() - cpuStart) / double(std::max<quint64>(figures.frames, 1));
    if (reports.size() >= 2) {
        const RateReport &last = reports.back();
        const RateReport &before = reports[reports.size() - 2];
        const auto first = std::upper_bound(frames.begin(), frames.end(), before.time);
        const auto end = std::upper_bound(frames.begin(), frames.end(), last.time);
        figures.hasWindow = true;
        figures.reportedFps = last.fps;
        figures.measuredFps = double(end - first) * 1e9 / double(last.time - before.time);
    }
    return figures;
}

template<typename T>
void printBestAndMedian(const Bench::Report &report, const char *name, const char *unit,
                        std::vector<T> values, bool lowIsBest)
{
    std::sort(values.begin(), values.end());
    const T best = lowIsBest ? values.front() : values.back();
    const T median = values[values.size() / 2];
    report.figure(QStringLiteral("%1_best").arg(QLatin1String(name)), double(best), unit);
    report.figure(QStringLiteral("%1_median").arg(QLatin1String(name)), double(median), unit);
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator settings both programs start with.
    Zv::Base::Platform::AllocatorTuning::applyForLargeLoads();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Bench::Report report("navigation");
    registerProducerMetaTypes();
    registerPlotMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    const int rounds = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;

    FourTagDataSet data(samples);
    NavigationPlotFixture f;
    Plot::ErrorList errors;
    SourceSelection tags;
    for (quint32 tag = 0; tag < 4; ++tag)
        tags.insert(UniqueSourceID(&data.dataSet, tag));
    // Each tag on a value axis of its own, as a user plots tags of different ranges.
    if (!f.plot->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes, tags, {}, {},
                             errors)) {
        report.note(QStringLiteral("error: plotting failed"));
        for (const QString &error : errors)
            report.note(error);
        return 1;
    }
    if (!Bench::runUntil([&f] { return everyPlottableFed(*f.plot, 4); }, 600000)) {
        report.note(QStringLiteral("error: load failed"));
        return 1;
    }
    f.plot->resize(1600, 900);
    f.plot->show();
    if (!QTest::qWaitForWindowExposed(f.plot.get()))
        return 1;
    FPSPlot &surface = *f.plot->surface();
    surface.replotNow();
    if (!Bench::runUntil([&surface]() { return !surface.replotTiming().isPending(); }, 10000)) {
        report.note(QStringLiteral("error: first frame failed"));
        return 1;
    }

    // The events must move the view: every range change of an axis is counted.
    quint64 rangeChanges = 0;
    for (QCPAxis *axis : surface.axisRect()->axes())
        QObject::connect(axis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged),
                         [&rangeChanges] { ++rangeChanges; });

    std::vector<int> reported;
    std::vector<double> measured;
    std::vector<double> delays;
    std::vector<double> cpuPerFrame;
    quint64 frames = 0;
    std::size_t unanswered = 0;
    for (int round = 0; round < rounds; ++round) {
        const RoundFigures figures = replay(surface);
        if (figures.hasWindow) {
            reported.push_back(figures.reportedFps);
            measured.push_back(figures.measuredFps);
        } else {
            report.note(QStringLiteral("round %1: no report (fewer than two rate reports)")
                                .arg(round + 1));
        }
        delays.push_back(figures.longestDelayMs);
        cpuPerFrame.push_back(figures.cpuPerFrameMs);
        frames += figures.frames;
        unanswered += figures.unanswered;
    }
    report.figure(QStringLiteral("samples_per_tag"), samples, "count", 0);
    report.figure(QStringLiteral("rounds"), rounds, "count", 0);
    report.figure(QStringLiteral("events_per_round"), 200, "count", 0);
    report.figure(QStringLiteral("frames"), double(frames), "count", 0);
    report.figure(QStringLiteral("axis_range_changes"), double(rangeChanges), "count", 0);
    report.figure(QStringLiteral("rounds_without_report"), double(rounds) - double(reported.size()),
                  "count", 0);
    if (!reported.empty()) {
        printBestAndMedian(report, "reported_rate", "fps", reported, false);
        printBestAndMedian(report, "measured_rate", "fps", measured, false);
    }
    printBestAndMedian(report, "longest_event_to_frame", "ms", delays, true);
    printBestAndMedian(report, "gui_cpu_per_frame", "ms", cpuPerFrame, true);
    report.figure(QStringLiteral("events_without_frame"), double(unanswered), "count", 0);
    report.figure(QStringLiteral("unrouted_redraws"), double(surface.unroutedRedrawCount()),
                  "count", 0);
    return 0;
}
