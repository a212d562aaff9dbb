#pragma once

#include <QString>

class QByteArray;
class QImage;

namespace Zv::Plot {

// Puts bytes in place as the file, completely or not at all: a failed write (a full disk, a
// size limit) leaves an existing file as it was, and what a killed save left beside it goes.
// False with the system's reason in failure.
bool saveReportFile(const QString &fileName, const QByteArray &bytes, QString *failure);
// The same for an image in format (a PNG for "PNG"; the file name's suffix chooses when format
// is null). False with the reason in failure, also when the image cannot be encoded so.
bool saveReportImage(const QString &fileName, const QImage &image, const char *format,
                     QString *failure);

} // namespace Zv::Plot
