#pragma once

#include "base/platform/checkedfile.h"

#include <QString>
#include <QStringList>

namespace Zv::Base::Platform {

// A file that takes its target's place only when it is complete. A regular target is written
// as a hidden temporary file in the target's folder (".<name>.<6 hex digits>.tmp") and renamed
// over the target only when every byte was written and flushed to disk, so the target is never
// left truncated: it holds its earlier content or the whole new one. A target that exists and
// is no regular file (a device, a pipe) is written directly. A symbolic link is followed: the
// file it names is replaced, the link stays.
//
// Every byte is written or the write fails (CheckedFile): a write the system takes in part is
// continued, and the first error ends the writing, so that a full disk never puts a cut file in
// the target's place. A writer that was killed leaves its temporary file behind; opening
// removes the target's temporary files of this kind that no process has open any more
// (removeStaleTemporaryFiles). Every failure is reported with the system's reason ("No space
// left on device").
//
// Threading: one thread at a time per object; removeUnfinishedFiles from any thread.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString &targetPath);
    // Removes the temporary file unless it was committed.
    ~ReplacementFile();

    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // Creates the file to write; false with errorString() when that fails.
    bool open();
    // The file to write into; it keeps the first write error it meets.
    CheckedFile &file() { return m_file; }
    // Checks every write, flushes, syncs and puts the file under the target's name; false
    // with errorString() when any step failed (nothing then replaces the target).
    bool commit();
    // Drops what was written.
    void discard();
    // Why opening, writing or committing failed, in words for the user.
    QString errorString() const { return m_error.isEmpty() ? m_file.writeError() : m_error; }

    // Whether two paths name the same file on disk (same device and inode), so that hard
    // links and symbolic links compare equal. False when either does not exist.
    static bool isSameFile(const QString &a, const QString &b);

    // Removes every temporary file that is being written and was neither committed nor
    // discarded. Any thread may call it (a console that ends at once does, from its signal
    // thread); it takes no Qt object.
    static void removeUnfinishedFiles();

    // Whether fileName (without folder) is the name of a temporary file of this kind for a
    // target named targetName.
    static bool isTemporaryFileName(const QString &fileName, const QString &targetName);
    // Removes the temporary files of this kind beside targetPath that no process has open: a
    // writer that was killed left them. A file that is open anywhere, that cannot be proved
    // unused (another owner, a file system without leases) or any other name stays. Returns
    // the paths removed.
    static QStringList removeStaleTemporaryFiles(const QString &targetPath);
    // Removes path when it is a regular file that no process has open (proved by a write
    // lease, which the kernel grants only then); false when it stays.
    static bool removeIfUnused(const QString &path);

private:
    bool fail(const QString &reason);
    void forget();

    QString m_target;
    QString m_finalPath;
    CheckedFile m_file;
    bool m_direct = false;
    bool m_targetExisted = false;
    bool m_committed = false;
    bool m_created = false; // the temporary file is ours
    QString m_error;
};

// The system's text for an errno value ("Read-only file system").
QString systemErrorText(int error);

} // namespace Zv::Base::Platform
