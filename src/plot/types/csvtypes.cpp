/*
 * Translates between the numeric column types of csvtypes.h, their display names, date orders and
 * tag kinds. The arithmetic rests on the numbering there: types 3 to 20 are three blocks of six,
 * Date, DateTime and TimeDate, each in the same date order. Renumbering an enumeration would still
 * compile but give wrong results, since these functions work on plain integers.
 */
#include "plot/types/csvtypes.h"

#include <QString>
#include <QStringList>

namespace Zv::Plot::Types {

namespace {

// The sequence must match CSVColumnDateFormat, because a date order from 0 to 5 is used directly
// as the index.
const char *const orderSuffix[] = {"YMD", "YDM", "MYD", "MDY", "DYM", "DMY"};

// Both arrays are indexed by the TagColumnKind value; entries 0 and 1 stay null strings because
// Unknown and Data have no description.
struct KindDescriptions
{
    QString plain[10];
    QString inferred[10];
    KindDescriptions()
    {
        static const char *const texts[10] = {nullptr,
                                              nullptr,
                                              "%1 Timestamp Time",
                                              "%1 Timestamp Date",
                                              "%1 Timestamp DateTime",
                                              "%1 Timestamp TimeDate",
                                              "%1 Timestamp Absolute Ms",
                                              "%1 Timestamp Relative Ms",
                                              "%1 Timestamp Absolute Sec",
                                              "%1 Timestamp Relative Sec"};
        for (int i = 2; i < 10; ++i) {
            plain[i] = QString::fromLatin1(texts[i]).arg(QStringLiteral("MetaTag"));
            inferred[i] = QStringLiteral("%1 (%2)").arg(plain[i], QStringLiteral("Inferred"));
        }
    }
};

const KindDescriptions &kindDescriptions()
{
    // Built once, on the first call, even when several threads arrive together; later calls reuse
    // the finished strings.
    static const KindDescriptions descriptions;
    return descriptions;
}

} // namespace

QString csvColumnTypeName(qint32 type)
{
    if (type >= 3 && type <= 20) {
        static const char *const prefix[] = {"Date", "DateTime", "TimeDate"};
        // For type 13 the offset is 10: 10 / 6 = 1 picks "DateTime" and 10 % 6 = 4 picks "DYM".
        const int offset = type - 3;
        return QStringLiteral("%1 %2").arg(QLatin1String(prefix[offset / 6]),
                                           QLatin1String(orderSuffix[offset % 6]));
    }
    switch (type) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Data");
    case 2:
        return QStringLiteral("Single Number Timestamp");
    case 21:
        return QStringLiteral("Absolute Ms");
    case 22:
        return QStringLiteral("Relative Ms");
    case 23:
        return QStringLiteral("Absolute Sec");
    case 24:
        return QStringLiteral("Relative Sec");
    case 25:
        return QStringLiteral("Time");
    default:
        return QStringLiteral("Error");
    }
}

QString csvColumnTypeName(CSVColumnType type)
{
    return csvColumnTypeName(static_cast<qint32>(type));
}

CSVColumnType csvColumnTypeOf(qint32 dateOrder, CSVDateColumnKind kind)
{
    const auto k = static_cast<qint32>(kind);
    // Checking both arguments keeps the sum below within 3 to 20; an unknown kind also falls back
    // to DateMDY.
    if (dateOrder < 0 || dateOrder > 5 || k < 0 || k > 2)
        return CSVColumnType::DateMDY;
    // TimeDate (2) with order 5 gives 3 + 12 + 5 = 20, which is TimeDateDMY.
    return static_cast<CSVColumnType>(3 + 6 * k + dateOrder);
}

TagColumnKind tagColumnKindOf(qint32 columnType)
{
    if (columnType == 0)
        return TagColumnKind::Unknown;
    if (columnType == 1)
        return TagColumnKind::Data;
    if (columnType >= 3 && columnType <= 8)
        return TagColumnKind::Date;
    if (columnType >= 15 && columnType <= 20)
        return TagColumnKind::TimeDate;
    switch (columnType) {
    case 21:
        return TagColumnKind::AbsoluteMs;
    case 22:
        return TagColumnKind::RelativeMs;
    case 23:
        return TagColumnKind::AbsoluteSec;
    case 24:
        return TagColumnKind::RelativeSec;
    case 25:
        return TagColumnKind::Time;
    default:
        return TagColumnKind::DateTime; // 2 and 9-14 (and anything else)
    }
}

QString tagColumnKindDescription(TagColumnKind kind, bool inferred)
{
    const int k = static_cast<int>(kind);
    // The check also keeps the index inside the ten entries of each array.
    if (k < 2 || k > 9)
        return QString();
    return inferred ? kindDescriptions().inferred[k] : kindDescriptions().plain[k];
}

} // namespace Zv::Plot::Types
