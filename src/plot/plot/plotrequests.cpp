// The plot's requests: plotting sources on matching, selected or new axes, empty groups, and
// forwarding remove, hide, show and highlight requests to the plot operations.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/plot/plotassignment.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/source2axismatcherdatarange.h"
#include "plot/plot/source2axismatcheremptyaxis.h"
#include "plot/plot/source2axismatcherfixedaxis.h"
#include "plot/plot/source2axismatchertimesource.h"
#include "plot/plot/sourcedisplayname.h"
#include "plot/plot/updateratewatchhold.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"

#include <QScopeGuard>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace {

using Direction = Types::AxisDirection;
using Kind = Types::PlotRequestKind;
using Highlight = Types::PlottableHighlightState;

// "X: x, Y: y" for a pair, the one name for a time plot of a source.
QString pairText(const UniqueSourceID &x, const UniqueSourceID &y)
{
    // A time plot has the same source on both sides, so its name is given once; a scatter pair a,
    // b reads "X: a, Y: b".
    if (x == y)
        return sourceDisplayName(y);
    return QStringLiteral("X: ") + sourceDisplayName(x) + QStringLiteral(", Y: ") + sourceDisplayName(y);
}

// A direction without an entry in the selection counts as an empty one.
AxisIDSet selectedOf(const AxisSelection &axes, Direction direction)
{
    const auto it = axes.find(direction);
    return it == axes.end() ? AxisIDSet() : it->second;
}

} // namespace

// The order of the tests is the precedence: a fixed axis wins over scatter and type, and scatter's
// horizontal side wins over the type. Without fixed axes, a time plot gets the time matcher for X,
// a scatter plot the empty axis matcher; Y gets the data range matcher in both.
std::unique_ptr<Source2AxisMatcher> Plot::createSourceMatcher(Axis *fixedAxis,
                                                              const SourceType &type,
                                                              Types::AxisDirection direction,
                                                              const PlotAssignmentOptions &options)
{
    if (fixedAxis)
        return std::make_unique<Source2AxisMatcherFixedAxis>(fixedAxis);
    if (options.scatter && direction == Direction::Horizontal)
        return std::make_unique<Source2AxisMatcherEmptyAxis>();
    if (type == SourceType::time())
        return std::make_unique<Source2AxisMatcherTimeSource>();
    Config *config = configuration();
    return std::make_unique<Source2AxisMatcherDataRange>(
            AxisScaler::createDataAxisDefault(config ? &config->project() : nullptr));
}

