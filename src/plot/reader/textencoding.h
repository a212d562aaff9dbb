#pragma once

#include "plot/types/csvtypes.h"

#include <QByteArray>
#include <QString>

namespace Zv::Plot {

// Tag names and descriptions as bytes of a data file: 0 Latin-1, 1 the local 8-bit code page,
// 2 UTF-8; any other encoding gives "Error".
QByteArray encodeText(const QString &text, Types::TextEncoding encoding);
QString decodeText(const QByteArray &bytes, Types::TextEncoding encoding);

} // namespace Zv::Plot
