#pragma once

#include <QString>

namespace Zv::Base::Util {

// A signed duration in milliseconds with its text form: the non-zero parts
// from days down to milliseconds ("1d,2h,5ms"; zero is "0ms"; "-" in front
// of a negative span). Texts of up to five number-and-unit parts in any order
// are read back.
class TimeSpan
{
public:
    // An invalid span with all parts 0.
    TimeSpan() = default;
    TimeSpan(quint64 totalMilliseconds, bool negative);

    bool isValid() const { return m_valid; }
    bool isNegative() const { return m_negative != 0; }
    quint64 totalMilliseconds() const { return m_totalMilliseconds; }
    quint64 days() const { return m_days; }
    quint8 hours() const { return m_hours; }
    quint8 minutes() const { return m_minutes; }
    quint8 seconds() const { return m_seconds; }
    quint16 milliseconds() const { return m_milliseconds; }

    // The plain text, for example "1d,1h,1m,1s,1ms".
    QString toString() const;
    // Compact text without milliseconds for console progress lines:
    // "1d,1h,1m,1s", "01h,02m,05s", "01m,05s" or "00s".
    QString toShortString() const;

    // Reads a text of the plain form; parts may come in any order, separated
    // by commas and/or blanks, each unit at most once. Not valid otherwise,
    // and when the total does not fit into 64 bits.
    static TimeSpan fromString(const QString &text);

    // The pattern that fromString accepts (for input validators).
    static QString pattern();

    friend bool operator==(const TimeSpan &a, const TimeSpan &b)
    {
        return a.m_valid == b.m_valid && a.m_negative == b.m_negative
                && a.m_totalMilliseconds == b.m_totalMilliseconds;
    }
    friend bool operator!=(const TimeSpan &a, const TimeSpan &b) { return !(a == b); }

private:
    bool m_valid = false;
    int m_negative = 0;
    quint64 m_totalMilliseconds = 0;
    quint16 m_milliseconds = 0;
    quint8 m_seconds = 0;
    quint8 m_minutes = 0;
    quint8 m_hours = 0;
    quint64 m_days = 0;
};

} // namespace Zv::Base::Util
