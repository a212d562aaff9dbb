#include "plot/plot/fpsplot.h"

#include "base/util/log.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/graphchart.h"
#include "plot/plot/plotkeyboardhold.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/screenspanbatch.h"
#include "plot/plot/surfacelegend.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

namespace {

// Drawn first on the axes layer, right above the plottable layers: writes the spans the charts
// held (ScreenSpanBatch) before the axes, the markers, the legend and the items are drawn over
// them.
class SpanBatchEnd : public QCPLayerable
{
public:
    explicit SpanBatchEnd(QCustomPlot &surface)
        : QCPLayerable(&surface)
    {
        moveToLayer(surface.layer(QStringLiteral("axes")), true);
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *) const override { }
    void draw(QCPPainter *) override { ScreenSpanBatch::instance().flush(); }
};

double wheelSteps(const QWheelEvent *event)
{
    return event->angleDelta().y() / 120.0;
}

// An axis whose wheel zoom redraws through the surface. The chart's own handler zooms the same
// way but then redraws the chart directly.
class ThrottledAxis : public QCPAxis
{
public:
    ThrottledAxis(FPSPlot &plot, QCPAxisRect *rect, AxisType type)
        : QCPAxis(rect, type)
        , m_plot(plot)
    { }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        QCPAxisRect *rect = axisRect();
        if (!m_plot.interactions().testFlag(QCP::iRangeZoom)
            || !rect->rangeZoom().testFlag(orientation())
            || !rect->rangeZoomAxes(orientation()).contains(this)) {
            event->ignore();
            return;
        }
        const double factor = qPow(rect->rangeZoomFactor(orientation()), wheelSteps(event));
        const QPointF pos = event->position();
        scaleRange(factor, pixelToCoord(orientation() == Qt::Horizontal ? pos.x() : pos.y()));
        m_plot.replot();
    }

private:
    FPSPlot &m_plot;
};

// The axis rect of the surface: zooms on the wheel as the chart's own does, then asks the
// surface for the redraw.
class ThrottledAxisRect : public QCPAxisRect
{
public:
    explicit ThrottledAxisRect(FPSPlot &plot)
        : QCPAxisRect(&plot, false)
        , m_plot(plot)
    { }

    QCPAxis *addThrottledAxis(QCPAxis::AxisType type)
    {
        return addAxis(type, new ThrottledAxis(m_plot, this, type));
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (!m_plot.interactions().testFlag(QCP::iRangeZoom) || rangeZoom() == 0)
            return;
        const QPointF pos = event->position();
        const double steps = wheelSteps(event);
        if (rangeZoom().testFlag(Qt::Horizontal)) {
            const double factor = qPow(rangeZoomFactor(Qt::Horizontal), steps);
            const QList<QCPAxis *> axes = rangeZoomAxes(Qt::Horizontal);
            for (QCPAxis *axis : axes)
                axis->scaleRange(factor, axis->pixelToCoord(pos.x()));
        }
        if (rangeZoom().testFlag(Qt::Vertical)) {
            const double factor = qPow(rangeZoomFactor(Qt::Vertical), steps);
            const QList<QCPAxis *> axes = rangeZoomAxes(Qt::Vertical);
            for (QCPAxis *axis : axes)
                axis->scaleRange(factor, axis->pixelToCoord(pos.y()));
        }
        m_plot.replot();
    }

private:
    FPSPlot &m_plot;
};

// The selection rectangle of the surface. It follows the mouse by redrawing its own buffered
// layer, as the chart's does; where the chart's would fall back to a full redraw of its own (a
// layer cannot be redrawn alone while some paint buffer is invalid), it asks the surface.
class ThrottledSelectionRect : public QCPSelectionRect
{
public:
    explicit ThrottledSelectionRect(FPSPlot &plot)
        : QCPSelectionRect(&plot)
        , m_plot(plot)
    { }

protected:
    void moveSelection(QMouseEvent *event) override
    {
        mRect.setBottomRight(event->pos());
        emit changed(mRect, event);
        if (QCPLayer *overlay = layer())
            m_plot.replotLayerOrAll(*overlay);
    }

private:
    FPSPlot &m_plot;
};

} // namespace

