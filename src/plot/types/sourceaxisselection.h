#pragma once

#include "plot/types/axisselection.h"
#include "plot/types/uniquesourceid.h"

#include <QMetaType>

#include <map>

namespace Zv::Plot {

// Sources with the axes they are selected on (or dragged from): per source the axes that hold
// it. Ordered by source.
using SourceAxisSelection = std::map<UniqueSourceID, AxisSelection>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::SourceAxisSelection)
