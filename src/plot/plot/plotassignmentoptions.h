/*
 * Holds how one request wants its axes chosen: a mode and a flag map for each special treatment.
 * The static makers each turn selectAxes on and fill one of the maps, while the other two stay
 * empty and read as false through isSet.
 */
#pragma once

#include "plot/types/axisdirection.h"

#include <QtGlobal>

#include <map>

namespace Zv::Plot {

// The options of one plot request, handed unchanged to the planning of axes and groups.
// A missing entry of a per-direction map means false.
struct PlotAssignmentOptions
{
    enum Mode : qint32 { Matching = 0, SelectedAxes = 1, SingleNewAxis = 2 };
    using DirectionFlags = std::map<Types::AxisDirection, bool>;

    explicit PlotAssignmentOptions(Mode requestMode = Matching)
        : mode(requestMode)
    { }

    static PlotAssignmentOptions useSelected(bool horizontal, bool vertical)
    {
        PlotAssignmentOptions options(SelectedAxes);
        options.selectAxes = true;
        options.useSelectedAxes = flags(horizontal, vertical);
        return options;
    }
    // The mode stays Matching here; the flag map alone tells planning to pass over existing axes
    // in a direction.
    static PlotAssignmentOptions newAxesPerSource(bool horizontal, bool vertical)
    {
        PlotAssignmentOptions options(Matching);
        options.selectAxes = true;
        options.newAxisPerSource = flags(horizontal, vertical);
        return options;
    }
    static PlotAssignmentOptions singleNewAxes(bool horizontal, bool vertical)
    {
        PlotAssignmentOptions options(SingleNewAxis);
        options.selectAxes = true;
        options.singleNewAxis = flags(horizontal, vertical);
        return options;
    }

    // Uses find so that a const map can be read and a query adds no entry.
    static bool isSet(const DirectionFlags &map, Types::AxisDirection direction)
    {
        const auto it = map.find(direction);
        return it != map.end() && it->second;
    }

    qint32 mode = Matching;
    bool selectAxes = false;
    DirectionFlags newAxisPerSource;
    DirectionFlags singleNewAxis;
    DirectionFlags useSelectedAxes;
    bool scatter = false;
    // When false, planning drops plans of cost 0, those that would leave the plot as it is.
    bool keepZeroCostPlans = true;

private:
    static DirectionFlags flags(bool horizontal, bool vertical)
    {
        return {{Types::AxisDirection::Horizontal, horizontal},
                {Types::AxisDirection::Vertical, vertical}};
    }
};

} // namespace Zv::Plot