void registerPlotMetaTypes()
{
    qRegisterMetaType<MousePos>("Zv::Plot::MousePos");
    qRegisterMetaType<FPSInfo>("Zv::Plot::FPSInfo");
}

FPSPlot::FPSPlot(Config *configuration, QWidget *parent)
    : QCustomPlot(parent)
    , m_configuration(configuration)
{
    // The chart queued its first redraw while it was being built, addressed to its own replot;
    // take it back and queue it to the surface instead.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    connect(this, &QCustomPlot::beforeReplot, this, &FPSPlot::onBeforeReplot);
    // Laid out and not yet drawn: the charts' lines that changed are sampled on helper threads
    // too, before the single-threaded drawing paints them, and the spans of their dense lines
    // are held to be written together (ScreenSpanBatch) until something else is drawn.
    connect(this, &QCustomPlot::afterLayout, this, [this] {
        if (!m_inReplotNow)
            return;
        prepareChartLines(*this);
        ScreenSpanBatch::instance().open();
    });
    replaceDefaultAxisRect();
    new SpanBatchEnd(*this);
    auto *selection = new ThrottledSelectionRect(*this);
    selection->setLayer(QStringLiteral("overlay"));
    setSelectionRect(selection);

    connect(this, &QCustomPlot::mouseMove, this, &FPSPlot::onMouseMove);
    connect(this, &QCustomPlot::mousePress, this, &FPSPlot::onMousePress);
    connect(this, &QCustomPlot::mouseRelease, this, &FPSPlot::onMouseRelease);
    connect(this, &QCustomPlot::mouseWheel, this, &FPSPlot::onMouseWheel);
    connect(this, &QCustomPlot::mouseDoubleClick, this, &FPSPlot::onMouseDoubleClick);
    m_keyboardHold = std::make_unique<PlotKeyboardHold>(*this);

    readRateOptions();

    m_replotTiming = std::make_unique<FPSPlotTiming>(configuration, this, int(m_minPlotFps),
                                                     int(m_maxPlotFps), &FPSPlot::replotThrottled);
    connect(m_replotTiming.get(), &FPSPlotTiming::fpsChanged, this,
            &FPSPlot::onReplotsPerSecondChanged);
    connect(m_replotTiming.get(), &FPSPlotTiming::fpsTooLowChanged, this,
            &FPSPlot::onFpsTooLowChanged);

    m_mouseTiming = std::make_unique<FPSPlotTiming>(configuration, this, int(m_minMouseFps),
                                                    int(m_maxMouseFps),
                                                    &FPSPlot::processMousePosNow);
    connect(m_mouseTiming.get(), &FPSPlotTiming::fpsChanged, this,
            &FPSPlot::onMousePosPerSecondChanged);
    connect(m_mouseTiming.get(), &FPSPlotTiming::fpsTooLowChanged, this,
            &FPSPlot::onFpsTooLowChanged);

    m_resizeTiming = std::make_unique<FPSPlotTiming>(configuration, this, int(m_minResizeFps),
                                                     int(m_maxResizeFps),
                                                     &FPSPlot::processPlotResizeNow);
    connect(m_resizeTiming.get(), &FPSPlotTiming::fpsTooLowChanged, this,
            &FPSPlot::onFpsTooLowChanged);

    connect(&m_maximizeTimer, &QTimer::timeout, this, &FPSPlot::onMaximizeUpdateRateTimerTimeout);
    UpdateRateWatchHold::enroll(*this);

    if (m_configuration)
        connect(&m_configuration->options(), &ProjectSubModel::nodeChanged, this,
                &FPSPlot::onOptionChanged);

    QMetaObject::invokeMethod(this, "replot", Qt::QueuedConnection);
}

