// Moves the mouse 1000 times over a plot of four graphs (each of [samples] samples, default 10
// million) and prints the best, median and worst time of one marker update: the four mouse markers
// take their new mouse record and the marker layer is redrawn alone.
//
//   bench_markers [samples]

#include "eventloopwait.h"

#include "../tests/plot/markers/markerfixture.h"

#include "plot/plot/plotlayers.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Zv::Plot;

// Builds the plot in full before any timing: the data are loaded, the view is sized and ranged,
// the markers are created and one replot is done. Each timed pass then covers the nearest-sample
// search, the new mouse records and the layer redraw, but not the pixel-to-axis conversion.
int main(int argc, char **argv)
{
    // Drawn offscreen unless a platform is asked for: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const quint32 samples = argc > 1 ? quint32(std::stoul(argv[1])) : 10000000u;
    std::vector<quint64> times(samples);
    std::vector<float> values(samples);
    for (quint32 i = 0; i < samples; ++i) {
        // Widened to 64 bits before multiplying, so large sample counts cannot wrap the time.
        times[i] = quint64(i) * 10;
        // Gives scattered whole numbers from 0 to 999, such as 919 for i = 1 and 838 for i = 2.
        // The unsigned product may wrap, which is well defined and stays in range.
        values[i] = float((i * 7919u) % 1000u);
    }
    MarkerFixture f(times, values);
    std::vector<std::unique_ptr<Graph>> graphs;
    for (unsigned group = 1; group < 4; ++group)
        graphs.push_back(f.graph(group));
    const bool loaded = Bench::runUntil(
            [&] {
                // Being attached is not enough: samples still pending in a feed would leave later
                // searches working on partial data.
                if (!f.plottable->isAttached() || f.plottable->feed().pending() != 0)
                    return false;
                for (const auto &g : graphs)
                    if (!g->isAttached() || g->feed().pending() != 0)
                        return false;
                return true;
            },
            600000);
    if (!loaded) {
        std::printf("load failed\n");
        return 1;
    }
    // Samples lie 10 ms apart, so 100 make a second: 10,000,000 samples span 100,000 s.
    const double seconds = samples / 100.0;
    f.surface.plot.resize(1600, 900);
    f.show(*f.time, Range(0, seconds), Range(-10, 1010));
    // Same order as the markers built below, so one index pairs a plottable with its marker.
    std::vector<Plottable *> plottables{f.plottable.get()};
    for (const auto &g : graphs)
        plottables.push_back(g.get());
    std::vector<std::unique_ptr<MouseMarker>> markers;
    for (Plottable *p : plottables) {
        markers.push_back(std::make_unique<MouseMarker>(f.settings(), f.surface.layers, *p));
        markers.back()->reapplyChildStates();
    }
    f.surface.plot.replotNow();

    std::vector<double> ms;
    QElapsedTimer timer;
    const QRect rect = f.surface.plot.axisRect()->rect();
    for (int move = 0; move < 1000; ++move) {
        // Steps 7 pixels and wraps inside the rectangle's edges: at width 1500, move 214 gives
        // 1498 % 1498 = 0, back at left + 1.
        const QPoint pixel(rect.left() + 1 + (move * 7) % (rect.width() - 2),
                           rect.top() + rect.height() / 2);
        const double key = f.time->impl()->pixelToCoord(pixel.x());
        const double value = f.value->impl()->pixelToCoord(pixel.y());
        MousePos pos;
        pos.x = pixel.x();
        pos.y = pixel.y();
        pos.valid = true;
        pos.modifiers = Qt::ShiftModifier; // every plottable shows its mouse marker
        timer.start();
        for (std::size_t i = 0; i < markers.size(); ++i) {
            MouseInfo info;
            info.setMousePos(pos);
            const Types::PointF sample = plottables[i]->nearestDataPoint(key);
            info.setClosestPoint(sample);
            // Combines the mouse's key with the nearest sample's value, and is valid only if that
            // sample is.
            info.setKeyValue(Types::PointF(key, sample.y, sample.valid));
            info.setMouseCoordinates(Types::PointF(key, value, true));
            info.setPlottable(plottables[i]);
            info.setClosestInPlot(i == 0);
            markers[i]->setMouseInfo(info);
        }
        f.surface.plot.replotLayerOrAll(*f.surface.layers.markers());
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("marker_update_best ms %.3f\n", ms.front());
    // With 1000 sorted times this is index 500, the upper of the two middle values.
    std::printf("marker_update_median ms %.3f\n", ms[ms.size() / 2]);
    std::printf("marker_update_worst ms %.3f\n", ms.back());
    std::printf("full_redraws count %llu\n",
                static_cast<unsigned long long>(f.surface.plot.redrawCount()));
    return 0;
}
