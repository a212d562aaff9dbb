/*
 * Feeds the paired samples of two axis sources to a chart object and keeps its look, selection,
 * markers and mouse record in step with axes, options and settings. New samples go through m_feed,
 * whose steps run on later turns of the event loop; the first step also attaches the plottable to
 * its layer. A change of an axis range updates the mouse record and detailed mode at once, while
 * the marker refresh waits in a list shared by all plottables. Pen, scatter style, brush and
 * decorator are updated in a fixed order, since later ones copy earlier ones. Without a chart
 * object, the accessors give empty results and the setters change nothing.
 */
#include "plot/plot/plottable.h"

#include "base/util/log.h"
#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/maximizeupdateratestate.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottablenodekey.h"
#include "plot/plot/plottableparts.h"
#include "plot/plot/statisticitemsonplottable.h"
#include "plot/project/displayformats.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using State = Types::PlottableHighlightState;

namespace {

// The data-view settings a plottable follows: how data points are shown (Types::OnOffAuto),
// and a request to look at the data points again.
constexpr int showDataPointsSettingIndex = 0;
constexpr int refreshDataPointsSetting = 1;

// The plottables whose markers follow a new axis range on the next turn of the event loop. A
// range change reaches every plottable on the axis; a turn (and a timer) per plottable cost as
// much as their markers' refresh with thousands of plots. GUI thread only.
std::vector<QPointer<Plottable>> &plottablesToRefresh()
{
    // The entries are weak pointers: a plottable destroyed while it waits leaves a null entry,
    // which the run over the list skips.
    static std::vector<QPointer<Plottable>> waiting;
    return waiting;
}

// The plottables whose next feed step is due, in the order they asked. Every step stays a call
// of its own, made on a later turn of the event loop; one timer per turn serves all of them.
// A timer per plottable and step cost the event loop's timer list a search per timer (it keeps
// its timers sorted and finds each by its number), which thousands of plots made quadratic.
// GUI thread only.
std::vector<QPointer<Plottable>> &plottablesToFeed()
{
    static std::vector<QPointer<Plottable>> waiting;
    return waiting;
}

} // namespace

// Copies the axes' present ranges, reads the options, connects to axes and sources, and asks for a
// first feed step if samples are already there. Layer and look are not set here but in that first
// step, by attachToPlot.
Plottable::Plottable(const PlottableContext &context, const Types::PlottableID &id,
                     PlottableGroup *group, Axis *horizontalAxis,
                     const UniqueSourceID &horizontalSource, Axis *verticalAxis,
                     const UniqueSourceID &verticalSource, PlotLayers *layers)
    : m_context(context)
    , m_id(id)
    , m_group(group)
    , m_layers(layers)
    , m_horizontalAxis(horizontalAxis)
    , m_verticalAxis(verticalAxis)
    , m_selectionRanges(std::make_unique<QCPDataSelection>())
    , m_scatterShape(QCPScatterStyle::ssCircle)
{
    if (m_context.parts)
        m_statisticItems = m_context.parts->createStatisticItems(*this);
    if (horizontalAxis) {
        const auto found = horizontalAxis->sources().find(horizontalSource);
        // A source the axis does not know leaves the pointer null. The plottable then still exists
        // and can be attached, but updateDataImpl returns before feeding anything.
        if (found != horizontalAxis->sources().end())
            m_horizontalSource = found->second.get();
        m_horizontalDataRange = horizontalAxis->dataRange();
        m_horizontalVisibleRange = horizontalAxis->visibleRange();
    }
    if (verticalAxis) {
        const auto found = verticalAxis->sources().find(verticalSource);
        if (found != verticalAxis->sources().end())
            m_verticalSource = found->second.get();
        m_verticalDataRange = verticalAxis->dataRange();
        m_verticalVisibleRange = verticalAxis->visibleRange();
    }

    // Without a configuration readSetting does not touch its argument, so both members keep their
    // initial values.
    readSetting(Ids::PlotHighlightFillAlpha, m_fillAlpha);
    readSetting(Ids::PlotHighlightLineWidth, m_lineWidth);
    State defaultState = State::Fill;
    QString defaultText;
    // The fallback is assigned again in case a failed read or conversion wrote to the variable.
    if (!readSetting(Ids::PlotHighlightDefault, defaultText)
        || !Types::fromString(defaultText, defaultState))
        defaultState = State::Fill;
    // Gives the first toggleHighlight a remembered set to work from, before any highlight has been
    // set.
    m_lastHighlightStates = {defaultState};

    if (m_horizontalSource) {
        connect(m_horizontalSource, &AxisSource::dataAdded, this, &Plottable::onHDataAdded);
        connect(m_horizontalSource, &AxisSource::refreshRequested, this,
                &Plottable::onHSourceRefreshRequested);
    }
    if (m_verticalSource) {
        connect(m_verticalSource, &AxisSource::dataAdded, this, &Plottable::onVDataAdded);
        connect(m_verticalSource, &AxisSource::refreshRequested, this,
                &Plottable::onVSourceRefreshRequested);
    }
    createMouseMarker();
    if (horizontalAxis) {
        connect(horizontalAxis, &Axis::visibleRangeChanged, this,
                &Plottable::onHVisibleRangeChanged);
        connect(horizontalAxis, &Axis::dataRangeChanged, this, &Plottable::onHDataRangeChanged);
    }
    if (verticalAxis) {
        connect(verticalAxis, &Axis::visibleRangeChanged, this,
                &Plottable::onVVisibleRangeChanged);
        connect(verticalAxis, &Axis::dataRangeChanged, this, &Plottable::onVDataRangeChanged);
    }
    // The group relays the surface's resize; the plottable listens to the surface itself.
    if (m_layers) {
        connect(&m_layers->plot(), &FPSPlot::plotResized, this, &Plottable::onPlotResized);
        // A group, connected before its plottables are made, takes their records together
        // first; this serves a plottable outside any group.
        connect(&m_layers->plot(), &FPSPlot::wheelRangesChanged, this,
                &Plottable::takeMouseInfoAfterWheel);
    }

    // The cleared flag keeps this initial setup from being reported as a change of the mouse
    // record.
    m_mouseInfo.setPlottable(this);
    m_mouseInfo.clearChanged();
    // The qualified name spells out which version runs: during construction a call cannot reach an
    // override in a derived class.
    Plottable::refreshName();

    // Samples added before the connections above sent no dataAdded to this plottable, so their
    // number is handed to the feed here. Without this, a plot of finished data would wait for a
    // sample that may not come.
    if (m_horizontalSource && m_horizontalSource->sampleCount() > 0)
        m_feed.setHorizontalCount(m_horizontalSource->sampleCount());
    if (m_verticalSource && m_verticalSource->sampleCount() > 0)
        m_feed.setVerticalCount(m_verticalSource->sampleCount());
    if (m_feed.scheduleIfPending())
        scheduleFeedStep();

    // The options' changes come from the options, and those of the plottable's own element from
    // that element (followPlotNode): a change elsewhere in the project never reaches a plottable,
    // so the cost of a change does not grow with the number of plottables.
    if (m_context.configuration)
        m_optionsConnection = connect(&m_context.configuration->options(),
                                      &ProjectSubModel::nodeChanged, this,
                                      &Plottable::onProjectNodeChanged);
    createPlotNode();
}