FPSPlot::~FPSPlot()
{
    RedrawHold::forget(*this);
    UpdateRateWatchHold::withdraw(*this);
    m_keyboardHold.reset();
    deleteItemPlaces(m_heldPlaces);
    m_tooLowTimings.clear();
    m_markerTimings.clear();
    m_resizeTiming.reset();
    m_mouseTiming.reset();
    m_replotTiming.reset();
}

void FPSPlot::replaceDefaultAxisRect()
{
    // The same arrangement as the chart's default axis rect: four axes, the top and right ones
    // hidden, dragging and zooming on the bottom and left ones, the legend at the top right.
    auto *rect = new ThrottledAxisRect(*this);
    QCPAxis *top = rect->addThrottledAxis(QCPAxis::atTop);
    QCPAxis *right = rect->addThrottledAxis(QCPAxis::atRight);
    QCPAxis *bottom = rect->addThrottledAxis(QCPAxis::atBottom);
    QCPAxis *left = rect->addThrottledAxis(QCPAxis::atLeft);
    rect->setRangeDragAxes(bottom, left);
    rect->setRangeZoomAxes(bottom, left);
    top->setVisible(false);
    right->setVisible(false);
    bottom->grid()->setVisible(true);
    left->grid()->setVisible(true);
    top->grid()->setVisible(false);
    right->grid()->setVisible(false);
    top->grid()->setZeroLinePen(Qt::NoPen);
    right->grid()->setZeroLinePen(Qt::NoPen);

    plotLayout()->remove(axisRect());
    plotLayout()->addElement(0, 0, rect);
    xAxis = bottom;
    yAxis = left;
    xAxis2 = top;
    yAxis2 = right;

    legend = makeSurfaceLegend();
    legend->setVisible(false);
    rect->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
    rect->insetLayout()->setMargins(QMargins(12, 12, 12, 12));

    rect->setLayer(QStringLiteral("background"));
    for (QCPAxis *axis : {bottom, left, top, right}) {
        axis->setLayer(QStringLiteral("axes"));
        axis->grid()->setLayer(QStringLiteral("grid"));
    }
    legend->setLayer(QStringLiteral("legend"));
}

QCPAxis *FPSPlot::addAxis(QCPAxis::AxisType type)
{
    QCPAxisRect *rect = axisRect();
    QCPAxis *axis = rect->addAxis(type, new ThrottledAxis(*this, rect, type));
    axis->setLayer(QStringLiteral("axes"));
    axis->grid()->setLayer(QStringLiteral("grid"));
    return axis;
}

void FPSPlot::removeChartPlottable(QCPAbstractPlottable *plottable)
{
    QCustomPlot *chart = plottable ? plottable->parentPlot() : nullptr;
    if (!chart)
        return;
    auto *surface = qobject_cast<FPSPlot *>(chart);
    if (surface && surface->m_legendPackingHolds > 0 && surface->legend) {
        // Taken out alone; the chart would pack the legend again right after.
        if (QCPPlottableLegendItem *item = surface->legend->itemWithPlottable(plottable))
            surface->m_legendPackingPending
                    = surface->legend->remove(item) || surface->m_legendPackingPending;
    }
    chart->removePlottable(plottable);
}

void FPSPlot::holdLegendPacking()
{
    ++m_legendPackingHolds;
}

void FPSPlot::releaseLegendPacking()
{
    if (m_legendPackingHolds == 0 || --m_legendPackingHolds > 0)
        return;
    if (std::exchange(m_legendPackingPending, false) && legend)
        legend->setFillOrder(legend->fillOrder(), true);
}

void FPSPlot::clearLegendItems()
{
    if (!legend || legend->elementCount() == 0)
        return;
    if (isSurfaceLegend(legend)) {
        deleteSurfaceLegendEntries(*legend);
    } else {
        // Oldest first: each entry is then found at the front of the legend's and its layer's
        // lists.
        for (int i = 0; i < legend->elementCount(); ++i)
            delete legend->takeAt(i);
    }
    legend->setFillOrder(legend->fillOrder(), true);
}

