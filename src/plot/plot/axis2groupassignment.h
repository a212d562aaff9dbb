#pragma once

#include "base/util/instance.h"
#include "plot/plot/source2axisassignment.h"

#include <QString>

#include <memory>

namespace Zv::Plot {

class PlottableGroup;

// One candidate placement of an axis candidate in a plot group; no group stands for a new
// group, which applying the plan creates and stores here.
class Axis2GroupAssignment : public Base::Util::InstanceOf<Axis2GroupAssignment>
{
public:
    Axis2GroupAssignment(std::shared_ptr<Source2AxisAssignment> assignment,
                         PlottableGroup *group)
        : sourceAssignment(std::move(assignment))
        , m_group(group)
    { }
    virtual ~Axis2GroupAssignment() = default;

    virtual PlottableGroup *group() const { return m_group; }
    // The source assignment's text, then " <-> Group: id" ("NEW" for a new group).
    virtual QString toString() const;

    void setGroup(PlottableGroup *group) { m_group = group; }

    const std::shared_ptr<Source2AxisAssignment> sourceAssignment;

private:
    PlottableGroup *m_group; // not owned
};

} // namespace Zv::Plot
