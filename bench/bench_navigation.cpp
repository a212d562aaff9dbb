// Replays 200 wheel and drag events over a plot of four graphs of 10 million samples each,
// drawn through the drawing surface at 1600 x 900 offscreen, paced like a user's mouse (one
// event every 16 ms). Prints the frame rate the surface's timing reports while the events
// arrive and the longest delay from an event to the first frame drawn after it.
//
//   bench_navigation [samples per graph]     (default 10000000)
//
// The four graphs are the program's graph charts; they share one data container on four value
// axes, so the samples are held once.

#include "plot/plot/fpsinfo.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/graphchart.h"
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

QSharedPointer<QCPGraphDataContainer> makeData(quint32 samples)
{
    QVector<QCPGraphData> points(static_cast<int>(samples));
    std::mt19937 random(11);
    std::normal_distribution<double> step(0.0, 0.002);
    std::normal_distribution<double> noise(0.0, 0.01);
    double walk = 0.0;
    for (quint32 i = 0; i < samples; ++i) {
        walk = std::clamp(walk + step(random), -1.0, 1.0);
        points[int(i)] = QCPGraphData(double(i) * 0.01, walk + noise(random));
    }
    auto data = QSharedPointer<QCPGraphDataContainer>::create();
    data->set(points, true);
    return data;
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProducerMetaTypes();
    registerPlotMetaTypes();
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;

    FPSPlot plot(nullptr);
    plot.resize(1600, 900);
    plot.show();
    plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);

    const QSharedPointer<QCPGraphDataContainer> data = makeData(samples);
    QCPAxisRect *rect = plot.axisRect();
    std::vector<QCPAxis *> valueAxes = {plot.yAxis, plot.yAxis2,
                                        rect->addAxis(QCPAxis::atLeft),
                                        rect->addAxis(QCPAxis::atRight)};
    const QColor colors[] = {Qt::blue, Qt::red, Qt::darkGreen, Qt::magenta};
    for (std::size_t i = 0; i < valueAxes.size(); ++i) {
        QCPAxis *axis = valueAxes[i];
        axis->setVisible(true);
        // Each graph in its own band of the plot.
        axis->setRange(-1.2 - 2.4 * double(i), 1.2 + 2.4 * double(3 - i));
        // The program's own graph chart, as every plotted tag gets.
        QCPGraph *graph = createGraphChart(plot.xAxis, axis);
        graph->setData(data);
        graph->setPen(QPen(colors[i]));
    }
    const double span = double(std::max<quint32>(samples, 2) - 1) * 0.01;
    plot.xAxis->setRange(0, span);
    // Drags move the time and every value axis; the wheel zooms the time axis.
    rect->setRangeDragAxes({plot.xAxis}, QList<QCPAxis *>(valueAxes.begin(), valueAxes.end()));
    rect->setRangeZoomAxes({plot.xAxis}, QList<QCPAxis *>());
    plot.replotNow();
    if (!QTest::qWaitFor([&plot]() { return !plot.replotTiming().isPending(); }, 10000)) {
        std::printf("first frame failed\n");
        return 1;
    }

    int reportedFps = -1;
    QObject::connect(&plot, &FPSPlot::fpsChanged, [&reportedFps](const FPSInfo &info) {
        if (info.plotRate >= 0)
            reportedFps = info.plotRate;
    });
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> frames;
    QObject::connect(&plot, &QCustomPlot::afterReplot,
                     [&frames, &clock]() { frames.push_back(clock.nsecsElapsed()); });

    // 200 events: ten rounds of ten wheel steps (in, then out) and a drag of ten moves.
    const QPoint centre = rect->rect().center();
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
    pacer.start();
    QTimer::singleShot(70000, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    double longestDelayMs = 0.0;
    std::size_t unanswered = 0;
    for (const qint64 event : events) {
        const auto frame = std::lower_bound(frames.begin(), frames.end(), event);
        if (frame == frames.end()) {
            ++unanswered;
            continue;
        }
        longestDelayMs = std::max(longestDelayMs, double(*frame - event) / 1e6);
    }
    std::printf("navigation.samples-per-graph count %u\n", samples);
    std::printf("navigation.events count %zu\n", events.size());
    std::printf("navigation.frames count %llu\n",
                static_cast<unsigned long long>(plot.redrawCount() - redrawsBefore));
    std::printf("navigation.reported-fps fps %d\n", reportedFps);
    std::printf("navigation.measured-fps fps %.1f\n",
                double(plot.redrawCount() - redrawsBefore) / seconds);
    std::printf("navigation.longest-event-to-frame ms %.1f\n", longestDelayMs);
    std::printf("navigation.events-without-frame count %zu\n", unanswered);
    std::printf("navigation.unrouted-redraws count %llu\n",
                static_cast<unsigned long long>(plot.unroutedRedrawCount()));
    return 0;
}
