#pragma once

#include "plot/types/csvtypes.h"
#include "plot/types/enumtraits.h"

#include <QString>
#include <QStringList>

class QVariant;

namespace Zv::Plot::Types {

// Stored texts of the delimited-text options. The date orders and text encodings are stored as
// "YMD".."DMY" and "ASCII", "ANSI", "UTF8" ("unknown" outside the enumeration), the timestamp
// formats as their names ("error" outside the enumeration). Parsing ignores letter case but
// nothing else: no trimming.

template<>
struct EnumTraits<CSVColumnDateFormat>
{
    static constexpr EnumLabel labels[]
            = {{0, "YMD"}, {1, "YDM"}, {2, "MYD"}, {3, "MDY"}, {4, "DYM"}, {5, "DMY"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 5;
    static constexpr const char *outOfRangeWord = "unknown";
};

template<>
struct EnumTraits<TimestampFormat>
{
    static constexpr EnumLabel labels[] = {{0, "Auto"},
                                           {1, "DateTime2Column"},
                                           {2, "DateTime1Column"},
                                           {3, "TimeDate1Column"},
                                           {4, "AbsoluteMs"},
                                           {5, "RelativeMs"},
                                           {6, "AbsoluteSec"},
                                           {7, "RelativeSec"},
                                           {8, "ISO8601"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 8;
    static constexpr const char *outOfRangeWord = "error";
};

template<>
struct EnumTraits<TextEncoding>
{
    static constexpr EnumLabel labels[] = {{0, "ASCII"}, {1, "ANSI"}, {2, "UTF8"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 2;
    static constexpr const char *outOfRangeWord = "unknown";
};

// The nine timestamp-format texts in value order, for lists of choices.
const QStringList &timestampFormatTexts();

QString csvColumnDateFormatToText(CSVColumnDateFormat format);
bool csvColumnDateFormatFromText(const QString &text, CSVColumnDateFormat &out);
bool csvColumnDateFormatToVariant(CSVColumnDateFormat format, QVariant &out);

QString timestampFormatToText(TimestampFormat format);
bool timestampFormatFromText(const QString &text, TimestampFormat &out);
bool timestampFormatToVariant(TimestampFormat format, QVariant &out);

QString textEncodingToText(TextEncoding encoding);
bool textEncodingFromText(const QString &text, TextEncoding &out);
bool textEncodingToVariant(TextEncoding encoding, QVariant &out);

} // namespace Zv::Plot::Types
