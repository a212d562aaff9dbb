/*
 * Builds the plot panel and joins its parts by signals. A range change in the plot goes to the
 * range manager, which was given the bars and the box, and a visible range the manager reports
 * goes back to the plot. Pan, zoom and the arrow keys trigger single steps on the bars instead of
 * setting a range on the plot. Selections, colours and the marker mode go directly to the plot,
 * and its change signals leave through the panel's. The plot and the manager must both exist
 * before connectPlot runs.
 */
#include "plot/dataview/plotdisplay.h"

#include "plot/dataview/displaylabel.h"
#include "plot/markers/markermanager.h"
#include "plot/plot/coloriteminfo.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotrangebox.h"
#include "plot/plot/plotrangemanager.h"
#include "plot/plot/plotscrollbar.h"
#include "plot/plot/plotzoombar.h"
#include "plot/plot/plottable.h"
#include "plot/schema/config.h"
#include "plot/types/settingenums.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace Zv::Plot {

namespace {

// A count of 1 gives "1 Axis Hidden" and 3 gives "3 Axes Hidden". The text for 0 is never seen,
// because the label is hidden then.
QString hiddenAxesText(std::size_t count)
{
    return QStringLiteral("%1 %2 Hidden")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("Axis") : QStringLiteral("Axes"));
}

} // namespace

// The panel holds its own share of the colour set, so the set lives at least as long as the plot,
// which the destructor deletes first.
PlotDisplay::PlotDisplay(const PlotContext &context, QWidget *parent)
    : DataViewDisplay(QStringLiteral("View"), parent)
    , m_colorSet(context.colors)
{
    m_plot = new Plot(context, this);
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // However its view is arranged, the plot shows data, not only its axes.
    m_plot->surface()->setKeepsDataArea(true);
    // With this policy Qt emits customContextMenuRequested, with a point in the panel's
    // coordinates, instead of calling contextMenuEvent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &PlotDisplay::onCustomContextMenuRequested);

    // The bars set themselves up (range, enabled state, the link of their own valueChanged).
    m_horizontalScroll = new PlotScrollBar(Qt::Horizontal, this);
    m_verticalScroll = new PlotScrollBar(Qt::Vertical, this);
    m_horizontalZoom = new PlotZoomBar(Qt::Horizontal, this);
    m_verticalZoom = new PlotZoomBar(Qt::Vertical, this);
    m_rangeBox = new PlotRangeBox(this);

    Config *config = context.dataView.configuration();
    // Takes plain pointers to the bars and the box, so all five have to be created before it. A
    // data view without a configuration gives it null options.
    m_rangeManager = new PlotRangeManager(config ? &config->options() : nullptr, m_horizontalScroll,
                                          m_verticalScroll, m_horizontalZoom, m_verticalZoom,
                                          m_rangeBox);
    connectPlot();

    // Starts empty and hidden; the first axis visibility change fills it and decides whether it
    // shows.
    m_hiddenAxesLabel = new DisplayLabel(QString(), this);
    m_hiddenAxesLabel->hide();
    // Both focus colours are set to those of the plain look, so this line stays #FCFCFC with black
    // text when the title turns blue.
    m_hiddenAxesLabel->setFocusColor(QColor::fromRgba(DisplayLabel::plainRgb));
    m_hiddenAxesLabel->setFocusTextColor(Qt::black);
    m_hiddenAxesLabel->setFocus(true);
    // QOverload picks the bool slot, since DisplayLabel also brings in QLabel's setFocus
    // overloads.
    connect(titleLabel(), &DisplayLabel::focusChanged, m_hiddenAxesLabel,
            QOverload<bool>::of(&DisplayLabel::setFocus));

    // Three columns: the plot fills row 2 of column 0, its vertical bars stand to the right in
    // columns 1 and 2, its horizontal bars lie below in rows 3 and 4, and the range box takes the
    // 2 by 2 corner that is left. The title and the hidden axes line span all three.
    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel(), 0, 0, 1, 3);
    layout->addWidget(m_hiddenAxesLabel, 1, 0, 1, 3);
    layout->addWidget(m_plot, 2, 0, 1, 1);
    layout->addWidget(m_verticalScroll, 2, 1, 1, 1);
    layout->addWidget(m_verticalZoom, 2, 2, 1, 1);
    layout->addWidget(m_horizontalScroll, 3, 0, 1, 1);
    layout->addWidget(m_horizontalZoom, 4, 0, 1, 1);
    layout->addWidget(m_rangeBox, 3, 1, 2, 2);
}

