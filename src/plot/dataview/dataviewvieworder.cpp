/*
 * Keeps the panel order in one constant vector and returns it by reference, so callers share it
 * without a copy.
 */
#include "plot/dataview/dataviewvieworder.h"

namespace Zv::Plot {

namespace {

using View = Types::DataViewViewId;

const std::vector<View> viewOrder = {View::Datasets, View::Tags,  View::Data,    View::View,
                                     View::Plots,    View::Axes,  View::Markers, View::Statistics};

} // namespace

const std::vector<Types::DataViewViewId> &dataViewViewOrder()
{
    return viewOrder;
}

} // namespace Zv::Plot
