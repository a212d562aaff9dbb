/*
 * Gives axis directions their letters; anything but Horizontal yields "Y".
 */
#include "plot/types/axisdirection.h"

namespace Zv::Plot::Types {

QString axisDirectionText(AxisDirection direction)
{
    return direction == AxisDirection::Horizontal ? QStringLiteral("X") : QStringLiteral("Y");
}

} // namespace Zv::Plot::Types
