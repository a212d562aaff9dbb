/*
 * Gathers small writes in a memory buffer and passes them to the system through one loop,
 * writeAll, which buffered and direct writes share. openFile comes first; after that QIODevice's
 * write calls reach writeData, while flush, sync and close empty the buffer. The first failure is
 * recorded by fail and blocks further output until openFile clears it for the next file.
 */
#include "base/platform/checkedfile.h"

#include "base/platform/replacementfile.h"

#include <QFile>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Zv::Base::Platform {

namespace {

// Large enough that a project's or report's many small pieces reach the system a few at a
// time; an export's blocks, larger, go directly.
constexpr size_t checkedFileBufferSize = 64 * 1024;

std::atomic<CheckedFile::SystemWrite> checkedFileSystemWrite{nullptr};

} // namespace

CheckedFile::~CheckedFile()
{
    // QIODevice's own destructor could no longer reach this override, so the buffer has to be
    // written out here.
    close();
}

void CheckedFile::setSystemWriteForTesting(SystemWrite write)
{
    checkedFileSystemWrite.store(write);
}

bool CheckedFile::openFile(const QString &path, Creation creation)
{
    close();
    m_writeError.clear();
    m_fileName = path;
    // Existing opens without O_TRUNC, so bytes of a regular file beyond those written stay as they
    // were.
    const int flags
            = O_WRONLY | O_CLOEXEC | O_NOCTTY | (creation == Creation::New ? O_CREAT | O_EXCL : 0);
    do {
        m_fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        setErrorString(systemErrorText(errno));
        return false;
    }
    m_buffer.clear();
    m_buffer.reserve(checkedFileBufferSize);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedFile::readData(char *, qint64)
{
    return -1;
}

// With a capacity of 65536 and 60000 bytes held, a piece of 10000 does not fit: the held bytes go
// out first, which keeps the order, and the piece is then buffered. A piece of 100000 goes
// straight to writeAll.
qint64 CheckedFile::writeData(const char *data, qint64 size)
{
    if (hasFailed() || m_fd < 0)
        return -1;
    const auto length = size_t(size);
    if (m_buffer.size() + length <= m_buffer.capacity()) {
        m_buffer.insert(m_buffer.end(), data, data + length);
        return size;
    }
    if (!flush())
        return -1;
    if (length < m_buffer.capacity()) {
        m_buffer.insert(m_buffer.end(), data, data + length);
        return size;
    }
    return writeAll(data, length) ? size : -1;
}

bool CheckedFile::flush()
{
    if (hasFailed() || m_fd < 0)
        return false;
    const bool written = writeAll(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return written;
}

bool CheckedFile::sync()
{
    if (!flush())
        return false;
    int result;
    do {
        result = ::fsync(m_fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 || fail(errno);
}

void CheckedFile::close()
{
    if (m_fd < 0)
        return;
    flush();
    // The descriptor is gone after close whatever it returns; a late error (a network file
    // system's) is kept like a write error.
    if (::close(m_fd) != 0 && errno != EINTR)
        fail(errno);
    m_fd = -1;
    m_buffer.clear();
    QIODevice::close();
}

bool CheckedFile::writeAll(const char *data, size_t size)
{
    // Read once, so a swap during the loop cannot mix two functions within one block.
    const SystemWrite stand = checkedFileSystemWrite.load();
    while (size > 0) {
        const ssize_t written = stand ? stand(m_fd, data, size) : ::write(m_fd, data, size);
        if (written > 0) {
            data += written;
            size -= size_t(written);
        } else if (written < 0 && errno != EINTR) {
            return fail(errno);
        } else if (written == 0) {
            // Nothing taken and no reason given: asking again would never end.
            return fail(EIO);
        }
    }
    return true;
}

bool CheckedFile::fail(int error)
{
    // A later error does not replace the first; the constant false lets callers return fail(errno)
    // directly.
    if (m_writeError.isEmpty()) {
        m_writeError = systemErrorText(error);
        setErrorString(m_writeError);
    }
    return false;
}

} // namespace Zv::Base::Platform