// The order matters. The deselection is reported first, then mouse marker and other markers go
// while the mouse record still exists, then the project element and the layer, and last the
// emptied mouse record is reported.
Plottable::~Plottable()
{
    // By their handles: looking the connections up among all of the options' would cost as
    // much as there are plottables and markers.
    disconnect(m_optionsConnection);
    disconnect(m_plotNodeConnection);
    // Done by hand instead of through setSelected, which would go on to the legend entry and the
    // chart's selection. The flag is cleared before the signals, so a receiver that asks gets the
    // new state.
    if (m_selected) {
        m_selected = false;
        emit redrawRequested();
        emit selectedChanged(*this, false);
    }
    // The graph or curve part is gone, which the mouse marker would ask about when the markers
    // go or the mouse record is reset below.
    m_mouseMarker.reset();
    removeAllMarkers();
    // The element is named by its own key: the datasets in the identifier may be gone by now.
    auto *plots = qobject_cast<ProjectNodePlots *>(m_plotsNode.data());
    auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(m_plotNode.data());
    if (plots && element)
        plots->takeElementByUid(element->uniqueId());
    // The layer is created in attachToPlot, so a plottable that was destroyed before its first
    // feed step has none to remove.
    if (m_attached && m_layers)
        m_layers->removeLayerOf(uniqueId());
    m_mouseInfo.reset();
    m_mouseInfo.clearChanged();
    emit mouseInfoChanged(m_mouseInfo);
    m_statisticItems.reset();
}

// Reads an option from the root node of the options. Without a configuration or a root node it
// returns false and leaves value as it was, so callers can preset a default.
template<typename T>
bool Plottable::readSetting(Types::ProjectNodeID id, T &value) const
{
    if (!m_context.configuration)
        return false;
    const ProjectNode *root = m_context.configuration->options().rootNode();
    return root && root->getValue(id, value);
}

Axis *Plottable::horizontalAxis() const
{
    return m_horizontalAxis;
}

Axis *Plottable::verticalAxis() const
{
    return m_verticalAxis;
}

AxisSource *Plottable::horizontalSource() const
{
    return m_horizontalSource;
}

AxisSource *Plottable::verticalSource() const
{
    return m_verticalSource;
}

// --- Feeding ----------------------------------------------------------------------------------

void Plottable::scheduleFeedStep()
{
    std::vector<QPointer<Plottable>> &waiting = plottablesToFeed();
    // A non-empty list means a timer is already running, so only the first entry starts one. This
    // holds because runFeedSteps empties the list before it runs any step.
    if (waiting.empty())
        QTimer::singleShot(0, &Plottable::runFeedSteps);
    waiting.emplace_back(this);
}

