#pragma once

#include "base/util/instance.h"
#include "plot/types/axisdirection.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <QString>

namespace Zv::Plot {

class Axis;

// One candidate placement of a source on an axis of the plot; no axis stands for a new axis,
// which applying the plan creates and stores here.
class Source2AxisAssignment : public Base::Util::InstanceOf<Source2AxisAssignment>
{
public:
    Source2AxisAssignment(const UniqueSourceID &source, const SourceType &type,
                          Types::AxisDirection direction, Axis *axis)
        : source(source)
        , sourceType(type)
        , direction(direction)
        , m_axis(axis)
    { }
    virtual ~Source2AxisAssignment() = default;

    virtual Axis *axis() const { return m_axis; }
    // "Hor: Source: [dataset,tag,unit] <-> Axis: id" ("NEW" for a new axis).
    virtual QString toString() const;

    void setAxis(Axis *axis) { m_axis = axis; }

    const UniqueSourceID source;
    const SourceType sourceType;
    const Types::AxisDirection direction;

private:
    Axis *m_axis; // not owned
};

} // namespace Zv::Plot
