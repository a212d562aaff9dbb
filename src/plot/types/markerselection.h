#pragma once

#include "plot/types/uniquemarkerid.h"

#include <QMetaType>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace Zv::Plot {

// Markers are ordered by group, then plottable (horizontal then vertical source, each dataset
// key then tag index), then number.
struct UniqueMarkerIDLess
{
    bool operator()(const UniqueMarkerID &a, const UniqueMarkerID &b) const
    {
        if (a.plottable != b.plottable)
            return a.plottable < b.plottable;
        return a.markerId < b.markerId;
    }
};

// A set of markers of a plot. Iteration runs in marker order (UniqueMarkerIDLess); the set also
// remembers the order in which its members were inserted, so that commands acting "on the
// first selected marker" (aligning markers, moving markers onto one) find it even when it is
// not the smallest. Inserting a member that is already there keeps its place in that order.
// Two selections are equal when they hold the same members, whatever their order.
// Threading: a plain value.
class MarkerSelection
{
    using Members = std::set<UniqueMarkerID, UniqueMarkerIDLess>;

public:
    using value_type = UniqueMarkerID;
    using key_type = UniqueMarkerID;
    using size_type = Members::size_type;
    using const_iterator = Members::const_iterator;
    using iterator = const_iterator;
    using const_reference = const UniqueMarkerID &;
    using reference = const UniqueMarkerID &;

    MarkerSelection() = default;
    MarkerSelection(std::initializer_list<UniqueMarkerID> members) { insert(members.begin(), members.end()); }
    template<typename InputIt>
    MarkerSelection(InputIt first, InputIt last)
    {
        insert(first, last);
    }

    const_iterator begin() const { return m_members.begin(); }
    const_iterator end() const { return m_members.end(); }
    const_iterator cbegin() const { return m_members.cbegin(); }
    const_iterator cend() const { return m_members.cend(); }
    size_type size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    size_type count(const UniqueMarkerID &id) const { return m_members.count(id); }
    bool contains(const UniqueMarkerID &id) const { return m_members.count(id) != 0; }
    const_iterator find(const UniqueMarkerID &id) const { return m_members.find(id); }

    // The members in the order they were inserted.
    const std::vector<UniqueMarkerID> &selectionOrder() const { return m_order; }

    std::pair<const_iterator, bool> insert(const UniqueMarkerID &id)
    {
        const auto result = m_members.insert(id);
        if (result.second)
            m_order.push_back(id);
        return result;
    }
    // The hint is not needed; the form lets std::inserter fill a selection.
    const_iterator insert(const_iterator, const UniqueMarkerID &id) { return insert(id).first; }
    template<typename InputIt>
    void insert(InputIt first, InputIt last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    std::pair<const_iterator, bool> emplace(const UniqueMarkerID &id) { return insert(id); }

    size_type erase(const UniqueMarkerID &id)
    {
        if (m_members.erase(id) == 0)
            return 0;
        m_order.erase(std::find(m_order.begin(), m_order.end(), id));
        return 1;
    }
    const_iterator erase(const_iterator at)
    {
        m_order.erase(std::find(m_order.begin(), m_order.end(), *at));
        return m_members.erase(at);
    }
    // Erases every member of gone in one pass over the insertion order; erasing them one at a
    // time would search and shift that order once per member.
    size_type erase(const MarkerSelection &gone)
    {
        size_type erased = 0;
        for (const UniqueMarkerID &id : gone)
            erased += m_members.erase(id);
        if (erased == 0)
            return 0;
        if (m_members.empty()) {
            m_order.clear();
            return erased;
        }
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                     [&gone](const UniqueMarkerID &id) { return gone.contains(id); }),
                      m_order.end());
        return erased;
    }
    void clear()
    {
        m_members.clear();
        m_order.clear();
    }

    friend bool operator==(const MarkerSelection &a, const MarkerSelection &b)
    {
        return a.m_members == b.m_members;
    }
    friend bool operator!=(const MarkerSelection &a, const MarkerSelection &b) { return !(a == b); }

private:
    Members m_members;
    std::vector<UniqueMarkerID> m_order;
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::UniqueMarkerID)
Q_DECLARE_METATYPE(Zv::Plot::MarkerSelection)