void Plottable::runFeedSteps()
{
    // Taken first: a step that leaves samples waiting asks again, for the next turn.
    const std::vector<QPointer<Plottable>> due = std::exchange(plottablesToFeed(), {});
    for (const QPointer<Plottable> &plottable : due) {
        // Checked just before each step, since an earlier step of the same turn may have led to
        // the destruction of this plottable.
        if (!plottable)
            continue;
        // Caught for each plottable, so that one failure does not cost the others their step and
        // no exception travels through Qt's event loop, which does not support that.
        try {
            plottable->updateDataImpl();
        } catch (const std::exception &e) {
            const QString text = QStringLiteral("ERROR: Feeding a plot failed: %1");
            Base::Util::appLog().writeLogLine(text.arg(QString::fromUtf8(e.what())));
        }
    }
}

void Plottable::onHDataAdded(uint32_t first, uint32_t last)
{
    // The feed decides whether a step has to be queued; queueing without its consent could enter
    // the same plottable twice in one turn.
    if (m_feed.onHorizontalAdded(first, last))
        scheduleFeedStep();
}

void Plottable::onVDataAdded(uint32_t first, uint32_t last)
{
    if (m_feed.onVerticalAdded(first, last))
        scheduleFeedStep();
}

void Plottable::updateDataLater()
{
    if (m_feed.scheduleIfPending())
        scheduleFeedStep();
}

// --- Chart object ---------------------------------------------------------------------------

QCPLayer *Plottable::plotLayer() const
{
    const QCPAbstractPlottable *chart = chartPlottable();
    return chart ? chart->layer() : nullptr;
}

QPen Plottable::pen() const
{
    const QCPAbstractPlottable *chart = chartPlottable();
    return chart ? chart->pen() : QPen();
}

void Plottable::setPen(const QPen &pen)
{
    if (QCPAbstractPlottable *chart = chartPlottable())
        chart->setPen(pen);
}

QBrush Plottable::brush() const
{
    const QCPAbstractPlottable *chart = chartPlottable();
    return chart ? chart->brush() : QBrush();
}

void Plottable::setBrush(const QBrush &brush)
{
    if (QCPAbstractPlottable *chart = chartPlottable())
        chart->setBrush(brush);
}

// Finds the legend entry in three tries of rising cost: the remembered one, the legend's last one,
// then a walk over all entries. Null without a chart or legend.
QCPAbstractLegendItem *Plottable::legendItem() const
{
    QCPAbstractPlottable *chart = chartPlottable();
    QCPLegend *legend = chart ? chart->parentPlot()->legend : nullptr;
    if (!legend)
        return nullptr;
    // Remembered while it is this plottable's entry of that legend: looking it up walks every
    // entry, which selecting all plottables would do once per plottable.
    auto *known = qobject_cast<QCPPlottableLegendItem *>(m_legendItem.data());
    // Both chart and legend are compared, because the remembered entry may have been found for
    // another chart object or in another legend.
    if (known && known->plottable() == chart && known->parentLegend() == legend)
        return known;
    // A new chart plottable's entry is the legend's last: no walk for a plottable just made.
    const int count = legend->itemCount();
    auto *last = count > 0 ? qobject_cast<QCPPlottableLegendItem *>(legend->item(count - 1))
                           : nullptr;
    QCPPlottableLegendItem *found
            = last && last->plottable() == chart ? last : legend->itemWithPlottable(chart);
    // A search without result stores null, so the next call searches again and finds an entry
    // added in the meantime.
    m_legendItem = found;
    return found;
}

QCPSelectionDecorator *Plottable::selectionDecorator() const
{
    const QCPAbstractPlottable *chart = chartPlottable();
    return chart ? chart->selectionDecorator() : nullptr;
}

// Takes ownership either way: QCustomPlot's chart object owns the decorator it is given, and
// without a chart it is deleted here. The caller must not use or delete the pointer afterwards.
void Plottable::setSelectionDecorator(QCPSelectionDecorator *decorator)
{
    if (QCPAbstractPlottable *chart = chartPlottable())
        chart->setSelectionDecorator(decorator);
    else
        delete decorator;
}

void Plottable::setSelection(const QCPDataSelection &selection)
{
    if (QCPAbstractPlottable *chart = chartPlottable())
        chart->setSelection(selection);
}

bool Plottable::moveToLayer(QCPLayer *layer)
{
    QCPAbstractPlottable *chart = chartPlottable();
    return chart && chart->setLayer(layer);
}

void Plottable::setPlotName(const QString &name)
{
    if (QCPAbstractPlottable *chart = chartPlottable())
        chart->setName(name);
}

bool Plottable::isVisible() const
{
    const QCPAbstractPlottable *chart = chartPlottable();
    return chart && chart->visible();
}

// True only for a real change; setVisible relies on this to store and report nothing when the
// state stays the same or there is no chart.
bool Plottable::setPlotVisible(bool visible)
{
    QCPAbstractPlottable *chart = chartPlottable();
    if (!chart || chart->visible() == visible)
        return false;
    chart->setVisible(visible);
    emit redrawRequested();
    return true;
}

void Plottable::prepareForData(std::uint32_t)
{ }

// Feeds the half-open range from first to first + count, so first 10 and count 3 add samples 10,
// 11 and 12. One index is used for both sources: it is what pairs a key with its value.
void Plottable::addDataRange(const AxisSource &horizontal, const AxisSource &vertical,
                             std::uint32_t first, std::uint32_t count)
{
    for (std::uint32_t index = first; index < first + count; ++index)
        addData(horizontal.coordinateAt(index), vertical.coordinateAt(index));
}

