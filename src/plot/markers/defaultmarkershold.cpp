#include "plot/markers/defaultmarkershold.h"

#include "plot/markers/plottablemarkermanager.h"

#include <set>

namespace Zv::Plot {

namespace {

int activeHolds = 0;

std::set<PlottableMarkerManager *> &enrolledManagers()
{
    static std::set<PlottableMarkerManager *> managers;
    return managers;
}

} // namespace

DefaultMarkersHold::DefaultMarkersHold()
{
    ++activeHolds;
}

DefaultMarkersHold::~DefaultMarkersHold()
{
    if (--activeHolds > 0)
        return;
    // The managers plan their work for a later turn of the event loop: none goes meanwhile.
    for (PlottableMarkerManager *manager : enrolledManagers())
        manager->onDefaultMarkersHoldEnded();
}

bool DefaultMarkersHold::isActive()
{
    return activeHolds > 0;
}

void DefaultMarkersHold::enroll(PlottableMarkerManager &manager)
{
    enrolledManagers().insert(&manager);
}

void DefaultMarkersHold::withdraw(PlottableMarkerManager &manager)
{
    enrolledManagers().erase(&manager);
}

} // namespace Zv::Plot
