#pragma once

#include "plot/types/uniquesourceid.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Zv::Plot {

// The sources a request names, each once, in the order in which they were first selected.
// An ordered index beside the list keeps the membership tests logarithmic, so that selections
// of many thousand tags are built and compared in n log n.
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
        if (!m_index.insert(source).second)
            return false;
        m_sources.push_back(source);
        return true;
    }
    // False when the source was not held.
    bool erase(const UniqueSourceID &source)
    {
        if (m_index.erase(source) == 0)
            return false;
        m_sources.erase(std::find(m_sources.begin(), m_sources.end(), source));
        return true;
    }
    // Erases every source of the other selection in one pass over this one; returns how many
    // were held.
    std::size_t erase(const SourceSelection &sources)
    {
        std::size_t erased = 0;
        for (const UniqueSourceID &source : sources.m_sources)
            erased += m_index.erase(source);
        if (erased != 0)
            m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                           [this](const UniqueSourceID &source) {
                                               return m_index.count(source) == 0;
                                           }),
                            m_sources.end());
        return erased;
    }
    void clear()
    {
        m_sources.clear();
        m_index.clear();
    }
    bool contains(const UniqueSourceID &source) const { return m_index.count(source) != 0; }
    std::size_t size() const { return m_sources.size(); }
    bool empty() const { return m_sources.empty(); }
    std::vector<UniqueSourceID>::const_iterator begin() const { return m_sources.begin(); }
    std::vector<UniqueSourceID>::const_iterator end() const { return m_sources.end(); }
    const std::vector<UniqueSourceID> &inSelectionOrder() const { return m_sources; }
    // The sources in the order of UniqueSourceID.
    const std::set<UniqueSourceID> &ordered() const { return m_index; }

    // Equal when both hold the same sources, whatever their order of selection.
    friend bool operator==(const SourceSelection &a, const SourceSelection &b)
    {
        return a.m_index == b.m_index;
    }
    friend bool operator!=(const SourceSelection &a, const SourceSelection &b) { return !(a == b); }

private:
    std::vector<UniqueSourceID> m_sources;
    std::set<UniqueSourceID> m_index;
};

} // namespace Zv::Plot
