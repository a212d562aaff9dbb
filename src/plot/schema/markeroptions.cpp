/*
 * Builds the option specs for markers and appends them to the caller's vector: collision margins
 * and circle sizes first, then the positions of marker handles, marker values and mouse markers.
 * Position options go through one template that takes the enum type from the default value, with
 * one enum for horizontal-axis positions and another for vertical-axis ones. They come in pairs, a
 * default position and an alternative for when the default can't be used. Nothing is kept between
 * calls.
 */
#include "plot/schema/settingsoptiontables.h"

#include "plot/types/settingenums.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

using K = SettingsOptionKind;
using Types::MarkerHandlePosition_HAxis;
using Types::MarkerHandlePosition_VAxis;

constexpr ProjectNodeID markersGroup = NodeIds::MarkersGroup;
constexpr ProjectNodeID handlesGroup = NodeIds::HandlesGroup;
constexpr ProjectNodeID valuesGroup = NodeIds::ValuesGroup;
constexpr ProjectNodeID mouseMarkerGroup = NodeIds::MouseMarkerGroup;

// A position option whose short description is its display name unless given.
template<typename E>
SettingsOptionSpec position(ProjectNodeID id, ProjectNodeID group, const char *key, E value,
                            const char *name, const char *longDescription,
                            const char *shortDescription = nullptr)
{
    // E is deduced from the value, so the default alone decides the enum and the toVariant that
    // has to fit it. A null short description falls back to the name, but an empty string is not
    // null and would be used as it is. The long description comes before the short one in this
    // function and after it in enumOption(); both are plain strings, so the compiler won't notice
    // a swap.
    return enumOption(id, group, key, &Types::toVariant, value, name,
                      shortDescription ? shortDescription : name, longDescription);
}

void appendMarkerGroupOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = markersGroup;
    // A margin of 0 adds no extra distance. By the description, a margin of 5 makes two elements
    // collide while 5 pixels still lie between them, so a larger value sends a marker to its
    // alternative position sooner. The lower limit of 0 keeps out negative margins, and the
    // default has to lie within the limits given here.
    specs.push_back(withLimits(
            option(NodeIds::MarkerCollisionX, g, K::Int, "marker-collision-x", 0,
                   "Marker Collision Margin Horizontal",
                   "Two marker elements collide even when this many pixels are still between "
                   "them horizontally.",
                   "This setting determines when marker elements are considered in collision. "
                   "Increasing this means they are considered in collision from a greater "
                   "distance (horizontally). Use this to let the marker use its alternative "
                   "position earlier. The value is in pixels."),
            0, 9999));
    specs.push_back(withLimits(
            option(NodeIds::MarkerCollisionY, g, K::Int, "marker-collision-y", 0,
                   "Marker Collision Margin Vertical",
                   "Two marker elements collide even when this many pixels are still between "
                   "them vertically.",
                   "This setting determines when marker elements are considered in collision. "
                   "Increasing this means they are considered in collision from a greater "
                   "distance (vertically). Use this to let the marker use its alternative "
                   "position earlier. The value is in pixels."),
            0, 9999));
    // The lower limit is 1 because a radius of 0 would leave no circle to see. As the value is a
    // radius, the default of 6 gives a circle about 12 pixels across, and the upper limit of 64
    // one of about 128.
    specs.push_back(withLimits(option(NodeIds::MarkerRadius, g, K::Int, "marker-radius", 6,
                                      "Point Marker Radius",
                                      "The radius of the point marker circle in pixels.",
                                      "This setting configures the size of the point marker "
                                      "circles. The value is the radius of the circle in "
                                      "pixels."),
                               1, 64));
    // The default is 2 more than that of the point marker, so connector circles start out larger,
    // about 16 pixels across against 12. The two radii are not linked: raising the point radius to
    // 10 leaves this one at 8.
    specs.push_back(withLimits(option(NodeIds::ConnectedMarkerRadius, g, K::Int,
                                      "connected-marker-radius", 8, "Marker Item Connector Radius",
                                      "The radius of the marker item connector circles.",
                                      "This setting configures the size of the marker item "
                                      "connector circles. The value is the radius of the circle "
                                      "in pixels."),
                               1, 64));
}

