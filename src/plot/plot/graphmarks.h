#pragma once

#include "plot/plot/graphpoints.h"

#include <QList>
#include <QPointF>
#include <QVector>

class QCPAxis;
class QCPDataRange;

namespace Zv::Plot {

// Places a graph's scatter marks in pixels as the graph does: of its points in view, every
// (skip + 1)-th, thinned where many share a pixel column (sampleScatters), in key pixels
// ascending. The points in view are found once, for all the ranges asked for.
//
// Threading: reads the axes and the points, on any thread, while nothing changes them.
class GraphMarkSampler
{
public:
    GraphMarkSampler(const QCPAxis &keyAxis, const QCPAxis &valueAxis, const GraphPoints &points,
                     int scatterSkip, bool adaptive);

    // The marks of the points of `range` in view. As the graph does, the vector is resized and
    // a place whose point is not a number keeps what it held.
    void sample(const QCPDataRange &range, QVector<QPointF> &scatters) const;
    // The marks of the segments one after the other, appended to `all`; scatters is the
    // segments' buffer (see sample).
    void sampleSegments(const QList<QCPDataRange> &segments, QVector<QPointF> &scatters,
                        QVector<QPointF> &all) const;

private:
    const QCPAxis &m_keyAxis;
    const QCPAxis &m_valueAxis;
    const GraphPoints &m_points;
    const int m_scatterSkip;
    const bool m_adaptive;
    // The points in view: from one before the key axis range to one after it.
    int m_viewBegin = 0;
    int m_viewEnd = 0;
};

} // namespace Zv::Plot
