// The marker signals of the plot groups, relayed as the plot's own for the marker manager that
// the marker layer adds to the plot.

#include "plot/plot/plot.h"

#include "plot/plot/plottablegroup.h"

namespace Zv::Plot {

void Plot::connectGroupMarkers(PlottableGroup &group)
{
    connect(&group, &PlottableGroup::markerInteractionChanged, this,
            &Plot::plottableGroupMarkerInteractionChanged);
    connect(&group, &PlottableGroup::markersChanged, this, &Plot::plottableGroupMarkersChanged);
    connect(&group, &PlottableGroup::markerSelectionChanged, this,
            &Plot::plottableGroupMarkerSelectionChanged);
    connect(&group, &PlottableGroup::markerMouseHitStateCalculated, this,
            &Plot::plottableGroupMarkerMouseHitStateCalculated);
    connect(&group, &PlottableGroup::markerHandlePositionChanged, this,
            &Plot::plottableGroupMarkerHandlePositionChanged);
    connect(&group, &PlottableGroup::mouseMarkerHandlePositionChanged, this,
            &Plot::plottableGroupMouseMarkerHandlePositionChanged);
    connect(&group, &PlottableGroup::mouseMarkerChanged, this,
            &Plot::plottableGroupMouseMarkerChanged);
}

} // namespace Zv::Plot
