#pragma once

#include <QMetaType>
#include <QtGlobal>

class QString;

namespace Zv::Plot {

// Kind of a problem found while producing or consuming tag data. The number shown to the user
// is the code plus one (E01 ... E25).
enum class TagErrorCode : qint32 {
    NoError = 0,
    TooManyErrors = 1,
    DisabledErrorFound = 2,
    InvalidTimestamp = 3,
    InvalidTimestampDefinition = 4,
    InvalidColumn = 5,
    InvalidData = 6,
    SuperfluousData = 7,
    MissingData = 8,
    MissingSeparator = 9,
    NonConsecutiveTimestamp = 10,
    UnknownTag = 11,
    NumberTooLarge = 12,
    StreamNotOpen = 13,
    FatalError = 14,
    AutoDetectFailed = 15,
    TagNameTooLong = 16,
    TagDescriptionTooLong = 17,
    UnknownMetaTag = 18,
    TooManyDigits = 19,
    ExtraDataSkipped = 20,
    PosInfinityGenerated = 21,
    NegInfinityGenerated = 22,
    PosInfinityProbablyGenerated = 23,
    InfinityReplacedByNan = 24
};

namespace Types {

// Number of error codes (0 ... 24).
constexpr int tagErrorCodeCount = 25;
// Codes 3 ... 24 can be disabled one by one; the disable index of a code is code - 3.
constexpr int tagErrorFirstDisableableCode = 3;
constexpr int tagErrorDisableIndexCount = 22;

// Display name of a code ("Invalid Data"); "Unknown Error" for values outside 0 ... 24.
QString tagErrorCodeName(TagErrorCode code);
// The user-visible number of a code: code + 1.
int tagErrorNumber(TagErrorCode code);
// The code that disable setting number index (0 ... 21) controls: index + 3.
TagErrorCode tagErrorCodeOfDisableIndex(int index);
// "Invalid Data (E07)": display name and two-digit number.
QString tagErrorCodeText(TagErrorCode code);

} // namespace Types
} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::TagErrorCode)
