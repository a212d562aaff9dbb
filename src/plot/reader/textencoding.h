#pragma once

#include "plot/types/csvtypes.h"

#include <QByteArray>
#include <QString>

namespace Zv::Plot {

// Tag names and descriptions as bytes of a data file: 0 Latin-1, 1 the local 8-bit code page,
// 2 UTF-8; any other encoding gives "Error".
QByteArray encodeText(const QString &text, Types::TextEncoding encoding);
QString decodeText(const QByteArray &bytes, Types::TextEncoding encoding);
// Whether bytes are text in the encoding: every byte is Latin-1; UTF-8 (also as the local
// encoding of a UTF-8 locale) must be valid. With cutEnd set the bytes were cut after a length
// limit, and their last character may be incomplete.
bool isValidText(const QByteArray &bytes, Types::TextEncoding encoding, bool cutEnd = false);
// The count of bytes of text (the start of an input) that are not text in the encoding: control
// characters other than tab and line and page ends (for Latin-1 also 0x80 to 0x9F), and bytes
// the encoding cannot read. A character cut short by the end of text counts as text.
qint64 countNonTextBytes(const char *text, qint64 size, Types::TextEncoding encoding);

} // namespace Zv::Plot
