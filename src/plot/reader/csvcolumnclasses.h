#pragma once

#include "plot/types/csvtypes.h"

// Classes of column types the parts of the data-file reader share.
namespace Zv::Plot::CsvColumnClasses {

inline bool isBetween(Types::CSVColumnType t, Types::CSVColumnType first,
                      Types::CSVColumnType last)
{
    return t >= first && t <= last;
}

// Every type but Unknown and Data is part of the timestamp.
inline bool isTimestampType(Types::CSVColumnType t)
{
    return t > Types::CSVColumnType::Data;
}

inline bool isNumericTimestampType(Types::CSVColumnType t)
{
    return t == Types::CSVColumnType::SingleNumberTimestamp
            || isBetween(t, Types::CSVColumnType::AbsoluteMs, Types::CSVColumnType::RelativeSec);
}

inline bool isDateOrTimeType(Types::CSVColumnType t)
{
    return isBetween(t, Types::CSVColumnType::DateYMD, Types::CSVColumnType::TimeDateDMY)
            || t == Types::CSVColumnType::Time;
}

} // namespace Zv::Plot::CsvColumnClasses
