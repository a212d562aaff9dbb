#pragma once

#include <tuple>

namespace Zv::Plot {

// One change a plan would make to the plot; used to price plans. Steps are collected in a set,
// so a step named twice is paid once.
struct PlotAssignmentStep
{
    enum Kind : unsigned {
        UseAxis = 0,
        UseGroup = 1,
        AddSource = 2,
        FirstSource = 3,
        AssignAxisToGroup = 4,
        FillGroupSlot = 5,
        CreateAxis = 6,
        CreateGroup = 7,
    };

    int direction = 0;
    unsigned kind = UseAxis;
    int value = 0;

    friend bool operator<(const PlotAssignmentStep &a, const PlotAssignmentStep &b)
    {
        return std::tie(a.direction, a.kind, a.value) < std::tie(b.direction, b.kind, b.value);
    }
};

} // namespace Zv::Plot
