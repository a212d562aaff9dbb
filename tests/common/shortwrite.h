#pragma once

#include "base/platform/checkedfile.h"

#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace TestCommon {

// Stands in for the system's write under every checked file of the process (and so under every
// replacement file) while it lives. The first write of two bytes or more takes only half of
// them, as a write does when the disk fills up within it or a signal comes; what the later
// writes do depends on the kind. Only one may live at a time.
class ShortWrite
{
public:
    enum Kind {
        Resumed, // the writes after the short one take everything
        NoSpace, // the writes after it fail with ENOSPC: the disk is full
        Stalled, // the writes after it take nothing and give no reason
        Interrupted // not short: the first write is interrupted before it took a byte
    };

    explicit ShortWrite(Kind kind)
    {
        state().kind.store(kind);
        state().cut.store(false);
        Zv::Base::Platform::CheckedFile::setSystemWriteForTesting(&standIn);
    }
    ~ShortWrite() { Zv::Base::Platform::CheckedFile::setSystemWriteForTesting(nullptr); }

    ShortWrite(const ShortWrite &) = delete;
    ShortWrite &operator=(const ShortWrite &) = delete;

    // Whether a write was cut short (or interrupted) so far.
    bool happened() const { return state().cut.load(); }

private:
    struct State
    {
        std::atomic<int> kind{Resumed};
        std::atomic<bool> cut{false};
    };

    static State &state()
    {
        static State shared;
        return shared;
    }

    static ssize_t standIn(int fd, const void *data, size_t size)
    {
        State &shared = state();
        const int kind = shared.kind.load();
        if (!shared.cut.load()) {
            if (kind == Interrupted || size >= 2) {
                bool expected = false;
                if (shared.cut.compare_exchange_strong(expected, true)) {
                    if (kind == Interrupted) {
                        errno = EINTR;
                        return -1;
                    }
                    return ::write(fd, data, size / 2);
                }
            }
            return ::write(fd, data, size);
        }
        switch (kind) {
        case NoSpace:
            errno = ENOSPC;
            return -1;
        case Stalled:
            return 0;
        default:
            return ::write(fd, data, size);
        }
    }
};

} // namespace TestCommon
