#pragma once

#include "plot/axes/doublevalue.h"
#include "plot/axes/pointf.h"
#include "plot/plot/mousepos.h"

#include <QMetaType>

namespace Zv::Plot {

class Plottable;

// Where the mouse is relative to one plottable's data: the nearest data point, the distances
// in pixels to it and to the plottable's line, the value at the mouse's key and the mouse in
// data coordinates. Every setter changes a field only when the value differs (doubles compared
// as nearly equal) and then marks the record changed; the owner publishes a changed record and
// clears the mark, so a still mouse causes no signals.
class MouseInfo
{
public:
    struct Pixel
    {
        qint32 x = 0;
        qint32 y = 0;
        bool valid = false;

        friend bool operator==(const Pixel &a, const Pixel &b)
        {
            return a.x == b.x && a.y == b.y && a.valid == b.valid;
        }
        friend bool operator!=(const Pixel &a, const Pixel &b) { return !(a == b); }
    };

    const MousePos &mousePos() const { return m_mousePos; }
    const Pixel &closestPixel() const { return m_closestPixel; }
    Types::DoubleValue lineDistance() const { return m_lineDistance; }
    Types::DoubleValue pointDistance() const { return m_pointDistance; }
    const Types::PointF &closestPoint() const { return m_closestPoint; }
    const Types::PointF &keyValue() const { return m_keyValue; }
    const Types::PointF &mouseCoordinates() const { return m_mouseCoordinates; }
    bool isNearLine() const { return m_nearLine; }
    bool isNearPoint() const { return m_nearPoint; }
    Plottable *plottable() const { return m_plottable; }
    bool isChanged() const { return m_changed; }
    bool isClosestInGroup() const { return m_closestInGroup; }
    bool isClosestInPlot() const { return m_closestInPlot; }
    bool hasNoInfo() const { return m_noInfo; }

    void setMousePos(const MousePos &pos);
    void setClosestPixel(const Pixel &pixel);
    void setLineDistance(Types::DoubleValue distance);
    void setPointDistance(Types::DoubleValue distance);
    void setClosestPoint(const Types::PointF &point);
    void setKeyValue(const Types::PointF &point);
    void setMouseCoordinates(const Types::PointF &point);
    void setNearLine(bool near);
    void setNearPoint(bool near);
    void setPlottable(Plottable *plottable);
    void setClosestInGroup(bool closest);
    void setClosestInPlot(bool closest);
    // Written without marking the record changed.
    void setNoInfo(bool noInfo) { m_noInfo = noInfo; }
    void clearChanged() { m_changed = false; }

    // Clears the data fields that describe a point found (closest pixel, distances, closest
    // point, key value, near flags), keeping the mouse fields.
    void setNothingFound();
    // Forgets mouse, plottable and data; afterwards the record gives no information.
    void reset();

private:
    MousePos m_mousePos;
    Pixel m_closestPixel;
    Types::DoubleValue m_lineDistance;
    Types::DoubleValue m_pointDistance;
    Types::PointF m_closestPoint;
    Types::PointF m_keyValue;
    Types::PointF m_mouseCoordinates;
    bool m_nearLine = false;
    bool m_nearPoint = false;
    Plottable *m_plottable = nullptr;
    bool m_changed = false;
    bool m_closestInGroup = false;
    bool m_closestInPlot = false;
    bool m_noInfo = false;
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MouseInfo)
