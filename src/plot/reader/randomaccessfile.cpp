/*
 * Wraps a POSIX file descriptor for reads that each carry their own offset. A descriptor of -1
 * means closed, and size and readAt then return -1; on other platforms open fails, so that state
 * never changes.
 */
#include "plot/reader/randomaccessfile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Zv::Plot {

RandomAccessFile::~RandomAccessFile()
{
    close();
}

bool RandomAccessFile::open(const QString &path)
{
    // Closing first means that a failed open leaves the object closed, not on the old file.
    close();
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    // Checking the open descriptor instead of the path ensures that the file tested is the file
    // read.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
#else
    Q_UNUSED(path);
    return false;
#endif
}

void RandomAccessFile::close()
{
#ifdef Q_OS_UNIX
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
    m_descriptor = -1;
}

qint64 RandomAccessFile::size() const
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (m_descriptor >= 0 && ::fstat(m_descriptor, &info) == 0)
        return qint64(info.st_size);
#endif
    return -1;
}

qint64 RandomAccessFile::readAt(qint64 offset, void *out, qint64 count) const
{
#ifdef Q_OS_UNIX
    if (m_descriptor < 0 || offset < 0)
        return -1;
    char *const bytes = static_cast<char *>(out);
    qint64 done = 0;
    while (done < count) {
        // pread may deliver less than asked: if 60 of 100 bytes arrive, the next turn asks for 40
        // at offset + 60.
        const ssize_t got = ::pread(m_descriptor, bytes + done, size_t(count - done),
                                    off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += qint64(got);
    }
    return done;
#else
    Q_UNUSED(offset);
    Q_UNUSED(out);
    Q_UNUSED(count);
    return -1;
#endif
}

} // namespace Zv::Plot
