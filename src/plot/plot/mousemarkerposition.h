#pragma once

#include "plot/axes/pointf.h"
#include "plot/types/markerpositiontype.h"

#include <QMetaType>

namespace Zv::Plot {

// Where the marker that follows the mouse on a plottable stands, and how it is placed.
struct MouseMarkerPosition
{
    Types::PointF position;
    Types::MarkerPositionType positionType = Types::MarkerPositionType::OnData;
    bool valid = false;
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MouseMarkerPosition)
