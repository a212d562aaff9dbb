/*
 * Replaces a file by writing a temporary neighbour and renaming it over the target. open()
 * resolves the target, clears leftovers of killed writers and creates the temporary file; the
 * caller writes through file(); commit() syncs, closes and renames, while destruction without a
 * commit discards. Devices and pipes skip the temporary file and are written in place. The paths
 * of files in progress sit in a process-wide set behind a mutex, so that another thread can remove
 * them when the program ends early.
 */
#include "base/platform/replacementfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zv::Base::Platform {

namespace {

// The temporary files being written, by their encoded paths.
std::mutex &unfinishedMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers must hold unfinishedMutex() while they use this set. Paths are kept as encoded bytes so
// that they can be passed straight to unlink.
std::set<std::string> &unfinishedFiles()
{
    static std::set<std::string> files;
    return files;
}

constexpr int temporaryTagDigits = 6;

QString temporaryFileName(const QString &targetName)
{
    // The mask keeps 24 bits, which fit six hex digits, and zero padding fixes the length: 0x1a2b
    // becomes "001a2b". isTemporaryFileName depends on exactly this form.
    return QStringLiteral(".%1.%2.tmp")
            .arg(targetName)
            .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, temporaryTagDigits, 16,
                 QLatin1Char('0'));
}

} // namespace

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

ReplacementFile::ReplacementFile(const QString &targetPath)
    : m_target(targetPath)
{ }

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        discard();
}

// Keeps the first reason, since later failures tend to follow from it, and returns false so that
// callers can return the call itself.
bool ReplacementFile::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool ReplacementFile::isSameFile(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    // stat follows symbolic links, so a link compares equal to the file it names.
    if (::stat(QFile::encodeName(a).constData(), &first) != 0
        || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool ReplacementFile::open()
{
    m_error.clear();
    const QFileInfo info(m_target);
    m_targetExisted = info.exists();
    // Follow a symbolic link, so that the link keeps pointing at the new file.
    m_finalPath = m_targetExisted ? info.canonicalFilePath() : info.absoluteFilePath();
    if (m_targetExisted && info.isDir())
        return fail(systemErrorText(EISDIR));

    struct stat status;
    const QByteArray encoded = QFile::encodeName(m_finalPath);
    // A target that does not exist makes stat fail and so takes the temporary file route, like a
    // regular file.
    m_direct = ::stat(encoded.constData(), &status) == 0 && !S_ISREG(status.st_mode);
    if (m_direct) {
        if (!m_file.openFile(m_finalPath, CheckedFile::Creation::Existing))
            return fail(m_file.errorString());
        return true;
    }

    // Done before this object creates its own temporary file, so only files of earlier or other
    // writers are candidates.
    removeStaleTemporaryFiles(m_finalPath);
    const QFileInfo finalInfo(m_finalPath);
    const QString folder = finalInfo.absolutePath();
    // Another attempt is made only when the random name was already taken; any other failure, such
    // as a missing permission, would repeat and is reported at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(temporaryFileName(finalInfo.fileName()));
        // A new file only: never one someone else made; the mode follows the umask.
        if (m_file.openFile(path, CheckedFile::Creation::New)) {
            m_created = true;
            // From here on removeUnfinishedFiles can find the file, until forget() takes it out
            // again.
            const std::lock_guard<std::mutex> lock(unfinishedMutex());
            unfinishedFiles().insert(QFile::encodeName(m_file.fileName()).toStdString());
            return true;
        }
        if (QFileInfo::exists(path))
            continue;
        return fail(m_file.errorString());
    }
    return fail(QStringLiteral("no temporary file could be created in '%1'").arg(folder));
}

bool ReplacementFile::commit()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("the file is not open"));
    // A device or a pipe takes what is written as it comes; only a file is put on disk.
    if (!(m_direct ? m_file.flush() : m_file.sync()))
        return fail(m_file.writeError());
    // The temporary file was created with the umask's mode, so the target's permission bits are
    // carried over while the descriptor is still open. Only the lowest nine bits are kept: 04755
    // becomes 0755.
    if (!m_direct && m_targetExisted) {
        struct stat target;
        if (::stat(QFile::encodeName(m_finalPath).constData(), &target) == 0)
            ::fchmod(m_file.handle(), target.st_mode & 0777);
    }
    m_file.close();
    // Asked after the close, so that an error met at any point up to here prevents the rename.
    if (m_file.hasFailed())
        return fail(m_file.writeError());
    if (m_direct) {
        m_committed = true;
        return true;
    }
    // Both names lie in the same folder, so the rename swaps the file in one step and a reader
    // sees either the old or the new content.
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                    QFile::encodeName(m_finalPath).constData())
        != 0)
        return fail(systemErrorText(errno));
    // Set right after the rename, so that the destructor does not discard; the old temporary name
    // must also leave the set, since it no longer belongs to this object.
    m_committed = true;
    forget();
    // Make the new name durable too.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_finalPath).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the target has already been replaced, so a failure here does not turn the
    // commit into an error.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void ReplacementFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_created && !m_committed)
        QFile::remove(m_file.fileName());
    // forget() does nothing once m_created is false, so the flag is cleared after it.
    forget();
    m_created = false;
}