void FPSPlot::removeChartItem(QCPAbstractItem *item)
{
    if (!item)
        return;
    if (m_itemRemovalHolds > 0)
        m_heldItems.push_back(item);
    else
        removeItem(item);
}

void FPSPlot::holdItemRemoval()
{
    ++m_itemRemovalHolds;
}

void FPSPlot::releaseItemRemoval()
{
    if (m_itemRemovalHolds == 0 || --m_itemRemovalHolds > 0)
        return;
    if (!m_heldPlaces.empty())
        deleteItemPlaces(m_heldPlaces);
    if (m_heldItems.empty())
        return;
    // Sorted, to be looked up without a node per item (a set of them costs more than the
    // lookups).
    std::vector<QCPAbstractItem *> going;
    going.swap(m_heldItems);
    std::sort(going.begin(), going.end());
    going.erase(std::unique(going.begin(), going.end()), going.end());
    // Out of the chart's list in one pass; deleted oldest first, each is then found at the
    // front of its layer's and its parent's lists.
    QList<QCPAbstractItem *> ordered;
    QList<QCPAbstractItem *> kept;
    ordered.reserve(int(going.size()));
    kept.reserve(std::max(0, mItems.size() - int(going.size())));
    for (QCPAbstractItem *item : qAsConst(mItems))
        (std::binary_search(going.begin(), going.end(), item) ? ordered : kept).append(item);
    mItems = kept;
    qDeleteAll(ordered);
}

bool FPSPlot::reorderLayers(const std::vector<QCPLayer *> &bottomToTop)
{
    std::vector<int> places;
    places.reserve(bottomToTop.size());
    for (const QCPLayer *layer : bottomToTop) {
        const int index = layer ? layer->index() : -1;
        if (index < 0 || index >= mLayers.size() || mLayers.at(index) != layer)
            return false;
        places.push_back(index);
    }
    std::sort(places.begin(), places.end());
    if (std::adjacent_find(places.begin(), places.end()) != places.end())
        return false;
    for (std::size_t i = 0; i < places.size(); ++i)
        mLayers[places[i]] = bottomToTop[i];
    updateLayerIndices();
    // A buffer's picture follows the order of the layers it holds, as after moveLayer.
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
        buffer->setInvalidated();
    return true;
}

bool FPSPlot::readOption(Types::ProjectNodeID id, qlonglong &value) const
{
    return m_configuration && m_configuration->options().rootNode()->getValue(id, value);
}

void FPSPlot::readRateOptions()
{
    readOption(NodeIds::FpsMaxPlot, m_maxPlotFps);
    readOption(NodeIds::FpsMinPlot, m_minPlotFps);
    readOption(NodeIds::FpsMaxMouse, m_maxMouseFps);
    readOption(NodeIds::FpsMinMouse, m_minMouseFps);
    readOption(NodeIds::FpsMaxMarker, m_maxMarkerFps);
    readOption(NodeIds::FpsMinMarker, m_minMarkerFps);
    readOption(NodeIds::FpsMaxResize, m_maxResizeFps);
    readOption(NodeIds::FpsMinResize, m_minResizeFps);
}

void FPSPlot::setLayers(PlotLayers *layers)
{
    m_layers = layers;
    m_markerTimings.clear();
    m_layersAskedFor.clear();
    if (!m_layers)
        return;
    struct MarkerLayer
    {
        QCPLayer *layer;
        void (FPSPlot::*onFps)(int, bool);
    };
    const MarkerLayer markerLayers[] = {
            {m_layers->markers(), &FPSPlot::onMarkerReplotsPerSecondChanged},
            {m_layers->markersFocused(), &FPSPlot::onFocussedMarkerReplotsPerSecondChanged},
            {m_layers->markersSelected(), nullptr},
            {m_layers->markersFocusedSelected(), nullptr},
    };
    for (const MarkerLayer &entry : markerLayers) {
        QCPLayer *layer = entry.layer;
        auto timing = std::make_unique<FPSPlotTiming>(
                m_configuration, this, int(m_minMarkerFps), int(m_maxMarkerFps),
                std::function<bool()>([this, layer] { return replotAskedLayer(*layer); }));
        if (entry.onFps)
            connect(timing.get(), &FPSPlotTiming::fpsChanged, this, entry.onFps);
        connect(timing.get(), &FPSPlotTiming::fpsTooLowChanged, this,
                &FPSPlot::onFpsTooLowChanged);
        m_markerTimings[entry.layer] = std::move(timing);
    }
}

