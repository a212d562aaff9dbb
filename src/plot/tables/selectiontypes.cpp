/*
 * Makes the selection types known to Qt by name; each name is spelled with its namespaces, as the
 * tables' signals spell their parameters, because a queued connection looks argument types up by
 * that text.
 */
#include "plot/tables/selectiontypes.h"

namespace Zv::Plot {

void registerTableSelectionMetaTypes()
{
    qRegisterMetaType<DatasetSelection>("Zv::Plot::DatasetSelection");
    qRegisterMetaType<AxisTypeSelection>("Zv::Plot::AxisTypeSelection");
    qRegisterMetaType<AxisInGroupSelection>("Zv::Plot::AxisInGroupSelection");
    qRegisterMetaType<StatisticSelection>("Zv::Plot::StatisticSelection");
    qRegisterMetaType<SourceSelection>("Zv::Plot::SourceSelection");
    qRegisterMetaType<AxisSelection>("Zv::Plot::AxisSelection");
    qRegisterMetaType<SourceAxisSelection>("Zv::Plot::SourceAxisSelection");
    qRegisterMetaType<PlottableSelection>("Zv::Plot::PlottableSelection");
}

} // namespace Zv::Plot
