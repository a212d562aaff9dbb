/*
 * Turns the ranges reported by the data sources into what the chart axis shows. Source changes are
 * merged into a raw data range; setDataRange cuts it to the allowed width and lets a scaler choose
 * a view, which setVisibleRange hands to the chart. The chart's range signal then enters
 * onImplRangeChanged, which corrects, stores and aligns the range, re-entering through the chart
 * when it has to ask for another one. Pending flags hold the change signals back until data range,
 * visible range and bounds are all valid or all invalid. Labels, colours, grid and selection are
 * kept alongside and use the same redraw signal.
 */
#include "plot/axes/axis.h"

#include "plot/axes/axisscaler.h"
#include "plot/axes/axissource.h"
#include "plot/axes/invalidaxisticker.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

// The chart axis of an Axis. Its mouse handlers ignore every event, so that the chart never
// starts dragging or zooming an axis of its own accord: the plot's interaction handling does.
class AxisImpl : public QCPAxis, public Base::Util::InstanceOf<AxisImpl>
{
public:
    AxisImpl(QCPAxisRect *parent, AxisType type)
        : QCPAxis(parent, type)
    { }

protected:
    void mousePressEvent(QMouseEvent *event, const QVariant &) override { event->ignore(); }
    void mouseMoveEvent(QMouseEvent *event, const QPointF &) override { event->ignore(); }
    void mouseReleaseEvent(QMouseEvent *event, const QPointF &) override { event->ignore(); }
    void mouseDoubleClickEvent(QMouseEvent *event, const QVariant &) override { event->ignore(); }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};

namespace {

// Selection is all or nothing: setSelected gives the chart either these three parts or none.
const QCPAxis::SelectableParts allParts
        = QCPAxis::spAxis | QCPAxis::spTickLabels | QCPAxis::spAxisLabel;

// The exact comparison works because both ends are handed to the chart as this very constant,
// without arithmetic in between.
bool isPlaceholder(const QCPRange &r)
{
    return r.lower == -Axis::placeholderBound && r.upper == Axis::placeholderBound;
}

} // namespace

// Without a root node it returns false and leaves value as it was, so the constructor puts its
// fallback into the member first and ignores the result.
template<typename T>
bool Axis::readOption(Types::ProjectNodeID id, T &value) const
{
    const ProjectNode *root = m_context.options().rootNode();
    return root && root->getValue(id, value);
}

// The type-specific virtual methods are still pure while this runs, so nothing here may lead to
// setDataRange, isBinary or rangeWidthLimit. That fixes the order of the range setup and the
// signal connections below.
Axis::Axis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
           const SourceType &sourceType, Types::AxisDirection direction)
    : m_context(context)
    , m_layers(layers)
    , m_id(id)
    , m_sourceType(sourceType)
    , m_direction(direction)
    , m_axisRect(axisRect)
{
    const QCPAxis::AxisType type
            = direction == Types::AxisDirection::Horizontal ? QCPAxis::atBottom : QCPAxis::atLeft;
    // The rect owns the chart axis after addAxis. m_impl is a QPointer, so it turns null if the
    // chart deletes the axis first; the null tests in the other methods rely on that.
    m_impl = new AxisImpl(axisRect, type);
    // The plain fonts are kept so that setLabelHighlighted can build on them and go back to them.
    m_labelFont = m_impl->labelFont();
    m_selectedLabelFont = m_impl->selectedLabelFont();
    axisRect->addAxis(type, m_impl);

    readOption(NodeIds::DefaultAxisGridShowMode, m_gridShowMode);
    readOption(NodeIds::DetectBinaryAxes, m_detectBinary);

    m_defaultGridColor = QColor(180, 180, 180, 255);
    readOption(NodeIds::DefaultAxisGridColor, m_defaultGridColor);
    m_gridColor = m_defaultGridColor;
    // Width 0 is a cosmetic pen: one pixel wide whatever the painter's scaling.
    m_impl->grid()->setPen(QPen(m_gridColor, 0, Qt::SolidLine));
    m_impl->grid()->setSubGridPen(QPen(m_gridColor, 0, Qt::DotLine));

    m_impl->setLayer(QStringLiteral("axes"));
    m_impl->grid()->setLayer(QStringLiteral("grid"));

    m_defaultAxisColor = Qt::black;
    readOption(NodeIds::DefaultAxisColor, m_defaultAxisColor);
    m_axisColor = m_defaultAxisColor;
    m_impl->setBasePen(QPen(m_axisColor, 1, Qt::SolidLine));
    m_impl->setTickPen(QPen(m_axisColor, 1, Qt::SolidLine));
    m_impl->setSubTickPen(QPen(m_axisColor, 1, Qt::SolidLine));

    m_impl->setTickLength(8, 4);
    m_impl->setSubTickLength(4, 0);

    // Must come before connectImplRange: the range signal would run onImplRangeChanged, which asks
    // for rangeWidthLimit, still pure virtual at this point.
    m_impl->setRange(-placeholderBound, placeholderBound);
    // The chart's original ticker has to be picked up before setRangeShown replaces it with a
    // placeholder ticker; installTicker brings it back once a range is shown.
    m_ownTicker = m_impl->ticker();

    // Set to true first so that setRangeShown(false) sees a change and really hides the grid and
    // installs the placeholder ticker.
    m_rangeShown = true;
    setRangeShown(false);

    connectImplRange();
    connect(m_impl.data(), &QCPAxis::selectionChanged, this,
            [this](const QCPAxis::SelectableParts &parts) { onImplSelectionChanged(int(parts)); });
    connect(&m_context.options(), &ProjectSubModel::nodeChanged, this, &Axis::onOptionChanged);

    updateLabel();
    m_impl->grid()->setVisible(false);
    m_impl->grid()->setSubGridVisible(false);
}

