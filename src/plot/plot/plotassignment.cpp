/*
 * Plans where a pair of sources goes in a plot, prices each plan and carries one out. Planning
 * gathers axis candidates for each direction, combines them with the groups whose slot fits, and
 * joins a horizontal and a vertical candidate that name the same group. The price is the sum of
 * steps worked out from the present axes and groups, so it can change once the plot does. Applying
 * creates missing axes, adds the sources and then pairs the axes in a group, in that order.
 */
#include "plot/plot/plotassignment.h"

#include "plot/axes/axis.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"

#include <vector>

namespace Zv::Plot {

namespace {

using Direction = Types::AxisDirection;
using Step = PlotAssignmentStep;

constexpr Direction bothDirections[] = {Direction::Horizontal, Direction::Vertical};

// Builds one chain of rising costs: the vertical side runs 64, 128, 129 and so on up to 134 for
// CreateGroup, and the horizontal side adds 134 to each, giving 198, 262, 263 up to 268. The
// dearest vertical entry is therefore still below the cheapest horizontal one.
PlotAssignment::StepCosts buildStepCosts()
{
    PlotAssignment::StepCosts costs;
    auto &vertical = costs[1];
    // The gaps of 64 hold the identifier part that stepCost adds: identifiers 0 to 63 give a
    // UseAxis cost of 1 to 64 and a vertical UseGroup cost of 65 to 128, still below AddSource at
    // 129.
    vertical[Step::UseAxis] = 64;
    vertical[Step::UseGroup] = vertical[Step::UseAxis] + 64;
    for (unsigned kind = Step::AddSource; kind <= Step::CreateGroup; ++kind)
        vertical[kind] = vertical[kind - 1] + 1;
    auto &horizontal = costs[0];
    for (unsigned kind = Step::UseAxis; kind <= Step::CreateGroup; ++kind)
        horizontal[kind] = vertical[kind] + vertical[Step::CreateGroup];
    return costs;
}

const PlotAssignment::StepCosts theStepCosts = buildStepCosts();

int baseCost(int direction, unsigned kind)
{
    const auto perDirection = theStepCosts.find(direction);
    if (perDirection == theStepCosts.end())
        return 0;
    const auto it = perDirection->second.find(kind);
    return it == perDirection->second.end() ? 0 : it->second;
}

Axis *slotOf(const PlottableGroup &group, Direction direction)
{
    return direction == Direction::Horizontal ? group.horizontalAxis() : group.verticalAxis();
}

} // namespace

PlotAssignment::PlotAssignment(Entries entries)
    : m_entries(std::move(entries))
{ }

const PlotAssignment::StepCosts &PlotAssignment::stepCosts()
{
    return theStepCosts;
}

// UseAxis and UseGroup are priced by identifier, so that lower ones win; the other kinds cost one
// more than the kind before them. A vertical UseGroup with value 3 costs 64 + 3 = 67, a horizontal
// AddSource 262 + 1 = 263.
int PlotAssignment::stepCost(const PlotAssignmentStep &step)
{
    if (step.kind == Step::UseAxis)
        return step.value;
    if (step.kind == Step::UseGroup)
        return baseCost(step.direction, Step::UseAxis) + step.value;
    return baseCost(step.direction, step.kind - 1) + 1;
}

// Reads the horizontal entry alone, as both entries name the same group; null means that apply has
// to create one.
PlottableGroup *PlotAssignment::group() const
{
    const auto it = m_entries.find(Direction::Horizontal);
    return it != m_entries.end() && it->second ? it->second->group() : nullptr;
}

Axis *PlotAssignment::axis(Types::AxisDirection direction) const
{
    const auto it = m_entries.find(direction);
    if (it == m_entries.end() || !it->second || !it->second->sourceAssignment)
        return nullptr;
    return it->second->sourceAssignment->axis();
}

// Compares the plan with the plot as it is now. A source already on its axis, in a group whose
// slot is filled, yields no step. A vertical source joining axis 2, which has other sources and
// its slot, yields AddSource and UseAxis, so 129 + 3 = 132.
std::set<PlotAssignmentStep> PlotAssignment::steps() const
{
    std::set<Step> steps;
    const PlottableGroup *planGroup = group();
    for (const auto &[direction, entry] : m_entries) {
        if (!entry || !entry->sourceAssignment)
            continue;
        const int d = static_cast<int>(direction);
        const Source2AxisAssignment &assignment = *entry->sourceAssignment;
        const Axis *planAxis = assignment.axis();
        if (!planGroup) {
            steps.insert({d, Step::CreateGroup, 0});
            steps.insert({d, Step::AssignAxisToGroup, 0});
            steps.insert({d, Step::FillGroupSlot, 0});
        } else if (!slotOf(*planGroup, direction)) {
            // A filled slot adds no step, because planning offers such a group only if the slot
            // holds the plan's own axis.
            steps.insert({d, Step::AssignAxisToGroup, 0});
            steps.insert({d, Step::UseGroup, int(planGroup->id().value()) + 1});
            steps.insert({d, Step::FillGroupSlot, 0});
        }
        if (!planAxis) {
            steps.insert({d, Step::CreateAxis, 0});
            steps.insert({d, Step::AddSource, 0});
            steps.insert({d, Step::FirstSource, 0});
        } else if (!planAxis->hasSource(assignment.source)) {
            steps.insert({d, Step::AddSource, 0});
            steps.insert({d, Step::UseAxis, int(planAxis->id().value()) + 1});
            if (planAxis->sourceIds().empty())
                steps.insert({d, Step::FirstSource, 0});
        }
    }
    return steps;
}

int PlotAssignment::cost() const
{
    int sum = 0;
    for (const Step &step : steps())
        sum += stepCost(step);
    return sum;
}

PlotAssignment::Plans PlotAssignment::planSourceAssignments(const Plot &plot,
                                                            const SourceAssignmentRequests &requests,
                                                            const PlotAssignmentOptions &options)
{
    using Candidates = std::vector<std::shared_ptr<Axis2GroupAssignment>>;
    std::map<Direction, Candidates> groupCandidates;
    for (const auto &[direction, request] : requests) {
        if (!request.matcher)
            continue;
        std::vector<std::shared_ptr<Source2AxisAssignment>> axisCandidates;
        // A new axis per source rules out the existing axes, and selected axes rule out a new one.
        // With both flags set for a direction there is no candidate and so no plan.
        if (!PlotAssignmentOptions::isSet(options.newAxisPerSource, direction)) {
            const auto axes = plot.axes().find(direction);
            if (axes != plot.axes().end())
                for (const auto &[id, axis] : axes->second)
                    if (axis && axis->acceptsSource(request.source)
                        && request.matcher->match(request.source, request.sourceType, axis) > 0)
                        axisCandidates.push_back(std::make_shared<Source2AxisAssignment>(
                                request.source, request.sourceType, direction, axis));
        }
        if (!PlotAssignmentOptions::isSet(options.useSelectedAxes, direction))
            axisCandidates.push_back(std::make_shared<Source2AxisAssignment>(
                    request.source, request.sourceType, direction, nullptr));

        Candidates &candidates = groupCandidates[direction];
        for (const auto &axisCandidate : axisCandidates) {
            for (const auto &[id, group] : plot.groups()) {
                // A group fits when its slot is free or already holds this very axis; a new axis,
                // being null here, fits free slots only.
                const Axis *slot = group ? slotOf(*group, direction) : nullptr;
                if (group && (!slot || slot == axisCandidate->axis()))
                    candidates.push_back(
                            std::make_shared<Axis2GroupAssignment>(axisCandidate, group));
            }
            candidates.push_back(std::make_shared<Axis2GroupAssignment>(axisCandidate, nullptr));
        }
    }

    Plans plans;
    const auto horizontal = groupCandidates.find(Direction::Horizontal);
    const auto vertical = groupCandidates.find(Direction::Vertical);
    if (horizontal == groupCandidates.end() || vertical == groupCandidates.end())
        return plans;
    for (const auto &h : horizontal->second)
        for (const auto &v : vertical->second) {
            if (h->group() != v->group())
                continue;
            // Each plan gets its own group entries: applying one writes the group it used.
            auto plan = std::make_shared<PlotAssignment>(
                    Entries{{Direction::Horizontal, h}, {Direction::Vertical, v}});
            const int price = plan->cost();
            // Of plans with equal cost the first one found stays. Without keepZeroCostPlans, a
            // plan that would change nothing is dropped.
            if ((price > 0 || options.keepZeroCostPlans) && plans.count(price) == 0)
                plans.emplace(price, std::move(plan));
        }
    return plans;
}

bool PlotAssignment::apply(Plot &plot)
{
    // Both axes are made before any source is added, so a failure to create one leaves the sources
    // where they were.
    for (const Direction direction : bothDirections) {
        const auto it = m_entries.find(direction);
        if (it == m_entries.end() || !it->second || !it->second->sourceAssignment)
            return false;
        Source2AxisAssignment &assignment = *it->second->sourceAssignment;
        if (assignment.axis())
            continue;
        const Plot::AxisResult added
                = plot.addAxis(plot.nextFreeAxisID(direction), assignment.sourceType, direction);
        // On failure the axis stays null, and the test after the loop ends the call before
        // anything else is changed.
        if (added.first)
            assignment.setAxis(plot.findAxis(added.second, direction));
    }
    Axis *horizontalAxis = axis(Direction::Horizontal);
    Axis *verticalAxis = axis(Direction::Vertical);
    if (!horizontalAxis || !verticalAxis)
        return false;

    for (const Direction direction : bothDirections) {
        const Source2AxisAssignment &assignment = *m_entries.at(direction)->sourceAssignment;
        Axis *target = assignment.axis();
        if (!target->hasSource(assignment.source))
            target->addSource(assignment.source);
    }
    if (!horizontalAxis->hasSource(m_entries.at(Direction::Horizontal)->sourceAssignment->source)
        || !verticalAxis->hasSource(m_entries.at(Direction::Vertical)->sourceAssignment->source))
        return false;

    PlottableGroup *target = group();
    if (!target)
        target = plot.createPlottableGroup(nullptr, nullptr).second;
    if (!target)
        return false;
    for (const auto &entry : m_entries)
        entry.second->setGroup(target);
    // Only empty slots are written, so the group keeps the axes it has; if a slot holds another
    // axis, the last comparison gives false.
    if (!target->horizontalAxis())
        target->setHorizontalAxis(horizontalAxis);
    if (!target->verticalAxis())
        target->setVerticalAxis(verticalAxis);
    return target->horizontalAxis() == horizontalAxis && target->verticalAxis() == verticalAxis;
}

} // namespace Zv::Plot
