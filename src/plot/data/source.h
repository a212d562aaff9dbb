#pragma once

#include "plot/data/tagdatatypes.h"

#include <QString>

namespace Zv::Plot {

class TagDataSet;

// One signal that can be plotted: a tag of a dataset, or, with the tag index
// Types::timestampTagIdx, the dataset's timestamps (its time source).
struct Source
{
    TagDataSet *dataSet = nullptr; // not owned; null for no source
    Types::TagIdxType tagIdx = 0;

    bool isTimeSource() const { return tagIdx == Types::timestampTagIdx; }
    // The name the settings' display formats give the source: "<invalid>" without a dataset.
    // It follows the dataset's current position in the dataset list.
    QString displayName() const;

    friend bool operator==(const Source &a, const Source &b)
    {
        return a.dataSet == b.dataSet && a.tagIdx == b.tagIdx;
    }
    friend bool operator!=(const Source &a, const Source &b) { return !(a == b); }
};

} // namespace Zv::Plot
