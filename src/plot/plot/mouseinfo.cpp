/*
 * Routes the setters through one helper that compares, writes and raises the shared changed mark.
 * The mark is only raised here, so the changes of several setters add up until the owner clears
 * it.
 */
#include "plot/plot/mouseinfo.h"

#include "plot/types/nearlyequal.h"

namespace Zv::Plot {

namespace {

// Validity is compared too, so a distance that becomes invalid with an unchanged number still
// counts as a change.
bool sameValue(Types::DoubleValue a, Types::DoubleValue b)
{
    return a.valid == b.valid && isNearlyEqual(a.value, b.value);
}

// The comparison is passed in because the distances need sameValue, while the other fields use
// their own ==.
template<typename T, typename Same>
void assign(T &field, const T &value, bool &changed, Same same)
{
    if (same(field, value))
        return;
    field = value;
    changed = true;
}

template<typename T>
void assign(T &field, const T &value, bool &changed)
{
    assign(field, value, changed, [](const T &a, const T &b) { return a == b; });
}

} // namespace

void MouseInfo::setMousePos(const MousePos &pos)
{
    assign(m_mousePos, pos, m_changed);
}

void MouseInfo::setClosestPixel(const Pixel &pixel)
{
    assign(m_closestPixel, pixel, m_changed);
}

void MouseInfo::setLineDistance(Types::DoubleValue distance)
{
    assign(m_lineDistance, distance, m_changed, sameValue);
}

void MouseInfo::setPointDistance(Types::DoubleValue distance)
{
    assign(m_pointDistance, distance, m_changed, sameValue);
}

void MouseInfo::setClosestPoint(const Types::PointF &point)
{
    assign(m_closestPoint, point, m_changed);
}

void MouseInfo::setKeyValue(const Types::PointF &point)
{
    assign(m_keyValue, point, m_changed);
}

void MouseInfo::setMouseCoordinates(const Types::PointF &point)
{
    assign(m_mouseCoordinates, point, m_changed);
}

void MouseInfo::setNearLine(bool near)
{
    assign(m_nearLine, near, m_changed);
}

void MouseInfo::setNearPoint(bool near)
{
    assign(m_nearPoint, near, m_changed);
}

void MouseInfo::setPlottable(Plottable *plottable)
{
    assign(m_plottable, plottable, m_changed);
}

void MouseInfo::setClosestInGroup(bool closest)
{
    assign(m_closestInGroup, closest, m_changed);
}

void MouseInfo::setClosestInPlot(bool closest)
{
    assign(m_closestInPlot, closest, m_changed);
}

void MouseInfo::setNothingFound()
{
    // Going through the setters means that a second call on an already empty record leaves the
    // mark alone.
    setClosestPixel(Pixel());
    setLineDistance(Types::DoubleValue());
    setPointDistance(Types::DoubleValue());
    setClosestPoint(Types::PointF());
    setKeyValue(Types::PointF());
    setNearLine(false);
    setNearPoint(false);
}

void MouseInfo::reset()
{
    setMousePos(MousePos());
    setPlottable(nullptr);
    setNothingFound();
    setMouseCoordinates(Types::PointF());
    // Written directly, so it raises no mark by itself. The two closest flags and a mark already
    // raised stay as they were.
    m_noInfo = true;
}

} // namespace Zv::Plot
