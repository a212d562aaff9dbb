#include "plot/plot/graphchart.h"

#include "plot/plot/chartlegendentry.h"
#include "plot/plot/denselinepainter.h"
#include "plot/plot/graphmarks.h"
#include "plot/plot/graphpointsqueries.h"
#include "plot/plot/graphsampling.h"
#include "plot/plot/scatterstamp.h"
#include "plot/plot/screenpainting.h"
#include "plot/plot/screenspanbatch.h"
#include "plot/reader/keptworkerthreads.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

namespace Zv::Plot {

namespace {

// What a graph's line in pixels follows besides the points: the axes' ranges, directions,
// scales and place, the line style and the sampling.
struct LineState
{
    const void *chart = nullptr;
    // The columns read: they move when a dataset grows, and differ for other points.
    const void *keys = nullptr;
    const void *values = nullptr;
    int begin = 0;
    int end = 0;
    std::size_t valuesStored = 0;
    QCPRange keyRange;
    QCPRange valueRange;
    QRect keyRect;
    QRect valueRect;
    int keyFlags = 0;
    int valueFlags = 0;
    int lineStyle = 0;
    bool adaptive = false;

    static int flagsOf(const QCPAxis &axis)
    {
        return int(axis.orientation()) | (axis.rangeReversed() ? 8 : 0)
                | (axis.scaleType() == QCPAxis::stLogarithmic ? 16 : 0) | (int(axis.axisType()) << 8);
    }

    friend bool operator==(const LineState &a, const LineState &b)
    {
        return a.chart == b.chart && a.keys == b.keys && a.values == b.values
                && a.begin == b.begin && a.end == b.end
                && a.valuesStored == b.valuesStored && a.keyRange == b.keyRange
                && a.valueRange == b.valueRange && a.keyRect == b.keyRect
                && a.valueRect == b.valueRect && a.keyFlags == b.keyFlags
                && a.valueFlags == b.valueFlags && a.lineStyle == b.lineStyle
                && a.adaptive == b.adaptive;
    }
};

// A graph's line in pixels, and whether it was reduced to a few points per pixel column (the
// columns hold many samples).
struct ChartLine
{
    QVector<QPointF> points;
    bool reduced = false;
};

// The lines last built for a few graphs. A wheel step or a click asks every graph under the
// mouse how near its line passes, and the drawing that follows builds the same line again for
// the same view (or the other way round): the second one takes the first one's line. Shared by
// all charts, so that a plot of many graphs keeps only a few lines. GUI thread only.
class LineCache
{
public:
    static LineCache &instance()
    {
        static LineCache cache;
        return cache;
    }

    bool find(const LineState &state, ChartLine &line)
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == state) {
                line = m_entries[i].second;
                std::rotate(m_entries.begin(), m_entries.begin() + std::ptrdiff_t(i),
                            m_entries.begin() + std::ptrdiff_t(i) + 1);
                return true;
            }
        }
        return false;
    }

    void store(const LineState &state, const ChartLine &line)
    {
        forget(state.chart);
        m_entries.insert(m_entries.begin(), {state, line});
        if (m_entries.size() > capacity)
            m_entries.pop_back();
    }

    void forget(const void *chart)
    {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [chart](const auto &entry) {
                                           return entry.first.chart == chart;
                                       }),
                        m_entries.end());
    }

private:
    static constexpr std::size_t capacity = 16;
    std::vector<std::pair<LineState, ChartLine>> m_entries;
};

quint64 linesSampled = 0;
quint64 marksSampled = 0;

class GraphChart;

// The marks a chart whose selection looks as the rest draws under its one line: those of the
// unselected segments, then those of the selected ones, each look's where it has marks.
struct OneLineMarks
{
    QList<QCPDataRange> unselectedSegments;
    QList<QCPDataRange> selectedSegments;
    QVector<QPointF> unselected;
    QVector<QPointF> selected;
};

// What a chart's marks were sampled for before the drawing, and the marks.
struct PreparedMarks
{
    LineState state;
    int count = 0;
    int scatterSkip = 0;
    int selectable = 0;
    QCPDataSelection selection;
    bool unselectedMarked = false;
    bool selectedMarked = false;
    OneLineMarks marks;
};

// What a chart's dense line is built from away from the GUI thread, gathered on it.
struct DenseLineTask
{
    const GraphChart *chart = nullptr;
    GraphPoints points;
    LineState state;
    QRect clip;
    bool verticalKey = false;
};

// A chart's summary that lags behind its stored values, and the values to bring it up to.
struct LaggingSummary
{
    ValueSummary *summary = nullptr;
    const float *values = nullptr;
    std::size_t available = 0;
};

// Brings the summaries up to their values side by side on kept threads: each reads its own
// column and writes its own summary.
void extendSummaries(const std::vector<LaggingSummary> &lagging)
{
    const int count = int(lagging.size());
    KeptWorkerThreads::shared().forEachIndex(count, count - 1, [&](int i) {
        const LaggingSummary &one = lagging[std::size_t(i)];
        one.summary->extend(one.values, one.available);
    });
}

