#include "plot/axes/timeaxis.h"

#include "base/util/timespan.h"
#include "plot/axes/axistimesource.h"
#include "plot/axes/timeaxislocationeditor.h"
#include "plot/axes/timeaxisrangeeditor.h"
#include "plot/axes/wholemilliseconds.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QPointer>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Zv::Plot {

namespace {

// A date-time ticker that asks for fewer ticks when the axis is too short for its configured
// count of labels side by side, so that the wide date-time labels never run into each other.
class AdaptiveDateTimeTicker : public QCPAxisTickerDateTime
{
public:
    void setAxis(QCPAxis *axis) { m_axis = axis; }

    // The chart chooses its ticks before it lays itself out, so for the axis length of the
    // redraw before; true when the length it has now asks for other ticks.
    bool isChosenForAnotherLength()
    {
        // Checked after every redraw: the length alone, unless it changed.
        if (m_stepUsed <= 0 || axisLength() == m_lengthUsed)
            return false;
        const int configured = tickCount();
        const double step = chooseStep(m_rangeUsed);
        setTickCount(configured);
        return step != m_stepUsed;
    }

protected:
    double getTickStep(const QCPRange &range) override
    {
        const int configured = tickCount();
        m_rangeUsed = range;
        m_stepUsed = chooseStep(range);
        setTickCount(configured);
        return m_stepUsed;
    }

private:
    // The step for the axis as it is laid out now; leaves the tick count changed.
    double chooseStep(const QCPRange &range)
    {
        const int configured = tickCount();
        double extent = 0;
        double length = 0;
        measure(extent, length);
        m_lengthUsed = length;
        if (extent <= 0 || length <= 0 || range.size() <= 0)
            return QCPAxisTickerDateTime::getTickStep(range);
        // Labels with room of half a label between neighbours.
        int count = std::min(configured, std::max(1, int(length / (extent * 1.5))));
        setTickCount(count);
        double step = QCPAxisTickerDateTime::getTickStep(range);
        // The base ticker rounds to steps of the clock (15 or 30 minutes, ...), which may be
        // shorter than asked: fewer ticks until neighbouring labels keep a space between them.
        while (count > 1 && step / range.size() * length < extent * 1.25) {
            setTickCount(--count);
            step = QCPAxisTickerDateTime::getTickStep(range);
        }
        return step;
    }

    // The extent of a label along the axis and the axis length, in pixels; 0 when unknown.
    void measure(double &extent, double &length) const
    {
        if (!m_axis || !m_axis->axisRect())
            return;
        // A selected axis draws its labels in its selected (bold) font.
        const bool selected = m_axis->selectedParts().testFlag(QCPAxis::spTickLabels);
        const QFontMetrics metrics(selected ? m_axis->selectedTickLabelFont()
                                            : m_axis->tickLabelFont());
        const QString sample = QLocale::c().toString(
                QDateTime(QDate(2000, 12, 28), QTime(23, 59, 58, 888)), dateTimeFormat());
        const QRect box = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, sample);
        const bool horizontal = m_axis->orientation() == Qt::Horizontal;
        extent = horizontal ? box.width() : box.height();
        length = axisLength();
    }

    double axisLength() const
    {
        if (!m_axis || !m_axis->axisRect())
            return 0;
        return m_axis->orientation() == Qt::Horizontal ? m_axis->axisRect()->width()
                                                       : m_axis->axisRect()->height();
    }

    QPointer<QCPAxis> m_axis;
    QCPRange m_rangeUsed;
    double m_stepUsed = 0;
    double m_lengthUsed = 0;
};

} // namespace

TimeAxis::TimeAxis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
                   Types::AxisDirection direction, const QString &dateTimeFormat)
    : Axis(context, axisRect, layers, id, SourceType::time(), direction)
    , m_dateTimeFormat(dateTimeFormat)
{
    QSharedPointer<AdaptiveDateTimeTicker> ticker(new AdaptiveDateTimeTicker);
    ticker->setAxis(impl());
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(m_dateTimeFormat);
    m_ticksForAnotherLength = [weak = ticker.toWeakRef()] {
        const QSharedPointer<AdaptiveDateTimeTicker> strong = weak.toStrongRef();
        return strong && strong->isChosenForAnotherLength();
    };
    // Checked on the next turn, when the redraw that laid the chart out is over.
    connect(impl()->parentPlot(), &QCustomPlot::afterReplot, this, &TimeAxis::onChartRedrawn,
            Qt::QueuedConnection);
    setOwnTicker(ticker);
    setTickCount(6);
    resetDefaultScaler();
}

TimeAxis::~TimeAxis() = default;

void TimeAxis::onChartRedrawn()
{
    // The labels were spaced for the length the axis had before: once more with this one.
    if (m_ticksForAnotherLength && m_ticksForAnotherLength())
        emit redrawRequested();
}

bool TimeAxis::addSource(const UniqueSourceID &id)
{
    const UniqueSourceID timeId(id.dataSet, Types::timestampTagIdx);
    if (hasSource(timeId))
        return false;
    return insertSource(createSource(timeId));
}

bool TimeAxis::insertSource(std::unique_ptr<AxisSource> source)
{
    return insertSourceShared(std::move(source));
}

std::unique_ptr<AxisSource> TimeAxis::createSource(const UniqueSourceID &id)
{
    if (!id.dataSet)
        return nullptr;
    return std::make_unique<AxisTimeSource>(*id.dataSet);
}

bool TimeAxis::hasSource(const UniqueSourceID &id) const
{
    return sourceIds().count(UniqueSourceID(id.dataSet, Types::timestampTagIdx)) > 0;
}

QString TimeAxis::rangeWidthText(const Range &range) const
{
    if (!range.valid)
        return QStringLiteral("---");
    const Types::DoubleValue lower = firstSourceValue(range.lower);
    const Types::DoubleValue upper = firstSourceValue(range.upper);
    if (!lower.valid || !upper.valid)
        return QStringLiteral("---");
    const quint64 a = wholeMilliseconds(lower.value).value_or(0);
    const quint64 b = wholeMilliseconds(upper.value).value_or(0);
    const bool negative = b < a;
    return Base::Util::TimeSpan(negative ? a - b : b - a, negative).toString();
}

Range TimeAxis::rangeWidthLimit() const
{
    return Range(0.001, DBL_MAX);
}

void TimeAxis::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    Axis::onOptionChanged(id, node);
    if (id == Types::NodeIds::ScaleTimeAxisDefault)
        resetDefaultScaler();
}

std::unique_ptr<AxisLocationEditor>
TimeAxis::createLocationEditor(QWidget *parent, int mode, const Types::DoubleValue &initial)
{
    const auto editorMode = mode == AxisLocationEditor::BeginOfVisibleRange
            ? AxisLocationEditor::BeginOfVisibleRange
            : mode == AxisLocationEditor::EndOfVisibleRange ? AxisLocationEditor::EndOfVisibleRange
                                                            : AxisLocationEditor::FreeLocation;
    auto editor = std::make_unique<TimeAxisLocationEditor>(*this, editorMode, parent);
    editor->initialize(initial);
    return editor;
}

std::unique_ptr<AxisRangeEditor> TimeAxis::createRangeEditor(QWidget *parent)
{
    auto editor = std::make_unique<TimeAxisRangeEditor>(*this, parent);
    editor->initialize();
    return editor;
}

} // namespace Zv::Plot

#include "moc_timeaxis.cpp"
