/*
 * Marks the payload with its format at construction and tells whether it carries axes.
 */
#include "plot/data/axismimetype.h"

namespace Zv::Plot {

AxisMimeType::AxisMimeType()
{
    // hasFormat needs an entry for the format, even one with empty bytes.
    setData(format(), QByteArray());
}

AxisMimeType::~AxisMimeType() = default;

bool AxisMimeType::hasAxes() const
{
    for (const Types::AxisDirection direction :
         {Types::AxisDirection::Horizontal, Types::AxisDirection::Vertical}) {
        const auto found = m_selection.find(direction);
        if (found != m_selection.end() && !found->second.empty())
            return hasFormat(format());
    }
    return false;
}

} // namespace Zv::Plot