Axis::~Axis()
{
    // Set first: it makes updateLabel and recomputeDataRange return at once if a listener or a
    // dying source leads back here. The derived part is already gone, so the virtual methods they
    // depend on can no longer be called.
    m_beingDeleted = true;
    emit aboutToBeDeleted();

    if (!m_sources.empty()) {
        const SourceIDSet removed = m_sourceIds;
        // The members are emptied before the sources are destroyed, so whoever looks at the axis
        // meanwhile finds no half-destroyed source. By the time sourcesChanged goes out the
        // objects are gone and only their ids remain, unlike in takeSource, where the source still
        // lives during the signal.
        auto sources = std::move(m_sources);
        m_sources.clear();
        m_sourceIds.clear();
        for (auto &entry : sources)
            entry.second.reset();
        emit sourcesChanged(*this, {}, removed, {});
        emit redrawRequested();
    }

    if (m_impl) {
        // Disconnected before removal so that nothing the chart axis emits on its way out reaches
        // this object. removeAxis deletes the chart axis; without a rect it is deleted directly.
        disconnect(m_impl.data(), nullptr, this, nullptr);
        if (m_axisRect)
            m_axisRect->removeAxis(m_impl);
        else
            delete m_impl.data();
        m_impl = nullptr;
        emit redrawRequested();
    }
    m_defaultScaler.reset();
    m_ownTicker.reset();
}

QCPAxisRect *Axis::axisRect() const
{
    return m_axisRect;
}

QCPAxis *Axis::impl() const
{
    return m_impl.data();
}

// ---- names and labels ----

QString Axis::defaultName() const
{
    // The time format wins over the binary one: m_binary matters only for an axis that is not a
    // time axis.
    Types::ProjectNodeID option = NodeIds::DataAxisFmt;
    if (m_sourceType == SourceType::time())
        option = NodeIds::TimeAxisFmt;
    else if (m_binary)
        option = NodeIds::DataAxisFmtBinary;
    QString format;
    if (!readOption(option, format))
        return QStringLiteral("error");
    // With id 2, a format "Axis %i" gives "Axis 2".
    format.replace(QLatin1String("%i"), QString::number(m_id.value()));
    format.replace(QLatin1String("%t"), Types::axisDirectionText(m_direction));
    return format;
}

QString Axis::lockText() const
{
    if (!m_lockGroup)
        return QString();
    // Groups count from 0 but are shown from 1: group 0 reads "[LOCK 1]". The widening to 64 bits
    // keeps the + 1 from wrapping to 0 for the largest 32-bit group.
    return QStringLiteral("[LOCK %1]").arg(quint64(*m_lockGroup) + 1);
}

