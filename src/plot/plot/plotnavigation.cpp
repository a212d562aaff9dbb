// What the plot tells its interaction manager, and the combined ranges moved from the bars.

#include "plot/plot/plot.h"

#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/fpsplot.h"

namespace Zv::Plot {

QWidget *Plot::cursorWidget() const
{
    return m_surface;
}

bool Plot::hasSelectedAxes(Types::AxisDirection direction) const
{
    // A direction may have no entry at all or an entry with an empty set; both count as nothing
    // selected.
    const auto it = m_selectedAxes.find(direction);
    return it != m_selectedAxes.end() && !it->second.empty();
}

bool Plot::isMarkerUnderMouse() const
{
    return m_parts && m_parts->isMarkerUnderMouse();
}

bool Plot::isMarkerDragged() const
{
    return m_parts && m_parts->isMarkerDragged();
}

void Plot::setCombinedAxesRange(Types::AxisDirection direction, Range range)
{
    // Values other than these two are dropped here, so range() below is asked for one of the two
    // directions.
    if (direction != Types::AxisDirection::Horizontal
        && direction != Types::AxisDirection::Vertical)
        return;
    // Without m_parts, or when its manager is of another type, the pointer is null and the request
    // ends without effect.
    auto *manager = m_parts
            ? qobject_cast<CombinedAxisRangeManager *>(m_parts->combinedAxisRangeManager())
            : nullptr;
    if (manager)
        manager->range(direction).setCombinedVisibleRange(range);
}

} // namespace Zv::Plot