// Turns the request kind into options and hands the work on. Plotting kinds read sources and axes,
// while kinds acting on existing plots read only plottables. A false result does not always come
// with a text in errors.
bool Plot::plotSources(Types::PlotRequestKind kind, const SourceSelection &sources,
                       const AxisSelection &axes, const PlottableSelection &plottables,
                       ErrorList &errors)
{
    using Options = PlotAssignmentOptions;
    // These options serve the matching and empty kinds, which thereby leave the axes they used or
    // created selected. The other plotting kinds build their own options and do not take over
    // selectAxes from here.
    Options options(Options::Matching);
    options.selectAxes = true;
    switch (kind) {
    case Kind::PlotOnMatchingAxes:
        return plotSourceList(sources, axes, options, errors);
    case Kind::PlotOnSelectedYAxes:
        return plotSourceList(sources, axes, Options::useSelected(false, true), errors);
    case Kind::PlotOnSelectedXAxes:
        return plotSourceList(sources, axes, Options::useSelected(true, false), errors);
    case Kind::PlotOnSelectedXAndYAxes:
        return plotSourceList(sources, axes, Options::useSelected(true, true), errors);
    case Kind::PlotOnMultipleNewYAxes:
        return plotSourceList(sources, axes, Options::newAxesPerSource(false, true), errors);
    case Kind::PlotOnMultipleNewXAxes:
        return plotSourceList(sources, axes, Options::newAxesPerSource(true, false), errors);
    case Kind::PlotOnMultipleNewXAndYAxes:
        return plotSourceList(sources, axes, Options::newAxesPerSource(true, true), errors);
    case Kind::PlotOnSingleNewYAxis:
        return plotSourceList(sources, axes, Options::singleNewAxes(false, true), errors);
    case Kind::PlotOnSingleNewXAxis:
        return plotSourceList(sources, axes, Options::singleNewAxes(true, false), errors);
    case Kind::PlotOnSingleNewXAndYAxis:
        return plotSourceList(sources, axes, Options::singleNewAxes(true, true), errors);
    case Kind::ScatterPlotOnMatchingAxes:
        options.scatter = true;
        return plotSourceList(sources, axes, options, errors);
    case Kind::ScatterPlotOnSelectedAxes: {
        Options selected = Options::useSelected(true, true);
        selected.scatter = true;
        return plotSourceList(sources, axes, selected, errors);
    }
    case Kind::EmptyScatterPlotOnNewXY:
        return addEmptyGroupOnNewAxes(true, SourceType::tagValues(), true, SourceType::tagValues(),
                                      axes, options);
    case Kind::EmptyPlotOnNewXY:
        return addEmptyGroupOnNewAxes(true, SourceType::time(), true, SourceType::tagValues(),
                                      axes, options);
    // One new Y axis is made for each selected X axis. With none selected, the first X axis
    // present is used, or a new time axis when there is none.
    case Kind::EmptyPlotOnNewY:
        return addGroupsWithNewAxes(Direction::Vertical, SourceType::tagValues(),
                                    Direction::Horizontal, SourceType::time(),
                                    selectedOf(axes, Direction::Horizontal), options);
    case Kind::EmptyPlotOnNewX:
        return addGroupsWithNewAxes(Direction::Horizontal, SourceType::time(), Direction::Vertical,
                                    SourceType::tagValues(), selectedOf(axes, Direction::Vertical),
                                    options);
    case Kind::RemovePlot: {
        const bool removed = removePlottables(plottables, errors);
        // The axes and groups the plots leave empty go within the command too: removed on a
        // later turn, they would cost a second redraw after the one of the command.
        removeAllLeftOversNow();
        return removed;
    }
    case Kind::HidePlot:
        return setPlottablesVisibility(plottables, HideRequest, errors);
    case Kind::ShowPlot:
        return setPlottablesVisibility(plottables, ShowRequest, errors);
    case Kind::TogglePlotVisibility:
        return setPlottablesVisibility(plottables, ToggleRequest, errors);
    case Kind::UnhighlightPlot:
        return setPlottablesHighlightState(plottables, Highlight::None, true, false, errors);
    case Kind::TogglePlotHighlight:
        return setPlottablesHighlightState(plottables, Highlight::None, false, true, errors);
    case Kind::HighlightPlotFill:
        return setPlottablesHighlightState(plottables, Highlight::Fill, true, true, errors);
    case Kind::HighlightPlotLine:
        return setPlottablesHighlightState(plottables, Highlight::Line, true, true, errors);
    case Kind::HighlightPlotSamples:
        return setPlottablesHighlightState(plottables, Highlight::Samples, true, true, errors);
    }
    return false;
}

// A scatter request needs exactly two sources, the first selected for X and the second for Y, and
// otherwise fails without an error text. Other requests take any number, none included, and pair
// each source with itself.
bool Plot::plotSourceList(const SourceSelection &sources, const AxisSelection &axes,
                          const PlotAssignmentOptions &options, ErrorList &errors)
{
    if (options.scatter && sources.size() != 2)
        return false;
    // Making plots is the program's work, and so is the first redraw of them: no surface takes
    // it for a slow update rate.
    const UpdateRateWatchHold rateWatchHold;
    // The plots of the request are reported once, when all are there.
    ++m_plotRequestDepth;
    // Runs on every return below. Only the outermost request reports, and the pending flag is
    // cleared before the signal goes out, so a request made by a receiver starts with the flag
    // down. Declared after rateWatchHold, the guard is destroyed first: the signal is emitted
    // while the hold still lasts.
    const auto reportPlots = qScopeGuard([this] {
        if (--m_plotRequestDepth == 0 && std::exchange(m_uniquePlotsPending, false))
            emit uniquePlotsChanged(m_allPlots);
    });
    const std::vector<UniqueSourceID> &list = sources.inSelectionOrder();
    const SourceType horizontalType = options.scatter ? SourceType::tagValues() : SourceType::time();
    const SourceType verticalType = SourceType::tagValues();

    Axis *newHorizontal = nullptr;
    Axis *newVertical = nullptr;
    // Made once ahead of the loop, so that all sources of the request share the new axis. A
    // direction not asked for keeps its null pointer and is matched: with a single new Y axis, X
    // still goes by time.
    if (PlotAssignmentOptions::isSet(options.singleNewAxis, Direction::Horizontal))
        newHorizontal = addNewAxis(horizontalType, Direction::Horizontal);
    if (PlotAssignmentOptions::isSet(options.singleNewAxis, Direction::Vertical))
        newVertical = addNewAxis(verticalType, Direction::Vertical);

    if (options.scatter)
        return plotSourcePair(list[0], horizontalType, list[1], verticalType, axes,
                              newHorizontal, newVertical, options, errors);

    // Time plots are made in the order of the source IDs, whatever the order of selection.
    std::vector<UniqueSourceID> ordered = list;
    std::sort(ordered.begin(), ordered.end());
    bool all = true;
    // The call stands left of && so that it runs even after a failure. If the second of three
    // sources fails, the third is still tried and the result is false.
    for (const UniqueSourceID &source : ordered)
        all = plotSourcePair(source, horizontalType, source, verticalType, axes,
                             newHorizontal, newVertical, options, errors)
                && all;
    return all;
}

