#pragma once

#include <QString>

namespace TestCommon {

// A small tmpfs mounted on a folder, to meet a full or a read-only file system for real. The
// calling thread first moves into a mount namespace of its own, with every mount private, so
// neither other processes nor other threads see the mount, and it ends with the process at
// the latest. Mounting needs the privilege to (root, or a user namespace that allows it);
// without it isMounted() is false and reason() says why, for the test to skip.
class ScratchMount
{
public:
    // pages: the size of the file system in memory pages.
    ScratchMount(const QString &folder, int pages);
    // Unmounts.
    ~ScratchMount();

    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString reason() const { return m_reason; }

    // Makes the mounted file system read-only; false with reason() when that fails.
    bool makeReadOnly();
    // Fills the file system up to `pagesLeft` free pages with a file of its own.
    bool fill(int pagesLeft);
    // Removes what fill() wrote.
    void removeFill();

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace TestCommon
