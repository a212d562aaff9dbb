#pragma once

#include "plot/markers/marker.h"

class QCPLayerable;

namespace Zv::Plot {

// A marker drawn by its own chart items. Most markers' items are made when the marker is first
// shown (most handles never are): until then a place kept on the marker's layer moves with it,
// so the items, made at that place, are drawn where they would have been. GUI thread only.
class PrimitiveMarker : public Marker
{
    Q_OBJECT

public:
    using Marker::Marker;
    ~PrimitiveMarker() override;

    // Whether the marker's main item lies under the pixel.
    virtual bool hitTestAt(int x, int y) const = 0;

protected:
    // Keeps a place on the marker's layer for items made later; false when the layer takes
    // none, and the items are to be made at once.
    bool keepItemPlace();
    // The kept place, null once the items are made or when the layer took none: the place for
    // FPSPlot::addChartItemAt.
    QCPLayerable *itemPlace() const { return m_place; }
    // The items are made: the place goes.
    void dropItemPlace();
    void moveItemsToLayer(QCPLayer *layer) override;

private:
    QCPLayerable *m_place = nullptr;
};

} // namespace Zv::Plot
