#include "plot/reader/textencoding.h"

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

} // namespace Zv::Plot