// One painter for all charts: it keeps its buffers from one chart to the next.
DenseLinePainter &denseLinePainter()
{
    static DenseLinePainter painter;
    return painter;
}

class GraphChart final : public QCPGraph
{
public:
    GraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource source)
        : QCPGraph(keyAxis, valueAxis)
        , m_source(std::move(source))
    { }
    ~GraphChart() override
    {
        LineCache::instance().forget(this);
        ScreenSpanBatch::instance().release(m_denseLine);
    }

    GraphPoints points() const
    {
        GraphPoints points = m_source ? m_source() : GraphPoints();
        points.count = std::max(points.count, 0);
        return points;
    }

    void lineData(int begin, int end, QVector<QCPGraphData> &out) const
    {
        const GraphPoints current = points();
        optimizedLineData(current, std::clamp(begin, 0, current.count),
                          std::clamp(end, 0, current.count), out);
    }

    // The point interface, read from the source.
    int dataCount() const override { return points().count; }
    double dataMainKey(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.key(index) : 0.0;
    }
    double dataSortKey(int index) const override { return dataMainKey(index); }
    double dataMainValue(int index) const override
    {
        const GraphPoints current = points();
        return index >= 0 && index < current.count ? current.value(index) : 0.0;
    }
    QCPRange dataValueRange(int index) const override
    {
        const double value = dataMainValue(index);
        return QCPRange(value, value);
    }
    QPointF dataPixelPosition(int index) const override
    {
        const GraphPoints current = points();
        if (index < 0 || index >= current.count)
            return {};
        return coordsToPixels(current.key(index), current.value(index));
    }
    int findBegin(double sortKey, bool expandedRange = true) const override
    {
        return points().findBegin(sortKey, expandedRange);
    }
    int findEnd(double sortKey, bool expandedRange = true) const override
    {
        return points().findEnd(sortKey, expandedRange);
    }
    QCPDataSelection selectTestRect(const QRectF &rect, bool onlySelectable) const override;
    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

    // Whether the next redraw on the screen paints the chart's whole line as a dense line that
    // is not kept yet; then task holds what building it reads. GUI thread.
    bool denseLineTask(DenseLineTask &task) const;
    // Samples the task's line and keeps its dense line for the redraw, which paints it as it
    // would have built it. Any thread, one per chart, while the GUI thread waits: it reads the
    // points and axes and writes only this chart's summary and kept line.
    void buildDenseLine(const DenseLineTask &task, DenseLinePainter &painter) const;
    // Whether the summary of the points lags behind their stored values; then `lagging` says
    // what brings it up to them. GUI thread.
    bool summaryLags(const GraphPoints &points, LaggingSummary &lagging) const;
    // Whether the next redraw on the screen draws the chart's selection as the rest under one
    // line, with marks; then the chart holds what sampling them reads, and `points` the points.
    // GUI thread.
    bool marksTask(GraphPoints &points) const;
    // Samples the marks of marksTask and keeps them for the redraw, which draws them as it
    // would have sampled them. Any thread, one per chart, while the GUI thread waits.
    void sampleMarks(const GraphPoints &points) const;

protected:
    void draw(QCPPainter *painter) override;