void Axis::updateLabel()
{
    if (m_beingDeleted || !m_impl)
        return;
    // A default name is rewritten from the current format at each call, so it follows a changed
    // setting or a switch to binary. A name given by the user stays, unless it equals the default
    // text; from then on it counts as the default and follows too.
    const QString defaultText = defaultName();
    if (m_name.isEmpty() || m_name == defaultText)
        m_nameIsDefault = true;
    if (m_nameIsDefault)
        m_name = defaultText;

    // With the name "Data 1", a count format " (%n source%s)", two sources and lock group 0, the
    // label becomes "[LOCK 1] Data 1 (2 sources)". One source drops the plural "s"; zero sources
    // keep it. An unreadable count format leaves the count out.
    QString label = m_name;
    QString countFormat;
    if (readOption(NodeIds::AxisSrcFmt, countFormat)) {
        const auto count = m_sources.size();
        countFormat.replace(QLatin1String("%n"), QString::number(count));
        countFormat.replace(QLatin1String("%s"), count == 1 ? QString() : QStringLiteral("s"));
        label += countFormat;
    }
    // Both texts go into a single arg call, which replaces in one pass, so a "%1" or "%2" typed
    // into the name is not taken for a placeholder.
    if (m_lockGroup)
        label = QStringLiteral("%1 %2").arg(lockText(), label);

    // Adding or removing a source ends up here each time; the comparison saves a redraw and a
    // signal when the text stays the same.
    if (label != m_impl->label()) {
        m_impl->setLabel(label);
        emit redrawRequested();
        emit axisLabelChanged(*this, label);
    }
}

void Axis::setName(const QString &name)
{
    const QString cut = name.left(64);
    // Only a first guess: updateLabel also sets the flag when the name equals the default, and
    // fills in the default for an empty name. The signal therefore comes after it and reports the
    // settled name and flag.
    m_nameIsDefault = cut.isEmpty();
    m_name = cut;
    updateLabel();
    emit axisNameChanged(m_name, m_nameIsDefault);
}

void Axis::setLockGroup(const std::optional<quint32> &group)
{
    // No group and group 0 are different values here, so joining group 0 counts as a change.
    if (group == m_lockGroup)
        return;
    m_lockGroup = group;
    updateLabel();
}

// ---- colours, grid, selection, highlight ----

void Axis::setAxisColor(const QColor &color)
{
    // The chart axis is used unchecked in the colour setters, so it must still exist when they are
    // called.
    m_axisColor = color;
    m_impl->setBasePen(QPen(color, 1, Qt::SolidLine));
    m_impl->setTickPen(QPen(color, 1, Qt::SolidLine));
    m_impl->setSubTickPen(QPen(color, 1, Qt::SolidLine));
    m_impl->setLabelColor(color);
    m_impl->setTickLabelColor(color);
    emit axisColorChanged(color);
    emit redrawRequested();
}

void Axis::setGridColor(const QColor &color)
{
    m_gridColor = color;
    m_impl->grid()->setPen(QPen(color, 0, Qt::SolidLine));
    m_impl->grid()->setSubGridPen(QPen(color, 0, Qt::DotLine));
    emit gridColorChanged(color);
    emit redrawRequested();
}

void Axis::setGridShowMode(Types::AxisGridShowMode mode)
{
    m_gridShowMode = mode;
    updateGridVisibility();
    emit gridShowModeChanged(mode);
}

void Axis::updateGridVisibility()
{
    if (!m_impl)
        return;
    // The grid stays hidden while the placeholder is shown, whatever the mode. In ShowWhenSelected
    // it follows m_selectedParts, so that must be up to date before this method is called.
    bool show = false;
    if (m_rangeShown) {
        show = m_gridShowMode == Types::AxisGridShowMode::ShowAlways
                || (m_gridShowMode == Types::AxisGridShowMode::ShowWhenSelected
                    && m_selectedParts >= 1);
    }
    if (m_impl->grid()->visible() != show) {
        m_impl->grid()->setVisible(show);
        m_impl->grid()->setSubGridVisible(show);
        emit redrawRequested();
    }
}

void Axis::onImplSelectionChanged(int parts)
{
    const QCPAxis::SelectableParts p(parts);
    // m_selectedParts is 0 or 3, so one comparison covers both directions. From 0, a single
    // selected part (1 >= 0) selects the whole axis. From 3, a report of one or two parts (2 < 3)
    // means that a part was dropped, and deselects the whole axis.
    const int n = int(p.testFlag(QCPAxis::spAxis)) + int(p.testFlag(QCPAxis::spTickLabels))
            + int(p.testFlag(QCPAxis::spAxisLabel));
    const bool wasSelected = m_selectedParts >= 1;
    const bool selected = n > 0 && n >= m_selectedParts;
    // Must be stored before setSelected: that changes the chart's parts, which runs this handler
    // again, and the nested call has to find the state unchanged so that selectedChanged goes out
    // once.
    m_selectedParts = selected ? 3 : 0;
    if (selected != wasSelected) {
        setSelected(selected);
        emit selectedChanged(*this, selected);
        emit redrawRequested();
    }
}

void Axis::setSelected(bool selected)
{
    const QCPAxis::SelectableParts parts = selected ? allParts : QCPAxis::spNone;
    if (m_impl->selectedParts() != parts)
        m_impl->setSelectedParts(parts); // the chart reports it through selectionChanged
    // The handler has stored this already if the chart's parts changed; it is needed here when
    // they matched and the chart reported nothing. updateGridVisibility reads it next.
    m_selectedParts = selected ? 3 : 0;
    updateGridVisibility();
    emit redrawRequested();
}

