#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// Direction of an axis; any value other than Horizontal counts as vertical.
enum class AxisDirection : qint32 { Horizontal = 0, Vertical = 1 };

// Identifier of an axis inside its data view.
using AxisID = quint32;
// Identifier of a plot group (the pair of axes plots share) inside its data view.
using PlottableGroupID = quint32;
// Identifier of a marker on a plot.
using MarkerID = quint32;
// Identifier of a note or delta marker item inside its data view.
using ConnectedMarkerID = quint32;

// Tag index standing for the timestamps of a dataset; written "-" in element keys.
constexpr quint32 timestampsTagIndex = 0xFFFFFFFFu;

} // namespace Zv::Plot::Types
