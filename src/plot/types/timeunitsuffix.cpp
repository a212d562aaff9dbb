/*
 * Picks the unit text for a source kind, empty unless 1.
 */
#include "plot/types/timeunitsuffix.h"

namespace Zv::Plot::Types {

QString timeUnitSuffix(qint32 sourceKind)
{
    return sourceKind == 1 ? QStringLiteral("ms") : QString();
}

} // namespace Zv::Plot::Types
