#pragma once

#include "plot/plot/sourceselection.h"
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

// Rows of the datasets table: dataset indices (the same type as a connected-marker selection,
// which declares it to the meta-type system).
using DatasetSelection = std::set<quint32>;

struct SourceTypeLess
{
    bool operator()(const SourceType &a, const SourceType &b) const
    {
        return a.kind != b.kind ? a.kind < b.kind : a.variant < b.variant;
    }
};
using SourceTypeSet = std::set<SourceType, SourceTypeLess>;
// The "Time Axes" and "Data Axes" rows of the axes table: per direction the source types.
using AxisTypeSelection = std::map<Types::AxisDirection, SourceTypeSet>;

// Axis rows of the plot-groups table: per direction and axis the groups in which that axis'
// row is selected.
using AxisInGroupSelection = std::map<Types::AxisDirection, std::map<Types::AxisID, GroupIDSet>>;

// Columns of the statistics table.
using StatisticSelection = std::set<int>;

// Registers the selection types for signal spies and queued connections.
void registerTableSelectionMetaTypes();

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::StatisticSelection)
Q_DECLARE_METATYPE(Zv::Plot::SourceSelection)
Q_DECLARE_METATYPE(Zv::Plot::AxisTypeSelection)
Q_DECLARE_METATYPE(Zv::Plot::AxisInGroupSelection)
