#pragma once

#include <QFlags>
#include <QMetaType>

#include <array>

namespace Zv::Plot {

// Where the value label (handle) of an axis marker sits, per display state of its marker
// (focused + 2 x selected). Places: 0 off (the axis marker is disabled); on a horizontal axis
// 1 top, 2 below the bottom edge under the axis, 3 on the bottom edge inside the plot; on a
// vertical axis 1 right and 3 left (2 is treated as left).
struct MarkerHandlePosition
{
    int position = 3;
    // 1 when the place came from the alternative table.
    int alternative = 0;
    // The display state the place was chosen for.
    int state = 0;
    // The places per display state. A plain array: a position is copied on every report of a
    // placement, thousands of times when a line reaches every plot.
    using Places = std::array<int, 4>;
    Places defaultPositions{{3, 3, 3, 3}};
    Places alternativePositions{{1, 1, 1, 1}};
    // 1 while a place the user chose is in force.
    int overridden = 0;

    static bool isState(int state) { return state >= 0 && state < int(Places().size()); }
    // 3 for a state the tables do not know.
    static int placeIn(const Places &table, int state)
    {
        return isState(state) ? table[std::size_t(state)] : 3;
    }
    int defaultPlace(int s) const { return placeIn(defaultPositions, s); }
    int alternativePlace(int s) const { return placeIn(alternativePositions, s); }

    // Compares everything but the state.
    bool sameAs(const MarkerHandlePosition &o) const
    {
        return position == o.position && alternative == o.alternative
                && overridden == o.overridden && defaultPositions == o.defaultPositions
                && alternativePositions == o.alternativePositions;
    }
};

enum class MarkerHandlePositionCommand {
    None = 0,
    AutoPlace = 1,
    Override = 2,
    ClearOverride = 4,
};
Q_DECLARE_FLAGS(MarkerHandlePositionCommands, MarkerHandlePositionCommand)

// What an axis marker does with its label, fixed by its cross marker.
struct AxisMarkerConfig
{
    // Keep the label clear of the axis ticks.
    bool tickClearance = true;
    // Pin a label that would leave the axis rect along the axis to the edge, with an arrow.
    bool keepLabelInside = true;
    // The cross marker re-places this handle automatically.
    bool autoPlaceHandle = true;
    // Automatic placements are reported for copying to related markers.
    bool propagateHandle = false;
    // With stacked axes the label moves out to the axis.
    bool labelOnOffsetAxis = false;
    // With stacked axes a copy of the label is shown at the axis.
    bool labelCopyOnOffsetAxis = true;
};

} // namespace Zv::Plot

// At global scope, so that it does not hide the flag operators of other namespaces inside ours.
Q_DECLARE_OPERATORS_FOR_FLAGS(Zv::Plot::MarkerHandlePositionCommands)
Q_DECLARE_METATYPE(Zv::Plot::MarkerHandlePosition)
Q_DECLARE_METATYPE(Zv::Plot::MarkerHandlePositionCommands)
