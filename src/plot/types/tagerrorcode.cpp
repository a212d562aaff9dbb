/*
 * Turns tag error codes into the texts and numbers shown to the user, and disable indexes back
 * into codes. A code's numeric value is used directly as the index into a constant name table, so
 * the table, the enum and the counts in the header have to change together. The name and number
 * functions are independent of each other, and tagErrorCodeText joins their results.
 */
#include "plot/types/tagerrorcode.h"

#include <QString>

namespace Zv::Plot::Types {

QString tagErrorCodeName(TagErrorCode code)
{
    // A name's position is its code's value. One entry too many fails to compile, but one too few
    // leaves a null pointer at the end without any error.
    static const char *const names[tagErrorCodeCount] = {"No Error",
                                                         "Too Many Errors",
                                                         "Disabled Error Found",
                                                         "Invalid Timestamp",
                                                         "Invalid Timestamp Definition",
                                                         "Invalid Column",
                                                         "Invalid Data",
                                                         "Superfluous Data",
                                                         "Missing Data",
                                                         "Missing Separator",
                                                         "Non Consecutive Timestamp",
                                                         "Unknown Tag",
                                                         "Number Too Large",
                                                         "Stream Not Open",
                                                         "Fatal Error",
                                                         "Auto Detect Failed",
                                                         "Tag Name Too Long",
                                                         "Tag Description Too Long",
                                                         "Unknown Meta Tag",
                                                         "Too Many Digits",
                                                         "Extra Data Skipped",
                                                         "Pos Infinity Generated",
                                                         "Neg Infinity Generated",
                                                         "Pos Infinity Probably Generated",
                                                         "Infinity Replaced By Nan"};
    const auto value = static_cast<qint32>(code);
    // A cast can put any qint32 into the enum, so both ends are checked before the table is read:
    // 24 gives the last name, 25 and -1 give "Unknown Error".
    if (value < 0 || value >= tagErrorCodeCount)
        return QStringLiteral("Unknown Error");
    return QString::fromLatin1(names[value]);
}

int tagErrorNumber(TagErrorCode code)
{
    return static_cast<qint32>(code) + 1;
}

TagErrorCode tagErrorCodeOfDisableIndex(int index)
{
    // Index 0 gives code 3 and index 21 gives code 24. The index is not checked here, so the
    // caller has to stay in that range.
    return static_cast<TagErrorCode>(index + tagErrorFirstDisableableCode);
}

QString tagErrorCodeText(TagErrorCode code)
{
    return QStringLiteral("%1 (E%2)")
            .arg(tagErrorCodeName(code))
            .arg(tagErrorNumber(code), 2, 10, QLatin1Char('0'));
}

} // namespace Zv::Plot::Types