FPSPlotTiming *FPSPlot::markerTiming(QCPLayer *layer) const
{
    const auto it = m_markerTimings.find(layer);
    return it == m_markerTimings.end() ? nullptr : it->second.get();
}

void FPSPlot::setMaximizeUpdateRateModeEnabled(bool enabled)
{
    if (enabled == m_fpsInfo.maximizeMode)
        return;
    m_fpsInfo.maximizeMode = enabled;
    emit fpsChanged(m_fpsInfo);
    emit maximizeUpdateRateModeEnabledChanged(m_fpsInfo);
}

void FPSPlot::replotLater()
{
    if (!holdsRedraw())
        m_replotTiming->requestExecution();
}

void FPSPlot::replotLater(QCPLayer &layer)
{
    if (holdsRedraw())
        return;
    if (FPSPlotTiming *timing = markerTiming(&layer)) {
        m_layersAskedFor.insert(&layer);
        timing->requestExecution();
    }
}

void FPSPlot::replot(QCustomPlot::RefreshPriority)
{
    if (!holdsRedraw())
        m_replotTiming->requestExecution();
}

void FPSPlot::replot()
{
    if (!holdsRedraw())
        m_replotTiming->requestExecution();
}

bool FPSPlot::holdsRedraw()
{
    // A surface's first redraw lays its chart out (axis and tick label sizes) and is never held.
    if (m_redrawCount == 0 || !RedrawHold::note(*this))
        return false;
    m_heldSinceLastRedraw = true;
    return true;
}

bool FPSPlot::replotThrottled()
{
    // A redraw planned before the hold began waits for its end as well.
    if (holdsRedraw())
        return false;
    const quint64 before = m_redrawCount;
    replotNow();
    return m_redrawCount != before;
}

bool FPSPlot::holdsKeyboard() const
{
    return m_keyboardHold && m_keyboardHold->isHeld();
}

QSize FPSPlot::minimumSizeHint() const
{
    // The chart's own hint is its axis rect's least size (the data area, while the surface keeps
    // one) with the room around it: the margins its axes and their labels took when last laid
    // out.
    if (!m_keepsDataArea)
        return QWidget::minimumSizeHint();
    return QCustomPlot::minimumSizeHint();
}

void FPSPlot::setKeepsDataArea(bool keeps)
{
    if (std::exchange(m_keepsDataArea, keeps) == keeps)
        return;
    if (QCPAxisRect *rect = axisRect()) {
        if (keeps) {
            m_chartDataMinimum = rect->minimumSize();
            rect->setMinimumSize(minimumDataWidth, minimumDataHeight);
        } else {
            rect->setMinimumSize(m_chartDataMinimum);
        }
    }
    m_announcedMinimumSize = minimumSizeHint();
    updateGeometry();
}

