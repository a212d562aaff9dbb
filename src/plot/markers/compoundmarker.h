#pragma once

#include "plot/markers/marker.h"

namespace Zv::Plot {

// A marker made only of child markers: it draws nothing itself. GUI thread only.
class CompoundMarker : public Marker
{
    Q_OBJECT

public:
    using Marker::Marker;

protected:
    void applyFocusLook(bool focused) override { Q_UNUSED(focused) }
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override
    {
        Q_UNUSED(ctx)
        Q_UNUSED(redraw)
    }
};

} // namespace Zv::Plot