// fixedX and fixedY count only in the mode with a single new axis; matching passes null for both,
// and the selected mode finds its fixed axes in the selection.
bool Plot::plotSourcePair(const UniqueSourceID &x, const SourceType &xType,
                          const UniqueSourceID &y, const SourceType &yType,
                          const AxisSelection &axes, Axis *fixedX, Axis *fixedY,
                          const PlotAssignmentOptions &options, ErrorList &errors)
{
    switch (options.mode) {
    case PlotAssignmentOptions::Matching:
        return planAndApply(x, xType, nullptr, y, yType, nullptr, options, errors);
    case PlotAssignmentOptions::SelectedAxes:
        return plotSourcePairOnSelectedAxes(x, xType, y, yType, axes, options, errors);
    case PlotAssignmentOptions::SingleNewAxis:
        return planAndApply(x, xType, fixedX, y, yType, fixedY, options, errors);
    default:
        return true;
    }
}

// Applies one plan for each selected axis or, with both directions in use, for each combination:
// two X axes and three Y axes give six plans for the pair. A direction not in use is matched
// instead. A failed plan does not stop the ones after it.
bool Plot::plotSourcePairOnSelectedAxes(const UniqueSourceID &x, const SourceType &xType,
                                        const UniqueSourceID &y, const SourceType &yType,
                                        const AxisSelection &axes,
                                        const PlotAssignmentOptions &options, ErrorList &errors)
{
    const AxisIDSet horizontal = selectedOf(axes, Direction::Horizontal);
    const AxisIDSet vertical = selectedOf(axes, Direction::Vertical);
    const bool useHorizontal
            = PlotAssignmentOptions::isSet(options.useSelectedAxes, Direction::Horizontal);
    const bool useVertical = PlotAssignmentOptions::isSet(options.useSelectedAxes, Direction::Vertical);
    bool all = true;
    if (useHorizontal && useVertical) {
        for (const Types::AxisID h : horizontal)
            for (const Types::AxisID v : vertical)
                all = planAndApply(x, xType, findAxis(h, Direction::Horizontal), y, yType,
                                   findAxis(v, Direction::Vertical), options, errors)
                        && all;
    } else if (useHorizontal) {
        for (const Types::AxisID h : horizontal)
            all = planAndApply(x, xType, findAxis(h, Direction::Horizontal), y, yType, nullptr,
                               options, errors)
                    && all;
    } else if (useVertical) {
        for (const Types::AxisID v : vertical)
            all = planAndApply(x, xType, nullptr, y, yType, findAxis(v, Direction::Vertical),
                               options, errors)
                    && all;
    } else {
        return false;
    }
    return all;
}

// Plans one pair against the plot as it stands and applies the plan at once, so the next pair is
// planned with what this one added. A null fixedX or fixedY leaves that side to a matcher. Each
// failure adds one text naming the pair.
bool Plot::planAndApply(const UniqueSourceID &x, const SourceType &xType, Axis *fixedX,
                        const UniqueSourceID &y, const SourceType &yType, Axis *fixedY,
                        const PlotAssignmentOptions &options, ErrorList &errors)
{
    SourceAssignmentRequests requests;
    requests[Direction::Horizontal] = {x, xType,
                                       createSourceMatcher(fixedX, xType, Direction::Horizontal,
                                                           options)};
    requests[Direction::Vertical] = {y, yType,
                                     createSourceMatcher(fixedY, yType, Direction::Vertical,
                                                         options)};
    const PlotAssignment::Plans plans
            = PlotAssignment::planSourceAssignments(*this, requests, options);
    if (plans.empty()) {
        errors.push_back(QStringLiteral("No possible assignments: ") + pairText(x, y));
        return false;
    }
    const std::shared_ptr<PlotAssignment> &cheapest = plans.begin()->second;
    // A cost of zero or less is taken to mean that the plan has nothing to add, so the pair is
    // reported as already plotted and no plan is applied.
    if (cheapest->cost() <= 0) {
        errors.push_back(QStringLiteral("Already plotted: ") + pairText(x, y));
        return false;
    }
    if (!cheapest->apply(*this)) {
        errors.push_back(QStringLiteral("Failed to apply: ") + pairText(x, y));
        return false;
    }
    // Done only after a successful apply, as the plan may have to create its axes first; a
    // direction without an axis is skipped.
    if (options.selectAxes)
        for (const Direction direction : {Direction::Horizontal, Direction::Vertical})
            if (Axis *axis = cheapest->axis(direction))
                axis->setSelected(true);
    return true;
}

