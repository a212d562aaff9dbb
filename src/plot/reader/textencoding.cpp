/*
 * Converts tag text to and from the bytes of a data file and judges whether bytes fit an encoding.
 * Each function switches on the encoding, and Local8Bit goes through the locale's codec. The two
 * checks treat Local8Bit as UTF-8 when the locale is UTF-8, so that both give the same answer as
 * for Utf8 itself.
 */
#include "plot/reader/textencoding.h"

#include "base/platform/filenamecodec.h"

#include <QTextCodec>

namespace Zv::Plot {

namespace {

// Control characters that text holds: tab, line feed, vertical tab, form feed, carriage return.
bool isControlByte(unsigned char b, bool c1Controls)
{
    if (b < 0x20)
        return b < '\t' || b > '\r';
    // 0x80 to 0x9F count only on request, because in UTF-8 they occur inside characters and local
    // code pages may print them.
    return b == 0x7F || (c1Controls && b >= 0x80 && b <= 0x9F);
}

qint64 countControlBytes(const char *text, qint64 size, bool c1Controls)
{
    qint64 count = 0;
    for (qint64 at = 0; at < size; ++at)
        count += isControlByte(static_cast<unsigned char>(text[at]), c1Controls) ? 1 : 0;
    return count;
}

} // namespace

QByteArray encodeText(const QString &text, Types::TextEncoding encoding)
{
    switch (encoding) {
    case Types::TextEncoding::Latin1:
        return text.toLatin1();
    case Types::TextEncoding::Local8Bit:
        return QTextCodec::codecForLocale()->fromUnicode(text);
    case Types::TextEncoding::Utf8:
        return text.toUtf8();
    }
    // Reached only by an enum value outside the three cases, such as one cast from a number.
    return QByteArrayLiteral("Error");
}

QString decodeText(const QByteArray &bytes, Types::TextEncoding encoding)
{
    switch (encoding) {
    case Types::TextEncoding::Latin1:
        return QString::fromLatin1(bytes);
    case Types::TextEncoding::Local8Bit:
        return QTextCodec::codecForLocale()->toUnicode(bytes);
    case Types::TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    }
    return QStringLiteral("Error");
}

bool isValidText(const QByteArray &bytes, Types::TextEncoding encoding, bool cutEnd)
{
    switch (encoding) {
    case Types::TextEncoding::Latin1:
        return true;
    case Types::TextEncoding::Utf8:
        return Base::Platform::isUtf8(bytes, cutEnd);
    case Types::TextEncoding::Local8Bit: {
        if (Base::Platform::localeIsUtf8())
            return Base::Platform::isUtf8(bytes, cutEnd);
        QTextCodec::ConverterState state;
        QTextCodec::codecForLocale()->toUnicode(bytes.constData(), bytes.size(), &state);
        // remainingChars holds the bytes of an unfinished last character, which is acceptable only
        // when the caller cut the text itself.
        return state.invalidChars == 0 && (cutEnd || state.remainingChars == 0);
    }
    }
    return true;
}

qint64 countNonTextBytes(const char *text, qint64 size, Types::TextEncoding encoding)
{
    const bool utf8 = encoding == Types::TextEncoding::Utf8
            || (encoding == Types::TextEncoding::Local8Bit && Base::Platform::localeIsUtf8());
    if (encoding == Types::TextEncoding::Latin1)
        return countControlBytes(text, size, true);
    const qint64 controls = countControlBytes(text, size, false);
    if (utf8)
        return controls + Base::Platform::invalidUtf8Bytes(text, size);
    if (encoding != Types::TextEncoding::Local8Bit)
        return controls;
    QTextCodec::ConverterState state;
    QTextCodec::codecForLocale()->toUnicode(text, int(size), &state);
    // state.remainingChars is left out, so a character cut off by the end of the sample adds
    // nothing.
    return controls + state.invalidChars;
}

} // namespace Zv::Plot
