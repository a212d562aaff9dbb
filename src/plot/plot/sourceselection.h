#pragma once

#include "plot/types/uniquesourceid.h"

#include <algorithm>
#include <vector>

namespace Zv::Plot {

// The sources a request names, each once, in the order in which they were selected.
class SourceSelection
{
public:
    SourceSelection() = default;
    SourceSelection(std::initializer_list<UniqueSourceID> sources)
    {
        for (const UniqueSourceID &source : sources)
            insert(source);
    }

    // False when the source is held already.
    bool insert(const UniqueSourceID &source)
    {
        if (contains(source))
            return false;
        m_sources.push_back(source);
        return true;
    }
    bool contains(const UniqueSourceID &source) const
    {
        return std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
    }
    std::size_t size() const { return m_sources.size(); }
    bool empty() const { return m_sources.empty(); }
    std::vector<UniqueSourceID>::const_iterator begin() const { return m_sources.begin(); }
    std::vector<UniqueSourceID>::const_iterator end() const { return m_sources.end(); }
    const std::vector<UniqueSourceID> &inSelectionOrder() const { return m_sources; }

private:
    std::vector<UniqueSourceID> m_sources;
};

} // namespace Zv::Plot
