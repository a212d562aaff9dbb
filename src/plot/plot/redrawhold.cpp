/*
 * Counts the living holds and keeps one set of surfaces that asked to redraw meanwhile. The set
 * stores bare pointers, so a surface must be forgotten before it is destroyed.
 */
#include "plot/plot/redrawhold.h"

#include "plot/plot/fpsplot.h"

#include <set>
#include <vector>

namespace Zv::Plot {

namespace {

int activeRedrawHolds = 0;

std::set<FPSPlot *> &surfacesAskedWhileHeld()
{
    static std::set<FPSPlot *> surfaces;
    return surfaces;
}

} // namespace

RedrawHold::RedrawHold()
{
    ++activeRedrawHolds;
}

RedrawHold::~RedrawHold()
{
    if (--activeRedrawHolds > 0)
        return;
    // Swapped out first, so the shared set is already empty and cannot change under the loop.
    std::set<FPSPlot *> noted;
    noted.swap(surfacesAskedWhileHeld());
    for (FPSPlot *surface : noted)
        surface->replotLater();
}

bool RedrawHold::isActive()
{
    return activeRedrawHolds > 0;
}

bool RedrawHold::note(FPSPlot &surface)
{
    if (activeRedrawHolds <= 0)
        return false;
    surfacesAskedWhileHeld().insert(&surface);
    return true;
}

void RedrawHold::forget(FPSPlot &surface)
{
    surfacesAskedWhileHeld().erase(&surface);
}

void RedrawHold::redrawNoted()
{
    // The hold is still active here: a surface noted again during the loop goes into the emptied
    // set and waits.
    std::set<FPSPlot *> noted;
    noted.swap(surfacesAskedWhileHeld());
    for (FPSPlot *surface : noted)
        surface->replotNow();
}

void RedrawHold::redrawNotedShown()
{
    std::set<FPSPlot *> &noted = surfacesAskedWhileHeld();
    std::vector<FPSPlot *> shown;
    for (FPSPlot *surface : noted) {
        if (surface->isVisible() && !surface->visibleRegion().isEmpty())
            shown.push_back(surface);
    }
    // Erased before drawing, so a request noted by replotNow is kept.
    for (FPSPlot *surface : shown)
        noted.erase(surface);
    for (FPSPlot *surface : shown)
        surface->replotNow();
}

int RedrawHold::notedCount()
{
    return int(surfacesAskedWhileHeld().size());
}

} // namespace Zv::Plot
