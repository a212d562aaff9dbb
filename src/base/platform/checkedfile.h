#pragma once

#include <QIODevice>
#include <QString>

#include <vector>

#include <sys/types.h>

namespace Zv::Base::Platform {

// A file open for writing that writes every byte it accepts or says why it could not. Small
// writes are gathered in a buffer of its own. A write the system takes only in part is
// continued with the rest and an interrupted one is repeated; the first error ends the writing:
// every later write, flush and sync fails, and writeError() keeps the system's words ("No space
// left on device"). Qt's own file device hands a large write to the system directly and returns
// a short count without an error when the disk fills up within it, which a caller that does not
// compare the count never learns.
//
// Threading: one thread at a time; setSystemWriteForTesting from any thread.
class CheckedFile : public QIODevice
{
public:
    // How the file is opened: made anew (refused when the name exists), or an existing file
    // written as it is (a device, a pipe).
    enum class Creation { New, Existing };
    // The system call that writes: ::write, unless a test put a stand-in in its place.
    using SystemWrite = ssize_t (*)(int fd, const void *data, size_t size);

    CheckedFile() = default;
    // Closes the file; what is still buffered is written, an error then is not reported.
    ~CheckedFile() override;

    CheckedFile(const CheckedFile &) = delete;
    CheckedFile &operator=(const CheckedFile &) = delete;

    // Opens path for writing (new files get the mode the umask leaves of 0666); false with the
    // system's reason in errorString().
    bool openFile(const QString &path, Creation creation);
    QString fileName() const { return m_fileName; }
    // The open file descriptor, or -1.
    int handle() const { return m_fd; }

    // Writes what is buffered; false when any write failed.
    bool flush();
    // Writes what is buffered and has the system write the file to disk.
    bool sync();
    // Writes what is buffered and closes; a failure is kept in writeError().
    void close() override;
    bool isSequential() const override { return false; }

    // Whether a write failed; the file then holds an unknown part of what was written.
    bool hasFailed() const { return !m_writeError.isEmpty(); }
    // Why writing failed, in the system's words; empty while nothing failed.
    QString writeError() const { return m_writeError; }

    // Puts write in the place of ::write for every checked file of the process (a test that
    // makes one write short); nullptr puts ::write back.
    static void setSystemWriteForTesting(SystemWrite write);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeAll(const char *data, size_t size);
    bool fail(int error);

    QString m_fileName;
    QString m_writeError;
    std::vector<char> m_buffer; // its capacity is reserved when the file opens
    int m_fd = -1;
};

} // namespace Zv::Base::Platform