private:
    // The visible points of a data range, as the graph bounds them: from one before the key
    // axis range to one after it, inside the range.
    void visibleBounds(const GraphPoints &points, const QCPDataRange &restriction, int &begin,
                       int &end) const;
    // True when the line was reduced to a few points per pixel column.
    bool optimizedLineData(const GraphPoints &points, int begin, int end,
                           QVector<QCPGraphData> &lineData) const;
    // What the line of the points of a data range follows; its end equals its begin when no
    // point is visible.
    LineState lineStateOf(const GraphPoints &points, const QCPDataRange &range) const;
    void linesOf(const GraphPoints &points, const QCPDataRange &range, ChartLine &line) const;
    void linesOf(const GraphPoints &points, const LineState &state, ChartLine &line) const;
    // The line of `state`, sampled from the points (no shared store, no count).
    void sampleLines(const GraphPoints &points, const LineState &state, ChartLine &line) const;
    // Whether the points begin .. end - 1 are reduced to a few points per pixel column.
    bool reducesLine(const GraphPoints &points, int begin, int end, int &maxCount) const;
    // Keeps the dense line just built for the next redraw when it is small enough.
    void keepDenseLine(const LineState &state, const QRect &clip) const;
    // Draws the line of `state`; a dense line is kept for the next redraw.
    void drawLine(QCPPainter *painter, const ChartLine &line, const LineState &state) const;
    void drawFillAndLine(QCPPainter *painter, const GraphPoints &points,
                         const QCPDataRange &range, ChartLine &line, bool selectedSegment) const;
    // Draws the line of a data range as the dense line painted last when nothing it follows
    // changed since; true when it did.
    bool drawKeptDenseLine(QCPPainter *painter, const LineState &state) const;
    void drawScatters(QCPPainter *painter, const QVector<QPointF> &scatters,
                      const QCPScatterStyle &style) const;
    void drawSelectionDecoration(QCPPainter *painter) const;
    // The marks of the segments of each look, one segment after the other, through one buffer,
    // which keeps what a point that is not a number leaves in its place.
    void sampleOneLineMarks(const GraphPoints &points, bool unselectedMarked, bool selectedMarked,
                            OneLineMarks &marks) const;
    // Whether the marks prepared before the drawing were sampled for these points and the
    // chart's axes, selection and marks as they are now.
    bool marksPreparedFor(const PreparedMarks &prepared, const GraphPoints &points) const;
    double pointDistance(const GraphPoints &points, const QPointF &pixel, int &closest) const;
    // The summary brought up to the stored values; null when the points are not a dataset's
    // time stamps and samples.
    const ValueSummary *summaryOf(const GraphPoints &points) const;
    // The values the summary is to cover; null when the points are not a dataset's time stamps
    // and samples.
    static const float *summarisedValues(const GraphPoints &points, std::size_t &available);
    // Brings the summaries of this chart and of the other visible charts of the plot that lag
    // behind their stored values up to them, side by side on several threads: the first
    // redraw after a load needs them all, and each reads its own column. GUI thread.
    void extendSummariesAlongside() const;

    GraphPointsSource m_source;
    mutable ValueSummary m_summary;
    // The dense line painted last and what it followed: a redraw that changes only the look (a
    // selection, a pen) or another plot paints it again instead of sampling the line anew. At
    // most keptDenseLineBytes, about 6 bytes per pixel column for a line of steep pieces.
    mutable DenseLine m_denseLine;
    mutable LineState m_denseLineState;
    mutable QRect m_denseLineClip;
    mutable bool m_denseLineKept = false;
    // Marks sampled before the redraw under way, given up once it drew the chart.
    mutable PreparedMarks m_preparedMarks;
    mutable bool m_marksPrepared = false;
    static constexpr std::size_t keptDenseLineBytes = 64 * 1024;
};

const float *GraphChart::summarisedValues(const GraphPoints &points, std::size_t &available)
{
    const float *values = points.values.samples();
    if (!points.keys.timestamps() || !values)
        return nullptr;
    available = std::min(std::size_t(points.count), points.values.stored());
    return values;
}

const ValueSummary *GraphChart::summaryOf(const GraphPoints &points) const
{
    std::size_t available = 0;
    const float *values = summarisedValues(points, available);
    if (!values)
        return nullptr;
    // Never on a helper of prepareChartLines: it brought the summaries up to date before.
    if (m_summary.covered() / ValueSummary::fanOut != available / ValueSummary::fanOut)
        extendSummariesAlongside();
    // The column may have moved since (the dataset grew or was compacted): it holds the same
    // values, which the summary describes by their indices.
    m_summary.extend(values, available);
    return &m_summary;
}

bool GraphChart::summaryLags(const GraphPoints &points, LaggingSummary &lagging) const
{
    std::size_t available = 0;
    const float *values = summarisedValues(points, available);
    if (!values || m_summary.covered() / ValueSummary::fanOut == available / ValueSummary::fanOut)
        return false;
    lagging = {&m_summary, values, available};
    return true;
}

void GraphChart::extendSummariesAlongside() const
{
    // Below this many values a summary is built in well under a millisecond.
    constexpr std::size_t largeColumn = std::size_t(1) << 16;
    std::vector<LaggingSummary> lagging;
    QCustomPlot *plot = mParentPlot;
    for (int i = 0, count = plot ? plot->plottableCount() : 0; i < count; ++i) {
        const auto *chart = dynamic_cast<const GraphChart *>(plot->plottable(i));
        if (!chart || (chart != this && !chart->realVisibility()))
            continue;
        LaggingSummary one;
        if (chart->summaryLags(chart->points(), one) && one.available >= largeColumn)
            lagging.push_back(one);
    }
    if (lagging.size() >= 2)
        extendSummaries(lagging);
}

bool GraphChart::optimizedLineData(const GraphPoints &points, int begin, int end,
                                   QVector<QCPGraphData> &lineData) const
{
    QCPAxis *keyAxis = mKeyAxis.data();
    if (!keyAxis || !mValueAxis || begin >= end)
        return false;
    const int dataCount = end - begin;
    int maxCount = 0;
    if (!reducesLine(points, begin, end, maxCount)) {
        // Fewer than two points per pixel on average are drawn one by one.
        lineData.reserve(lineData.size() + dataCount);
        for (int i = begin; i < end; ++i)
            lineData.append(QCPGraphData(points.key(i), points.value(i)));
        return false;
    }
    if (const ValueSummary *summary = summaryOf(points)) {
        const SummarisedPoints summarised{points.keys.timestamps(), points.values.samples(),
                                          points.values.stored(), summary};
        sampleLine(*keyAxis, summarised, begin, end, lineData);
    } else {
        sampleLine(*keyAxis, PlainPoints{points}, begin, end, lineData);
    }
    return true;
}