void Plottable::updateDataImpl()
{
    // The flag is set after attachToPlot returns, because attachToPlot and updateDataPoints take a
    // still unset flag as the order to apply every style once, changed or not.
    if (!m_attached) {
        attachToPlot();
        m_attached = true;
    }
    const AxisSource *horizontal = m_horizontalSource;
    const AxisSource *vertical = m_verticalSource;
    if (!horizontal || !vertical)
        return;
    // The total after all waiting samples are fed, not just this step's: with 1000 fed and 500
    // pending it is 1500. A derived class can thus make room once for several steps.
    prepareForData(m_feed.fedCount() + m_feed.pending());
    // The feed chooses how many samples one step takes. When some remain, the next step is queued
    // for a later turn, so other events get their turn between the steps.
    const bool more = m_feed.step([&](std::uint32_t first, std::uint32_t count) {
        addDataRange(*horizontal, *vertical, first, count);
    });
    emit redrawRequested();
    if (more)
        scheduleFeedStep();
}

// --- Look -------------------------------------------------------------------------------------

QColor Plottable::selectedPointColor() const
{
    return Qt::black;
}

void Plottable::attachToPlot()
{
    if (m_layers) {
        // If no layer is made, the chart object stays on the one it has.
        if (QCPLayer *layer = m_layers->createLayerFor(uniqueId()))
            moveToLayer(layer);
    }
    updateSelectionDecorator();
    updateDetailedMode();
    // The connecting line is drawn only over a time axis; over another axis the pen gets no style
    // and just the data points can show.
    const bool timeAxis = m_horizontalAxis && m_horizontalAxis->isTimeAxis();
    // On the first call m_attached is still false, so the styles below are applied even if the
    // line's visibility already matches.
    if (m_attached && timeAxis == m_lineVisible)
        return;
    m_lineVisible = timeAxis;
    updatePen();
    updateScatterStyle();
    updateSelectionDecorator();
}

void Plottable::updateAppearance()
{
    // The order is needed: scatter style and decorator are built from the pen, and the decorator's
    // brush is a copy of the chart's brush. An earlier copy would show the look from before the
    // change.
    updatePen();
    updateScatterStyle();
    updateSelectionDecorator();
    updateBrush();
    updateDecoratorBrush();
}

void Plottable::refreshLineStyle()
{
    // The pen's part of updateAppearance, enough for a new line width; the brushes do not depend
    // on it.
    updatePen();
    updateScatterStyle();
    updateSelectionDecorator();
}

void Plottable::updatePen()
{
    QPen p = pen();
    p.setColor(m_color);
    p.setStyle(m_lineVisible ? Qt::SolidLine : Qt::NoPen);
    const bool wide = m_highlightStates.count(State::Line) != 0 && !m_featuresReduced;
    // Width 0 is Qt's cosmetic pen, drawn one pixel wide at any scale. The set line width applies
    // only while the line highlight is on and features are not reduced.
    p.setWidth(wide ? m_lineWidth : 0);
    setPen(p);
    emit redrawRequested();
}

void Plottable::updateBrush()
{
    // Reduced features suppress the fill without removing the state from m_highlightStates, so it
    // comes back by itself when the reduction ends.
    if (m_highlightStates.count(State::Fill) != 0 && !m_featuresReduced) {
        QColor fill = m_color;
        fill.setAlpha(m_fillAlpha);
        setBrush(QBrush(fill, Qt::SolidPattern));
    } else {
        setBrush(QBrush(Qt::NoBrush));
    }
    emit redrawRequested();
}

void Plottable::updateSelectionDecorator()
{
    QCPSelectionDecorator *decorator = selectionDecorator();
    if (!decorator)
        return;
    const QPen p = pen();
    // Starts from the decorator's own pen and takes over width, colour and style from the line, so
    // a selected line looks like an unselected one. The selection shows in the points, drawn as
    // plus signs.
    QPen decoratorPen = decorator->pen();
    decoratorPen.setWidthF(p.widthF());
    decoratorPen.setColor(p.color());
    decoratorPen.setStyle(p.style());
    decorator->setPen(decoratorPen);
    decorator->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus,
                                               QPen(selectedPointColor(), 2), Qt::NoBrush,
                                               selectedPointSize()),
                               QCPScatterStyle::spAll);
}

void Plottable::updateDecoratorBrush()
{
    if (QCPSelectionDecorator *decorator = selectionDecorator())
        decorator->setBrush(brush());
}

QCPScatterStyle Plottable::makeScatterStyle(int shape) const
{
    // Colour and width come from the line's pen, so a line highlight also thickens the outlines of
    // the points.
    QPen p = pen();
    p.setStyle(Qt::SolidLine);
    // The points keep their own solid pen, also where the line is not drawn.
    return QCPScatterStyle(QCPScatterStyle::ScatterShape(shape), p, Qt::NoBrush, 6);
}

