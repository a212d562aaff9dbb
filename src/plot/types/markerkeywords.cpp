/*
 * Forwards marker keywords to parseEnumKeyword, whose enumeration and label table follow from the
 * type of out.
 */
#include "plot/types/markerkeywords.h"

namespace Zv::Plot::Types {

bool parseMarkerGroupType(const QString &text, MarkerGroupType &out)
{
    return parseEnumKeyword(text, out);
}

bool parseMarkerPositionType(const QString &text, MarkerPositionType &out)
{
    return parseEnumKeyword(text, out);
}

} // namespace Zv::Plot::Types