// Covers four marker states: at rest, focused, selected, and both focused and selected. Each state
// has a default and an alternative position, which makes eight options. All four states start with
// the same pair, so with the defaults focus or selection alone does not move a handle.
void appendHandleOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = handlesGroup;
    // Each of these two constants feeds four options, so editing one changes the default of all
    // four. They should stay different: an alternative equal to the default position would give a
    // marker nowhere else to go when that position can't be used.
    const auto above = MarkerHandlePosition_HAxis::BottomAboveAxis;
    const auto top = MarkerHandlePosition_HAxis::Top;
    specs.push_back(position(NodeIds::MarkerHandleDefaultPos, g, "marker-handle-default-pos", above,
                             "Normal Default Handle Position",
                             "The default handle position for markers when they are not focused "
                             "or selected. This position is used if there are no problems with "
                             "this position."));
    specs.push_back(position(NodeIds::MarkerHandleAltPos, g, "marker-handle-alt-pos", top,
                             "Normal Alternative Handle Position",
                             "The alternative handle position for markers when they are not "
                             "focused or selected. This position is used if the default handle "
                             "position can not be used."));
    specs.push_back(position(NodeIds::MarkerHandleDefaultPosFocused, g,
                             "marker-handle-default-pos-focused", above,
                             "Focused Default Handle Position",
                             "The default position for marker handles when they have focus i.e. "
                             "the mouse is pointing at them. This position is used if there are "
                             "no problems with this position (and the marker is focused)."));
    specs.push_back(position(NodeIds::MarkerHandleAltPosFocused, g, "marker-handle-alt-pos-focused",
                             top, "Focused Alternative Handle Position",
                             "The alternative position for marker handles when they have focus "
                             "i.e. the mouse is pointing at them. This position is used if the "
                             "default value position can not be used (and the marker is "
                             "focused)."));
    specs.push_back(position(NodeIds::MarkerHandleDefaultPosSelected, g,
                             "marker-handle-default-pos-selected", above,
                             "Selected Default Handle Position",
                             "The default position for marker handles when they are selected. "
                             "This position is used if there are no problems with this position "
                             "(and the marker is selected)."));
    specs.push_back(position(NodeIds::MarkerHandleAltPosSelected, g,
                             "marker-handle-alt-pos-selected", top,
                             "Selected Alternative Handle Position",
                             "The alternative position marker handles when they are selected. "
                             "This position is used if the default value position can not be "
                             "used (and the marker is selected)."));
    specs.push_back(position(NodeIds::MarkerHandleDefaultPosFocusSelected, g,
                             "marker-handle-default-pos-focus-selected", above,
                             "Fosused Selected Default Handle Position",
                             "The default position for marker handles when they are selected and "
                             "have focus. This position is used if there are no problems with "
                             "this position (and the marker is selected and has focus).",
                             "Focused Selected Default Handle Position"));
    SettingsOptionSpec last = position(
            NodeIds::MarkerHandlePosFocusSelected, g, "marker-handle-pos-focus-selected", top,
            "Fosused Selected Alternative Handle Position",
            "The alternative position for marker handles when they are selected and have focus. "
            "This position is used if the default value position can not be used (and the marker "
            "is selected and has focus).");
    // The key of this option lacks the alt that the other alternative keys carry, while the long
    // option follows their pattern, so a lookup by one name will not match the other. The
    // assignment has to come before push_back, which stores a copy; a later change to the local
    // would not reach the vector.
    last.longOption = QStringLiteral("marker-handle-alt-pos-focus-selected");
    specs.push_back(last);
}