void Plottable::updateScatterStyle()
{
    // Hiding the points uses the shape ssNone and leaves m_scatterShape alone, so the chosen shape
    // returns when they are shown again.
    setScatterStyle(makeScatterStyle(m_dataPointsShown ? m_scatterShape
                                                       : int(QCPScatterStyle::ssNone)));
    emit redrawRequested();
}

void Plottable::updateDataPoints()
{
    // Decides whether data points are drawn. On shows them unless features are reduced; Off shows
    // them only for a samples highlight, and not while reduced; Auto adds detailed mode as a
    // further reason.
    Types::OnOffAuto mode = Types::OnOffAuto::Auto;
    int modeValue = int(Types::OnOffAuto::Auto);
    const QVariant setting = dataViewSettingValue(m_dataViewSettings, showDataPointsSettingIndex);
    bool ok = false;
    if (setting.isValid()) {
        const int value = setting.toInt(&ok);
        if (ok)
            modeValue = value;
    }
    // A missing or non-numeric setting has left Auto in place; a number that is neither On nor
    // Auto counts as Off.
    mode = modeValue == int(Types::OnOffAuto::On)     ? Types::OnOffAuto::On
            : modeValue == int(Types::OnOffAuto::Auto) ? Types::OnOffAuto::Auto
                                                        : Types::OnOffAuto::Off;
    const bool samples = m_highlightStates.count(State::Samples) != 0;
    bool shown = false;
    switch (mode) {
    case Types::OnOffAuto::On:
        shown = !m_featuresReduced;
        break;
    case Types::OnOffAuto::Auto:
        // Detailed mode wins over reduced features here: zoomed in far enough, the points show in
        // either case, while the samples highlight alone gives way to the reduction.
        shown = m_detailed || (!m_featuresReduced && samples);
        break;
    case Types::OnOffAuto::Off:
        shown = !m_featuresReduced && samples;
        break;
    }
    if (!m_attached || shown != m_dataPointsShown) {
        m_dataPointsShown = shown;
        updateScatterStyle();
        emit redrawRequested();
    }
    // Runs even if the points' visibility stayed the same, since the sample indices in view may
    // have moved; unforced, it keeps ranges that still fit.
    updateSelectionRanges(false);
}

void Plottable::refreshDataPoints()
{
    updateDataPoints();
}

// --- Detailed mode ----------------------------------------------------------------------------

int Plottable::horizontalAxisLength() const
{
    // Length in pixels of the axis that carries the keys. It may itself be laid out vertically,
    // and then the height of the axis rect counts. Zero without an axis or rect.
    if (!m_horizontalAxis || !m_horizontalAxis->axisRect())
        return 0;
    const QCPAxisRect *rect = m_horizontalAxis->axisRect();
    return m_horizontalAxis->direction() == Types::AxisDirection::Horizontal ? rect->width()
                                                                              : rect->height();
}

Types::DoubleValue Plottable::estimatedVisibleSampleCount(bool clamp) const
{
    if (!m_horizontalAxis || !m_horizontalSource)
        return {};
    const Range visible = m_horizontalAxis->visibleRange();
    const Range data = m_horizontalSource->dataRange();
    const double count = m_horizontalSource->sampleCount();
    if (!visible.valid || !data.valid || count <= 0)
        return {};
    // Assumes evenly spread samples. With 1000 samples over 0 to 100 and 20 to 50 in view, this
    // gives 30 * 10 = 300. A view from -200 to 200 gives 4000, which clamp cuts to 1000.
    double estimate = (visible.upper - visible.lower) * (count / (data.upper - data.lower));
    if (clamp && estimate > count)
        estimate = count;
    return Types::DoubleValue(estimate, true);
}

bool Plottable::wantsDetailedMode() const
{
    const int width = horizontalAxisLength();
    // The same sum is the divisor below, so a width of 0 divides by 1 and a negative width is
    // refused.
    if (width + 1 <= 0)
        return false;
    // Unclamped on purpose of the density: 1000 samples in a view four times as wide as their
    // range, 999 pixels across, give 4000 / 1000 = 4 per pixel, as dense as they are drawn. The
    // clamped count would give 1.
    const Types::DoubleValue estimate = estimatedVisibleSampleCount(false);
    if (!estimate.valid)
        return false;
    return estimate.value / double(width + 1) <= detailedSamplesPerPixel;
}

void Plottable::updateDetailedMode()
{
    const bool detailed = wantsDetailedMode();
    if (detailed == m_detailed)
        return;
    // Stored before the refresh, because updateDataPoints reads it to choose in Auto mode.
    m_detailed = detailed;
    refreshDataPoints();
    emit detailedModeChanged(detailed);
}

// --- Colour, visibility, highlight, settings ---------------------------------------------------

void Plottable::setColor(const QColor &c)
{
    if (c != m_color) {
        const QColor old = m_color;
        // Set before updateAppearance, which takes the colour for pen and brush from this member.
        m_color = c;
        updateAppearance();
        if (m_statisticItems)
            m_statisticItems->setItemsColor(c.darker(200));
        if (plotNodeWritable())
            m_plotNode->setValue(Ids::PlotColor, c);
        emit colorChanged(*this, c, old);
    }
    // The first valid colour becomes the default and later ones do not replace it. This stands
    // outside the comparison above, so it also holds for a colour equal to the present one.
    if (!m_defaultColor.isValid())
        m_defaultColor = c;
}