void FPSPlot::replotNow()
{
    const bool caughtUp = std::exchange(m_heldSinceLastRedraw, false);
    // A redraw owed for the program's held work: the surface looks again whether it has
    // settled once this redraw's rate was measured (after the timing that ran it reported) and
    // what the redraw set off (a new layout, markers placed again) was asked for.
    const auto settleLater = qScopeGuard([this, settle = std::exchange(m_settleAfterRedraw, false)] {
        if (settle)
            QMetaObject::invokeMethod(this, &FPSPlot::settleAfterHeldWork, Qt::QueuedConnection);
    });
    const QRect laidOut = axisRect() ? axisRect()->rect() : QRect();
    if (m_layers)
        m_layers->bufferLayersInUse();
    // Every layer asked for is drawn now.
    m_layersAskedFor.clear();
    m_inReplotNow = true;
    QCustomPlot::replot(QCustomPlot::rpQueuedRefresh);
    m_inReplotNow = false;
    ScreenSpanBatch::instance().close();
    // The axes take the room their labels need, known only once laid out: the layouts around
    // hear of a new least size.
    if (const QSize least = minimumSizeHint(); least != m_announcedMinimumSize) {
        m_announcedMinimumSize = least;
        updateGeometry();
    }
    if (!caughtUp || !axisRect() || axisRect()->rect() == laidOut)
        return;
    // The chart is laid out only when it is drawn, and its size changed while the redraws were
    // held: what placed itself in pixels meanwhile (marker lines and handles) saw the old
    // layout and places itself again, as after a resize.
    if (m_resizeTiming)
        m_resizeTiming->requestExecution();
}

namespace {

// Whether a layer draws anything: one of its children is visible.
bool drawsSomething(const QCPLayer &layer)
{
    if (!layer.visible())
        return false;
    const QList<QCPLayerable *> children = layer.children();
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QCPLayerable *child) { return child->realVisibility(); });
}

} // namespace

void FPSPlot::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // A changed device pixel ratio (the window moved to another screen) asks for new buffers.
    const double ratio = devicePixelRatioF();
    if (!qFuzzyCompare(mBufferDevicePixelRatio, ratio)) {
        setBufferDevicePixelRatio(ratio);
        replot(QCustomPlot::rpQueuedRefresh);
        return;
    }
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    if (mBackgroundBrush.style() != Qt::NoBrush)
        painter.fillRect(mViewport, mBackgroundBrush);
    drawBackground(&painter);
    // The layers share the buffers as the chart hands them out: logical layers draw into the
    // current buffer, a buffered layer into one of its own, after which the next logical layers
    // start a new one.
    std::vector<bool> used(std::size_t(mPaintBuffers.size()), false);
    int buffer = 0;
    for (int index = 0; index < layerCount(); ++index) {
        const QCPLayer &current = *layer(index);
        if (current.mode() == QCPLayer::lmBuffered) {
            ++buffer;
            if (buffer < mPaintBuffers.size() && drawsSomething(current))
                used[std::size_t(buffer)] = true;
            if (index + 1 < layerCount() && layer(index + 1)->mode() == QCPLayer::lmLogical)
                ++buffer;
        } else if (buffer < mPaintBuffers.size() && !used[std::size_t(buffer)]
                   && drawsSomething(current)) {
            used[std::size_t(buffer)] = true;
        }
    }
    for (int index = 0; index < mPaintBuffers.size(); ++index) {
        // A buffer still waiting for its first drawing is drawn as the chart would.
        if (used[std::size_t(index)] || mPaintBuffers.at(index)->invalidated())
            mPaintBuffers.at(index)->draw(&painter);
    }
}

void FPSPlot::onBeforeReplot()
{
    if (m_inReplotNow) {
        ++m_redrawCount;
        return;
    }
    ++m_unroutedRedrawCount;
    Base::Util::appLog().writeLogLine(
            QStringLiteral("ERROR: The plot was redrawn outside its drawing surface."));
    Q_ASSERT_X(false, "FPSPlot", "the plot was redrawn outside replotNow");
}

void FPSPlot::replotLayerNow(QCPLayer *layer)
{
    if (!m_layers || !layer || holdsRedraw())
        return;
    replotLayerOrAll(*layer);
}

void FPSPlot::replotLayerOrAll(QCPLayer &layer)
{
    // A layer can be redrawn alone only while it is buffered and every buffer is valid;
    // otherwise the chart would fall back to a full redraw of its own.
    if (layer.mode() != QCPLayer::lmBuffered || hasInvalidatedPaintBuffers()) {
        replot();
        return;
    }
    layer.replot();
}

