/*
 * Registers the dataset types with Qt's meta-type system under each spelling listed here.
 */
#include "plot/data/tagdatatypes.h"

#include "plot/data/tagstoragestatistics.h"

namespace Zv::Plot {

void registerDataSetMetaTypes()
{
    // The aliases share one C++ type, so their names must be registered one by one: a queued
    // signal looks its argument types up by name.
    for (const char *name :
         {"Zv::Plot::Types::DataSetIdxType", "Types::DataSetIdxType", "DataSetIdxType",
          "Zv::Plot::Types::TagIdxType", "Types::TagIdxType", "TagIdxType",
          "Zv::Plot::Types::TimestampIdxType", "Types::TimestampIdxType", "TimestampIdxType"})
        qRegisterMetaType<quint32>(name);
    for (const char *name : {"Zv::Plot::Types::TagDataType", "Types::TagDataType", "TagDataType"})
        qRegisterMetaType<float>(name);
    qRegisterMetaType<TagStorageStatistics>("TagStorageStatistics");
    qRegisterMetaType<TagStorageStatistics>();
}

} // namespace Zv::Plot