void Axis::setLabelHighlighted(bool highlighted)
{
    if (highlighted == m_labelHighlighted)
        return;
    m_labelHighlighted = highlighted;
    if (highlighted) {
        // Starts from the saved font rather than the chart's current one, so switching the
        // highlight off restores exactly what was there. Both fonts are changed because the chart
        // draws a selected axis with the second one.
        QFont font = m_labelFont;
        font.setOverline(true);
        font.setUnderline(true);
        QFont selectedFont = m_selectedLabelFont;
        selectedFont.setOverline(true);
        selectedFont.setUnderline(true);
        m_impl->setLabelFont(font);
        m_impl->setSelectedLabelFont(selectedFont);
    } else {
        m_impl->setLabelFont(m_labelFont);
        m_impl->setSelectedLabelFont(m_selectedLabelFont);
    }
    emit redrawRequested();
}

// ---- tickers, scaler, zoom and drag ----

void Axis::setOwnTicker(const QSharedPointer<QCPAxisTicker> &ticker)
{
    // Kept even while the placeholder is shown; installTicker puts it to use once a range is
    // shown.
    m_ownTicker = ticker;
    installTicker();
}

void Axis::setTickCount(int count)
{
    // Goes to the axis's own ticker even if a placeholder ticker is installed, so the count
    // already holds when the own ticker returns.
    if (m_ownTicker)
        m_ownTicker->setTickCount(count);
}

void Axis::resetDefaultScaler()
{
    // Leaves the visible range where it is. The new scaler counts from the next setDataRange
    // without a visible range, and in visibleRangeLimit from now on.
    m_defaultScaler = AxisScaler::createDefault(&m_context.project(), *this);
}

namespace {

// The rect's setters take the lists of both orientations at once, so both are read, one is edited
// and both are written back; passing only one would drop the axes of the other orientation. The
// contains test prevents a duplicate entry, and removing an absent axis does nothing.
void setAxisInList(QCPAxisRect &rect, QCPAxis *axis, bool enabled, bool zoom)
{
    QList<QCPAxis *> horizontal
            = zoom ? rect.rangeZoomAxes(Qt::Horizontal) : rect.rangeDragAxes(Qt::Horizontal);
    QList<QCPAxis *> vertical
            = zoom ? rect.rangeZoomAxes(Qt::Vertical) : rect.rangeDragAxes(Qt::Vertical);
    QList<QCPAxis *> &list = axis->orientation() == Qt::Horizontal ? horizontal : vertical;
    if (enabled && !list.contains(axis))
        list.append(axis);
    else if (!enabled)
        list.removeAll(axis);
    if (zoom)
        rect.setRangeZoomAxes(horizontal, vertical);
    else
        rect.setRangeDragAxes(horizontal, vertical);
}

} // namespace

void Axis::setRangeZoomEnabled(bool enabled)
{
    if (m_axisRect && m_impl)
        setAxisInList(*m_axisRect, m_impl, enabled, true);
}

bool Axis::isRangeZoomEnabled() const
{
    return m_axisRect && m_impl
            && m_axisRect->rangeZoomAxes(m_impl->orientation()).contains(m_impl.data());
}

void Axis::setRangeDragEnabled(bool enabled)
{
    if (m_axisRect && m_impl)
        setAxisInList(*m_axisRect, m_impl, enabled, false);
}

bool Axis::isRangeDragEnabled() const
{
    return m_axisRect && m_impl
            && m_axisRect->rangeDragAxes(m_impl->orientation()).contains(m_impl.data());
}

// ---- sources ----

bool Axis::acceptsSource(const UniqueSourceID &) const
{
    return true;
}

bool Axis::matchesSource(const AxisSource &source) const
{
    return source.sourceType() == m_sourceType;
}

bool Axis::insertSourceShared(std::unique_ptr<AxisSource> source)
{
    if (!source || !matchesSource(*source))
        return false;
    // These connections end with the source: if the id turns out to be present already, the source
    // is destroyed on return and the connections go with it.
    connect(source.get(), &AxisSource::dataRangeChanged, this, &Axis::onSourceDataRangeChanged);
    connect(source.get(), &AxisSource::aboutToBeInvalidated, this,
            &Axis::onSourceAboutToBeInvalidated);
    connect(source.get(), &AxisSource::refreshRequested, this, &Axis::onSourceRefreshRequested);
    // Copied before the source is moved into the map, since source is null afterwards.
    const UniqueSourceID id = source->id();
    if (m_sources.count(id))
        return false;
    m_sources.emplace(id, std::move(source));
    m_sourceIds.insert(id);
    // Sent before the range is widened: a listener finds the new source on the axis but still the
    // old data range, whose change is reported separately by dataRangeChanged.
    emit sourcesChanged(*this, {id}, {}, {});
    widenDataRangeBy(id);
    updateLabel();
    emit redrawRequested();
    return true;
}

