#pragma once

namespace Zv::Plot {

class FPSPlot;

// While one lives, no drawing surface switches the "Maximize Update Rate" mode on by itself.
// The program's own batches of work (the plots of a plot request and their default markers,
// the apply of a project) redraw slowly by their nature; the watchdog of the update rates
// (FPSPlot) is for the rates the user's work gets. Holds may nest.
//
// When the last hold ends, each surface forgets the slow rates it measured meanwhile, after the
// redraw it still owes for the held work when it owes one: the watchdog starts over with the
// user's next work, its delay counted from then.
//
// GUI thread only.
class UpdateRateWatchHold
{
public:
    UpdateRateWatchHold();
    ~UpdateRateWatchHold();
    UpdateRateWatchHold(const UpdateRateWatchHold &) = delete;
    UpdateRateWatchHold &operator=(const UpdateRateWatchHold &) = delete;

    static bool isActive();
    // The surfaces that hear when the holds start and end: every surface enrolls while it lives.
    static void enroll(FPSPlot &surface);
    static void withdraw(FPSPlot &surface);
};

} // namespace Zv::Plot
