/*
 * Builds a file's new content in a temporary file beside the target and renames it into place, so
 * that readers of the target see the old content until the new one is complete. open() chooses the
 * path and commit() flushes, syncs and renames; destruction without a commit discards the
 * temporary file. An existing target that is no regular file, such as a device or pipe, is written
 * directly. The temporary paths sit in a process-wide set behind a mutex, which lets
 * removeUnfinishedFiles() delete them without reaching the objects.
 */
#include "plot/data/exporttargetfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zv::Plot {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The temporary files being written, by their encoded paths.
std::mutex &unfinishedMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::string> &unfinishedFiles()
{
    static std::set<std::string> files;
    return files;
}

} // namespace

ExportTargetFile::ExportTargetFile(const QString &targetPath)
    : m_target(targetPath)
{ }

ExportTargetFile::~ExportTargetFile()
{
    if (!m_committed)
        discard();
}

bool ExportTargetFile::fail(const QString &reason)
{
    // The first reason wins, so a follow-up error cannot hide the cause; open() clears it for a
    // new attempt.
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool ExportTargetFile::isSameFile(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    // stat() follows links, so a link equals its target. A path that cannot be examined equals
    // nothing, not even itself.
    if (::stat(QFile::encodeName(a).constData(), &first) != 0
        || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool ExportTargetFile::open()
{
    m_error.clear();
    const QFileInfo info(m_target);
    m_targetExisted = info.exists();
    // Follow a symbolic link, so that the link keeps pointing at the export.
    m_finalPath = m_targetExisted ? info.canonicalFilePath() : info.absoluteFilePath();
    if (m_targetExisted && info.isDir())
        return fail(QStringLiteral("it is a folder"));

    struct stat status;
    const QByteArray encoded = QFile::encodeName(m_finalPath);
    // A failing stat(), as for a new target, selects the temporary file. Renaming over a device or
    // pipe would replace the node instead of feeding it.
    m_direct = ::stat(encoded.constData(), &status) == 0 && !S_ISREG(status.st_mode);
    if (m_direct) {
        m_file.setFileName(m_finalPath);
        if (!m_file.open(QIODevice::WriteOnly))
            return fail(m_file.errorString());
        return true;
    }

    const QFileInfo finalInfo(m_finalPath);
    const QString folder = finalInfo.absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "run.csv" and the random number 0xAB12 this gives ".run.csv.00ab12.tmp". Sharing the
        // target's folder matters because rename() cannot cross file systems.
        const QString name
                = QStringLiteral(".%1.%2.tmp")
                          .arg(finalInfo.fileName())
                          .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16,
                               QLatin1Char('0'));
        m_file.setFileName(QDir(folder).filePath(name));
        // NewOnly: never open a file someone else made; the mode follows the umask.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_created = true;
            const std::lock_guard<std::mutex> lock(unfinishedMutex());
            unfinishedFiles().insert(QFile::encodeName(m_file.fileName()).toStdString());
            return true;
        }
        // Only a taken name is worth another try; other errors, such as a read-only folder, would
        // recur with any name.
        if (QFileInfo::exists(m_file.fileName()))
            continue;
        return fail(m_file.errorString());
    }
    return fail(QStringLiteral("no temporary file could be created in '%1'").arg(folder));
}

bool ExportTargetFile::commit()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("the file is not open"));
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!m_file.flush())
        return fail(m_file.errorString());
    // Must follow flush() and precede the rename, or a crash could leave the target's name on
    // incomplete data.
    if (!m_direct && ::fsync(m_file.handle()) != 0)
        return fail(systemError(errno));
    // The rename brings the temporary file's mode along, so the old target's permissions are
    // copied first.
    if (!m_direct && m_targetExisted)
        m_file.setPermissions(QFileInfo(m_finalPath).permissions());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (m_direct) {
        m_committed = true;
        return true;
    }
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                    QFile::encodeName(m_finalPath).constData())
        != 0)
        return fail(systemError(errno));
    m_committed = true;
    forget();
    // Make the new name durable too.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_finalPath).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void ExportTargetFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_created && !m_committed)
        QFile::remove(m_file.fileName());
    // Must run before m_created is reset, since forget() does nothing without that flag.
    forget();
    m_created = false;
}

void ExportTargetFile::forget()
{
    if (!m_created)
        return;
    const std::lock_guard<std::mutex> lock(unfinishedMutex());
    unfinishedFiles().erase(QFile::encodeName(m_file.fileName()).toStdString());
}

void ExportTargetFile::removeUnfinishedFiles()
{
    // An export still writing loses its temporary name here, so its later rename fails and the
    // target stays as it was.
    const std::lock_guard<std::mutex> lock(unfinishedMutex());
    for (const std::string &path : unfinishedFiles())
        ::unlink(path.c_str());
    unfinishedFiles().clear();
}

} // namespace Zv::Plot