void ReplacementFile::forget()
{
    if (!m_created)
        return;
    const std::lock_guard<std::mutex> lock(unfinishedMutex());
    unfinishedFiles().erase(QFile::encodeName(m_file.fileName()).toStdString());
}

void ReplacementFile::removeUnfinishedFiles()
{
    // The lock keeps the set from changing during the loop. A writer still at work keeps its open
    // descriptor, but its later rename fails because the name is gone, and the target stays as it
    // was.
    const std::lock_guard<std::mutex> lock(unfinishedMutex());
    for (const std::string &path : unfinishedFiles())
        ::unlink(path.c_str());
    unfinishedFiles().clear();
}

bool ReplacementFile::isTemporaryFileName(const QString &fileName, const QString &targetName)
{
    // "." + target name + "." + 6 lower-case hex digits + ".tmp"
    const int tagStart = targetName.size() + 2;
    // For the target "a.cfg", tagStart is 7 and the full length 7 + 6 + 4 = 17, as in
    // ".a.cfg.00ff1a.tmp". Checking the length first keeps the index accesses below within the
    // name.
    if (fileName.size() != tagStart + temporaryTagDigits + 4 || targetName.isEmpty()
        || !fileName.startsWith(QLatin1Char('.'))
        || fileName.midRef(1, targetName.size()) != targetName
        || fileName.at(tagStart - 1) != QLatin1Char('.') || !fileName.endsWith(QLatin1String(".tmp")))
        return false;
    for (int i = tagStart; i < tagStart + temporaryTagDigits; ++i) {
        const QChar c = fileName.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

QStringList ReplacementFile::removeStaleTemporaryFiles(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QString name = target.fileName();
    QStringList removed;
    // A path that ends in a slash has no file name, and so no temporary files to look for.
    if (name.isEmpty())
        return removed;
    const QDir folder(target.absolutePath());
    // The name itself may hold wildcard characters: the exact test follows.
    const QStringList candidates
            = folder.entryList({QStringLiteral(".*.tmp")},
                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &candidate : candidates) {
        if (!isTemporaryFileName(candidate, name))
            continue;
        const QString path = folder.filePath(candidate);
        if (removeIfUnused(path))
            removed << path;
    }
    return removed;
}

bool ReplacementFile::removeIfUnused(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Non-blocking: a file someone holds a lease on is not waited for.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Also the way out for a symbolic link, which O_NOFOLLOW refuses to open.
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened;
    // The open descriptor is examined rather than the path, so the answer stays true even if the
    // name is given to another file meanwhile.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        // Should another process open the file while the lease is held, the kernel tells the
        // holder with a signal: SIGURG, whose default is to be ignored (SIGIO would end it).
        if (::fcntl(fd, F_SETSIG, SIGURG) == 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
            // The name still names the file that was proved unused.
            struct stat named;
            if (::lstat(encoded.constData(), &named) == 0 && named.st_dev == opened.st_dev
                && named.st_ino == opened.st_ino)
                removed = ::unlink(encoded.constData()) == 0;
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        }
    }
    ::close(fd);
    return removed;
}

} // namespace Zv::Base::Platform