bool FPSPlot::replotAskedLayer(QCPLayer &layer)
{
    // A full redraw draws the layer as well: one done since it was asked for, or one planned,
    // which would draw it again right after. A wheel step or a new range moves the markers of
    // every plot and redraws everything: the markers were drawn twice, and the layer's rate was
    // counted over the full redraw between.
    if (m_layersAskedFor.erase(&layer) == 0 || m_replotTiming->isPending())
        return false;
    if (!m_layers || holdsRedraw())
        return false;
    replotLayerOrAll(layer);
    return true;
}

void FPSPlot::replotMarkersNow()
{
    replotLayerNow(m_layers ? m_layers->markers() : nullptr);
}

void FPSPlot::replotFocussedMarkersNow()
{
    replotLayerNow(m_layers ? m_layers->markersFocused() : nullptr);
}

void FPSPlot::replotSelectedMarkersNow()
{
    replotLayerNow(m_layers ? m_layers->markersSelected() : nullptr);
}

void FPSPlot::replotSelectedFocusedMarkersNow()
{
    replotLayerNow(m_layers ? m_layers->markersFocusedSelected() : nullptr);
}

void FPSPlot::resizeEvent(QResizeEvent *)
{
    // The chart's own handler would redraw at once; the surface asks for a throttled redraw.
    setViewport(rect());
    replot(QCustomPlot::rpQueuedRefresh);
    m_resizeTiming->requestExecution();
}

void FPSPlot::onReplotsPerSecondChanged(int fps, bool tooLow)
{
    m_fpsInfo.plotRate = fps;
    m_fpsInfo.plotTooLow = tooLow;
    m_fpsInfo.hasReport = true;
    emit fpsChanged(m_fpsInfo);
}

void FPSPlot::onMousePosPerSecondChanged(int fps, bool tooLow)
{
    m_fpsInfo.mouseRate = fps;
    m_fpsInfo.mouseTooLow = tooLow;
    m_fpsInfo.hasReport = true;
    emit fpsChanged(m_fpsInfo);
}

void FPSPlot::onMarkerReplotsPerSecondChanged(int fps, bool tooLow)
{
    m_fpsInfo.markerRate = fps;
    m_fpsInfo.markerTooLow = tooLow;
    m_fpsInfo.hasReport = true;
    emit fpsChanged(m_fpsInfo);
}

void FPSPlot::onFocussedMarkerReplotsPerSecondChanged(int fps, bool tooLow)
{
    m_fpsInfo.focusedMarkerRate = fps;
    m_fpsInfo.focusedMarkerTooLow = tooLow;
    m_fpsInfo.hasReport = true;
    emit fpsChanged(m_fpsInfo);
}

void FPSPlot::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    qlonglong *member = nullptr;
    switch (id) {
    case NodeIds::FpsMinPlot: member = &m_minPlotFps; break;
    case NodeIds::FpsMaxPlot: member = &m_maxPlotFps; break;
    case NodeIds::FpsMinMarker: member = &m_minMarkerFps; break;
    case NodeIds::FpsMaxMarker: member = &m_maxMarkerFps; break;
    case NodeIds::FpsMinMouse: member = &m_minMouseFps; break;
    case NodeIds::FpsMaxMouse: member = &m_maxMouseFps; break;
    case NodeIds::FpsMinResize: member = &m_minResizeFps; break;
    case NodeIds::FpsMaxResize: member = &m_maxResizeFps; break;
    default: return;
    }
    const QVariant value = node.value();
    if (value.isValid() && value.canConvert<qlonglong>())
        *member = value.toLongLong();
    const int rate = int(*member);
    switch (id) {
    case NodeIds::FpsMinPlot: m_replotTiming->setMinimumFps(rate); break;
    case NodeIds::FpsMaxPlot: m_replotTiming->setMaximumFps(rate); break;
    case NodeIds::FpsMinMarker:
        for (auto &entry : m_markerTimings)
            entry.second->setMinimumFps(rate);
        break;
    case NodeIds::FpsMaxMarker:
        for (auto &entry : m_markerTimings)
            entry.second->setMaximumFps(rate);
        break;
    case NodeIds::FpsMinMouse: m_mouseTiming->setMinimumFps(rate); break;
    case NodeIds::FpsMaxMouse: m_mouseTiming->setMaximumFps(rate); break;
    case NodeIds::FpsMinResize: m_resizeTiming->setMinimumFps(rate); break;
    case NodeIds::FpsMaxResize: m_resizeTiming->setMaximumFps(rate); break;
    default: break;
    }
}