std::unique_ptr<AxisSource> Axis::takeSource(const UniqueSourceID &id)
{
    const auto it = m_sources.find(id);
    if (it == m_sources.end())
        return nullptr;
    std::unique_ptr<AxisSource> source = std::move(it->second);
    m_sources.erase(it);
    m_sourceIds.erase(id);
    // From here on the source belongs to the caller, and its later range changes must not reach
    // this axis. The signal below still goes out while the source is alive.
    disconnect(source.get(), nullptr, this, nullptr);
    emit sourcesChanged(*this, {}, {id}, {});
    recomputeDataRange(SourceRemoved);
    updateLabel();
    emit redrawRequested();
    return source;
}

void Axis::onSourceAboutToBeInvalidated(AxisSource &source)
{
    // The dataset of the source goes, and with it every source of it on this axis: they leave
    // together, in one report, instead of one report (and one removal of plots, table rows
    // and project elements downstream) per source.
    TagDataSet *const dataSet = source.id().dataSet;
    // The ids of one data set must be neighbours in the map, ordered by data set first and
    // starting at number 0. That lets this walk begin at the first of them and stop at the first
    // id of another set.
    const auto first = m_sources.lower_bound(UniqueSourceID(dataSet, 0));
    auto last = first;
    SourceIDSet removed;
    std::vector<std::unique_ptr<AxisSource>> going;
    while (last != m_sources.end() && last->first.dataSet == dataSet) {
        removed.emplace_hint(removed.end(), last->first);
        // Cuts off the sibling sources too, so their own notices about the same data set no longer
        // arrive here.
        disconnect(last->second.get(), nullptr, this, nullptr);
        going.push_back(std::move(last->second));
        ++last;
    }
    if (going.empty())
        return;
    // Erased before any signal, so listeners see the axis without these sources. The objects
    // themselves live on in going until the signals are through, for listeners that still hold a
    // pointer to one.
    m_sources.erase(first, last);
    for (const UniqueSourceID &id : removed)
        m_sourceIds.erase(id);
    emit sourcesChanged(*this, {}, removed, {});
    recomputeDataRange(SourceRemoved);
    updateLabel();
    emit redrawRequested();
    going.clear();
}

void Axis::onSourceRefreshRequested(AxisSource &source)
{
    // Reports the id as changed and nothing more; a new range arrives through
    // onSourceDataRangeChanged.
    emit sourcesChanged(*this, {}, {}, {source.id()});
}

QString Axis::firstSourceText(double value, const AxisValueTextOptions &options) const
{
    return m_sources.empty() ? QString() : m_sources.begin()->second->valueText(value, options);
}

Types::DoubleValue Axis::firstSourceValue(double coordinate) const
{
    return m_sources.empty() ? Types::DoubleValue()
                             : m_sources.begin()->second->toRawValue(coordinate);
}

Types::DoubleValue Axis::firstSourceCoordinate(double raw) const
{
    return m_sources.empty() ? Types::DoubleValue() : m_sources.begin()->second->toCoordinate(raw);
}

// ---- options ----

void Axis::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // Only the name formats and binary detection take effect on an existing axis here; the default
    // colours and grid mode are read in the constructor, and a later change of them passes by this
    // handler.
    switch (id) {
    case NodeIds::TimeAxisFmt:
    case NodeIds::DataAxisFmt:
    case NodeIds::DataAxisFmtBinary:
    case NodeIds::AxisSrcFmt:
        updateLabel();
        break;
    case NodeIds::DetectBinaryAxes: {
        const QVariant value = node.value();
        // A value that does not convert to bool keeps the old setting. m_detectBinary is set
        // before isBinary is asked, because the axis types can read it through detectBinary.
        if (value.isValid() && value.canConvert<bool>()) {
            m_detectBinary = value.toBool();
            m_binary = isBinary();
            updateLabel();
        }
        break;
    }
    default:
        break;
    }
}

// ---- ranges ----

