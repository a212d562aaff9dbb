#pragma once

#include <QtGlobal>

namespace Zv::Plot {

// A marker identifier as a marker item's project nodes hold it: plot group, the dataset and
// tag index of the horizontal and vertical source (tag index -1: the dataset's timestamps) and
// the marker id.
struct MarkerIdIndices
{
    qint32 groupId = 0;
    qint32 horizontalDataset = 0;
    qint32 horizontalTag = 0;
    qint32 verticalDataset = 0;
    qint32 verticalTag = 0;
    qint32 markerId = 0;

    bool operator==(const MarkerIdIndices &other) const
    {
        return groupId == other.groupId && horizontalDataset == other.horizontalDataset
                && horizontalTag == other.horizontalTag && verticalDataset == other.verticalDataset
                && verticalTag == other.verticalTag && markerId == other.markerId;
    }
};

} // namespace Zv::Plot
