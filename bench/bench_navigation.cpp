// Replays 200 wheel and drag events over the program's plot of four graphs of 10 million
// samples each, drawn through its drawing surface at 1600 x 900 offscreen, paced like a user's
// mouse (one event every 16 ms). The events reach the plot widget as the user's would, so the
// program's own interaction manager decides what a drag does and its combined axis ranges
// what a zoom moves. Prints the frame rate the surface's timing reports while the events
// arrive and the longest delay from an event to the first frame drawn after it; the replay runs
// [runs] times (default 3) and the best and the median run are printed.
//
//   bench_navigation [samples per graph] [runs]     (default 10000000, 3)
//
// The four graphs are tags of one dataset, each on its own value axis.

#include "../tests/plot/plot/plotfixture.h"

#include "plot/data/tagdata.h"
#include "plot/plot/fpsinfo.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/navigationplotparts.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/reader/producermetatypes.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr quint32 tagCount = 4;

// Four tags of random walks over the samples, 10 ms apart.
void fill(DefaultTagDataSetImpl &dataSet, quint32 samples)
{
    QVector<TagInfo> infos;
    for (quint32 t = 0; t < tagCount; ++t)
        infos.append(TagInfo(t, QStringLiteral("T%1").arg(t)));
    dataSet.addTagInfo(infos);
    dataSet.reserveTimestamps(samples);
    std::mt19937 random(11);
    std::normal_distribution<float> step(0.0f, 0.002f);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    float walk[tagCount] = {};
    QVector<TagData> batch;
    constexpr quint32 rowsPerBatch = 16384;
    for (quint32 first = 0; first < samples; first += rowsPerBatch) {
        batch.clear();
        for (quint32 i = first; i < std::min(samples, first + rowsPerBatch); ++i) {
            const quint64 time = 1600000000000ull + quint64(i) * 10;
            for (quint32 t = 0; t < tagCount; ++t) {
                walk[t] = std::clamp(walk[t] + step(random), -1.0f, 1.0f);
                batch.append(TagData(time, t, walk[t] + noise(random) + 2.4f * float(t)));
            }
        }
        dataSet.addTagData(batch);
    }
}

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Replay
{
    std::size_t events = 0;
    quint64 frames = 0;
    // The events are replayed on an event loop that waits in the system between its events, as
    // the program's own does: a wait that polls with sleeps (QTest::qWaitFor sleeps 10 ms whenever
    // the loop runs dry) would hold back the frames the timing asks for.
    QEventLoop loop;
    QTimer settle;
    settle.setInterval(1);
    QObject::connect(&settle, &QTimer::timeout, [&]() {
        if (!surface.replotTiming().isPending())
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
            sendWheel(surface, centre, step < 5 ? 120 : -120);
        } else {
            const int move = step - 10;
            const int direction = round % 2 ? -1 : 1;
            const QPoint pos = centre + QPoint(direction * 30 * move, 0);
            if (!pressed) {
                sendMouse(surface, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
                pressed = true;
            } else if (move == 9) {
                sendMouse(surface, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
                pressed = false;
            } else {
                sendMouse(surface, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
            }
        }
        ++index;
    });
    const quint64 redrawsBefore = surface.redrawCount();
    const quint64 unroutedBefore = surface.unroutedRedrawCount();
    pacer.start();
    QTimer::singleShot(70000, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    for (const qint64 event : events) {
        const auto frame = std::lower_bound(frames.begin(), frames.end(), event);
        if (frame == frames.end()) {
            ++result.unanswered;
            continue;
        }
        result.longestDelayMs = std::max(result.longestDelayMs, double(*frame - event) / 1e6);
    }
    result.events = events.size();
    result.frames = surface.redrawCount() - redrawsBefore;
    result.measuredFps = double(result.frames) / seconds;
    result.unrouted = surface.unroutedRedrawCount() - unroutedBefore;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProducerMetaTypes();
    registerDataSetMetaTypes();
    registerPlotMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    const int runs = std::max(1, argc > 2 ? std::stoi(argv[2]) : 3);

    ProjectFixture project;
    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 1, Types::TagProduceInfo("generated", 0), &statistics);
    fill(dataSet, samples);

    // The program's plot with its navigation parts: combined axis ranges and interaction manager.
    Plot::setPartsFactory([](Plot &) { return std::make_unique<NavigationPlotParts>(); });
    PlotContext plotContext;
    plotContext.dataView = DataViewNodeRef(0, &project.config);
    Plot plot(plotContext);
    Plot::setPartsFactory({});
    plot.resize(1600, 900);
    plot.show();
    Plot::ErrorList errors;
    SourceSelection tags;
    for (quint32 t = 0; t < tagCount; ++t)
        tags.insert(UniqueSourceID(&dataSet, t));
    plot.plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes, tags, {}, {}, errors);
    std::vector<Plottable *> plottables;
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables())
            plottables.push_back(entry.second.get());
    if (plottables.size() != tagCount) {
        std::printf("plotting failed (%zu graphs)\n", plottables.size());
        return 1;
    }
    const bool fed = QTest::qWaitFor(
            [&] {
                for (Plottable *p : plottables)
                    if (!p->isAttached() || p->feed().pending() != 0)
                        return false;
                return true;
            },
            600000);
    FPSPlot &surface = *plot.surface();
    surface.replotNow();
    if (!fed || !QTest::qWaitFor([&surface]() { return !surface.replotTiming().isPending(); }, 10000)) {
        std::printf("first frame failed\n");
        return 1;
    }

    std::vector<Replay> replays;
    for (int run = 0; run < runs; ++run)
        replays.push_back(replay(surface));
    std::vector<double> fps, measured, delays;
    quint64 unanswered = 0;
    quint64 unrouted = 0;
    for (const Replay &r : replays) {
        fps.push_back(r.reportedFps);
        measured.push_back(r.measuredFps);
        delays.push_back(r.longestDelayMs);
        unanswered += r.unanswered;
        unrouted += r.unrouted;
    }
    std::printf("navigation.samples-per-graph count %u\n", samples);
    std::printf("navigation.events count %zu\n", replays.front().events);
    std::printf("navigation.frames count %llu\n", static_cast<unsigned long long>(replays.front().frames));
    std::printf("navigation.reported-fps fps_best %.0f\n", *std::max_element(fps.begin(), fps.end()));
    std::printf("navigation.reported-fps fps_median %.0f\n", median(fps));
    std::printf("navigation.measured-fps fps_best %.1f\n", *std::max_element(measured.begin(), measured.end()));
    std::printf("navigation.measured-fps fps_median %.1f\n", median(measured));
    std::printf("navigation.longest-event-to-frame ms_best %.1f\n", *std::min_element(delays.begin(), delays.end()));
    std::printf("navigation.longest-event-to-frame ms_median %.1f\n", median(delays));
    std::printf("navigation.events-without-frame count %llu\n", static_cast<unsigned long long>(unanswered));
    std::printf("navigation.unrouted-redraws count %llu\n", static_cast<unsigned long long>(unrouted));
    return 0;
}
