#pragma once

#include <QByteArray>
#include <QString>

namespace Zv::Base::Util {

// A number with an SI prefix in a fixed-width field: "  1.23k",
// "      0" (whole numbers without prefix lose their decimals), "  INF  ".
QString formatSiNumber(double value);

// "1023.00 Bytes", "1.00 MB": binary units up to PB with two decimals.
QString formatByteSize(quint64 byteCount);

// Time units for convertTimeUnit.
enum class TimeUnit : int { Millisecond = 1, Second = 2, Minute = 3, Hour = 4, Day = 5 };

struct ConvertedValue
{
    double value = 0.0;
    bool valid = false;
};

// Converts a quantity per unit `from` into the same quantity per unit `to`
// (per millisecond -> per second multiplies by 1000). Units are numbered
// 1 ms, 2 s, 3 min, 4 h, 5 d; any other number gives the value unchanged and
// not valid.
ConvertedValue convertTimeUnit(double value, int fromUnit, int toUnit);

// The text cut into pieces of `width` characters joined by "\n".
QString wrapText(const QString &text, int width);
// A text longer than limit becomes its first max(limit - 3, 0) characters and "...".
QString elideText(const QString &text, int limit);
// A text longer than limit keeps its first (keepStart) or last
// max(limit - marker length, 0) characters, with marker on the cut side.
QString truncateText(const QString &text, int limit, const QString &marker, bool keepStart);

// kind 1: a backslash before every single quote, kind 2: before every double
// quote, unless the quote already follows a backslash. Other kinds: unchanged.
QByteArray escapeQuotes(const QByteArray &text, int kind);

// The quoted form of a character: "'a'", "'<tab>'", "'<space>'".
QString quotedTextFromChar(char character);
// Reads the quoted form. A text not enclosed in apostrophes gives false and
// leaves character untouched; a quoted character outside printable Latin-1
// (code 0, code >= 256) gives false and leaves it untouched; any other
// unreadable content sets it to ',' and gives false.
bool charFromQuotedText(const QString &text, char &character);

} // namespace Zv::Base::Util
