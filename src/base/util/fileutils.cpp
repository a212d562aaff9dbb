/*
 * Measures folders, reads text files and finds unused output names, working from the state of the
 * disk at the time of the call.
 */
#include "base/util/fileutils.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace Zv::Base::Util {

quint64 directorySize(const QString &folderPath)
{
    quint64 total = 0;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The iterator also lists links to files, and size() would give the size of their target,
        // so they are left out.
        if (!info.isSymLink())
            total += static_cast<quint64>(qMax<qint64>(info.size(), 0));
    }
    return total;
}

QString readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<?>");
    return QString::fromUtf8(file.readAll());
}

// The base name ends at the last dot: "a.tar.gz" with tag "-x" tries "a.tar-x.gz", then
// "a.tar-x-2.gz". No file is created, so a repeated call gives the same name until the caller
// creates it.
QByteArray uniqueFileName(const QString &path, const QString &tag)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString baseName = info.completeBaseName();
    const QString suffix = info.suffix();
    const QString usedTag = tag.isEmpty() ? QStringLiteral("-out") : tag;
    for (quint64 n = 1;; ++n) {
        QString candidate = folder + QLatin1Char('/') + baseName + usedTag;
        if (n > 1)
            candidate += QLatin1Char('-') + QString::number(n);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        const QByteArray encoded = QFile::encodeName(candidate);
        if (!std::filesystem::exists(std::filesystem::path(encoded.toStdString())))
            return encoded;
    }
}

} // namespace Zv::Base::Util
