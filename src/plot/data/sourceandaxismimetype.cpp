/*
 * Marks the payload with its format at construction, so a receiver can check for the kind and a
 * non-empty selection together.
 */
#include "plot/data/sourceandaxismimetype.h"

namespace Zv::Plot {

SourceAndAxisMimeType::SourceAndAxisMimeType()
{
    setData(format(), QByteArray());
}

SourceAndAxisMimeType::~SourceAndAxisMimeType() = default;

bool SourceAndAxisMimeType::hasSourcesAndAxes() const
{
    return !m_selection.empty() && hasFormat(format());
}

} // namespace Zv::Plot