Range Axis::applyVisibleRangeLimit(const Range &range, const Range &widthLimit)
{
    // The infinite flag survives an invalid range because installTicker uses it to choose between
    // the "inf" and the "n/a" label.
    if (!range.valid) {
        Range invalid;
        invalid.infinite = range.infinite;
        return invalid;
    }
    if (!widthLimit.valid)
        return Range();
    const double w = range.width();
    const double c = (range.lower + range.upper) * 0.5;
    // Too narrow: 10..12 with a smallest width of 5 has centre 11 and becomes 8.5..13.5. If
    // rounding leaves the result narrower than the limit, each end moves outward by one
    // representable number.
    if (widthLimit.lower > w) {
        const double h = widthLimit.lower * 0.5;
        Range result(c - h, c + h);
        if (result.width() < widthLimit.lower)
            result = Range(std::nextafter(c - h, -DBL_MAX), std::nextafter(c + h, DBL_MAX));
        return result;
    }
    // Too wide: 0..200 with a largest width of 100 has centre 100 and becomes 50..150. Here the
    // rounding correction moves the ends inward.
    if (widthLimit.upper < w) {
        const double h = widthLimit.upper * 0.5;
        Range result(c - h, c + h);
        if (result.width() > widthLimit.upper)
            result = Range(std::nextafter(c - h, DBL_MAX), std::nextafter(c + h, -DBL_MAX));
        return result;
    }
    return range;
}

Range Axis::visibleRangeLimit() const
{
    if (m_defaultScaler) {
        const Range s = m_defaultScaler->scale(*this);
        // With a default-scaled range 0..50 on 400 pixels the largest width is 400 * 50 = 20000,
        // where one pixel covers 50. Without a usable scaled range or rect the width limit of the
        // axis type applies.
        if (s.valid && s.width() > 0 && m_axisRect) {
            const QRect rect = m_axisRect->rect();
            const int pixels = m_direction == Types::AxisDirection::Horizontal ? rect.width()
                                                                               : rect.height();
            // An axis rect that was never laid out has no extent yet, so no width per pixel
            // to hold a range to: a range restored before the plot's first layout (a project's
            // stored range) would otherwise be cut to the default-scaled width.
            if (pixels >= 1)
                return Range(minimumResolution(), pixels * s.width());
        }
    }
    return rangeWidthLimit();
}

void Axis::setDataRange(const Range &raw, int reason)
{
    // The uncut range is kept as well, because widenDataRangeBy must extend the true union rather
    // than the limited one.
    m_rawDataRange = raw;
    const Range r = applyVisibleRangeLimit(raw, rangeWidthLimit());
    if (r != m_dataRange) {
        // Stored before a visible range is requested: onImplRangeChanged treats what the chart
        // reports as invalid as long as m_dataRange is. The signal is only marked as pending,
        // since visible range and bounds have yet to follow.
        m_dataRange = r;
        m_dataRangeChangePending = true;
        installTicker();
        if (m_visibleRange.valid) {
            std::unique_ptr<AxisScaler> scaler;
            ProjectModel *model = &m_context.project();
            // An axis that already has a view moves it only when a source came or went; a
            // PlainUpdate creates no scaler, so growing data does not by itself rescale the view.
            // Without a view the default scaler supplies the first one.
            if (reason == SourceAdded)
                scaler = AxisScaler::createAfterAddSource(model, *this);
            else if (reason == SourceRemoved)
                scaler = AxisScaler::createAfterRemoveSource(model, *this);
            if (scaler)
                setVisibleRange(scaler->scale(*this));
        } else {
            setVisibleRange(m_defaultScaler ? m_defaultScaler->scale(*this) : Range());
        }
        updateVisibleBounds();
        emitPendingChanges();
    }
    // Checked outside the range comparison, since a source can change the binary state without
    // changing the range.
    const bool binary = isBinary();
    if (binary != m_binary) {
        m_binary = binary;
        updateLabel();
    }
}

void Axis::recomputeDataRange(int reason)
{
    if (m_beingDeleted)
        return;
    Range result;
    bool any = false;
    for (const auto &entry : m_sources) {
        const Range r = entry.second->dataRange();
        if (!r.valid)
            continue;
        if (!any) {
            result = r;
            any = true;
            continue;
        }
        // A NaN has to be replaced explicitly: std::min and std::max return their first argument
        // when the comparison fails, so a NaN already in the result would stay. Otherwise this is
        // a plain union: 0..5 and 3..9 give 0..9.
        const double lower = std::isnan(result.lower) ? r.lower : std::min(result.lower, r.lower);
        const double upper = std::isnan(result.upper) ? r.upper : std::max(result.upper, r.upper);
        result = Range(lower, upper);
    }
    // With no valid range among the sources, the first one's invalid range is passed on, so that
    // its infinite flag reaches installTicker.
    if (!any && !m_sources.empty())
        result = m_sources.begin()->second->dataRange();
    setDataRange(result, reason);
    m_rawRangeIsUnion = true;
}