// Has the same four states and eight options as the handles, but uses the vertical-axis enum and
// defaults that depend on the state. With these defaults a marker at rest uses Off, pointing at it
// gives Left, and selecting it gives Right, which it keeps when the pointer moves away.
void appendValueOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = valuesGroup;
    const auto off = MarkerHandlePosition_VAxis::Off;
    // Left and Right each serve three options in mixed roles: Left is the default for focused
    // markers but the alternative for selected ones. To change a single option, pass another value
    // in its own call and leave these constants alone.
    const auto left = MarkerHandlePosition_VAxis::Left;
    const auto right = MarkerHandlePosition_VAxis::Right;
    specs.push_back(position(NodeIds::MarkerValueDefaultPos, g, "marker-value-default-pos", off,
                             "Normal Default Value Position",
                             "The default position for displayed marker values when they are not "
                             "focused or selected. This position is used if there are no "
                             "problems with this position."));
    // Off here as well, so falling back changes nothing for a marker at rest. If only the default
    // were set to Left, a marker that can't use that side would fall back to Off.
    specs.push_back(position(NodeIds::MarkerValueAltPos, g, "marker-value-alt-pos", off,
                             "Normal Alternative Value Position",
                             "The alternative position for displayed marker values when they are "
                             "not focused or selected. This position is used if the default "
                             "value position can not be used."));
    specs.push_back(position(NodeIds::MarkerValueDefaultPosFocused, g,
                             "marker-value-default-pos-focused", left,
                             "Focused Default Value Position",
                             "The default position for displayed marker values when they have "
                             "focus i.e. the mouse is pointing at them. This position is used if "
                             "there are no problems with this position (and the marker is "
                             "focused)."));
    specs.push_back(position(NodeIds::MarkerValueAltPosFocused, g, "marker-value-alt-pos-focused",
                             right, "Focused Alternative Value Position",
                             "The alternative position for displayed marker values when they "
                             "have focus i.e. the mouse is pointing at them. This position is "
                             "used if the default value position can not be used (and the marker "
                             "is focused)."));
    // Reverses the focused pair: Right comes first and Left is the alternative. With the defaults,
    // a focused marker and a selected one put their values on opposite sides unless one of them
    // has to fall back.
    specs.push_back(position(NodeIds::MarkerValueDefaultPosSelected, g,
                             "marker-value-default-pos-selected", right,
                             "Selected Default Value Position",
                             "The default position for displayed marker values when they are "
                             "selected. This position is used if there are no problems with this "
                             "position (and the marker is selected)."));
    specs.push_back(position(NodeIds::MarkerValueAltPosSelected, g, "marker-value-alt-pos-selected",
                             left, "Selected Alternative Value Position",
                             "The alternative position for displayed marker values when they are "
                             "selected. This position is used if the default value position can "
                             "not be used (and the marker is selected)."));
    // Uses the same pair as the selected state, so pointing at a selected marker leaves its value
    // on the same side. With the focused pair, the value would jump from Right to Left whenever
    // the pointer passed over it.
    specs.push_back(position(NodeIds::MarkerValueDefaultPosFocusSelected, g,
                             "marker-value-default-pos-focus-selected", right,
                             "Fosused Selected Default Value Position",
                             "The default position for displayed marker values when they are "
                             "selected and have focus. This position is used if there are no "
                             "problems with this position (and the marker is selected and has "
                             "focus).",
                             "Focused Selected Default Value Position"));
    specs.push_back(position(NodeIds::MarkerValueAltPosFocusSelected, g,
                             "marker-value-alt-pos-focus-selected", left,
                             "Fosused Selected Alternative Value Position",
                             "The alternative position for displayed marker values when they are "
                             "selected and have focus. This position is used if the default "
                             "value position can not be used (and the marker is selected and has "
                             "focus)."));
}

// Mouse markers have no focused or selected versions, so there is just one pair per axis. X-axis
// values use the horizontal-axis enum and y-axis values the vertical one. The template accepts
// either enum for any id, so the two have to be matched by hand.
void appendMouseMarkerOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = mouseMarkerGroup;
    specs.push_back(position(NodeIds::MouseMarkerXDefaultPos, g, "mouse-marker-x-default-pos",
                             MarkerHandlePosition_HAxis::BottomAboveAxis,
                             "Default Mouse Marker X-Axis Value Position",
                             "The default position for mouse marker x-axis values. This position "
                             "is used if there are no problems with this position."));
    specs.push_back(position(NodeIds::MouseMarkerXAltPos, g, "mouse-marker-x-alt-pos",
                             MarkerHandlePosition_HAxis::Top,
                             "Alternative Mouse Marker X-Axis Value Position",
                             "The alternative position for mouse marker x-axis values. This "
                             "position is used if the default position can not be used."));
    // Starts with the same pair as the value of a focused marker, Left and then Right. None of the
    // four mouse marker defaults is Off, unlike those of marker values at rest.
    specs.push_back(position(NodeIds::MouseMarkerYDefaultPos, g, "mouse-marker-y-default-pos",
                             MarkerHandlePosition_VAxis::Left,
                             "Default Mouse Marker Y-Axis Value Position",
                             "The default position for mouse marker y-axis value. This position "
                             "is used if there are no problems with this position."));
    specs.push_back(position(NodeIds::MouseMarkerYAltPos, g, "mouse-marker-y-alt-pos",
                             MarkerHandlePosition_VAxis::Right,
                             "Alternative Mouse Marker Y-Axis Value Position",
                             "The alternative position for mouse marker y-axis value. This "
                             "position is used if the default position can not be used."));
}

} // namespace

// Adds 24 specs behind whatever the vector already holds: 4 for margins and radii, 8 for handles,
// 8 for values and 4 for mouse markers. The order of the calls is the order of the specs, so
// moving a call moves its whole block.
void appendMarkerOptions(std::vector<SettingsOptionSpec> &specs)
{
    appendMarkerGroupOptions(specs);
    appendHandleOptions(specs);
    appendValueOptions(specs);
    appendMouseMarkerOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
