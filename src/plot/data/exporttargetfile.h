#pragma once

#include <QFile>
#include <QString>

namespace Zv::Plot {

// The file an export writes. A regular target is written as a hidden temporary file in the
// target's folder and renamed over the target only when every byte was written and flushed to
// disk, so the target is never left truncated: it holds its earlier content or the whole new
// export. A target that exists and is no regular file (a device, a pipe) is written directly.
// A symbolic link is followed: the file it names is replaced, the link stays.
//
// Threading: one thread at a time per object; removeUnfinishedFiles from any thread.
class ExportTargetFile
{
public:
    explicit ExportTargetFile(const QString &targetPath);
    // Removes the temporary file unless the export was committed.
    ~ExportTargetFile();

    ExportTargetFile(const ExportTargetFile &) = delete;
    ExportTargetFile &operator=(const ExportTargetFile &) = delete;

    // Creates the file to write; false with errorString() when that fails.
    bool open();
    // The file to write into; QFile keeps the first write error it meets.
    QFile &file() { return m_file; }
    // Checks every write, flushes, syncs and puts the file under the target's name; false
    // with errorString() when any step failed (nothing then replaces the target).
    bool commit();
    // Drops what was written.
    void discard();
    // Why the last step failed, in words for the user.
    QString errorString() const { return m_error; }

    // Whether two paths name the same file on disk (same device and inode), so that hard
    // links and symbolic links compare equal. False when either does not exist.
    static bool isSameFile(const QString &a, const QString &b);

    // Removes every temporary file that is being written and was neither committed nor
    // discarded. Any thread may call it (a console that ends at once does, from its signal
    // thread); it takes no Qt object.
    static void removeUnfinishedFiles();

private:
    bool fail(const QString &reason);
    void forget();

    QString m_target;
    QString m_finalPath;
    QFile m_file;
    bool m_direct = false;
    bool m_targetExisted = false;
    bool m_committed = false;
    bool m_created = false; // the temporary file is ours
    QString m_error;
};

} // namespace Zv::Plot
