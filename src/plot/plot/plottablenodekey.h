#pragma once

#include "plot/types/id1.h"

#include <QString>

namespace Zv::Plot {

// The key of a plottable's element in the data view's plots node: group, horizontal dataset and
// tag, vertical dataset and tag, joined by "."; a dataset's time stamps (tag index with all bits
// set) are written "-". Example: "0.2.-.2.5".
QString plottableProjectNodeKey(Types::PlottableGroupID group, quint32 horizontalDataset,
                                quint32 horizontalTag, quint32 verticalDataset,
                                quint32 verticalTag);

} // namespace Zv::Plot