void Axis::widenDataRangeBy(const UniqueSourceID &id)
{
    // The union of the others and the new source's range is what the walk over every source
    // would give, without the walk: a request that adds thousands of sources made it once per
    // source. Only while the raw range is that union; otherwise the walk makes it so again.
    const auto added = m_sources.find(id);
    if (m_beingDeleted || !m_rawRangeIsUnion || !m_rawDataRange.valid || added == m_sources.end()) {
        recomputeDataRange(SourceAdded);
        return;
    }
    const Range r = added->second->dataRange();
    // A raw range 0..10 and a new source at 5..20 give 0..20. An invalid new range adds nothing,
    // but setDataRange still runs for its binary check.
    Range result = m_rawDataRange;
    if (r.valid) {
        const double lower = std::isnan(result.lower) ? r.lower : std::min(result.lower, r.lower);
        const double upper = std::isnan(result.upper) ? r.upper : std::max(result.upper, r.upper);
        result = Range(lower, upper);
    }
    setDataRange(result, SourceAdded);
}

void Axis::onSourceDataRangeChanged(AxisSource &, Range range)
{
    // Widened from the shown range, or taken from one source: no longer the union of them all.
    if (range.valid)
        m_rawRangeIsUnion = false;
    // A valid range can only widen here: with 0..10 shown, a source reporting 2..4 leaves 0..10.
    // The range narrows again when recomputeDataRange walks the sources, as it does at once when a
    // source reports an invalid range.
    if (range.valid && !m_dataRange.valid) {
        setDataRange(range, PlainUpdate);
    } else if (range.valid && m_dataRange.valid) {
        const double lower = std::isnan(m_dataRange.lower)
                ? range.lower
                : std::min(m_dataRange.lower, range.lower);
        const double upper = std::isnan(m_dataRange.upper)
                ? range.upper
                : std::max(m_dataRange.upper, range.upper);
        setDataRange(Range(lower, upper), PlainUpdate);
    } else if (!range.valid && m_dataRange.valid) {
        recomputeDataRange(PlainUpdate);
    }
}

bool Axis::setVisibleRange(const Range &range)
{
    // A request with unordered or non-finite bounds is refused by an axis that shows data:
    // zooming all the way out to the placeholder would lose the user's view for a bad request.
    // Without data (or without a visible range) the invalid range still gives the placeholder.
    if (!range.valid && m_dataRange.valid && m_visibleRange.valid)
        return false;
    const Range limited = applyVisibleRangeLimit(range, visibleRangeLimit());
    if (limited == m_visibleRange)
        return false;
    // The chart emits its range signal within this call, so visibleRange is up to date on return.
    // It may differ from the request, because onImplRangeChanged can still align it within the
    // bounds.
    requestImplRange(limited);
    return true;
}

void Axis::requestImplRange(const Range &range)
{
    if (!m_impl)
        return;
    if (range.valid)
        m_impl->setRange(range.lower, range.upper);
    else
        m_impl->setRange(-placeholderBound, placeholderBound);
}

void Axis::onImplRangeChanged(const QCPRange &newRange, const QCPRange &)
{
    // Without data, whatever the chart shows counts as no range, so the placeholder bounds are not
    // stored as a visible range.
    const Range n = m_dataRange.valid ? Range(newRange.lower, newRange.upper) : Range();
    const Range l = applyVisibleRangeLimit(n, visibleRangeLimit());
    const bool differs = l.valid != n.valid || l.infinite != n.infinite || l.lower != n.lower
            || l.upper != n.upper;
    // The nested call that this request sets off finds nothing to correct, stores the range and
    // sends the signals, so this call stops here.
    if (differs && l.valid) {
        // Corrected through the chart even when the stored range already equals l, so that
        // the chart never keeps showing a range the axis refused.
        requestImplRange(l);
        return;
    }

    // Compared before m_visibleRange is overwritten, and or-ed so that a change from an earlier
    // pass still waiting to be reported is not forgotten.
    m_visibleRangeChangePending = m_visibleRangeChangePending || l != m_visibleRange;
    // The bounds depend on the width of the view, not on its position, so plain panning can skip
    // them. The tolerance absorbs the rounding that moving both ends brings.
    const bool sameWidth = isNearlyEqual(l.width(), m_visibleRange.width());
    const bool validityChanged = l.valid != m_visibleRange.valid;
    m_visibleRange = l;
    if (!sameWidth || validityChanged)
        updateVisibleBounds();

    const Range aligned = (m_visibleRange.valid && m_visibleBounds.valid)
            ? m_visibleRange.alignedWithin(m_visibleBounds)
            : Range();
    // Signals go out only once the stored range lies within the bounds. Otherwise the aligned
    // range is requested, and the nested call reports it.
    if (aligned == m_visibleRange) {
        emitPendingChanges();
        setRangeShown(m_visibleRange.valid);
    } else {
        requestImplRange(aligned);
    }
}

