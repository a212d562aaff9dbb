#pragma once

#include "plot/plot/sourceselection.h"
#include "plot/types/markerselection.h"

#include <map>
#include <set>

namespace Zv::Plot {

// What a holds and b does not, for the set-like selection values of the tables; nested maps
// keep only keys whose difference is not empty.
template<class K, class C, class A>
std::set<K, C, A> selectionDifference(const std::set<K, C, A> &a, const std::set<K, C, A> &b)
{
    std::set<K, C, A> result(a.key_comp());
    for (const K &key : a)
        if (b.find(key) == b.end())
            result.insert(key);
    return result;
}

template<class K, class V, class C, class A>
std::map<K, V, C, A> selectionDifference(const std::map<K, V, C, A> &a,
                                         const std::map<K, V, C, A> &b)
{
    std::map<K, V, C, A> result(a.key_comp());
    for (const auto &[key, value] : a) {
        const auto other = b.find(key);
        V rest = other == b.end() ? value : selectionDifference(value, other->second);
        if (!rest.empty())
            result.emplace(key, std::move(rest));
    }
    return result;
}

// Keeps a's order of selection.
inline SourceSelection selectionDifference(const SourceSelection &a, const SourceSelection &b)
{
    SourceSelection result;
    for (const UniqueSourceID &source : a)
        if (!b.contains(source))
            result.insert(source);
    return result;
}

// Keeps a's order of selection.
inline MarkerSelection selectionDifference(const MarkerSelection &a, const MarkerSelection &b)
{
    MarkerSelection result;
    for (const UniqueMarkerID &marker : a.selectionOrder())
        if (!b.contains(marker))
            result.insert(marker);
    return result;
}

} // namespace Zv::Plot
