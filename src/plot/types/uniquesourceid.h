#pragma once

#include "plot/types/plotids.h"

#include <QMetaType>

#include <set>

namespace Zv::Plot {

class TagDataSet;

// One source of plot data: a tag of a loaded dataset, or its timestamps (tag index
// Types::timestampsTagIndex). The dataset is not owned. Ordered by the dataset's address taken as
// an unsigned number, then by the tag index.
struct UniqueSourceID
{
    TagDataSet *dataSet = nullptr;
    quint32 tag = Types::timestampsTagIndex;

    UniqueSourceID() = default;
    UniqueSourceID(TagDataSet *set, quint32 tagIndex)
        : dataSet(set)
        , tag(tagIndex)
    { }

    bool isTimeSource() const { return tag == Types::timestampsTagIndex; }

    friend bool operator==(const UniqueSourceID &a, const UniqueSourceID &b)
    {
        return a.dataSet == b.dataSet && a.tag == b.tag;
    }
    friend bool operator!=(const UniqueSourceID &a, const UniqueSourceID &b) { return !(a == b); }
    friend bool operator<(const UniqueSourceID &a, const UniqueSourceID &b)
    {
        const auto setA = quint64(reinterpret_cast<quintptr>(a.dataSet));
        const auto setB = quint64(reinterpret_cast<quintptr>(b.dataSet));
        if (setA != setB)
            return setA < setB;
        return a.tag < b.tag;
    }
};

// The ordered set of sources carried by sourcesChanged signals.
using SourceIDSet = std::set<UniqueSourceID>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::UniqueSourceID)
Q_DECLARE_METATYPE(Zv::Plot::SourceIDSet)
