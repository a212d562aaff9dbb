// Marker navigation: zooming to, centring on and aligning the markers selected in a data view,
// and moving them onto the place of one of them.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/plottablekeyedvalue.h"
#include "plot/types/nearlyequal.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Zv::Plot {

namespace {

// Marker number -> group -> the plottables that carry a selected marker of that number.
using MarkersById =
        std::map<Types::MarkerID, std::map<Types::PlottableGroupID, std::set<Types::PlottableID>>>;

// The maps and sets sort by identifier, so the lowest marker number comes first and the order of
// selection is lost; code that needs that order goes through resolveMarkers. The outer size counts
// different numbers: M0 on three curves and M1 on one give 2.
MarkersById groupById(const MarkerSelection &selection)
{
    MarkersById byId;
    for (const UniqueMarkerID &u : selection)
        byId[u.markerId][u.plottable.group].insert(u.plottable.plottable);
    return byId;
}

// The horizontal coordinate of marker `number` on the plottable, when the plottable's data
// covers it.
std::optional<double> markerCoordinate(const Plottable &plottable, Types::MarkerID number)
{
    const MarkerOnPlottable *marker = plottable.findMarker(number);
    if (!marker)
        return std::nullopt;
    const double x = marker->position().x;
    PlottableKeyedValue looked;
    // The value looked up is not used; only whether the lookup succeeds matters. Zooming and
    // centring skip an axis whose marker gives no coordinate here.
    if (!plottable.lookupKey(x, looked))
        return std::nullopt;
    return x;
}

// A selected marker that still exists, with its plottable and horizontal axis.
struct ResolvedMarker
{
    // Kept beside the pointers because the error texts name a marker by its number.
    UniqueMarkerID id;
    // resolveMarkers fills the plottable, marker and axis or drops the marker, so the code that
    // walks its result does not test them for null.
    Plottable *plottable = nullptr;
    MarkerOnPlottable *marker = nullptr;
    Axis *axis = nullptr;
};

// A marker position as a map key: positions equal within one unit in the last place and equal
// valid flags are the same key; valid keys sort before invalid ones, then by position.
struct PositionKey
{
    double position = 0.0;
    bool valid = false;
};

struct PositionKeyLess
{
    bool operator()(const PositionKey &a, const PositionKey &b) const
    {
        if (a.valid != b.valid)
            return a.valid;
        // This test must come before the comparison, or neighbouring values would become separate
        // keys: 0.1 + 0.2 and 0.3 differ in the last place only and have to land in one group.
        if (isNearlyEqual(a.position, b.position))
            return false;
        return a.position < b.position;
    }
};

const QString noMarkerOnAxesText = QStringLiteral(
        "Invalid marker selection. No marker selected. Please select at least two different "
        "markers on different axes.");
const QString notEnoughMarkersText = QStringLiteral(
        "Invalid marker selection. Not enough markers selected. Please select at least two "
        "different markers on different axes.");
const QString noDestinationAxisText =
        QStringLiteral("Internal Error. Unable to determine destination axis.");
const QString destinationAxisMissingText =
        QStringLiteral("Internal Error. Unable to find destination axis.");
const QString noMarkerText = QStringLiteral(
        "Invalid marker selection. No marker selected. Please select at least two different "
        "markers.");
const QString noDestinationPositionText =
        QStringLiteral("Internal Error. Unable to determine destination position.");
const QString nothingToMoveText = QStringLiteral(
        "Invalid marker selection. No markers to move. Please select at least two different "
        "markers.");
const QString notAllMovedText = QStringLiteral(
        "Not all markers could be moved because it would move them outside the data of their "
        "plots.");

QString axisCaption(const Axis &axis)
{
    return axis.name().isEmpty() ? axis.defaultName() : axis.name();
}

// "M0", "M0 and M1", "M0, M1 and M2": the numbers of the selected markers on the axis, in the
// order they were selected.
QString markerNames(const std::vector<ResolvedMarker> &resolved, const Axis &axis,
                    int *count = nullptr)
{
    QStringList names;
    for (const ResolvedMarker &r : resolved) {
        const QString name = QStringLiteral("M%1").arg(r.id.markerId);
        // A number selected on several plottables of the axis is listed once, so the count
        // reported is that of different names, not of markers.
        if (r.axis == &axis && !names.contains(name))
            names << name;
    }
    if (count)
        *count = int(names.size());
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Aligning scrolls each axis so that its selected place stands where the first one does: an
// axis with markers selected at two places cannot.
QString differentPositionsText(const std::vector<ResolvedMarker> &resolved, const Axis &axis)
{
    int count = 0;
    const QString names = markerNames(resolved, axis, &count);
    // A single name here means that the same number is selected on several plottables, such as M0
    // on two curves, so the sentence speaks of "the selected M0 markers"; with two names it reads
    // "M0 and M1 are selected".
    const QString what = count == 1
            ? QStringLiteral("The selected %1 markers are at different places").arg(names)
            : QStringLiteral("%1 are selected at different places").arg(names);
    // Both texts go in with one call to arg, so a percent sign followed by a digit in an axis name
    // is not taken for a place to fill.
    return QStringLiteral("Invalid marker selection. %1 on the same axis \"%2\", which can be "
                          "scrolled to line up only one place. To align, select one marker on "
                          "each axis, on two axes or more.")
            .arg(what, axisCaption(axis));
}

QString singleAxisText(const std::vector<ResolvedMarker> &resolved, const Axis &axis)
{
    return QStringLiteral("Invalid marker selection. Every selected marker (%1) is on the axis "
                          "\"%2\", and aligning scrolls other axes to line up with it. To "
                          "align, also select a marker on another axis.")
            .arg(markerNames(resolved, axis), axisCaption(axis));
}

} // namespace

MarkerOnPlottable *Plot::findMarker(const UniqueMarkerID &id) const
{
    const PlottableGroup *group = findPlottableGroup(id.plottable.group);
    return group ? group->findMarker(id.plottable.plottable, id.markerId) : nullptr;
}

// Needs exactly two different marker numbers in the selection. Each axis is zoomed on its own, to
// the stretch between the two markers on one plottable that carries both; the result is true as
// soon as one axis was zoomed.
bool Plot::zoomToMarkers(const MarkerSelection &selection)
{
    const MarkersById byId = groupById(selection);
    if (byId.size() != 2)
        return false;
    const Types::MarkerID a = byId.begin()->first;
    const Types::MarkerID b = std::next(byId.begin())->first;
    const auto &groupsOfA = byId.begin()->second;
    const auto &groupsOfB = std::next(byId.begin())->second;

    // Per group the first plottable that carries both markers.
    std::map<Types::PlottableGroupID, Types::PlottableID> carriers;
    for (const auto &[group, plottables] : groupsOfA) {
        const auto other = groupsOfB.find(group);
        if (other == groupsOfB.end())
            continue;
        // The set is sorted, so the plottable with the smallest identifier wins. Both markers must
        // come from the same plottable, since a range between markers of two different curves is
        // not wanted here.
        for (const Types::PlottableID &id : plottables) {
            if (other->second.count(id)) {
                carriers.emplace(group, id);
                break;
            }
        }
    }
    if (carriers.empty())
        return false;

    // Groups sharing an axis: the larger group identifier wins.
    std::map<Axis *, Plottable *> axes;
    for (const auto &[groupId, plottableId] : carriers) {
        PlottableGroup *group = findPlottableGroup(groupId);
        Plottable *plottable = group ? group->findPlottable(plottableId) : nullptr;
        // The carriers are walked in ascending group order and a later group overwrites an earlier
        // one on the same axis, which is how the larger identifier wins. A group that is gone or
        // has no horizontal axis drops out.
        if (group && group->horizontalAxis() && plottable)
            axes[group->horizontalAxis()] = plottable;
    }

    bool zoomed = false;
    for (const auto &[axis, plottable] : axes) {
        const std::optional<double> pa = markerCoordinate(*plottable, a);
        const std::optional<double> pb = markerCoordinate(*plottable, b);
        if (!pa || !pb)
            continue;
        // The marker with the lower number may stand to the right: M0 at 8 and M1 at 3 still give
        // the range 3 to 8.
        const Range range(std::min(*pa, *pb), std::max(*pa, *pb));
        if (!range.valid)
            continue;
        axis->setVisibleRange(range);
        zoomed = true;
    }
    return zoomed;
}

// Needs exactly one marker number, which may be selected on several plottables. Each axis keeps
// its visible width and is only scrolled; true when at least one axis was scrolled.
bool Plot::centerOnMarker(const MarkerSelection &selection)
{
    const MarkersById byId = groupById(selection);
    if (byId.size() != 1)
        return false;
    const Types::MarkerID number = byId.begin()->first;

    std::map<Axis *, Plottable *> axes;
    for (const auto &[groupId, plottables] : byId.begin()->second) {
        PlottableGroup *group = findPlottableGroup(groupId);
        if (!group || !group->horizontalAxis() || plottables.empty())
            continue;
        // One plottable stands for its group, the one with the smallest identifier, and again the
        // last group on a shared axis decides.
        if (Plottable *plottable = group->findPlottable(*plottables.begin()))
            axes[group->horizontalAxis()] = plottable;
    }

    bool centred = false;
    for (const auto &[axis, plottable] : axes) {
        const std::optional<double> x = markerCoordinate(*plottable, number);
        if (!x)
            continue;
        const Range &visible = axis->visibleRange();
        // A visible range of 10 to 20 with the marker at 30 has width 10 and half 5, and becomes
        // 25 to 35. The upper end adds what is left of the width, so the two parts add up to the
        // whole.
        const double width = visible.upper - visible.lower;
        const double half = width * 0.5;
        const Range range(*x - half, *x + (width - half));
        if (!range.valid)
            continue;
        axis->setVisibleRange(range);
        centred = true;
    }
    return centred;
}

namespace {

// The selected markers that still exist, in selection order.
std::vector<ResolvedMarker> resolveMarkers(const Plot &plot, const MarkerSelection &selection)
{
    std::vector<ResolvedMarker> resolved;
    // The selection order has to survive, because the first marker resolved leads in alignMarkers
    // and gives the destination in moveMarkersToMarker.
    for (const UniqueMarkerID &u : selection.selectionOrder()) {
        Plottable *plottable = plot.findPlottable(u.plottable.group, u.plottable.plottable);
        MarkerOnPlottable *marker = plottable ? plottable->findMarker(u.markerId) : nullptr;
        Axis *axis = plottable ? plottable->horizontalAxis() : nullptr;
        if (marker && axis)
            resolved.push_back(ResolvedMarker{u, plottable, marker, axis});
    }
    return resolved;
}

} // namespace

// Works in two passes: the first checks that each axis has one selected place and changes nothing,
// the second scrolls the other axes. A selection that is refused therefore leaves the visible
// ranges as they were.
bool Plot::alignMarkers(const MarkerSelection &selection, bool equalizeRanges, ErrorList &errors)
{
    const std::vector<ResolvedMarker> resolved = resolveMarkers(*this, selection);
    if (resolved.empty()) {
        errors.push_back(noMarkerOnAxesText);
        return false;
    }
    std::map<Axis *, double> positions;
    for (const ResolvedMarker &r : resolved) {
        const double x = r.marker->position().x;
        // emplace keeps the first position stored for an axis, and each later marker on that axis
        // is compared with it. Several markers on one axis are fine as long as they stand at the
        // same place.
        const auto [it, added] = positions.emplace(r.axis, x);
        if (!added && !isNearlyEqual(it->second, x)) {
            errors.push_back(differentPositionsText(resolved, *r.axis));
            return false;
        }
    }
    if (positions.empty()) {
        errors.push_back(notEnoughMarkersText);
        return false;
    }
    // The first selected marker's axis leads.
    Axis *destination = nullptr;
    for (const ResolvedMarker &r : resolved) {
        if (positions.count(r.axis)) {
            destination = r.axis;
            break;
        }
    }
    if (!destination) {
        errors.push_back(noDestinationAxisText);
        return false;
    }
    const auto found = positions.find(destination);
    if (found == positions.end()) {
        errors.push_back(destinationAxisMissingText);
        return false;
    }
    const double u = destination->visibleRange().lower;
    const double m = destination->visibleRange().upper;
    // The share of the visible width at which the leading marker stands: on an axis showing 0 to
    // 10, a marker at 2 gives 0.2.
    const double relative = (found->second - u) / (m - u);

    bool otherAxis = false;
    for (const auto &[axis, p] : positions) {
        if (axis == destination)
            continue;
        otherAxis = true;
        double lower = axis->visibleRange().lower;
        double upper = axis->visibleRange().upper;
        if (equalizeRanges) {
            // Only the width is taken over from the leading axis; the shift below then sets the
            // place. With a leading width of 10, an axis showing 100 to 200 becomes 100 to 110
            // first, and a marker at 150 ends up in 148 to 158, again at 0.2.
            upper = lower + (m - u);
            // Setting both ends to zero makes the share below a division by zero, so the shift is
            // not a number and the axis keeps its range.
            if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper)
                lower = upper = 0.0;
        }
        // Moves the range by the difference of the two shares. With a leading share of 0.2, an
        // axis showing 100 to 200 with its marker at 150 has share 0.5, so the shift is 100 * 0.3
        // = 30 and the range becomes 130 to 230.
        const double shift = (upper - lower) * ((p - lower) / (upper - lower) - relative);
        // Ends that are not finite or not ordered make an invalid range, which the axis refuses:
        // it stays where it is.
        axis->setVisibleRange(Range(lower + shift, upper + shift));
    }
    if (!otherAxis) {
        errors.push_back(singleAxisText(resolved, *destination));
        return false;
    }
    return true;
}

