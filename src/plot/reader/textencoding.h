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

} // namespace Zv::Plot
