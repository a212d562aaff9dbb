#pragma once

#include <QString>

namespace Zv::Plot {

// A regular file read at given offsets, by several threads at once, without a shared position.
// Where the platform offers no such reads, open fails and the caller reads the file as a
// stream.
//
// Threading: open and close on one thread while no read runs; size and readAt from any thread.
class RandomAccessFile
{
public:
    RandomAccessFile() = default;
    ~RandomAccessFile();

    RandomAccessFile(const RandomAccessFile &) = delete;
    RandomAccessFile &operator=(const RandomAccessFile &) = delete;

    // False unless path names a regular file that could be opened for reading.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_descriptor >= 0; }

    // The size the file has now; -1 when it cannot be told.
    qint64 size() const;
    // Reads up to count bytes from offset into out. Returns the count read, short only where
    // the file ends, or -1 on a read error.
    qint64 readAt(qint64 offset, void *out, qint64 count) const;

private:
    int m_descriptor = -1;
};

} // namespace Zv::Plot