bool GraphChart::reducesLine(const GraphPoints &points, int begin, int end, int &maxCount) const
{
    maxCount = std::numeric_limits<int>::max();
    if (mAdaptiveSampling) {
        const QCPAxis &keyAxis = *mKeyAxis;
        const double keyPixelSpan = qAbs(keyAxis.coordToPixel(points.key(begin))
                                         - keyAxis.coordToPixel(points.key(end - 1)));
        if (2 * keyPixelSpan + 2 < double(std::numeric_limits<int>::max()))
            maxCount = int(2 * keyPixelSpan + 2);
    }
    return mAdaptiveSampling && end - begin >= maxCount;
}

void GraphChart::visibleBounds(const GraphPoints &points, const QCPDataRange &restriction,
                               int &begin, int &end) const
{
    if (restriction.isEmpty() || !mKeyAxis) {
        begin = end = points.count;
        return;
    }
    const QCPRange range = mKeyAxis->range();
    QCPDataRange bounds(points.findBegin(range.lower, true), points.findEnd(range.upper, true));
    bounds = bounds.bounded(restriction.bounded(QCPDataRange(0, points.count)));
    begin = bounds.begin();
    end = bounds.end();
}

LineState GraphChart::lineStateOf(const GraphPoints &points, const QCPDataRange &range) const
{
    LineState state;
    visibleBounds(points, range, state.begin, state.end);
    if (state.begin == state.end)
        return state;
    state.chart = this;
    state.keys = points.keys.timestamps() ? static_cast<const void *>(points.keys.timestamps())
                                          : static_cast<const void *>(points.keys.samples());
    state.values = points.values.timestamps()
            ? static_cast<const void *>(points.values.timestamps())
            : static_cast<const void *>(points.values.samples());
    state.valuesStored = points.values.stored();
    state.keyRange = mKeyAxis->range();
    state.valueRange = mValueAxis->range();
    state.keyRect = mKeyAxis->axisRect()->rect();
    state.valueRect = mValueAxis->axisRect()->rect();
    state.keyFlags = LineState::flagsOf(*mKeyAxis);
    state.valueFlags = LineState::flagsOf(*mValueAxis);
    state.lineStyle = int(mLineStyle);
    state.adaptive = mAdaptiveSampling;
    return state;
}

void GraphChart::linesOf(const GraphPoints &points, const QCPDataRange &range,
                         ChartLine &line) const
{
    linesOf(points, lineStateOf(points, range), line);
}

void GraphChart::linesOf(const GraphPoints &points, const LineState &state, ChartLine &line) const
{
    const int begin = state.begin;
    const int end = state.end;
    line.reduced = false;
    QVector<QPointF> &lines = line.points;
    if (begin == end) {
        lines.clear();
        return;
    }
    LineCache &cache = LineCache::instance();
    if (cache.find(state, line))
        return;
    ++linesSampled;
    sampleLines(points, state, line);
    cache.store(state, line);
}

void GraphChart::sampleLines(const GraphPoints &points, const LineState &state,
                             ChartLine &line) const
{
    const int begin = state.begin;
    const int end = state.end;
    QVector<QPointF> &lines = line.points;
    line.reduced = false;
    QVector<QCPGraphData> lineData;
    if (mLineStyle != lsNone)
        line.reduced = optimizedLineData(points, begin, end, lineData);
    // Key pixels ascending, as the graph's line functions expect.
    if (mKeyAxis->rangeReversed() != (mKeyAxis->orientation() == Qt::Vertical))
        std::reverse(lineData.begin(), lineData.end());
    switch (mLineStyle) {
    case lsNone:
        lines.clear();
        break;
    case lsLine:
        lines = dataToLines(lineData);
        break;
    case lsStepLeft:
        lines = dataToStepLeftLines(lineData);
        break;
    case lsStepRight:
        lines = dataToStepRightLines(lineData);
        break;
    case lsStepCenter:
        lines = dataToStepCenterLines(lineData);
        break;
    case lsImpulse:
        lines = dataToImpulseLines(lineData);
        break;
    }
}

