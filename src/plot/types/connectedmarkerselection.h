#pragma once

#include "plot/types/plotids.h"

#include <QMetaType>

#include <set>

namespace Zv::Plot {

// Notes and delta markers of a plot by identifier; passed as (selected, deselected) pairs.
using ConnectedMarkerSelection = std::set<Types::ConnectedMarkerID>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::ConnectedMarkerSelection)
