#include "plot/plot/updateratewatchhold.h"

#include "plot/plot/fpsplot.h"

#include <set>

namespace Zv::Plot {

namespace {

int activeWatchHolds = 0;

std::set<FPSPlot *> &enrolledSurfaces()
{
    static std::set<FPSPlot *> surfaces;
    return surfaces;
}

} // namespace

UpdateRateWatchHold::UpdateRateWatchHold()
{
    if (activeWatchHolds++ > 0)
        return;
    for (FPSPlot *surface : enrolledSurfaces())
        surface->onUpdateRateWatchHeld();
}

UpdateRateWatchHold::~UpdateRateWatchHold()
{
    if (--activeWatchHolds > 0)
        return;
    // A surface may end another's hold or go while it hears of the end: a copy is walked, and
    // each entry is looked up again.
    const std::set<FPSPlot *> enrolled = enrolledSurfaces();
    for (FPSPlot *surface : enrolled) {
        if (activeWatchHolds == 0 && enrolledSurfaces().count(surface))
            surface->onUpdateRateWatchReleased();
    }
}

bool UpdateRateWatchHold::isActive()
{
    return activeWatchHolds > 0;
}

void UpdateRateWatchHold::enroll(FPSPlot &surface)
{
    enrolledSurfaces().insert(&surface);
}

void UpdateRateWatchHold::withdraw(FPSPlot &surface)
{
    enrolledSurfaces().erase(&surface);
}

} // namespace Zv::Plot
