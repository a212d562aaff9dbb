/*
 * Turns a graph's samples into the pixel positions of its scatter marks. The constructor looks up
 * the visible index window once; each sample call cuts its range to that window, lets
 * sampleScatters pick the samples and maps them to pixels. The window is not refreshed, so a
 * sampler fits only the key range it was built with.
 */
#include "plot/plot/graphmarks.h"

#include "plot/plot/graphsampling.h"

#include <qcustomplot.h>

#include <algorithm>

namespace Zv::Plot {

GraphMarkSampler::GraphMarkSampler(const QCPAxis &keyAxis, const QCPAxis &valueAxis,
                                   const GraphPoints &points, int scatterSkip, bool adaptive)
    : m_keyAxis(keyAxis)
    , m_valueAxis(valueAxis)
    , m_points(points)
    , m_scatterSkip(scatterSkip)
    , m_adaptive(adaptive)
{
    const QCPRange range = keyAxis.range();
    m_viewBegin = points.findBegin(range.lower, true);
    m_viewEnd = points.findEnd(range.upper, true);
}

void GraphMarkSampler::sample(const QCPDataRange &range, QVector<QPointF> &scatters) const
{
    if (range.isEmpty()) {
        scatters.clear();
        return;
    }
    // With 100 samples and a window of 20 .. 50, a request for 40 .. 200 becomes 40 .. 100, then
    // 40 .. 50.
    const QCPDataRange bounds = QCPDataRange(m_viewBegin, m_viewEnd)
                                        .bounded(range.bounded(QCPDataRange(0, m_points.count)));
    const int begin = bounds.begin();
    const int end = bounds.end();
    if (begin == end) {
        scatters.clear();
        return;
    }
    QVector<QCPGraphData> data;
    sampleScatters(m_keyAxis, m_valueAxis, m_points, begin, end, m_scatterSkip, m_adaptive, data);
    // Keeps marks in rising pixel order: on an unreversed vertical axis keys grow upward but pixel
    // y grows downward.
    if (m_keyAxis.rangeReversed() != (m_keyAxis.orientation() == Qt::Vertical))
        std::reverse(data.begin(), data.end());
    scatters.resize(data.size());
    const bool verticalKey = m_keyAxis.orientation() == Qt::Vertical;
    for (int i = 0; i < data.size(); ++i) {
        if (qIsNaN(data.at(i).value))
            continue;
        const double keyPixel = m_keyAxis.coordToPixel(data.at(i).key);
        const double valuePixel = m_valueAxis.coordToPixel(data.at(i).value);
        scatters[i] = verticalKey ? QPointF(valuePixel, keyPixel) : QPointF(keyPixel, valuePixel);
    }
}

// Each segment overwrites scatters, a reusable buffer, while all keeps its earlier content and
// grows.
void GraphMarkSampler::sampleSegments(const QList<QCPDataRange> &segments,
                                      QVector<QPointF> &scatters, QVector<QPointF> &all) const
{
    for (const QCPDataRange &segment : segments) {
        sample(segment, scatters);
        all += scatters;
    }
}

} // namespace Zv::Plot