void FPSPlot::processPlotResizeNow()
{
    emit plotResized();
}

void FPSPlot::onFpsTooLowChanged(bool tooLow)
{
    const std::size_t before = m_tooLowTimings.size();
    auto *timing = qobject_cast<FPSPlotTiming *>(sender());
    if (timing) {
        if (tooLow)
            m_tooLowTimings.insert(timing);
        else
            m_tooLowTimings.erase(timing);
    }
    const std::size_t after = m_tooLowTimings.size();
    if (after == before)
        return;
    if (after == 0)
        m_fpsInfo.tooLow = false;
    else if (before == 0)
        m_fpsInfo.tooLow = true;
    else
        return;
    m_fpsInfo.hasReport = true;
    emit fpsChanged(m_fpsInfo);
    emit fpsTooLowChanged(m_fpsInfo.tooLow);
    if (m_fpsInfo.tooLow && !UpdateRateWatchHold::isActive() && !isSettlingAfterHeldWork()) {
        qlonglong delay = 5000;
        readOption(NodeIds::FpsMaximizeDelay, delay);
        m_maximizeTimer.start(int(delay));
    } else {
        m_maximizeTimer.stop();
    }
}

void FPSPlot::onMaximizeUpdateRateTimerTimeout()
{
    bool enabled = true;
    if (m_configuration)
        m_configuration->options().rootNode()->getValue(NodeIds::FpsMaximizeEnable, enabled);
    if (m_fpsInfo.tooLow && enabled && !UpdateRateWatchHold::isActive()
        && !isSettlingAfterHeldWork())
        setMaximizeUpdateRateModeEnabled(true);
    m_maximizeTimer.stop();
}

void FPSPlot::onUpdateRateWatchHeld()
{
    m_maximizeTimer.stop();
}

void FPSPlot::onUpdateRateWatchReleased()
{
    m_settlingRedraws = settlingRedrawsAtMost;
    QMetaObject::invokeMethod(this, &FPSPlot::settleAfterHeldWork, Qt::QueuedConnection);
}

bool FPSPlot::isSettlingAfterHeldWork() const
{
    return m_settlingRedraws > 0;
}

void FPSPlot::settleAfterHeldWork()
{
    // A new hold settles when it ends.
    if (m_settlingRedraws <= 0 || UpdateRateWatchHold::isActive())
        return;
    // The redraws the held work still owes are its own: their rates count as the work's. So do
    // their intervals: each was measured from its planned start, and the held work kept the
    // event loop meanwhile. Kept, they would hold the next redraws back by as much.
    for (FPSPlotTiming *timing : timings())
        timing->forgetInterval();
    const bool owed = m_replotTiming->isPending() || m_resizeTiming->isPending()
            || m_heldSinceLastRedraw;
    if (owed && --m_settlingRedraws > 0) {
        m_settleAfterRedraw = true;
        return;
    }
    m_settlingRedraws = 0;
    m_settleAfterRedraw = false;
    forgetTooLowRates();
}

std::vector<FPSPlotTiming *> FPSPlot::timings() const
{
    std::vector<FPSPlotTiming *> all{m_replotTiming.get(), m_mouseTiming.get(),
                                     m_resizeTiming.get()};
    for (const auto &entry : m_markerTimings)
        all.push_back(entry.second.get());
    return all;
}

void FPSPlot::forgetTooLowRates()
{
    for (FPSPlotTiming *timing : timings()) {
        if (timing->isTooLow())
            timing->setFPS(-1, false);
    }
}

} // namespace Zv::Plot

#include "moc_fpsplot.cpp"
