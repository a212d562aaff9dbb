#include "plot/types/csvoptiontexts.h"

#include <QVariant>

namespace Zv::Plot::Types {

const QStringList &timestampFormatTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (const EnumLabel &entry : EnumTraits<TimestampFormat>::labels)
            list.append(QString::fromLatin1(entry.label));
        return list;
    }();
    return texts;
}

namespace {

// Built before main runs, so the texts exist before any start-up code asks for them.
[[maybe_unused]] const QStringList &timestampTextsAtStart = timestampFormatTexts();

template<typename E>
bool stringToVariant(E value, QVariant &out)
{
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
    const int value = static_cast<int>(format);
    if (value < 0 || value >= timestampFormatTexts().size())
        return QString::fromLatin1(EnumTraits<TimestampFormat>::outOfRangeWord);
    return timestampFormatTexts().at(value);
}

bool timestampFormatFromText(const QString &text, TimestampFormat &out)
{
    const QString lower = text.toLower();
    const QStringList &texts = timestampFormatTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).toLower() == lower) {
            out = static_cast<TimestampFormat>(i);
            return true;
        }
    }
    return false;
}

bool timestampFormatToVariant(TimestampFormat format, QVariant &out)
{
    out = QVariant(timestampFormatToText(format));
    return true;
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
