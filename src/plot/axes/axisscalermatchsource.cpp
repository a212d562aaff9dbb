/*
 * Returns the matched axis' visible range, or the passed visible range once the QPointer is null.
 */
#include "plot/axes/axisscalermatchsource.h"

namespace Zv::Plot {

Range AxisScalerMatchSource::computeRange(const Range &, const Range &visible, bool) const
{
    return m_matchedAxis ? m_matchedAxis->visibleRange() : visible;
}

} // namespace Zv::Plot
