/*
 * Turns numbers, sizes and characters into display text, and reads the quoted character form back.
 * The functions keep no state between calls. The two quoting functions share the placeholder texts
 * for tab and space, so both characters survive the way out and back.
 */
#include "base/util/formatting.h"

#include <QtMath>

#include <cmath>

namespace Zv::Base::Util {

namespace {
const QString tabText = QStringLiteral("<tab>");
const QString spaceText = QStringLiteral("<space>");
} // namespace

QString formatSiNumber(double value)
{
    static const char prefixes[] = {' ', 'k', 'M', 'G', 'T', 'P', 'E', 'Z', 'Y'};
    constexpr int prefixCount = sizeof(prefixes);
    int prefix = 0;
    while (std::fabs(value) >= 1000.0 && prefix + 1 < prefixCount) {
        // Divides by 1000 and rounds to two decimals in one step: 1234567 becomes 1234.57, then
        // 1.23 with prefix M. Because the loop tests the rounded value, 999999 becomes 1000.00 and
        // then 1.00M, not 1000.00k.
        value = std::round(value / 10.0) / 100.0;
        ++prefix;
    }
    if (std::fabs(value) >= 1000.0)
        return QStringLiteral("  INF  ");
    QString text = QStringLiteral("%1").arg(value, 6, 'f', 2) + QLatin1Char(prefixes[prefix]);
    // A number whose decimals show as .00 loses them, and four spaces in front keep the width of
    // seven: "  5.00 " becomes "      5".
    if (prefix == 0 && text.endsWith(QLatin1String("00 ")))
        text = QStringLiteral("    ") + text.left(text.size() - 4);
    return text;
}

QString formatByteSize(quint64 byteCount)
{
    static const char *const units[] = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
    constexpr int unitCount = sizeof(units) / sizeof(units[0]);
    double value = static_cast<double>(byteCount);
    int unit = 0;
    // Division stops at the last unit, so larger counts simply grow in PB; 1536 gives "1.50 KB".
    while (value >= 1024.0 && unit + 1 < unitCount) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(QLatin1String(units[unit]));
}

ConvertedValue convertTimeUnit(double value, int fromUnit, int toUnit)
{
    // factors[i] lies between unit i + 1 and unit i + 2
    static const double factors[] = {1000.0, 60.0, 60.0, 24.0};
    const auto isUnit = [](int unit) { return unit >= 1 && unit <= 5; };
    if (!isUnit(fromUnit) || !isUnit(toUnit))
        return {value, false};
    if (fromUnit < toUnit) {
        // From 1 to 3 this multiplies by factors[0] and factors[1], 60000 in total; the way back
        // divides by the same two in reverse order.
        for (int unit = fromUnit; unit < toUnit; ++unit)
            value *= factors[unit - 1];
    } else {
        for (int unit = fromUnit; unit > toUnit; --unit)
            value /= factors[unit - 2];
    }
    return {value, true};
}

QString wrapText(const QString &text, int width)
{
    if (width < 1 || text.size() <= width)
        return text;
    QString wrapped;
    wrapped.reserve(text.size() + text.size() / width);
    // Cuts fall at fixed positions, not at spaces: "abcde" with width 2 gives "ab", "cd" and "e".
    for (int pos = 0; pos < text.size(); pos += width) {
        if (pos > 0)
            wrapped += QLatin1Char('\n');
        wrapped += text.midRef(pos, width);
    }
    return wrapped;
}

QString elideText(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(qMax(limit - 3, 0)) + QStringLiteral("...");
}

QString truncateText(const QString &text, int limit, const QString &marker, bool keepStart)
{
    if (text.size() <= limit)
        return text;
    // A limit shorter than the marker keeps no text, and the whole marker is returned even though
    // it exceeds the limit.
    const int kept = qMax(limit - marker.size(), 0);
    return keepStart ? text.left(kept) + marker : marker + text.right(kept);
}

QByteArray escapeQuotes(const QByteArray &text, int kind)
{
    char quote = 0;
    if (kind == 1)
        quote = '\'';
    else if (kind == 2)
        quote = '"';
    else
        return text;
    QByteArray escaped;
    escaped.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        // The look back is at the input, so a quote that already has its backslash gets no second
        // one and escaping twice equals escaping once.
        if (text.at(i) == quote && (i == 0 || text.at(i - 1) != '\\'))
            escaped += '\\';
        escaped += text.at(i);
    }
    return escaped;
}

QString quotedTextFromChar(char character)
{
    QString inner;
    if (character == '\t')
        inner = tabText;
    else if (character == ' ')
        inner = spaceText;
    else
        inner = QChar::fromLatin1(character);
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

bool charFromQuotedText(const QString &text, char &character)
{
    // The length test keeps a lone apostrophe, which both starts and ends the text, from passing
    // as enclosed.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('\'')) || !text.endsWith(QLatin1Char('\'')))
        return false;
    const QStringRef inner = text.midRef(1, text.size() - 2);
    if (inner == tabText) {
        character = '\t';
        return true;
    }
    if (inner == spaceText) {
        character = ' ';
        return true;
    }
    if (inner.size() == 1) {
        // Codes up to 255 are what quotedTextFromChar can produce through fromLatin1, so
        // characters with the high bit set read back unchanged.
        const ushort code = inner.at(0).unicode();
        if (code == 0 || code >= 256)
            return false;
        character = static_cast<char>(static_cast<uchar>(code));
        return true;
    }
    // Reached with empty content or with several characters that are no placeholder.
    character = ',';
    return false;
}

} // namespace Zv::Base::Util
