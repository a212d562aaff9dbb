#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace Bench {

// What reaches the screen of an X server, watched from a client of its own, and a user's input
// sent to it: the figures of the benchmarks that run the real program are taken where the user
// waits, from the launch or the input event to the frame the server shows, not to a function's
// return in the program or to an image it drew offscreen.
//
// Changes come from the server's damage reports on the root window: one rectangle for each
// area a program drew to the screen, at the time this client read it (after the server did the
// drawing). A grab reads the pixels of an area as the server has them at that moment.
//
// Times are nanoseconds on the monotonic clock QElapsedTimer reads (its reference, at full resolution), the
// same in every process of the machine.
//
// Threading: one thread, the one that made it.
class ScreenWatch
{
public:
    struct Change
    {
        qint64 atNs = 0;
        QRect area;
    };
    // A top-level window a program showed (mapped) on the screen, with its title then.
    struct MappedWindow
    {
        qint64 atNs = 0;
        QString title;
    };

    // Connects to the display $DISPLAY names.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    // False when there is no display, or it lacks the damage or input extensions; error() says
    // which.
    bool isOpen() const;
    QString error() const;
    QSize screenSize() const;

    // Waits up to timeoutMs for the screen to change; returns the changes read, every change
    // that had arrived once the first one came (none after the timeout).
    std::vector<Change> waitForChanges(int timeoutMs);
    // The top-level windows shown since the last call, in the order they were shown, as the
    // waits for changes read them.
    std::vector<MappedWindow> takeMappedWindows();
    // The pixels of an area of the screen now: everything the server drew before is in them.
    QImage grab(const QRect &area) const;

    // Input as the user gives it, through the server's test extension: the pointer moved to a
    // point of the screen, a button pressed and released (4 and 5 are the wheel's steps up and
    // down), a key (a keysym name such as "Return") pressed and released: it goes to the window
    // under the pointer, as there is no window manager to give the focus. Each call returns
    // when the server has the events; the time just before they were sent is returned.
    qint64 movePointer(const QPoint &at);
    qint64 clickButton(int button);
    // A button held down and let go again, for a drag (movePointer in between).
    qint64 pressButton(int button);
    qint64 releaseButton(int button);
    qint64 tapKey(const char *keysymName);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};

// The monotonic clock of the figures, in nanoseconds.
qint64 monotonicNs();

// The benchmarks that use a screen run on one of their own: a program started without
// CURVALO_BENCH_SCREEN set runs itself again under `xvfb-run -a` with a 1400 x 900 screen (the
// user's display is never driven) and returns that run's exit code; the run under the virtual
// server continues (the function returns -1).
int runOnVirtualScreen(int argc, char **argv);

} // namespace Bench