// Looks the axis up under the ID that addAxis reports; null when adding failed.
Axis *Plot::addNewAxis(const SourceType &type, Types::AxisDirection direction)
{
    const AxisResult added = addAxis(nextFreeAxisID(direction), type, direction);
    return added.first ? findAxis(added.second, direction) : nullptr;
}

// With two new axes this makes a single group and leaves the selection unread. With one, the other
// direction comes from the selected axes, and there may be several groups. With neither, there is
// nothing to add and the result is false.
bool Plot::addEmptyGroupOnNewAxes(bool newX, const SourceType &xType, bool newY,
                                  const SourceType &yType, const AxisSelection &axes,
                                  const PlotAssignmentOptions &options)
{
    if (newX && newY) {
        Axis *horizontal = addNewAxis(xType, Direction::Horizontal);
        Axis *vertical = addNewAxis(yType, Direction::Vertical);
        if (!horizontal || !vertical)
            return false;
        if (!createPlottableGroup(horizontal, vertical).second)
            return false;
        if (options.selectAxes) {
            horizontal->setSelected(true);
            vertical->setSelected(true);
        }
        return true;
    }
    if (newX)
        return addGroupsWithNewAxes(Direction::Horizontal, xType, Direction::Vertical, yType,
                                    selectedOf(axes, Direction::Vertical), options);
    if (newY)
        return addGroupsWithNewAxes(Direction::Vertical, yType, Direction::Horizontal, xType,
                                    selectedOf(axes, Direction::Horizontal), options);
    return false;
}

// Pairs each target axis with a new axis of its own: two selected X axes give two new Y axes and
// two groups. Targets are the existing set; if that is empty, the first axis present in that
// direction; if there is none, a new axis of fallbackType.
bool Plot::addGroupsWithNewAxes(Types::AxisDirection newDirection, const SourceType &newType,
                                Types::AxisDirection existingDirection,
                                const SourceType &fallbackType, const AxisIDSet &existing,
                                const PlotAssignmentOptions &options)
{
    AxisIDSet targets = existing;
    if (targets.empty()) {
        const AxisIDSet present = axisIDsOfDirection(existingDirection);
        if (!present.empty()) {
            targets.insert(*present.begin());
        } else if (Axis *created = addNewAxis(fallbackType, existingDirection)) {
            targets.insert(created->id());
        }
    }
    // One group is enough for success, unlike in plotSourceList, where one failure makes the
    // result false.
    bool any = false;
    for (const Types::AxisID id : targets) {
        // An ID without an axis in this direction is skipped before a new axis is made for it.
        Axis *other = findAxis(id, existingDirection);
        if (!other)
            continue;
        Axis *created = addNewAxis(newType, newDirection);
        if (!created)
            continue;
        // createPlottableGroup takes the horizontal axis first, so the order of the arguments
        // depends on which of the two is new.
        const bool newIsHorizontal = newDirection == Direction::Horizontal;
        const GroupResult group = newIsHorizontal ? createPlottableGroup(created, other)
                                                  : createPlottableGroup(other, created);
        if (!group.second)
            continue;
        any = true;
        if (options.selectAxes)
            created->setSelected(true);
    }
    return any;
}

// ---- Axes and groups left empty ----

void Plot::removeLeftOversLater()
{
    // However many axes and groups are emptied in one turn, one scheduled call is enough, as it
    // takes all that is planned by the time it runs.
    if (m_leftOversPending)
        return;
    m_leftOversPending = true;
    m_delayedCalls.schedule(0, this, &Plot::removeLeftOversNow);
}

void Plot::removeLeftOversNow()
{
    // Lowered before the removals, since these can plan new leftovers, which must be able to
    // schedule the next call.
    m_leftOversPending = false;
    // Only what was planned before this turn: the groups the axes removed here leave without
    // an axis are planned anew and follow on the next turn.
    const std::vector<std::pair<Types::AxisDirection, Types::AxisID>> axes
            = std::exchange(m_emptiedAxes, {});
    // Both lists are emptied before the loops, so the removals can add to them without disturbing
    // the iteration.
    const std::set<Types::PlottableGroupID> groups = std::exchange(m_axislessGroups, {});
    for (const auto &[direction, id] : axes)
        removeAxisLater(direction, id);
    for (const Types::PlottableGroupID id : groups)
        removePlottableGroupLater(id);
}

// Each pass takes what the one before it planned, until a pass plans nothing new. A call already
// scheduled by removeLeftOversLater may still run afterwards; with both lists empty it removes
// nothing.
void Plot::removeAllLeftOversNow()
{
    // Removing an axis leaves its groups without it, which plans their removal in turn.
    while (!m_emptiedAxes.empty() || !m_axislessGroups.empty())
        removeLeftOversNow();
}

} // namespace Zv::Plot
