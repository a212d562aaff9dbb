#pragma once

#include "plot/data/tagdatatypes.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <set>

namespace Zv::Plot {

// One file of an export run: a dataset, a closed time range and the tags to write.
struct ExportCommand
{
    bool hasTimeRange = false; // informative; the exporter does not consult it
    Types::DataSetIdxType dataSetIdx = 0;
    uint64_t firstTimestamp = 0; // ms since the epoch, included
    uint64_t lastTimestamp = 0; // ms since the epoch, included
    std::set<Types::TagIdxType> tags; // written in ascending order
    QString outputFile; // empty: derived from the dataset's file
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::ExportCommand)
