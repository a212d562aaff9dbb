/*
 * Stores the format with empty bytes on construction, so that hasPlottables turns true once the
 * selection has an entry.
 */
#include "plot/data/plottablemimetype.h"

namespace Zv::Plot {

PlottableMimeType::PlottableMimeType()
{
    setData(format(), QByteArray());
}

PlottableMimeType::~PlottableMimeType() = default;

bool PlottableMimeType::hasPlottables() const
{
    return !m_selection.empty() && hasFormat(format());
}

} // namespace Zv::Plot
