#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Zv::Plot {

// Hands out the item of a distinct item set that the plottables of one plot use least; among
// equally used items the one added earliest to the set wins. Items queued with preferNext are
// handed out first, in the order queued, whether the set holds them or not (a moved plottable
// keeps its look). Counts never go below 0. One selector per plot and set; GUI thread only.
template<typename Set>
class DistinctItemSelector
{
public:
    using Item = typename Set::Item;

    explicit DistinctItemSelector(std::shared_ptr<Set> set)
        : m_set(std::move(set))
    {
        if (!m_set)
            return;
        for (const int position : m_set->positions()) {
            m_useCounts[position] = 0;
            m_positionsByUse[0].insert(position);
        }
    }

    virtual ~DistinctItemSelector() = default;

    // The item for a new plottable, counted as used; `none` when there is nothing to give.
    Item acquire(const Item &none = Item())
    {
        if (!m_preferred.empty()) {
            const Item item = m_preferred.front();
            m_preferred.pop_front();
            if (const auto position = positionOf(item))
                changeUse(*position, true);
            return item;
        }
        if (m_positionsByUse.empty())
            return none;
        const int position = *m_positionsByUse.begin()->second.begin();
        if (!changeUse(position, true) || position < 0 || position >= m_set->items().size())
            return none;
        return m_set->items().at(position);
    }

    // One plottable stopped using the item; items outside the set are ignored.
    void release(const Item &item)
    {
        if (const auto position = positionOf(item))
            changeUse(*position, false);
    }

    // The position of the item in the set; none for an item outside it or without a set.
    std::optional<int> positionOf(const Item &item) const
    {
        if (!m_set)
            return {};
        return m_set->positionOf(item);
    }

    // Counts one use more or one less of the item at a position; false when the position is
    // unknown or its count would drop below 0.
    bool changeUse(int position, bool up)
    {
        const auto count = m_useCounts.find(position);
        if (count == m_useCounts.end())
            return false;
        int uses = count->second;
        if (!up && uses == 0)
            return false;
        const auto bucket = m_positionsByUse.find(uses);
        if (bucket == m_positionsByUse.end())
            return false;
        bucket->second.erase(position);
        if (bucket->second.empty())
            m_positionsByUse.erase(bucket);
        uses += up ? 1 : -1;
        count->second = uses;
        m_positionsByUse[uses].insert(position);
        return true;
    }

    void preferNext(const Item &item) { m_preferred.push_back(item); }
    void clearPreferred() { m_preferred.clear(); }

    // The set handed out from; null when the plot's context has none (nothing is handed out).
    const Set *set() const { return m_set.get(); }
    // Uses of the item at a position; -1 for a position the set does not have.
    int useCount(int position) const
    {
        const auto it = m_useCounts.find(position);
        return it == m_useCounts.end() ? -1 : it->second;
    }

private:
    std::shared_ptr<Set> m_set;
    std::map<int, int> m_useCounts;
    std::map<int, std::set<int>> m_positionsByUse;
    std::list<Item> m_preferred;
};

} // namespace Zv::Plot