void GraphChart::drawLine(QCPPainter *painter, const ChartLine &line, const LineState &state) const
{
    ScreenSpanBatch &batch = ScreenSpanBatch::instance();
    if (mLineStyle == lsImpulse) {
        batch.flush();
        drawImpulsePlot(painter, line.points);
        return;
    }
    if (mLineStyle != lsLine || !line.reduced || !DenseLinePainter::suits(*painter, painter->pen())) {
        batch.flush();
        drawLinePlot(painter, line.points);
        return;
    }
    const QRect clip = clipRect();
    if (!DenseLinePainter::fits(clip)) {
        batch.flush();
        drawLinePlot(painter, line.points);
        return;
    }
    applyDefaultAntialiasingHint(painter);
    DenseLinePainter &dense = denseLinePainter();
    // The line built last may still be held: its spans go before it changes.
    batch.release(m_denseLine);
    dense.build(line.points, mKeyAxis->orientation() == Qt::Vertical, clip, m_denseLine);
    // Only a line kept until the next redraw stays unchanged until the batch writes it.
    dense.paint(*painter, m_denseLine, m_denseLine.bytes() <= keptDenseLineBytes);
    keepDenseLine(state, clip);
}

void GraphChart::keepDenseLine(const LineState &state, const QRect &clip) const
{
    // Kept for the next redraw when small enough; otherwise its memory goes.
    m_denseLineKept = m_denseLine.bytes() <= keptDenseLineBytes;
    if (m_denseLineKept) {
        m_denseLineState = state;
        m_denseLineClip = clip;
    } else {
        m_denseLine = DenseLine();
    }
}

// The way draw goes for a chart with the same look, up to the painter, which is not known
// before the redraw: its line is drawn once over all points (no selection, a selection drawn
// as the rest, or all points selected) with a pen that suits the dense line and no fill.
bool GraphChart::denseLineTask(DenseLineTask &task) const
{
    if (!mKeyAxis || !mValueAxis || mLineStyle != lsLine || !mAdaptiveSampling
        || mKeyAxis->range().size() <= 0)
        return false;
    QPen pen = mPen;
    QBrush brush = mBrush;
    if (!mSelection.isEmpty() && mSelectionDecorator
        && !(mSelectionDecorator->pen() == mPen && mSelectionDecorator->brush() == mBrush)) {
        // Drawn with the selection's look: only when that covers every point.
        if (mSelectable != QCP::stWhole
            && !(mSelection.dataRangeCount() == 1 && mSelection.dataRange(0).begin() <= 0
                 && mSelection.dataRange(0).end() >= dataCount()))
            return false;
        pen = mSelectionDecorator->pen();
        brush = mSelectionDecorator->brush();
    }
    if (!DenseLinePainter::suitsPen(pen)
        || (brush.style() != Qt::NoBrush && brush.color().alpha() != 0))
        return false;
    const QRect clip = clipRect();
    if (!DenseLinePainter::fits(clip))
        return false;
    task.points = points();
    if (task.points.count == 0)
        return false;
    task.state = lineStateOf(task.points, QCPDataRange(0, task.points.count));
    if (task.state.begin == task.state.end
        || (m_denseLineKept && task.state == m_denseLineState && clip == m_denseLineClip))
        return false;
    int maxCount = 0;
    if (!reducesLine(task.points, task.state.begin, task.state.end, maxCount))
        return false;
    task.chart = this;
    task.clip = clip;
    task.verticalKey = mKeyAxis->orientation() == Qt::Vertical;
    return true;
}

void GraphChart::buildDenseLine(const DenseLineTask &task, DenseLinePainter &painter) const
{
    ChartLine line;
    sampleLines(task.points, task.state, line);
    if (!line.reduced)
        return;
    painter.build(line.points, task.verticalKey, task.clip, m_denseLine);
    keepDenseLine(task.state, task.clip);
}

