/*
 * Asks the terminal driver for its window size; without TIOCGWINSZ at build time, the answer is 0
 * for every descriptor.
 */
#include "base/platform/terminalcolumns.h"

#if defined(__unix__)
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace Zv::Base::Platform {

int terminalColumns(int descriptor)
{
#if defined(__unix__) && defined(TIOCGWINSZ)
    winsize size{};
    if (isatty(descriptor) == 1 && ioctl(descriptor, TIOCGWINSZ, &size) == 0)
        return size.ws_col;
#else
    (void)descriptor;
#endif
    return 0;
}

} // namespace Zv::Base::Platform