bool Plottable::setVisible(bool v)
{
    if (!setPlotVisible(v))
        return false;
    if (m_statisticItems)
        m_statisticItems->setItemsVisible(v);
    if (plotNodeWritable())
        m_plotNode->setValue(Ids::PlotVisible, isVisible());
    emit visibilityChanged(*this, v);
    // Comes after the change because updateMouseInfo asks isVisible, and a hidden plot may have no
    // mouse information to give.
    updateMouseInfo();
    return true;
}

bool Plottable::setHighlightState(Types::PlottableHighlightState state, bool on, bool toggle)
{
    // A false result means that the states did not change; Plot::setPlottableHighlightState then
    // toggles or writes a message.
    if (!applyHighlightState(m_highlightStates, m_lastHighlightStates, state, on, toggle))
        return false;
    updateAppearance();
    updateDataPoints();
    // An empty set is not remembered, so after the last highlight is switched off, toggleHighlight
    // still knows what was on before.
    if (!m_highlightStates.empty())
        m_lastHighlightStates = m_highlightStates;
    if (plotNodeWritable()) {
        m_plotNode->setValue(Ids::PlotHighlightFill, m_highlightStates.count(State::Fill) != 0);
        m_plotNode->setValue(Ids::PlotHighlightLine, m_highlightStates.count(State::Line) != 0);
        m_plotNode->setValue(Ids::PlotHighlightSamples,
                             m_highlightStates.count(State::Samples) != 0);
    }
    emit highlightChanged(*this, m_highlightStates);
    return true;
}

bool Plottable::toggleHighlight()
{
    if (!toggleHighlightStates(m_highlightStates, m_lastHighlightStates))
        return false;
    updateAppearance();
    updateDataPoints();
    if (!m_highlightStates.empty())
        m_lastHighlightStates = m_highlightStates;
    emit highlightChanged(*this, m_highlightStates);
    return true;
}

bool Plottable::setDataViewSetting(int id, const QVariant &value)
{
    if (!setDataViewSettingValue(m_dataViewSettings, id, value))
        return false;
    if (id == showDataPointsSettingIndex)
        updateDataPoints();
    else if (id == refreshDataPointsSetting)
        refreshDataPoints();
    emit dataViewSettingChanged(id, value);
    return true;
}

void Plottable::setFeaturesReduced(bool reduced, MaximizeUpdateRateState &report)
{
    if (reduced == m_featuresReduced)
        return;
    m_featuresReduced = reduced;
    const QString change = reduced ? QStringLiteral("Disabled") : QStringLiteral("Enabled");
    const QString text = QStringLiteral("%1: %2 for Plot '%3'");
    // One line of the report for each highlight now set, for example "Plot Fill Highlight:
    // Disabled for Plot 'A'". The set itself stays unchanged; drawing it depends on
    // m_featuresReduced.
    for (const State state : m_highlightStates) {
        switch (state) {
        case State::Fill:
            report.add(0, text.arg(QStringLiteral("Plot Fill Highlight"), change, m_name));
            break;
        case State::Line:
            report.add(1, text.arg(QStringLiteral("Plot Line Highlight"), change, m_name));
            break;
        case State::Samples:
            report.add(2, text.arg(QStringLiteral("Plot Sample Highlight"), change, m_name));
            break;
        case State::None:
            break;
        }
    }
    updateAppearance();
    updateDataPoints();
    updateDataPoints();
}

// --- Selection --------------------------------------------------------------------------------

void Plottable::setSelected(bool selected)
{
    // Also ends the circle through the legend: setting the entry's selection may come back by
    // onLegendSelectionChanged, which then finds m_selected already equal. The member must
    // therefore be set before the entry is touched.
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (selected && m_layers)
        m_layers->raiseLayerOf(uniqueId());
    if (QCPAbstractLegendItem *item = legendItem(); item && item->selected() != selected)
        item->setSelected(selected);
    updateSelectionRanges(true);
    emit redrawRequested();
    emit selectedChanged(*this, selected);
}

void Plottable::onLegendSelectionChanged(bool selected)
{
    setSelected(selected);
}

void Plottable::onPlottableSelectionChanged(bool selected)
{
    // The chart reports the selection the plottable itself just handed it: a selected
    // plottable without samples in view has an empty selection and stays selected.
    if (m_settingSelection)
        return;
    setSelected(selected);
}

void Plottable::applySelection(const QCPDataSelection &selection)
{
    // The former value is put back instead of false, so that a nested call does not lift the guard
    // while the outer one is still at work.
    const bool wasSetting = m_settingSelection;
    m_settingSelection = true;
    setSelection(selection);
    m_settingSelection = wasSetting;
}

