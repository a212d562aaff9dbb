/*
 * Describes an assignment as text; without a source assignment the part before the arrow stays
 * empty.
 */
#include "plot/plot/axis2groupassignment.h"

#include "plot/plot/plottablegroup.h"

namespace Zv::Plot {

QString Axis2GroupAssignment::toString() const
{
    return QStringLiteral("%1 <-> Group: %2")
            .arg(sourceAssignment ? sourceAssignment->toString() : QString(),
                 m_group ? QString::number(m_group->id().value()) : QStringLiteral("NEW"));
}

} // namespace Zv::Plot
