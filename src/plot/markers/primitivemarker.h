#pragma once

#include "plot/markers/marker.h"

namespace Zv::Plot {

// A marker drawn by its own chart items. GUI thread only.
class PrimitiveMarker : public Marker
{
    Q_OBJECT

public:
    using Marker::Marker;

    // Whether the marker's main item lies under the pixel.
    virtual bool hitTestAt(int x, int y) const = 0;
};

} // namespace Zv::Plot