void Plottable::updateSelectionRanges(bool force)
{
    if (!m_selected) {
        m_selectionRanges->clear();
    } else {
        // The part of the keys both in view and covered by data: 20 to 50 visible and 0 to 40 of
        // data give 20 to 40.
        const Range keyRange(std::max(m_horizontalVisibleRange.lower, m_horizontalDataRange.lower),
                             std::min(m_horizontalVisibleRange.upper, m_horizontalDataRange.upper));
        const auto [begin, end] = indexRange(keyRange);
        bool rebuild = m_selectionRanges->isEmpty();
        if (!rebuild) {
            const int first = m_selectionRanges->dataRange(0).begin();
            const int last = m_selectionRanges->dataRange(m_selectionRanges->dataRangeCount() - 1)
                                     .end();
            const int length = m_selectionSegmentLength;
            // Unforced, the old ranges stay as long as both ends moved by no more than one
            // segment. With segments of 100 and ranges starting at 1000, a start at 1080 keeps
            // them and one at 1101 rebuilds them. Small pans are thus cheap.
            rebuild = force || length < first - begin || length < begin - first
                    || length < end - last || length < last - end;
        }
        if (rebuild) {
            m_selectionRanges->clear();
            // The returned segment length is kept as the tolerance for the next call; it belongs
            // to exactly these ranges.
            m_selectionSegmentLength
                    = addSelectionRanges(selectionRangeDepth, begin, end, *m_selectionRanges);
        }
    }
    setScatterSkip(m_selected ? selectedScatterSkip() : 0);
    applySelection(*m_selectionRanges);
}

// --- Axis ranges and deferred refreshes --------------------------------------------------------

void Plottable::onHorizontalRange(const Range &range, Range &stored, bool)
{
    // Compared before the stored range is overwritten. Equal width means the view was only moved,
    // and the selection ranges may stay; a zoom forces new ones, as their segments no longer suit
    // the width.
    const bool sameWidth = isNearlyEqual(range.width(), stored.width());
    stored = range;
    updateMouseInfo();
    updateDetailedMode();
    if (m_selected) {
        updateSelectionRanges(!sameWidth);
        emit redrawRequested();
    }
    refreshDueToAxisRangeChangeLater();
}

void Plottable::onHVisibleRangeChanged(Axis &, Range range)
{
    onHorizontalRange(range, m_horizontalVisibleRange, true);
}

void Plottable::onHDataRangeChanged(Axis &, Range range)
{
    onHorizontalRange(range, m_horizontalDataRange, false);
}

void Plottable::onVVisibleRangeChanged(Axis &, Range range)
{
    // The selection is left alone here, because its ranges are built from the horizontal ranges
    // alone.
    m_verticalVisibleRange = range;
    updateMouseInfo();
    updateDetailedMode();
    refreshDueToAxisRangeChangeLater();
}

void Plottable::onVDataRangeChanged(Axis &, Range range)
{
    m_verticalDataRange = range;
    updateMouseInfo();
    updateDetailedMode();
    refreshDueToAxisRangeChangeLater();
}

void Plottable::onPlotResized()
{
    refreshDueToPlotResizeLater();
}

void Plottable::refreshDueToPlotResizeLater()
{
    // Several resizes before the delayed call runs lead to a single refresh.
    if (m_resizeRefreshPending)
        return;
    m_resizeRefreshPending = true;
    m_delayedCalls.schedule(0, this, &Plottable::refreshDueToPlotResizeNow);
}

void Plottable::refreshDueToPlotResizeNow()
{
    // Cleared first, so that a resize during the refresh can schedule another one.
    m_resizeRefreshPending = false;
    updateDetailedMode();
    refreshDueToAxisRangeChangeLater();
}

void Plottable::refreshDueToAxisRangeChangeLater()
{
    // The flag keeps a plottable from entering the shared list twice, however many of its four
    // ranges change in one turn.
    if (m_rangeRefreshPending)
        return;
    m_rangeRefreshPending = true;
    std::vector<QPointer<Plottable>> &waiting = plottablesToRefresh();
    if (waiting.empty())
        QTimer::singleShot(0, &Plottable::refreshMarkersOfRangeChanges);
    waiting.emplace_back(this);
}

void Plottable::refreshMarkersOfRangeChanges()
{
    // Taken first: a refresh may change a range again, which waits for the next turn.
    std::vector<QPointer<Plottable>> waiting = std::exchange(plottablesToRefresh(), {});
    for (const QPointer<Plottable> &plottable : waiting)
        if (plottable && plottable->m_rangeRefreshPending)
            plottable->refreshDueToAxisRangeChangeNow();
    // The list keeps its room for the next change of range, when nothing waits yet.
    waiting.clear();
    // Swapped back only if no refresh has queued a plottable meanwhile; otherwise those new
    // entries would be lost.
    if (plottablesToRefresh().empty())
        plottablesToRefresh().swap(waiting);
}

void Plottable::refreshDueToAxisRangeChangeNow()
{
    // Cleared before the markers are updated: a range change they cause then queues a new refresh
    // instead of being taken for the one now running.
    m_rangeRefreshPending = false;
    updateAllMarkers();
}

void Plottable::onHSourceRefreshRequested()
{
    onAnySourceRefreshRequested();
}

void Plottable::onVSourceRefreshRequested()
{
    onAnySourceRefreshRequested();
}

void Plottable::onAnySourceRefreshRequested()
{
    // A source's name changes with its dataset's position: the legend shows the new name.
    refreshName();
    setPlotName(m_name);
    refreshDataPoints();
}

