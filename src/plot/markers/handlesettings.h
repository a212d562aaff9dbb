#pragma once

#include "plot/types/axisdirection.h"

#include <QString>

namespace Zv::Plot {

// Maps a stored handle keyword (compared without regard to case) to a handle place of an axis
// marker; `fallback` for a keyword not in the list of the direction.
int handlePlaceFromKeyword(const QString &keyword, Types::AxisDirection direction, int fallback);

} // namespace Zv::Plot