// Changes the markers' positions and leaves the visible ranges alone. Markers are handled one by
// one, so those already moved stay moved when others cannot follow and the result is false.
bool Plot::moveMarkersToMarker(const MarkerSelection &selection, ErrorList &errors)
{
    const std::vector<ResolvedMarker> resolved = resolveMarkers(*this, selection);
    if (resolved.empty()) {
        errors.push_back(noMarkerText);
        return false;
    }
    using ByPosition = std::map<PositionKey, std::vector<ResolvedMarker>, PositionKeyLess>;
    // Markers of one axis that share a position form one group and get the same displacement,
    // which is worked out once from the group's key.
    std::map<Axis *, ByPosition> grouped;
    for (const ResolvedMarker &r : resolved) {
        const Types::PointF &p = r.marker->position();
        grouped[r.axis][PositionKey{p.x, p.valid}].push_back(r);
    }
    // The first selected marker gives the destination axis and position.
    Axis *destination = nullptr;
    double f = 0.0;
    for (const ResolvedMarker &r : resolved) {
        if (grouped.count(r.axis)) {
            destination = r.axis;
            f = r.marker->position().x;
            break;
        }
    }
    if (!destination) {
        errors.push_back(noDestinationAxisText);
        errors.push_back(noDestinationPositionText);
        return false;
    }
    if (!grouped.count(destination)) {
        errors.push_back(destinationAxisMissingText);
        return false;
    }
    const double P = destination->visibleRange().lower;
    const double Q = destination->visibleRange().upper;

    bool anyToMove = false;
    bool allMoved = true;
    for (const auto &[axis, byPosition] : grouped) {
        const double U = axis->visibleRange().lower;
        const double R = axis->visibleRange().upper;
        const Range &data = axis->dataRange();
        for (const auto &[key, markers] : byPosition) {
            const double H = key.position;
            // Markers already at the destination, the leading one included, are not moved and do
            // not count as something to move.
            if (axis == destination && isNearlyEqual(H, f))
                continue;
            anyToMove = true;
            // On the destination axis this is the plain distance. On another axis the marker goes
            // to the same share of the visible width: with the destination at 2 in 0 to 10 and a
            // marker at 150 in 100 to 200, it is (0.2 - 0.5) * 100 = -30, so the target is 120.
            const double W = axis == destination
                    ? f - H
                    : ((f - P) / (Q - P) - (H - U) / (R - U)) * (R - U);
            // The bounds test below is a negated pair of comparisons, so a target that is not a
            // number counts as outside the data and the marker stays.
            const double target = H + W;
            for (const ResolvedMarker &r : markers) {
                // Markers that would leave the data of their axis stay where they are.
                if (!(data.lower <= target && target <= data.upper)) {
                    allMoved = false;
                    continue;
                }
                const Types::PointF &p = r.marker->position();
                // The displacement is added to the marker's own horizontal position and its
                // vertical one is passed on unchanged. A move that the plottable refuses counts
                // like one that would leave the data.
                if (!r.plottable->moveMarker(*r.marker, Types::PointF(p.x + W, p.y, true), true))
                    allMoved = false;
            }
        }
    }
    // Reached when the selected markers all stand at the destination on one axis, for example when
    // only one marker is selected.
    if (!anyToMove) {
        errors.push_back(nothingToMoveText);
        return false;
    }
    if (!allMoved)
        errors.push_back(notAllMovedText);
    return allMoved;
}

} // namespace Zv::Plot