void PlotDisplay::connectPlot()
{
    Plot *plot = m_plot;
    // Null when the plot has no marker manager or one of another type; the marker signals are then
    // left unconnected and the rest works as usual.
    auto *markers = qobject_cast<MarkerManager *>(plot->parts().markerManager());
    // Virtual, so PlotDisplay::onFocusChanged is what runs.
    connect(plot, &Plot::focusChanged, this, &DataViewDisplay::onFocusChanged);
    connect(plot, &Plot::contextMenuRequested, this, &PlotDisplay::contextMenuRequested);
    connect(plot, &Plot::combinedAxesRangeChanged, this, &PlotDisplay::combinedAxesRangeChanged);
    connect(plot, &Plot::closestMouseInfoInPlotChanged, this,
            &PlotDisplay::closestMouseInfoInPlotChanged);
    connect(plot, &Plot::legendVisibilityChanged, this, &PlotDisplay::legendVisibilityChanged);
    // Goes through a slot and not straight to the signal, so the hidden axes line is up to date
    // before receivers hear of the change.
    connect(plot, &Plot::axisVisibilityChanged, this, &PlotDisplay::onPlotAxisVisibilityChanged);
    connect(plot, &Plot::axisVisibilityChangedAlt, this, &PlotDisplay::axisVisibilityChangedAlt);
    connect(plot, &Plot::axisLabelChanged, this, &PlotDisplay::axisLabelChanged);
    connect(plot, &Plot::fpsChanged, this, &PlotDisplay::fpsChanged);
    connect(plot, &Plot::fpsTooLowChanged, this, &PlotDisplay::fpsTooLowChanged);
    if (markers)
        connect(markers, &MarkerManager::mouseMarkerChanged, this, &PlotDisplay::mouseMarkerChanged);
    // Qt runs directly connected slots in the order of their connection. Moving this above the
    // relay of the same signal would move the bars before the panel's receivers are told.
    connect(plot, &Plot::combinedAxesRangeChanged, m_rangeManager,
            &PlotRangeManager::setCombinedAxesRange);
    // Closes a circle with the connection above: plot to manager to plot. Nothing in between stops
    // a repetition, so ending it rests with the plot and the manager.
    connect(m_rangeManager, &PlotRangeManager::visibleRangeChanged, plot,
            &Plot::setCombinedAxesRange);
    connect(plot, &Plot::markerModeChanged, this, &PlotDisplay::markerModeChanged);
    connect(plot, &Plot::dataViewSettingChanged, this, &PlotDisplay::dataViewSettingChanged);
    connect(plot, &Plot::axisSelectionChanged, this, &PlotDisplay::axisSelectionChanged);
    // Connected after the relay as well, so the panel's receivers learn of a new axis selection
    // before the range manager does.
    connect(plot, &Plot::axisSelectionChanged, m_rangeManager,
            &PlotRangeManager::changeAxisSelection);
    connect(plot, &Plot::plottableSelectionChanged, this, &PlotDisplay::plottableSelectionChanged);
    if (markers) {
        connect(markers, &MarkerManager::markerSelectionChanged, this,
                &PlotDisplay::markerSelectionChanged);
        connect(markers, &MarkerManager::connectedMarkerSelectionChanged, this,
                &PlotDisplay::connectedMarkerSelectionChanged);
    }
    connect(plot, &Plot::uniquePlotsChanged, this, &PlotDisplay::uniquePlotsChanged);
    connect(plot, &Plot::axesChanged, this, &PlotDisplay::axesChanged);
    connect(plot, &Plot::groupsChanged, this, &PlotDisplay::groupsChanged);
    connect(plot, &Plot::sourcesChanged, this, &PlotDisplay::sourcesChanged);
    connect(plot, &Plot::maximizeUpdateRateModeEnabledChanged, this,
            &PlotDisplay::maximizeUpdateRateModeEnabledChanged);
    connect(plot, &Plot::axisVisibleRangeChanged, this, &PlotDisplay::axisVisibleRangeChanged);
    connect(plot, &Plot::plottablesChanged, this, &PlotDisplay::plottablesChanged);
    connect(plot, &Plot::backgroundColorChanged, this, &PlotDisplay::backgroundColorChanged);
    connect(plot, &Plot::axisColorChanged, this, &PlotDisplay::axisColorChanged);
    connect(plot, &Plot::axisGridColorChanged, this, &PlotDisplay::axisGridColorChanged);
    connect(plot, &Plot::axisNameChanged, this, &PlotDisplay::axisNameChanged);
    connect(plot, &Plot::axisGridShowModeChanged, this, &PlotDisplay::axisGridShowModeChanged);
    if (markers)
        connect(markers, &MarkerManager::markersChanged, this, &PlotDisplay::markersChanged);
    connect(plot, &Plot::dropEventUnhandled, this, &PlotDisplay::plotDropEventUnhandled);
}

