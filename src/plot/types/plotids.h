#pragma once

#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"

#include <QtGlobal>

namespace Zv::Plot::Types {

// Identifier of a marker on a plot.
using MarkerID = quint32;
// Identifier of a note or delta marker item inside its data view.
using ConnectedMarkerID = quint32;

// Tag index standing for the timestamps of a dataset; written "-" in element keys.
constexpr quint32 timestampsTagIndex = 0xFFFFFFFFu;

} // namespace Zv::Plot::Types