// The graph's drawing, segment by segment of unselected and selected points, with the points
// read from the source. On the screen, a selection whose line and fill look as the rest (a
// selected plot's do) has its line drawn once over all its points: in pieces, it was sampled
// and drawn anew for each of its many selected runs and the gaps between them.
void GraphChart::draw(QCPPainter *painter)
{
    if (!mKeyAxis || !mValueAxis)
        return;
    const GraphPoints current = points();
    if (mKeyAxis.data()->range().size() <= 0 || current.count == 0)
        return;
    if (mLineStyle == lsNone && mScatterStyle.isNone())
        return;

    // Marks prepared for this redraw are used once, if still what the chart would sample.
    PreparedMarks prepared;
    if (m_marksPrepared) {
        std::swap(prepared, m_preparedMarks);
        m_marksPrepared = false;
    }
    const bool marksPrepared = marksPreparedFor(prepared, current);
    ChartLine line;
    OneLineMarks marks;
    if (marksPrepared)
        std::swap(marks, prepared.marks);
    else
        getDataSegments(marks.selectedSegments, marks.unselectedSegments);
    const QList<QCPDataRange> &selectedSegments = marks.selectedSegments;
    const QList<QCPDataRange> &unselectedSegments = marks.unselectedSegments;
    const bool oneLine = !selectedSegments.isEmpty() && mSelectionDecorator
            && mSelectionDecorator->pen() == mPen && mSelectionDecorator->brush() == mBrush
            && paintsScreenPixels(*painter);
    if (oneLine) {
        // Under the line drawn once, the marks of the many segments of each look (a selected
        // plot has a run of selected points per stretch of pixels) are drawn together, in the
        // same order.
        drawFillAndLine(painter, current, QCPDataRange(0, current.count), line, false);
        const QCPScatterStyle selectedStyle
                = mSelectionDecorator->getFinalScatterStyle(mScatterStyle);
        if (!marksPrepared) {
            ++marksSampled;
            sampleOneLineMarks(current, !mScatterStyle.isNone(), !selectedStyle.isNone(), marks);
        }
        if (!mScatterStyle.isNone() && !unselectedSegments.isEmpty())
            drawScatters(painter, marks.unselected, mScatterStyle);
        if (!selectedStyle.isNone() && !selectedSegments.isEmpty())
            drawScatters(painter, marks.selected, selectedStyle);
        drawSelectionDecoration(painter);
        return;
    }
    const GraphMarkSampler sampler(*mKeyAxis, *mValueAxis, current, mScatterSkip,
                                   mAdaptiveSampling);
    QVector<QPointF> scatters;
    QList<QCPDataRange> allSegments = unselectedSegments;
    allSegments << selectedSegments;
    for (int i = 0; i < allSegments.size(); ++i) {
        const bool selectedSegment = i >= unselectedSegments.size();
        // Unselected segments reach to the bordering selected point.
        const QCPDataRange lineRange
                = selectedSegment ? allSegments.at(i) : allSegments.at(i).adjusted(-1, 1);
        drawFillAndLine(painter, current, lineRange, line, selectedSegment);
        QCPScatterStyle scatterStyle = mScatterStyle;
        if (selectedSegment && mSelectionDecorator)
            scatterStyle = mSelectionDecorator->getFinalScatterStyle(mScatterStyle);
        if (!scatterStyle.isNone()) {
            sampler.sample(allSegments.at(i), scatters);
            drawScatters(painter, scatters, scatterStyle);
        }
    }
    drawSelectionDecoration(painter);
}

void GraphChart::drawSelectionDecoration(QCPPainter *painter) const
{
    if (!mSelectionDecorator)
        return;
    // The plain decorator draws nothing; another one draws over the spans held.
    if (typeid(*mSelectionDecorator) != typeid(QCPSelectionDecorator))
        ScreenSpanBatch::instance().flush();
    mSelectionDecorator->drawDecoration(painter, selection());
}

void GraphChart::sampleOneLineMarks(const GraphPoints &points, bool unselectedMarked,
                                    bool selectedMarked, OneLineMarks &marks) const
{
    const GraphMarkSampler sampler(*mKeyAxis, *mValueAxis, points, mScatterSkip, mAdaptiveSampling);
    QVector<QPointF> scatters;
    if (unselectedMarked)
        sampler.sampleSegments(marks.unselectedSegments, scatters, marks.unselected);
    if (selectedMarked)
        sampler.sampleSegments(marks.selectedSegments, scatters, marks.selected);
}

bool GraphChart::marksTask(GraphPoints &points) const
{
    if (!mKeyAxis || !mValueAxis || mKeyAxis->range().size() <= 0 || !mSelectionDecorator
        || mSelection.isEmpty() || mSelectionDecorator->pen() != mPen
        || mSelectionDecorator->brush() != mBrush)
        return false;
    const bool unselectedMarked = !mScatterStyle.isNone();
    const bool selectedMarked = !mSelectionDecorator->getFinalScatterStyle(mScatterStyle).isNone();
    points = this->points();
    if (points.count == 0 || (!unselectedMarked && !selectedMarked))
        return false;
    PreparedMarks &prepared = m_preparedMarks;
    prepared = PreparedMarks();
    prepared.state = lineStateOf(points, QCPDataRange(0, points.count));
    if (prepared.state.begin == prepared.state.end)
        return false;
    getDataSegments(prepared.marks.selectedSegments, prepared.marks.unselectedSegments);
    if (prepared.marks.selectedSegments.isEmpty())
        return false;
    prepared.count = points.count;
    prepared.scatterSkip = mScatterSkip;
    prepared.selectable = int(mSelectable);
    prepared.selection = mSelection;
    prepared.unselectedMarked = unselectedMarked;
    prepared.selectedMarked = selectedMarked;
    m_marksPrepared = true;
    return true;
}

void GraphChart::sampleMarks(const GraphPoints &points) const
{
    sampleOneLineMarks(points, m_preparedMarks.unselectedMarked, m_preparedMarks.selectedMarked,
                       m_preparedMarks.marks);
}

bool GraphChart::marksPreparedFor(const PreparedMarks &prepared, const GraphPoints &points) const
{
    return prepared.count != 0 && prepared.count == points.count
            && prepared.scatterSkip == mScatterSkip && prepared.selectable == int(mSelectable)
            && mSelectionDecorator && prepared.unselectedMarked == !mScatterStyle.isNone()
            && prepared.selectedMarked
            == !mSelectionDecorator->getFinalScatterStyle(mScatterStyle).isNone()
            && prepared.selection == mSelection
            && prepared.state == lineStateOf(points, QCPDataRange(0, points.count));
}

