#pragma once

#include "plot/plot/plottableparts.h"

namespace Zv::Plot {

class ProjectSubModel;

// Gives every plottable its user markers and mouse marker, read from the program's settings,
// and wires them to the plottable: the markers' interaction, selection, position, drag and
// handle signals to the plottable's marker slots, the plottable's mouse information to its
// mouse marker. Makes no statistic items (the statistics layer adds them). GUI thread only.
class PlottableMarkerParts : public PlottableParts
{
public:
    std::unique_ptr<MarkerOnPlottable> createMarker(Plottable &plottable,
                                                    Types::MarkerID id) override;
    std::unique_ptr<MouseMarkerOnPlottable> createMouseMarker(Plottable &plottable) override;

private:
    static ProjectSubModel *settingsOf(const Plottable &plottable);
    static bool canCarryMarkers(const Plottable &plottable);
};

} // namespace Zv::Plot
