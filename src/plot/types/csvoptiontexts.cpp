/*
 * Converts the CSV option enums to text, from text and to a QVariant. The three enums share the
 * same label helpers, so each function only picks the enum type.
 */
#include "plot/types/csvoptiontexts.h"

#include <QVariant>

namespace Zv::Plot::Types {

const QStringList &timestampFormatTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList texts = enumLabels<TimestampFormat>();
    return texts;
}

namespace {

template<typename E>
bool stringToVariant(E value, QVariant &out)
{
    // The variant gets the label, not the enum's number. Whatever out held is overwritten, and the
    // result is true for every value, so it tells callers nothing about the range.
    out = QVariant(enumLabel<E>(static_cast<int>(value)));
    return true;
}

} // namespace

QString csvColumnDateFormatToText(CSVColumnDateFormat format)
{
    return enumLabel<CSVColumnDateFormat>(static_cast<int>(format));
}

bool csvColumnDateFormatFromText(const QString &text, CSVColumnDateFormat &out)
{
    return parseEnumKeyword<CSVColumnDateFormat>(text, out);
}

bool csvColumnDateFormatToVariant(CSVColumnDateFormat format, QVariant &out)
{
    return stringToVariant(format, out);
}

QString timestampFormatToText(TimestampFormat format)
{
    return enumLabel<TimestampFormat>(static_cast<int>(format));
}

bool timestampFormatFromText(const QString &text, TimestampFormat &out)
{
    return parseEnumKeyword<TimestampFormat>(text, out);
}

bool timestampFormatToVariant(TimestampFormat format, QVariant &out)
{
    return stringToVariant(format, out);
}

QString textEncodingToText(TextEncoding encoding)
{
    return enumLabel<TextEncoding>(static_cast<int>(encoding));
}

bool textEncodingFromText(const QString &text, TextEncoding &out)
{
    return parseEnumKeyword<TextEncoding>(text, out);
}

bool textEncodingToVariant(TextEncoding encoding, QVariant &out)
{
    return stringToVariant(encoding, out);
}

} // namespace Zv::Plot::Types
