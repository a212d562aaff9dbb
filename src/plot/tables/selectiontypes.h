#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/plot/viewselections.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/connectedmarkerselection.h"
#include "plot/types/plottableselection.h"
#include "plot/types/sourcetype.h"

#include <QMetaType>
#include <QtGlobal>

#include <map>
#include <set>

namespace Zv::Plot {

// The selections of the tables (datasets, axis types, axes in groups, statistic columns) are
// those a data view keeps: plot/plot/viewselections.h.
using SourceTypeSet = std::set<SourceType, SourceTypeLess>;

// Registers the selection types for signal spies and queued connections.
void registerTableSelectionMetaTypes();

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::StatisticSelection)
Q_DECLARE_METATYPE(Zv::Plot::SourceSelection)
Q_DECLARE_METATYPE(Zv::Plot::AxisTypeSelection)
Q_DECLARE_METATYPE(Zv::Plot::AxisInGroupSelection)
