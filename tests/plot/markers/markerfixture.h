#pragma once

#include "../plot/plottablefixture.h"

#include "plot/markers/axismarker.h"
#include "plot/markers/marker.h"
#include "plot/markers/mousemarker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/pointmarker.h"

#include <QTest>

#include <memory>

// A graph with samples at 1 ... 4 s (values 0, 100, 0, 100) shown over 0 ... 5 s and
// -10 ... 110, ready for markers.
struct MarkerFixture : PlottableFixture
{
    MarkerFixture()
        : MarkerFixture({1000, 2000, 3000, 4000}, {0, 100, 0, 100})
    { }

    MarkerFixture(const std::vector<quint64> &times, const std::vector<float> &values)
        : PlottableFixture(times, values)
    {
        Zv::Plot::registerMarkerMetaTypes();
        Zv::Plot::registerPlottableMetaTypes();
        plottable = graph();
    }

    // With `stacked` the surface's own bottom axis stays visible above the time axis, so the
    // time axis is drawn away from the axis rect.
    bool settle(bool stacked = false)
    {
        const bool loaded = QTest::qWaitFor(
                [this] { return plottable->isAttached() && plottable->feed().pending() == 0; },
                5000);
        if (!loaded)
            return false;
        // One horizontal axis: the time axis sits on the axis rect, not stacked.
        for (QCPAxis *axis : surface.plot.axisRect()->axes(QCPAxis::atBottom))
            axis->setVisible(axis == time->impl()
                             || (stacked && axis == surface.plot.axisRect()->axis(QCPAxis::atBottom)));
        show(*time, Zv::Plot::Range(0, 5), Zv::Plot::Range(-10, 110));
        return true;
    }

    Zv::Plot::ProjectSubModel *settings() { return &surface.config.options(); }

    // A marker on the graph, its handles loaded from the settings, at the point.
    std::unique_ptr<Zv::Plot::PlottableMarker> marker(double x, double y,
                                                      Zv::Plot::Types::MarkerID id = 0)
    {
        auto m = std::make_unique<Zv::Plot::PlottableMarker>(settings(), surface.layers, id,
                                                             *plottable);
        m->reapplyChildStates();
        m->setPos(Zv::Plot::Types::PointF(x, y, true));
        return m;
    }

    std::unique_ptr<Zv::Plot::MouseMarker> mouseMarker()
    {
        auto m = std::make_unique<Zv::Plot::MouseMarker>(settings(), surface.layers, *plottable);
        m->reapplyChildStates();
        return m;
    }

    Zv::Plot::MousePos mouseAt(QPoint pixel, int modifiers = 0) const
    {
        Zv::Plot::MousePos pos;
        pos.x = pixel.x();
        pos.y = pixel.y();
        pos.valid = true;
        pos.modifiers = modifiers;
        return pos;
    }

    QPoint pointPixel(double x, double y) const { return pixel(*time, x, y); }

    // The middle of an axis marker's label in pixels.
    static QPoint labelCentre(const Zv::Plot::AxisMarker &m)
    {
        const QPointF a = m.label()->topLeft->pixelPosition();
        const QPointF b = m.label()->bottomRight->pixelPosition();
        return ((a + b) / 2).toPoint();
    }

    std::unique_ptr<Zv::Plot::Graph> plottable;
};
