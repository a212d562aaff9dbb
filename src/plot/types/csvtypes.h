#pragma once

#include <QtGlobal>

class QString;

namespace Zv::Plot::Types {

// Parsing rule of one data file column.
enum class CSVColumnType : qint32 {
    Unknown = 0,
    Data = 1,
    SingleNumberTimestamp = 2,
    DateYMD = 3,
    DateYDM = 4,
    DateMYD = 5,
    DateMDY = 6,
    DateDYM = 7,
    DateDMY = 8,
    DateTimeYMD = 9,
    DateTimeYDM = 10,
    DateTimeMYD = 11,
    DateTimeMDY = 12,
    DateTimeDYM = 13,
    DateTimeDMY = 14,
    TimeDateYMD = 15,
    TimeDateYDM = 16,
    TimeDateMYD = 17,
    TimeDateMDY = 18,
    TimeDateDYM = 19,
    TimeDateDMY = 20,
    AbsoluteMs = 21,
    RelativeMs = 22,
    AbsoluteSec = 23,
    RelativeSec = 24,
    Time = 25
};

// Order of year, month and day in a date field.
enum class CSVColumnDateFormat : qint32 { YMD = 0, YDM = 1, MYD = 2, MDY = 3, DYM = 4, DMY = 5 };

// Layout of the leading timestamp columns of a file whose header declares none.
enum class TimestampFormat : qint32 {
    Auto = 0,
    DateTime2Column = 1,
    DateTime1Column = 2,
    TimeDate1Column = 3,
    AbsoluteMs = 4,
    RelativeMs = 5,
    AbsoluteSec = 6,
    RelativeSec = 7,
    ISO8601 = 8
};

// Encoding of tag names and descriptions.
enum class TextEncoding : qint32 { Latin1 = 0, Local8Bit = 1, Utf8 = 2 };

// Kind of a declared tag, carried by its TagInfo.
enum class TagColumnKind : qint32 {
    Unknown = 0,
    Data = 1,
    Time = 2,
    Date = 3,
    DateTime = 4,
    TimeDate = 5,
    AbsoluteMs = 6,
    RelativeMs = 7,
    AbsoluteSec = 8,
    RelativeSec = 9
};

// Kind of date-bearing column for csvColumnTypeOf.
enum class CSVDateColumnKind : qint32 { Date = 0, DateTime = 1, TimeDate = 2 };

// Display name of a column type ("Date DMY", "Absolute Ms", ...); "Error" for unknown values.
QString csvColumnTypeName(CSVColumnType type);
QString csvColumnTypeName(qint32 type);

// Date, DateTime or TimeDate column type of a date order; orders above 5 give 6 (Date MDY).
CSVColumnType csvColumnTypeOf(qint32 dateOrder, CSVDateColumnKind kind);

// The tag kind that a column of the given type declares.
TagColumnKind tagColumnKindOf(qint32 columnType);

// "MetaTag Timestamp DateTime" etc. for the time kinds, "... (Inferred)" when inferred;
// empty for other kinds.
QString tagColumnKindDescription(TagColumnKind kind, bool inferred = false);

} // namespace Zv::Plot::Types