void GraphChart::drawFillAndLine(QCPPainter *painter, const GraphPoints &points,
                                 const QCPDataRange &range, ChartLine &line,
                                 bool selectedSegment) const
{
    const bool decorated = selectedSegment && mSelectionDecorator;
    if (decorated)
        mSelectionDecorator->applyBrush(painter);
    else
        painter->setBrush(mBrush);
    painter->setPen(Qt::NoPen);
    // The graph fills nothing with an empty or transparent brush (nor under impulses).
    const bool fills = mLineStyle != lsImpulse && painter->brush().style() != Qt::NoBrush
            && painter->brush().color().alpha() != 0;
    const LineState state = lineStateOf(points, range);
    if (fills) {
        linesOf(points, state, line);
        ScreenSpanBatch::instance().flush();
        drawFill(painter, &line.points);
    }
    if (mLineStyle == lsNone)
        return;
    if (decorated)
        mSelectionDecorator->applyPen(painter);
    else
        painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    if (!fills && drawKeptDenseLine(painter, state))
        return;
    if (!fills)
        linesOf(points, state, line);
    drawLine(painter, line, state);
}

bool GraphChart::drawKeptDenseLine(QCPPainter *painter, const LineState &state) const
{
    if (!m_denseLineKept || state.begin == state.end || !(state == m_denseLineState)
        || clipRect() != m_denseLineClip || mLineStyle != lsLine
        || !DenseLinePainter::suits(*painter, painter->pen()))
        return false;
    applyDefaultAntialiasingHint(painter);
    denseLinePainter().paint(*painter, m_denseLine, true);
    return true;
}

void GraphChart::drawScatters(QCPPainter *painter, const QVector<QPointF> &scatters,
                              const QCPScatterStyle &style) const
{
    if (!ScatterStamp::suits(*painter, style)) {
        ScreenSpanBatch::instance().flush();
        drawScatterPlot(painter, scatters, style);
        return;
    }
    // One stamp for all charts: the selected ones share their mark.
    static ScatterStamp stamp;
    applyScattersAntialiasingHint(painter);
    stamp.draw(*painter, scatters, style, mPen, painter->antialiasing());
}

double GraphChart::pointDistance(const GraphPoints &points, const QPointF &pixel,
                                 int &closest) const
{
    closest = points.count;
    if (points.count == 0)
        return -1.0;
    if (mLineStyle == lsNone && mScatterStyle.isNone())
        return -1.0;

    double minDistanceSquared = std::numeric_limits<double>::max();
    // The keys within the selection tolerance around the pixel.
    const double tolerance = mParentPlot->selectionTolerance();
    double keyLow = 0.0;
    double keyHigh = 0.0;
    double unused = 0.0;
    pixelsToCoords(pixel - QPointF(tolerance, tolerance), keyLow, unused);
    pixelsToCoords(pixel + QPointF(tolerance, tolerance), keyHigh, unused);
    if (keyLow > keyHigh)
        std::swap(keyLow, keyHigh);
    const int begin = points.findBegin(keyLow, true);
    const int end = points.findEnd(keyHigh, true);
    const ValueSummary *summary
            = end - begin > 16 * int(ValueSummary::fineBlock) ? summaryOf(points) : nullptr;
    closestPointOf(*this, points, summary, pixel, begin, end, minDistanceSquared, closest);
    // The line may pass nearer than any point.
    if (mLineStyle != lsNone) {
        ChartLine line;
        linesOf(points, QCPDataRange(0, points.count), line);
        const QVector<QPointF> &lineData = line.points;
        const QCPVector2D p(pixel);
        const int step = mLineStyle == lsImpulse ? 2 : 1;
        int first = 0;
        int last = lineData.size() - 1;
        if (mLineStyle == lsLine && lineData.size() > 64) {
            // The plain line's points rise along the key axis: only the segments within the
            // distance already reached along that axis can come nearer.
            const bool verticalKey = mKeyAxis->orientation() == Qt::Vertical;
            const double mouseKey = verticalKey ? pixel.y() : pixel.x();
            const double reach = qSqrt(minDistanceSquared) * (1.0 + 1e-9) + 1e-6;
            const auto keyOf = [verticalKey](const QPointF &point) {
                return verticalKey ? point.y() : point.x();
            };
            if (std::isfinite(reach)) {
                first = int(std::lower_bound(lineData.cbegin(), lineData.cend(), mouseKey - reach,
                                             [&](const QPointF &point, double key) {
                                                 return keyOf(point) < key;
                                             })
                            - lineData.cbegin());
                first = std::max(first - 1, 0);
                last = int(std::upper_bound(lineData.cbegin(), lineData.cend(), mouseKey + reach,
                                            [&](double key, const QPointF &point) {
                                                return key < keyOf(point);
                                            })
                           - lineData.cbegin());
                last = std::min(last, lineData.size() - 1);
            }
        }
        for (int i = first; i < last; i += step) {
            const double distanceSquared
                    = p.distanceSquaredToLine(lineData.at(i), lineData.at(i + 1));
            if (distanceSquared < minDistanceSquared)
                minDistanceSquared = distanceSquared;
        }
    }
    return qSqrt(minDistanceSquared);
}

