/*
 * Gives a test a tiny file system that it can fill up or turn read-only. The constructor first
 * enters a private mount namespace and then mounts a tmpfs there; if either step fails, m_mounted
 * stays false and the other methods do nothing. A failed step leaves its name and the system's
 * error text in m_reason.
 */
#include "common/scratchmount.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace TestCommon {

namespace {

// Reads errno, so it must be called directly after the step that failed, before another call can
// change it.
QString scratchError(const char *step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

// Moves the calling thread into a mount namespace of its own, once; mounts made there never
// reach the rest of the system.
bool enterPrivateMountNamespace(QString &reason)
{
    static int state = 0; // 0 not tried, 1 done, -1 failed
    static QString failure;
    if (state == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            failure = scratchError("unshare(CLONE_NEWNS)");
            // A new namespace starts as a copy that may still share mount events with the old one.
            // Without this step the tmpfs could appear outside.
            state = -1;
        } else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            failure = scratchError("mount --make-rprivate /");
            state = -1;
        } else {
            state = 1;
        }
    }
    reason = failure;
    return state == 1;
}

} // namespace

ScratchMount::ScratchMount(const QString &folder, int pages)
    : m_folder(folder)
{
    if (!enterPrivateMountNamespace(m_reason))
        return;
    // With pages of 4096 bytes, 16 pages give "size=65536".
    const QByteArray options = "size=" + QByteArray::number(qint64(pages) * ::getpagesize());
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_reason = scratchError("mount tmpfs");
        return;
    }
    m_mounted = true;
}

ScratchMount::~ScratchMount()
{
    // MNT_DETACH takes the mount out of the tree at once, even if a file in it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool ScratchMount::makeReadOnly()
{
    if (!m_mounted)
        return false;
    // A remount sets the flags anew, so MS_NOSUID and MS_NODEV are given again to keep them.
    if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), nullptr,
                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
        != 0) {
        m_reason = scratchError("remount read-only");
        return false;
    }
    return true;
}

bool ScratchMount::fill(int pagesLeft)
{
    if (!m_mounted)
        return false;
    const long page = ::getpagesize();
    const QByteArray path = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_reason = scratchError("create the filler");
        return false;
    }
    const QByteArray block(int(page), 'f');
    bool ok = true;
    for (;;) {
        struct statvfs status;
        if (::fstatvfs(fd, &status) != 0) {
            ok = false;
            break;
        }
        const unsigned long long freeBytes
                = (unsigned long long)status.f_bavail * status.f_frsize;
        // The free space is asked for before each page is written. With pagesLeft 2 and pages of
        // 4096 bytes, writing stops at 8192 free bytes or fewer.
        if (freeBytes <= (unsigned long long)pagesLeft * page)
            break;
        if (::write(fd, block.constData(), size_t(block.size())) != block.size()) {
            // With pagesLeft 0, running out of space is the wanted end; with pages to be left
            // over, it is a failure.
            ok = pagesLeft == 0 && errno == ENOSPC;
            break;
        }
    }
    if (!ok)
        m_reason = scratchError("fill");
    ::close(fd);
    return ok;
}

void ScratchMount::removeFill()
{
    if (m_mounted)
        QFile::remove(m_folder + QStringLiteral("/.filler"));
}

} // namespace TestCommon