PlotDisplay::~PlotDisplay()
{
    // Nothing the plot, its marker manager, the bars, the box or the range manager emit while
    // they go may reach the panel's receivers. The plot keeps the wiring to its own parts, which
    // its orderly teardown relies on.
    if (QObject *markers = m_plot->parts().markerManager())
        markers->disconnect(this);
    m_plot->disconnect(this);
    // The range manager is a second receiver of the plot's signals, which the call for the panel
    // does not cover.
    m_plot->disconnect(m_rangeManager);
    // Without arguments, disconnect drops every outgoing connection of the sender, whoever
    // receives it, unlike the calls above that name one receiver.
    for (QObject *sender : std::initializer_list<QObject *>{
                 m_horizontalScroll, m_verticalScroll, m_horizontalZoom, m_verticalZoom,
                 m_rangeBox, m_rangeManager})
        sender->disconnect();
    delete m_horizontalScroll;
    delete m_verticalScroll;
    delete m_horizontalZoom;
    delete m_verticalZoom;
    delete m_rangeBox;
    // No parent was passed when it was created, so the panel deletes it itself.
    delete m_rangeManager;
    delete m_plot;
    delete m_hiddenAxesLabel;
    // Released last, once the plot that was built with these colours is gone.
    m_colorSet.reset();
}

bool PlotDisplay::restorePlottableSettings(Types::PlottableGroupID group,
                                           const Types::PlottableID &plottable,
                                           const PlottableRestoreSettings &settings)
{
    // Looked up before anything is set, so a failed restore leaves no half-applied record.
    Plottable *target = m_plot->findPlottable(group, plottable);
    if (!target)
        return false;
    using State = Types::PlottableHighlightState;
    target->setVisible(settings.visible);
    target->setColor(settings.color);
    target->setHighlightState(State::Fill, settings.fillHighlight, false);
    target->setHighlightState(State::Line, settings.lineHighlight, false);
    target->setHighlightState(State::Samples, settings.samplesHighlight, false);
    return true;
}

bool PlotDisplay::plottableDetails(Types::PlottableGroupID group,
                                   const Types::PlottableID &plottable, SourceType &horizontal,
                                   SourceType &vertical) const
{
    const Plottable *target = m_plot->findPlottable(group, plottable);
    // A plottable that lacks either axis counts as not found. Both outputs are written only after
    // this check, so they are never half filled.
    if (!target || !target->horizontalAxis() || !target->verticalAxis())
        return false;
    horizontal = target->horizontalAxis()->sourceType();
    vertical = target->verticalAxis()->sourceType();
    return true;
}

// The plot's setter is not asked for an outcome, so true does not tell the caller that the axis
// exists.
bool PlotDisplay::setAxisColor(Types::AxisDirection direction, Types::AxisID axis,
                               const QColor &color)
{
    m_plot->setAxisColor(ColorItemInfo::Axis{direction, axis}, color);
    return true;
}

bool PlotDisplay::setGridColor(Types::AxisDirection direction, Types::AxisID axis,
                               const QColor &color)
{
    m_plot->setGridColor(ColorItemInfo::Axis{direction, axis}, color);
    return true;
}