double GraphChart::selectTest(const QPointF &pos, bool onlySelectable, QVariant *details) const
{
    if (surfaceSkipsHitTests(*this))
        return -1;
    const GraphPoints current = points();
    if (!takesSelectTest(*this, current.count, pos, onlySelectable))
        return -1;
    int closest = current.count;
    const double result = pointDistance(current, pos, closest);
    if (details)
        details->setValue(QCPDataSelection(QCPDataRange(closest, closest + 1)));
    return result;
}

QCPDataSelection GraphChart::selectTestRect(const QRectF &rect, bool onlySelectable) const
{
    return pointsInPixelRect(*this, points(), rect, onlySelectable, true);
}

QCPRange GraphChart::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    const GraphPoints current = points();
    const PointsSpan span = inSignDomain == QCP::sdBoth
            ? keySpanOfSortedPoints(current)
            : keySpanOfPoints(current, 0, current.count, inSignDomain);
    foundRange = span.found;
    return span.found ? QCPRange(span.lower, span.upper) : QCPRange();
}

QCPRange GraphChart::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange &inKeyRange) const
{
    const GraphPoints current = points();
    const bool restrictKeys = inKeyRange != QCPRange();
    // The keys are sorted: only the points within the key range are looked at.
    const int begin = restrictKeys ? current.findBegin(inKeyRange.lower, false) : 0;
    const int end = restrictKeys ? current.findEnd(inKeyRange.upper, false) : current.count;
    const PointsSpan span = valueSpanOfPoints(current, begin, end, inSignDomain, restrictKeys,
                                              inKeyRange.lower, inKeyRange.upper);
    foundRange = span.found;
    return span.found ? QCPRange(span.lower, span.upper) : QCPRange();
}

} // namespace

QCPGraph *createGraphChart(QCPAxis *keyAxis, QCPAxis *valueAxis, GraphPointsSource points)
{
    QCPGraph *chart = nullptr;
    makeChartWithLegendEntry(keyAxis, [&] {
        chart = new GraphChart(keyAxis, valueAxis, std::move(points));
        return chart;
    });
    return chart;
}

void graphChartLineData(const QCPGraph &graph, int begin, int end, QVector<QCPGraphData> &lineData)
{
    if (const auto *chart = dynamic_cast<const GraphChart *>(&graph))
        chart->lineData(begin, end, lineData);
}

void prepareChartLines(QCustomPlot &plot)
{
    std::vector<DenseLineTask> tasks;
    // The charts whose marks are sampled too, with their points.
    std::vector<std::pair<const GraphChart *, GraphPoints>> marked;
    const int plottables = plot.plottableCount();
    for (int i = 0; i < plottables; ++i) {
        const auto *chart = dynamic_cast<const GraphChart *>(plot.plottable(i));
        if (!chart || !chart->realVisibility())
            continue;
        DenseLineTask task;
        if (chart->denseLineTask(task))
            tasks.push_back(task);
        GraphPoints points;
        if (chart->marksTask(points))
            marked.emplace_back(chart, points);
    }
    if (tasks.empty() && marked.empty())
        return;
    // The summaries first, all of them side by side: a chart's sampling must not bring those
    // of the other charts up to date while their own helpers read them.
    std::vector<LaggingSummary> lagging;
    for (const DenseLineTask &task : tasks) {
        LaggingSummary one;
        if (task.chart->summaryLags(task.points, one))
            lagging.push_back(one);
    }
    extendSummaries(lagging);
    linesSampled += tasks.size();
    marksSampled += marked.size();
    // Sampling one line or one chart's marks takes tens of microseconds, about as long as
    // waking a helper.
    constexpr int chartsPerHelper = 16;
    const int lines = int(tasks.size());
    const int count = lines + int(marked.size());
    KeptWorkerThreads::shared().forEachIndex(count, count / chartsPerHelper, [&](int i) {
        if (i >= lines) {
            const auto &[chart, points] = marked[std::size_t(i - lines)];
            chart->sampleMarks(points);
            return;
        }
        // Building keeps no state between lines: one painter per line costs no allocation.
        DenseLinePainter painter;
        tasks[std::size_t(i)].chart->buildDenseLine(tasks[std::size_t(i)], painter);
    });
}

quint64 graphChartLinesSampled()
{
    return linesSampled;
}

quint64 graphChartMarksSampled()
{
    return marksSampled;
}

} // namespace Zv::Plot