void Axis::updateVisibleBounds()
{
    Range bounds;
    if (m_visibleRange.valid && m_dataRange.valid) {
        // Once a combined range is set, it replaces the axis's own data range here; an invalid one
        // falls back to the own range.
        const Range &base = m_combinedDataRange.valid ? m_combinedDataRange : m_dataRange;
        const double w = m_visibleRange.width();
        // One view width of room on each side: data 0..10 seen through a width of 4 gives bounds
        // -4..14, so the view can move until the data has just left it.
        bounds = Range(base.lower - w, base.upper + w);
    }
    // setVisibleRange below can come back here through onImplRangeChanged. The counter lets only
    // the outermost call change the bounds, which ends the recursion.
    ++m_reentrancy;
    if (m_reentrancy == 1 && bounds != m_visibleBounds) {
        m_visibleBounds = bounds;
        m_boundsChangePending = true;
        // The view is brought inside the new bounds before the signals, so listeners do not see a
        // range outside its bounds.
        setVisibleRange(bounds.valid ? m_visibleRange.alignedWithin(bounds) : Range());
        emitPendingChanges();
    }
    --m_reentrancy;
}

void Axis::emitPendingChanges()
{
    // In between, for instance with a data range but no view yet, nothing is sent. The flags stay
    // set and a later call, made once the three agree, reports the changes.
    const bool allValid = m_dataRange.valid && m_visibleRange.valid && m_visibleBounds.valid;
    const bool allInvalid = !m_dataRange.valid && !m_visibleRange.valid && !m_visibleBounds.valid;
    if (!allValid && !allInvalid)
        return;
    if (m_dataRangeChangePending) {
        // Each flag is cleared before its signal, so a listener that leads back here does not
        // trigger the same report again.
        m_dataRangeChangePending = false;
        emit dataRangeChanged(*this, m_dataRange);
    }
    if (m_boundsChangePending) {
        m_boundsChangePending = false;
        emit visibleRangeLimitChanged(*this, m_visibleBounds);
    }
    if (m_visibleRangeChangePending) {
        m_visibleRangeChangePending = false;
        emit visibleRangeChanged(*this, m_visibleRange);
    }
    emit redrawRequested();
}

void Axis::setRangeShown(bool shown)
{
    if (shown != m_rangeShown) {
        m_rangeShown = shown;
        updateGridVisibility();
        installTicker();
    }
    // Puts the chart back on the placeholder, for example when its range was changed while the
    // axis has no data. The range connection is cut meanwhile, so this reset does not pass through
    // onImplRangeChanged as a new request.
    if (!shown && m_impl && !isPlaceholder(m_impl->range())) {
        disconnect(m_implRangeConnection);
        m_impl->setRange(-placeholderBound, placeholderBound);
        connectImplRange();
    }
}

void Axis::installTicker()
{
    if (!m_impl)
        return;
    QSharedPointer<QCPAxisTicker> ticker;
    if (m_rangeShown)
        ticker = m_ownTicker;
    else if (!m_sources.empty() && m_dataRange.infinite)
        ticker = infiniteAxisTicker();
    else
        ticker = notAvailableAxisTicker();
    // An empty own ticker leaves the chart's current one in place, and a ticker already installed
    // is not set again.
    if (ticker && m_impl->ticker() != ticker)
        m_impl->setTicker(ticker);
}

void Axis::setCombinedDataRange(const Range &range)
{
    if (range == m_combinedDataRange)
        return;
    m_combinedDataRange = range;
    // Can move the view as well: a smaller combined range tightens the bounds, and the view is
    // aligned within them.
    updateVisibleBounds();
}

void Axis::connectImplRange()
{
    // The handle is kept so that setRangeShown can drop this one connection and leave the
    // selection signal connected. rangeChanged is overloaded, hence the explicit choice of the
    // form with the new and the old range.
    m_implRangeConnection = connect(
            m_impl.data(),
            QOverload<const QCPRange &, const QCPRange &>::of(&QCPAxis::rangeChanged), this,
            [this](const QCPRange &n, const QCPRange &o) { onImplRangeChanged(n, o); });
}

} // namespace Zv::Plot

#include "moc_axis.cpp"
