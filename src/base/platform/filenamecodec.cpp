#include "base/platform/filenamecodec.h"

#include <QFile>
#include <QTextCodec>
#include <QUrl>

namespace Zv::Base::Platform {

namespace {

constexpr int utf8Mib = 106;
constexpr ushort firstEscape = 0xDC80;
constexpr ushort lastEscape = 0xDCFF;

// The length of the valid UTF-8 sequence at text (at most size bytes), or 0. With cutEnd set, a
// sequence that is valid as far as the text goes counts whole.
int utf8SequenceLength(const unsigned char *text, int size, bool cutEnd = false)
{
    const unsigned char b = text[0];
    if (b < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0; // no overlong forms
        else if (b == 0xED)
            high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    const int present = qMin(length, size);
    if (present < length && !cutEnd)
        return 0;
    if (present > 1 && (text[1] < low || text[1] > high))
        return 0;
    for (int i = 2; i < present; ++i) {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    }
    return present;
}

bool isValidUtf8(const unsigned char *text, int size, bool cutEnd = false)
{
    for (int at = 0; at < size;) {
        if (text[at] < 0x80) {
            ++at;
            continue;
        }
        const int length = utf8SequenceLength(text + at, size - at, cutEnd);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Only a lone low surrogate is an escaped byte; after a high surrogate it is half of a character.
bool isEscapeAt(const QChar *text, int at)
{
    const ushort c = text[at].unicode();
    return c >= firstEscape && c <= lastEscape && (at == 0 || !text[at - 1].isHighSurrogate());
}

QString decodeKeepingBytes(const unsigned char *text, int size)
{
    QString out;
    out.reserve(size);
    int runStart = 0;
    for (int at = 0; at < size;) {
        const int length = utf8SequenceLength(text + at, size - at);
        if (length > 0) {
            at += length;
            continue;
        }
        if (at > runStart)
            out += QString::fromUtf8(reinterpret_cast<const char *>(text + runStart), at - runStart);
        out += QChar(ushort(firstEscape + (text[at] - 0x80)));
        runStart = ++at;
    }
    if (size > runStart)
        out += QString::fromUtf8(reinterpret_cast<const char *>(text + runStart), size - runStart);
    return out;
}

// Valid UTF-8 for the runs of text between escaped bytes; null when the text holds none.
QByteArray encodeKeepingBytes(const QChar *text, int size)
{
    QByteArray out;
    int runStart = 0;
    for (int at = 0; at < size; ++at) {
        if (!isEscapeAt(text, at))
            continue;
        if (at > runStart)
            out += QString::fromRawData(text + runStart, at - runStart).toUtf8();
        out += char(0x80 + (text[at].unicode() - firstEscape));
        runStart = at + 1;
    }
    if (runStart == 0)
        return QByteArray();
    if (size > runStart)
        out += QString::fromRawData(text + runStart, size - runStart).toUtf8();
    return out;
}

// UTF-8 that keeps the bytes of file names (see the header). Conversions with a state (text
// streams, decoders, Qt's check that a directory entry's name can be decoded) keep the bytes as
// well, so that a listing shows every file. A character that a stream splits between two pieces
// reads as escaped bytes and is written back as the same bytes.
class FileNameUtf8Codec : public QTextCodec
{
public:
    explicit FileNameUtf8Codec(QTextCodec *utf8)
        : m_utf8(utf8)
    { }

    QByteArray name() const override { return QByteArrayLiteral("UTF-8-filenames"); }
    int mibEnum() const override { return -utf8Mib; }

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override
    {
        const auto *text = reinterpret_cast<const unsigned char *>(in);
        if (!state) {
            if (isValidUtf8(text, length))
                return m_utf8->toUnicode(in, length);
            return decodeKeepingBytes(text, length);
        }
        // A byte order mark opens a stream, as for plain UTF-8.
        if (!(state->flags & IgnoreHeader) && length >= 3 && text[0] == 0xEF && text[1] == 0xBB
            && text[2] == 0xBF) {
            text += 3;
            length -= 3;
        }
        state->flags |= IgnoreHeader;
        state->remainingChars = 0;
        return decodeKeepingBytes(text, length);
    }

    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *state) const override
    {
        if (!state) {
            const QByteArray kept = encodeKeepingBytes(in, length);
            return kept.isNull() ? m_utf8->fromUnicode(in, length) : kept;
        }
        // A high surrogate left from the last piece pairs with this piece's first character.
        QString text;
        if (state->remainingChars == 1)
            text.append(QChar(ushort(state->state_data[0])));
        text.append(in, length);
        if (!hasEscape(text.constData(), text.size()))
            return m_utf8->fromUnicode(in, length, state);
        QByteArray out;
        if (!(state->flags & IgnoreHeader))
            out = QByteArrayLiteral("\xEF\xBB\xBF");
        state->flags |= IgnoreHeader;
        state->remainingChars = 0;
        int size = text.size();
        if (size > 0 && text.at(size - 1).isHighSurrogate()) {
            state->remainingChars = 1;
            state->state_data[0] = text.at(size - 1).unicode();
            --size;
        }
        out += encodeKeepingBytes(text.constData(), size);
        return out;
    }

private:
    static bool hasEscape(const QChar *text, int size)
    {
        for (int at = 0; at < size; ++at) {
            if (isEscapeAt(text, at))
                return true;
        }
        return false;
    }

    QTextCodec *m_utf8;
};

FileNameUtf8Codec *installedCodec = nullptr;
bool localeWasUtf8 = false;

} // namespace

bool installFileNameCodec()
{
    QTextCodec *current = QTextCodec::codecForLocale();
    if (installedCodec && current == installedCodec)
        return true;
    if (!current || current->mibEnum() != utf8Mib)
        return false;
    localeWasUtf8 = true;
    // Codecs are owned by Qt's codec registry once made.
    if (!installedCodec)
        installedCodec = new FileNameUtf8Codec(current);
    QTextCodec::setCodecForLocale(installedCodec);
    return true;
}

bool localeIsUtf8()
{
    const QTextCodec *current = QTextCodec::codecForLocale();
    if (installedCodec && current == installedCodec)
        return localeWasUtf8;
    return current && current->mibEnum() == utf8Mib;
}

QString decodeFileNameBytes(const QByteArray &bytes)
{
    const auto *text = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (isValidUtf8(text, bytes.size()))
        return QString::fromUtf8(bytes);
    return decodeKeepingBytes(text, bytes.size());
}

QByteArray encodeFileNameText(const QString &text)
{
    const QByteArray kept = encodeKeepingBytes(text.constData(), text.size());
    return kept.isNull() ? text.toUtf8() : kept;
}

bool isUtf8(const QByteArray &bytes, bool cutEnd)
{
    return isValidUtf8(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                       cutEnd);
}

qint64 invalidUtf8Bytes(const char *text, qint64 size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    qint64 invalid = 0;
    for (qint64 at = 0; at < size;) {
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        const int left = int(qMin<qint64>(size - at, 4));
        const int length = utf8SequenceLength(bytes + at, left, true);
        if (length == 0) {
            ++invalid;
            ++at;
        } else {
            at += length;
        }
    }
    return invalid;
}

QString localFileOfUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
    // A file on another host keeps Qt's form of it.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    const QByteArray path
            = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return path.isEmpty() ? QString() : QFile::decodeName(path);
}

bool fileNameLostBytes(const QString &name)
{
    return name.contains(QChar(QChar::ReplacementCharacter));
}

} // namespace Zv::Base::Platform
