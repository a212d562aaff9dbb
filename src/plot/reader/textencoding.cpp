#include "plot/reader/textencoding.h"

#include "base/platform/filenamecodec.h"

#include <QTextCodec>

namespace Zv::Plot {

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
        return state.invalidChars == 0 && (cutEnd || state.remainingChars == 0);
    }
    }
    return true;
}

} // namespace Zv::Plot
