/*
 * Converts grid show modes to text and back, both ways through the enum's label helpers.
 */
#include "plot/types/axisgridshowmode.h"

namespace Zv::Plot::Types {

QString axisGridShowModeToText(AxisGridShowMode mode)
{
    return enumLabel<AxisGridShowMode>(static_cast<int>(mode));
}

bool parseAxisGridShowMode(const QString &text, AxisGridShowMode &mode)
{
    return parseEnumKeyword<AxisGridShowMode>(text, mode);
}

} // namespace Zv::Plot::Types
