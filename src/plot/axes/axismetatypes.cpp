/*
 * Registers the plot's value types, such as ranges, locations and identifiers, with Qt's meta-type
 * system under their full names.
 */
#include "plot/axes/axismetatypes.h"

#include "plot/axes/doublevalue.h"
#include "plot/axes/pointf.h"
#include "plot/axes/range.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniqueplottableid.h"
#include "plot/types/uniquesourceid.h"

namespace Zv::Plot {

void registerAxisMetaTypes()
{
    // The names are spelled with all namespaces, just as the signals declare their arguments, for
    // example Zv::Plot::Range in limitsChanged. Qt can look up the arguments of a queued
    // connection by that spelling, so the two should stay the same.
    qRegisterMetaType<Range>("Zv::Plot::Range");
    qRegisterMetaType<Types::DoubleValue>("Zv::Plot::Types::DoubleValue");
    qRegisterMetaType<Types::PointF>("Zv::Plot::Types::PointF");
    qRegisterMetaType<Types::AxisID>("Zv::Plot::Types::AxisID");
    qRegisterMetaType<Types::PlottableGroupID>("Zv::Plot::Types::PlottableGroupID");
    qRegisterMetaType<Types::AxisDirection>("Zv::Plot::Types::AxisDirection");
    qRegisterMetaType<SourceType>("Zv::Plot::SourceType");
    qRegisterMetaType<UniqueSourceID>("Zv::Plot::UniqueSourceID");
    qRegisterMetaType<SourceIDSet>("Zv::Plot::SourceIDSet");
    qRegisterMetaType<Types::PlottableID>("Zv::Plot::Types::PlottableID");
    qRegisterMetaType<UniquePlottableID>("Zv::Plot::UniquePlottableID");
}

} // namespace Zv::Plot
