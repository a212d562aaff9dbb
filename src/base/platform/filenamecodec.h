#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

namespace Zv::Base::Platform {

// File names on Linux are bytes. Qt turns them into text with the locale's codec, which on a
// UTF-8 locale replaces every byte that is not UTF-8 (a Latin-1 "é") with U+FFFD: such a name can
// no longer be opened, and the program would call the file missing. The file-name codec keeps
// those bytes: a byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80 + (byte -
// 0x80) and turns back into the same byte, so QFile::encodeName and QFile::decodeName (and
// everything Qt derives from them: arguments, directory listings, file dialogs) are exact
// inverses. Valid UTF-8 reads and writes as before.
//
// Threading: install once, early on the main thread, before another thread converts text.

// Makes the file-name codec the locale's codec when the locale's codec is UTF-8. Returns whether
// it is (or already was) installed. Any other locale codec is left alone.
bool installFileNameCodec();

// Whether the locale's text is UTF-8 (also with the file-name codec installed).
bool localeIsUtf8();

// The conversions of the file-name codec, usable without installing it.
QString decodeFileNameBytes(const QByteArray &bytes);
QByteArray encodeFileNameText(const QString &text);

// Whether bytes are valid UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
// With cutEnd set, a last character cut short is valid as far as it goes.
bool isUtf8(const QByteArray &bytes, bool cutEnd = false);
// The count of bytes of text that are no part of a valid UTF-8 character. A last character cut
// short by the end of text is valid as far as it goes.
qint64 invalidUtf8Bytes(const char *text, qint64 size);

// Whether a name that did not open as given lost bytes when it became text: it holds U+FFFD
// where the locale's codec could not read it. Such a file cannot be named at all.
bool fileNameLostBytes(const QString &name);

// The local file a URL names, with the bytes of its name kept (QUrl::toLocalFile decodes them
// as UTF-8); empty when the URL names no local file.
QString localFileOfUrl(const QUrl &url);

} // namespace Zv::Base::Platform
