/*
 * Writes report output to disk through a replacement file, so that the target changes in one step.
 * An image is first encoded in memory, and its bytes then take the same way.
 */
#include "plot/report/reportfiles.h"

#include "base/platform/replacementfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>

namespace Zv::Plot {

bool saveReportFile(const QString &fileName, const QByteArray &bytes, QString *failure)
{
    Base::Platform::ReplacementFile file(fileName);
    // A short write counts as a failure, and the chain then stops before commit.
    const bool saved = file.open() && file.file().write(bytes) == bytes.size() && file.commit();
    if (!saved && failure)
        *failure = file.errorString();
    return saved;
}

bool saveReportImage(const QString &fileName, const QImage &image, const char *format,
                     QString *failure)
{
    const QByteArray suffix = QFileInfo(fileName).suffix().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoding failure returns from here, before the target file is touched.
    if (!image.save(&buffer, format ? format : suffix.constData())) {
        if (failure)
            *failure = QStringLiteral("the image cannot be written as '%1'")
                               .arg(QString::fromLatin1(format ? QByteArray(format) : suffix));
        return false;
    }
    return saveReportFile(fileName, bytes, failure);
}

} // namespace Zv::Plot
