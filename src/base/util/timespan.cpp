/*
 * Converts a signed millisecond count to text and back. Reading sorts the matched parts into one
 * slot per unit, sums them with overflow checks and hands the total to the constructor, which
 * splits it afresh. Both formatters read that split, so "90m" is read as 5400000 ms and written as
 * "1h,30m".
 */
#include "base/util/timespan.h"

#include <QRegularExpression>

namespace Zv::Base::Util {

namespace {

const QString dayUnit = QStringLiteral("d");
const QString hourUnit = QStringLiteral("h");
const QString minuteUnit = QStringLiteral("m");
const QString secondUnit = QStringLiteral("s");
const QString millisecondUnit = QStringLiteral("ms");
const QString signText = QStringLiteral("-");

// The first number-and-unit pair is required, the next four are optional, and so are the
// separators: "1d2h" matches too. For "5ms" the unit first matches as "m", then backtracks to "ms"
// because the left-over "s" fits nothing.
const QString spanPattern = QStringLiteral("^\\s*(-?)(?:\\s*(\\d+)\\s*(d|h|m|s|ms)\\s*)"
                                           "(?:\\s*,?\\s*(\\d+)\\s*(d|h|m|s|ms)\\s*)?"
                                           "(?:\\s*,?\\s*(\\d+)\\s*(d|h|m|s|ms)\\s*)?"
                                           "(?:\\s*,?\\s*(\\d+)\\s*(d|h|m|s|ms)\\s*)?"
                                           "(?:\\s*,?\\s*(\\d+)\\s*(d|h|m|s|ms)\\s*)?$");

constexpr quint64 msPerSecond = 1000;
constexpr quint64 msPerMinute = 60 * msPerSecond;
constexpr quint64 msPerHour = 60 * msPerMinute;
constexpr quint64 msPerDay = 24 * msPerHour;

// Adds value * factor to total; false on 64-bit overflow.
bool addScaled(quint64 &total, quint64 value, quint64 factor)
{
    quint64 scaled = 0;
    if (__builtin_mul_overflow(value, factor, &scaled))
        return false;
    // On overflow total holds the wrapped sum, so a caller must discard it when this returns
    // false.
    return !__builtin_add_overflow(total, scaled, &total);
}

QString twoDigits(quint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each part is the total in that unit, modulo the size of the next larger one; days have no modulo
// and take the rest. 93784005 ms splits into 1 d, 2 h, 3 m, 4 s and 5 ms. The modulo also keeps
// the narrow fields in range.
TimeSpan::TimeSpan(quint64 totalMilliseconds, bool negative)
    : m_valid(true)
    , m_negative(negative ? 1 : 0)
    , m_totalMilliseconds(totalMilliseconds)
    , m_milliseconds(static_cast<quint16>(totalMilliseconds % 1000))
    , m_seconds(static_cast<quint8>(totalMilliseconds / msPerSecond % 60))
    , m_minutes(static_cast<quint8>(totalMilliseconds / msPerMinute % 60))
    , m_hours(static_cast<quint8>(totalMilliseconds / msPerHour % 24))
    , m_days(totalMilliseconds / msPerDay)
{ }

QString TimeSpan::toString() const
{
    const quint64 parts[] = {m_days, m_hours, m_minutes, m_seconds, m_milliseconds};
    const QString *units[] = {&dayUnit, &hourUnit, &minuteUnit, &secondUnit, &millisecondUnit};
    QString text;
    for (int i = 0; i < 5; ++i) {
        if (parts[i] == 0)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(parts[i]) + *units[i];
    }
    // All parts are 0, which is also the case for an invalid span; a caller that must tell the two
    // apart checks isValid().
    if (text.isEmpty())
        text = QLatin1Char('0') + millisecondUnit;
    if (m_negative)
        text.prepend(signText);
    return text;
}

QString TimeSpan::toShortString() const
{
    QString text;
    // The largest non-zero unit picks the layout, and smaller units are shown even when 0. 3725000
    // ms gives "01h,02m,05s"; 999 ms gives "00s".
    if (m_days > 0) {
        text = QStringLiteral("%1d,%2h,%3m,%4s")
                       .arg(m_days)
                       .arg(m_hours)
                       .arg(m_minutes)
                       .arg(m_seconds);
    } else if (m_hours > 0) {
        text = QStringLiteral("%1h,%2m,%3s")
                       .arg(twoDigits(m_hours), twoDigits(m_minutes), twoDigits(m_seconds));
    } else if (m_minutes > 0) {
        text = QStringLiteral("%1m,%2s").arg(twoDigits(m_minutes), twoDigits(m_seconds));
    } else {
        text = QStringLiteral("%1s").arg(twoDigits(m_seconds));
    }
    if (m_negative)
        text.prepend(signText);
    return text;
}

QString TimeSpan::pattern()
{
    return spanPattern;
}

TimeSpan TimeSpan::fromString(const QString &text)
{
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(spanPattern));
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch())
        return TimeSpan();

    bool negative = false;
    bool seen[5] = {false, false, false, false, false};
    quint64 values[5] = {0, 0, 0, 0, 0};
    const QString *units[] = {&dayUnit, &hourUnit, &minuteUnit, &secondUnit, &millisecondUnit};

    // The sign stands once in front and covers the whole span: "-1h,30m" is 5400000 ms, negative.
    if (match.capturedRef(1) == signText)
        negative = true;
    // Group 1 is the sign, then number and unit alternate: (2,3), (4,5) up to (10,11). For "1h
    // 5ms" the last captured index is 5, so the loop ends after two pairs.
    for (int group = 2; group + 1 <= match.lastCapturedIndex(); group += 2) {
        const QStringRef number = match.capturedRef(group);
        const QStringRef unit = match.capturedRef(group + 1);
        if (number.isEmpty())
            continue;
        bool ok = false;
        const quint64 value = number.toULongLong(&ok, 10);
        // The pattern sets no limit on digits, so a number beyond 64 bits fails here.
        if (!ok)
            return TimeSpan();
        int index = 0;
        while (index < 5 && unit != *units[index])
            ++index;
        // A repeated unit such as "1h,2h" is rejected, not summed.
        if (index == 5 || seen[index])
            return TimeSpan();
        seen[index] = true;
        values[index] = value;
    }

    quint64 total = 0;
    // A part may exceed its usual range: "2h,90m" adds 7200000 and 5400000. 213503982334d still
    // fits into 64 bits, one day more does not.
    if (!addScaled(total, values[0], msPerDay) || !addScaled(total, values[1], msPerHour)
        || !addScaled(total, values[2], msPerMinute) || !addScaled(total, values[3], msPerSecond)
        || !addScaled(total, values[4], 1)) {
        return TimeSpan();
    }
    return TimeSpan(total, negative);
}

} // namespace Zv::Base::Util
