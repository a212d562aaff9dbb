#pragma once

#include <QMetaType>

namespace Zv::Plot {

// What the mouse does with a marker: three optional flags, each unset until first written.
// An unset flag reads false.
struct MarkerInteraction
{
    bool hit = false;
    bool hasHit = false;
    bool dragging = false;
    bool hasDragging = false;
    bool removed = false;
    bool hasRemoved = false;

    void setHit(bool v) { hit = v, hasHit = true; }
    void setDragging(bool v) { dragging = v, hasDragging = true; }
    void setRemoved(bool v) { removed = v, hasRemoved = true; }
    bool isHit() const { return hasHit && hit; }
    bool isDragging() const { return hasDragging && dragging; }
    bool isRemoved() const { return hasRemoved && removed; }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MarkerInteraction)
