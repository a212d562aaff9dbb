#pragma once

#include "plot/types/plotids.h"

#include <QMetaType>
#include <QtGlobal>

#include <limits>

namespace Zv::Plot::Types {

// Index of a tag within its dataset; the largest value stands for the dataset's timestamps.
using TagIdxType = quint32;
// Position of a dataset in the dataset list.
using DataSetIdxType = quint32;
// Index of a timestamp within its dataset.
using TimestampIdxType = quint32;
// A sample value; NaN means no value.
using TagDataType = float;

constexpr TagIdxType timestampTagIdx = timestampsTagIndex;
constexpr TagIdxType invalidTagIdx = std::numeric_limits<TagIdxType>::max();

// A tag index that may be missing (index invalidTagIdx then).
struct OptionalTagIdx
{
    TagIdxType index = invalidTagIdx;
    bool found = false;
};

} // namespace Zv::Plot::Types

namespace Zv::Plot {

// Registers the index and value types above, and the storage statistics, under the names that
// signals use, so that they can be queued and inspected. Safe to call repeatedly.
void registerDataSetMetaTypes();

} // namespace Zv::Plot
