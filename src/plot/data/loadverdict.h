#pragma once

#include "plot/reader/tagproduceinfo.h"

#include <QString>

namespace Zv::Plot {

class TagDataSet;

// How a finished load of one file is judged, alike in both programs: a file the reader could not
// read (its own error says why), or one that names no tag and holds no data (empty, only
// comments), leaves no dataset behind. An aborted load keeps what it read.
struct LoadVerdict
{
    bool refused = false;
    // Why a file that was read gave nothing; empty when the reader has reported the reason.
    QString noDataReason;

    // dataSet is the load's dataset, or null when the load delivered nothing at all.
    static LoadVerdict of(const TagDataSet *dataSet, const Types::TagProduceInfo &info);
    // The cause that noDataReason gives for a file that was read but gave nothing ("the file is
    // empty").
    static QString noDataCause(const QString &path);
};

} // namespace Zv::Plot
