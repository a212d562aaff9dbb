#pragma once

#include "plot/plot/mousemarkerposition.h"
#include "plot/types/uniqueplottableid.h"

#include <QMetaType>

#include <map>

namespace Zv::Plot::Types {

// Where the mouse marker of every plottable that shows one currently stands.
using CurrentMouseMarkers = std::map<UniquePlottableID, MouseMarkerPosition>;

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::CurrentMouseMarkers)