// --- Mouse information ------------------------------------------------------------------------

int Plottable::pickTolerance() const
{
    return m_layers ? m_layers->plot().selectionTolerance() : 8;
}

Types::PointF Plottable::mouseCoordinates(const MousePos &pos) const
{
    // Without a valid position or both chart axes the result is a default-constructed point; a
    // converted one carries true as its last argument, marking it valid.
    if (!pos.valid || !m_horizontalAxis || !m_verticalAxis || !m_horizontalAxis->impl()
        || !m_verticalAxis->impl())
        return {};
    return Types::PointF(m_horizontalAxis->impl()->pixelToCoord(pos.x),
                         m_verticalAxis->impl()->pixelToCoord(pos.y), true);
}

QPointF Plottable::pixelOf(double key, double value) const
{
    if (!m_horizontalAxis || !m_verticalAxis || !m_horizontalAxis->impl()
        || !m_verticalAxis->impl())
        return {};
    return QPointF(m_horizontalAxis->impl()->coordToPixel(key),
                   m_verticalAxis->impl()->coordToPixel(value));
}

void Plottable::setMousePos(MousePos pos)
{
    m_mouseInfo.setMousePos(pos);
    if (m_mouseInfo.isChanged())
        updateMouseInfo();
}

void Plottable::updateMouseInfo()
{
    // One turn of the wheel can change several ranges, each of which would recompute the record.
    // The flag folds them into one update, made by takeMouseInfoAfterWheel.
    if (m_layers && m_layers->plot().isWheelChangingRanges()) {
        m_mouseInfoAfterWheel = true;
        return;
    }
    m_mouseInfo.setPlottable(this);
    bool countsVisible = isVisible();
    if (!countsVisible) {
        bool disabled = false;
        // Hidden plots keep giving information only if the option could be read and is off; when
        // it cannot be read, they give none.
        if (readSetting(Ids::DisableInfoAboutHiddenPlots, disabled) && !disabled)
            countsVisible = true;
    }
    m_mouseInfo.setNoInfo(!countsVisible);
    const MousePos pos = m_mouseInfo.mousePos();
    if (pos.valid) {
        // During a left drag the last computed information stays as it is, and just the marker
        // hits are tested anew.
        if (!pos.leftDrag)
            computeMouseInfo(pos, pickTolerance(), m_mouseInfo);
        testMarkerHits(pos);
    } else {
        m_mouseInfo.reset();
    }
    if (m_mouseInfo.isChanged()) {
        // Cleared before the signal, so that a receiver that leads back here does not send the
        // same change again.
        m_mouseInfo.clearChanged();
        emit mouseInfoChanged(m_mouseInfo);
    }
}

void Plottable::takeMouseInfoAfterWheel()
{
    // The flag is taken and cleared in one go: the group and the plottable's own connection may
    // both call this for one wheel move, and the second call finds nothing to do.
    if (std::exchange(m_mouseInfoAfterWheel, false))
        updateMouseInfo();
}

void Plottable::onMouseMarkerValidityChanged(bool valid)
{
    if (valid == m_mouseMarkerValid)
        return;
    m_mouseMarkerValid = valid;
    m_mouseMarkerPosition.valid = valid;
    if (m_mouseMarker) {
        // Position and type are read afresh before the report, as moves made while the marker was
        // invalid were not reported.
        m_mouseMarkerPosition.position = m_mouseMarker->position();
        m_mouseMarkerPosition.positionType = m_mouseMarker->positionType();
    }
    emit mouseMarkerChanged(m_id, m_mouseMarkerPosition);
}

void Plottable::onMouseMarkerPosChanged(Types::PointF position)
{
    // Stored even while the marker is invalid, so the position is up to date once it becomes
    // valid; the report itself is held back until then.
    m_mouseMarkerPosition.position = position;
    if (m_mouseMarker)
        m_mouseMarkerPosition.positionType = m_mouseMarker->positionType();
    if (!m_mouseMarkerValid)
        return;
    MouseMarkerPosition reported = m_mouseMarkerPosition;
    reported.valid = true;
    emit mouseMarkerChanged(m_id, reported);
}

// Makes these types known to Qt's meta-object system, which queued signal connections need to copy
// their arguments. It has to run before such a connection is used.
void registerPlottableMetaTypes()
{
    registerPlotMetaTypes();
    qRegisterMetaType<MouseInfo>();
    qRegisterMetaType<MouseMarkerPosition>();
    qRegisterMetaType<PlottableHighlightStates>();
    qRegisterMetaType<Types::PlottableSettingId>();
    qRegisterMetaType<Types::PlottableID>();
    qRegisterMetaType<Types::PointF>();
    qRegisterMetaType<Range>();
    qRegisterMetaType<MarkerInteraction>();
    qRegisterMetaType<UniqueMarkerID>();
    qRegisterMetaType<MarkerSelection>();
    qRegisterMetaType<MarkerHandlePosition>();
    qRegisterMetaType<MarkerHandlePositionCommands>();
}

} // namespace Zv::Plot

#include "moc_plottable.cpp"
