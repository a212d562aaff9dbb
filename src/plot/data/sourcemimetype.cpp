/*
 * Keeps the sources in a list for their order and in a set beside it, so that refusing a duplicate
 * needs no scan.
 */
#include "plot/data/sourcemimetype.h"

namespace Zv::Plot {

SourceMimeType::SourceMimeType()
{
    setData(format(), QByteArray());
}

SourceMimeType::~SourceMimeType() = default;

void SourceMimeType::addSource(const Source &source)
{
    if (m_held.emplace(source.dataSet, source.tagIdx).second)
        m_sources.push_back(source);
}

bool SourceMimeType::hasSources() const
{
    return !m_sources.empty() && hasFormat(format());
}

} // namespace Zv::Plot
