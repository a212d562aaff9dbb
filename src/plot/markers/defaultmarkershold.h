#pragma once

namespace Zv::Plot {

class PlottableMarkerManager;

// While one lives, no plot makes its default markers (M0 and M1 on the first and the last
// sample): a plot that is asked for them notes it, and makes them once the last hold has ended.
// A request that plots many sources in slices holds them: the lines would otherwise start with
// the first slice and spread again, their handles placed anew, after each of the others.
//
// GUI thread only.
class DefaultMarkersHold
{
public:
    DefaultMarkersHold();
    ~DefaultMarkersHold();
    DefaultMarkersHold(const DefaultMarkersHold &) = delete;
    DefaultMarkersHold &operator=(const DefaultMarkersHold &) = delete;

    static bool isActive();
    // The marker managers that hear when the last hold ends: each enrolls while it lives.
    static void enroll(PlottableMarkerManager &manager);
    static void withdraw(PlottableMarkerManager &manager);
};

} // namespace Zv::Plot
