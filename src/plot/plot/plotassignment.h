#pragma once

#include "base/util/instance.h"
#include "plot/plot/axis2groupassignment.h"
#include "plot/plot/plotassignmentoptions.h"
#include "plot/plot/plotassignmentstep.h"
#include "plot/plot/sourceassignmentrequest.h"
#include "plot/types/axisdirection.h"

#include <map>
#include <memory>
#include <set>

namespace Zv::Plot {

class Axis;
class Plot;
class PlottableGroup;

// One complete plan for a pair of sources: which existing or new horizontal and vertical axis
// takes each source and which existing or new group pairs the two axes. Plans are priced by the
// changes they make, so that the cheapest reuses what exists: a source already drawn costs
// nothing, existing groups and axes beat new ones, lower identifiers beat higher ones, and
// changes on the vertical side beat changes on the horizontal side. GUI thread only.
class PlotAssignment : public Base::Util::InstanceOf<PlotAssignment>
{
public:
    using Entries = std::map<Types::AxisDirection, std::shared_ptr<Axis2GroupAssignment>>;
    using Plans = std::map<int, std::shared_ptr<PlotAssignment>>;
    using StepCosts = std::map<int, std::map<unsigned, int>>;

    // entries holds the horizontal and the vertical entry, both naming the same group.
    explicit PlotAssignment(Entries entries);

    // Every admissible plan for the request, keyed by cost (one plan per cost); empty when none.
    static Plans planSourceAssignments(const Plot &plot, const SourceAssignmentRequests &requests,
                                       const PlotAssignmentOptions &options);
    // Base costs by direction and step kind.
    static const StepCosts &stepCosts();
    // The cost of one step.
    static int stepCost(const PlotAssignmentStep &step);

    const Entries &entries() const { return m_entries; }
    // The distinct steps of both directions, and their summed cost.
    std::set<PlotAssignmentStep> steps() const;
    int cost() const;
    // Creates what is new, adds the sources and fills the group's slots; true when the group
    // ends up on the plan's two axes. What was done before a failure stays.
    bool apply(Plot &plot);
    Axis *axis(Types::AxisDirection direction) const;
    PlottableGroup *group() const;

private:
    Entries m_entries;
};

} // namespace Zv::Plot
