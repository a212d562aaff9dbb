#pragma once

#include <QByteArray>
#include <QString>

namespace Zv::Base::Util {

// Total size of all files in a folder and its sub-folders, hidden and system
// files included. Symbolic links are not followed.
quint64 directorySize(const QString &folderPath);

// The whole file as UTF-8 text, or "<?>" when it cannot be opened.
QString readTextFile(const QString &path);

// The first free name "<folder>/<base><tag>[-<n>][.<suffix>]" for n = 1, 2, ...
// beside path (an empty tag stands for "-out"; "-1" is never written). The
// result is the local 8-bit form of the path. Throws
// std::filesystem::filesystem_error when the existence of a candidate cannot
// be determined.
QByteArray uniqueFileName(const QString &path, const QString &tag);

} // namespace Zv::Base::Util
