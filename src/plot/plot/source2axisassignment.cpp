/*
 * Renders one candidate placement of a source on an axis as a line of text.
 */
#include "plot/plot/source2axisassignment.h"

#include "plot/axes/axis.h"

namespace Zv::Plot {

QString Source2AxisAssignment::toString() const
{
    // Any kind but 1 leaves the last place in the brackets empty, as in [4096,7,].
    const QString unit = sourceType.kind == 1 ? QStringLiteral("ms") : QString();
    // The dataset appears as its address in decimal, which identifies it only within one run.
    return QStringLiteral("%1: Source: [%2,%3,%4] <-> Axis: %5")
            .arg(direction == Types::AxisDirection::Horizontal ? QStringLiteral("Hor")
                                                               : QStringLiteral("Ver"),
                 0, QLatin1Char(' '))
            .arg(quint64(reinterpret_cast<quintptr>(source.dataSet)), 0, 10, QLatin1Char(' '))
            .arg(source.tag, 0, 10, QLatin1Char(' '))
            .arg(unit, 0, QLatin1Char(' '))
            .arg(m_axis ? QString::number(m_axis->id().value()) : QStringLiteral("NEW"), 0,
                 QLatin1Char(' '));
}

} // namespace Zv::Plot