// Counts the hidden axes afresh from the plot instead of adding up the two arguments, which are
// only relayed. Entries holding 2 and 1 axes give "3 Axes Hidden", and a repeated report cannot
// skew the number.
void PlotDisplay::onPlotAxisVisibilityChanged(AxisSelection hidden, AxisSelection shown)
{
    std::size_t count = 0;
    for (const auto &entry : m_plot->hiddenAxes())
        count += entry.second.size();
    m_hiddenAxesLabel->setVisible(count != 0);
    // Brings the label in line with the title, since the constructor set it to focused whatever
    // the title's state was.
    m_hiddenAxesLabel->setFocus(titleLabel()->isFocused());
    m_hiddenAxesLabel->setText(hiddenAxesText(count));
    emit axisVisibilityChanged(hidden, shown);
}

// triggerAction moves a bar by its single step as if the user had done it, and stops at the end of
// the bar's range. Up is the subtracting step, as is usual for vertical scroll bars.
void PlotDisplay::pan(Types::PanDirection direction)
{
    switch (direction) {
    case Types::PanDirection::Left:
        m_horizontalScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Types::PanDirection::Right:
        m_horizontalScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Types::PanDirection::Up:
        m_verticalScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Types::PanDirection::Down:
        m_verticalScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    }
}

// Zooming in is the adding step in both directions, so a higher bar value means a closer view.
void PlotDisplay::zoom(Types::ZoomDirection direction)
{
    switch (direction) {
    case Types::ZoomDirection::InHorizontal:
        m_horizontalZoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Types::ZoomDirection::OutHorizontal:
        m_horizontalZoom->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Types::ZoomDirection::InVertical:
        m_verticalZoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Types::ZoomDirection::OutVertical:
        m_verticalZoom->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    }
}

void PlotDisplay::setMarkerMode(Types::MarkerMode mode)
{
    // The plot stores and reports only a changed mode.
    if (mode != m_plot->markerMode())
        m_plot->setMarkerMode(mode);
}

// Emits nothing itself: a change comes back as the plot's axisSelectionChanged, which reaches the
// panel's receivers and then the range manager.
void PlotDisplay::setAxisSelection(AxisSelection selection)
{
    m_plot->setAxisSelection(selection);
}

void PlotDisplay::setPlottableSelection(PlottableSelection selection)
{
    m_plot->setPlottableSelection(selection);
}

// Set through the plot, but reported by the marker manager, so without one the panel emits no
// markerSelectionChanged.
void PlotDisplay::setMarkerSelection(MarkerSelection selection)
{
    m_plot->setMarkerSelection(selection);
}

void PlotDisplay::onCustomContextMenuRequested(QPoint point)
{
    emit contextMenuRequested(globalPoint(point));
}

void PlotDisplay::onFocusChanged(bool hasFocus)
{
    DataViewDisplay::onFocusChanged(hasFocus);
    // The check keeps the plot from being focused again when the change began there. A lost focus
    // is not passed on.
    if (hasFocus && !m_plot->hasFocus())
        m_plot->setFocus();
}

// Qt offers a key to the parent when the focused child ignores it, so arrows the plot leaves
// unused arrive here.
void PlotDisplay::keyPressEvent(QKeyEvent *event)
{
    // Asks for the panel's own focus state, not QWidget::hasFocus, because the keyboard focus
    // itself is handed to the plot.
    if (isFocused()) {
        switch (event->key()) {
        case Qt::Key_Left:
            pan(Types::PanDirection::Left);
            event->accept();
            return;
        case Qt::Key_Right:
            pan(Types::PanDirection::Right);
            event->accept();
            return;
        case Qt::Key_Up:
            pan(Types::PanDirection::Up);
            event->accept();
            return;
        case Qt::Key_Down:
            pan(Types::PanDirection::Down);
            event->accept();
            return;
        default:
            break;
        }
    }
    // Other keys, and arrows while unfocused, are ignored by QWidget and so travel on to the
    // parent.
    QWidget::keyPressEvent(event);
}

} // namespace Zv::Plot

#include "moc_plotdisplay.cpp"
