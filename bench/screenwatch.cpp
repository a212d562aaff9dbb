/*
 * Watches and drives an X screen over one Xlib connection: XDamage reports tell where something
 * was drawn, XGetImage reads the pixels, and XTest injects pointer, button and key events. The
 * constructor fills the Connection that the other methods work through; when it stopped early,
 * waits and grabs come back empty and the input calls send nothing. waitForChanges is where the
 * event queue is read, so it also stores the windows mapped meanwhile until takeMappedWindows
 * hands them out. runOnVirtualScreen needs no connection: it replaces the process, so whatever ran
 * before it runs again.
 */
#include "screenwatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include <utility>

// The X headers define macros (None, Bool, Status) that clash with Qt's names: they come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace Bench {

struct ScreenWatch::Connection
{
    Display *display = nullptr;
    Window root = 0;
    Damage damage = 0;
    // The server assigns extension event numbers at run time, so a damage event is recognised as
    // this base plus XDamageNotify.
    int damageEventBase = 0;
    std::vector<ScreenWatch::MappedWindow> mapped;
    QString error;
};

namespace {

// A window gone before its title was read is no fault of the benchmark: X errors are ignored
// (the default handler would end the process).
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

qint64 monotonicNs()
{
    // The clock QElapsedTimer reads, at its full resolution.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 5 s and 250 ns give
    // 5000000250.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

ScreenWatch::ScreenWatch()
    : m_x(std::make_unique<Connection>())
{
    m_x->display = XOpenDisplay(nullptr);
    if (!m_x->display) {
        m_x->error = QStringLiteral("no X display (DISPLAY=%1)").arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    int damageError = 0;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(m_x->display, &m_x->damageEventBase, &damageError)) {
        m_x->error = QStringLiteral("the X server has no damage extension");
        return;
    }
    if (!XTestQueryExtension(m_x->display, &event, &error, &major, &minor)) {
        m_x->error = QStringLiteral("the X server has no test extension");
        return;
    }
    m_x->root = DefaultRootWindow(m_x->display);
    // The handler holds for the whole process, not just this connection. With it a failed request
    // shows up as a null or zero result, which the callers check.
    XSetErrorHandler(ignoreXError);
    // The top-level windows programs show: without a window manager they are the root's
    // children, and each one shown is reported to whoever listens on the root.
    XSelectInput(m_x->display, m_x->root, SubstructureNotifyMask);
    // Raw rectangles are reported for each drawing, so the damage never has to be subtracted to
    // get further reports.
    m_x->damage = XDamageCreate(m_x->display, m_x->root, XDamageReportRawRectangles);
    XSync(m_x->display, False);
}

ScreenWatch::~ScreenWatch()
{
    if (!m_x->display)
        return;
    if (m_x->damage)
        XDamageDestroy(m_x->display, m_x->damage);
    XCloseDisplay(m_x->display);
}

bool ScreenWatch::isOpen() const
{
    // The damage is created last, after both extension checks, so a non-zero value means that the
    // whole setup was reached.
    return m_x->display && m_x->damage;
}

QString ScreenWatch::error() const
{
    return m_x->error;
}

QSize ScreenWatch::screenSize() const
{
    if (!m_x->display)
        return {};
    const int screen = DefaultScreen(m_x->display);
    return {DisplayWidth(m_x->display, screen), DisplayHeight(m_x->display, screen)};
}

std::vector<ScreenWatch::Change> ScreenWatch::waitForChanges(int timeoutMs)
{
    std::vector<Change> changes;
    if (!isOpen())
        return changes;
    Display *display = m_x->display;
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1000000;
    while (changes.empty()) {
        // Events may already sit in Xlib's own queue, where poll() on the socket would not see
        // them, so the queue is checked first.
        if (XPending(display) == 0) {
            const qint64 left = deadline - monotonicNs();
            if (left <= 0)
                break;
            // The time left is cut to whole milliseconds but is at least 1, so the last fraction
            // does not spin: 2700000 ns wait 2 ms, 400000 ns wait 1 ms.
            pollfd socket{ConnectionNumber(display), POLLIN, 0};
            ::poll(&socket, 1, int(std::max<qint64>(1, left / 1000000)));
            if (XPending(display) == 0)
                continue;
        }
        // Every event that has arrived; each change is timed when it was read.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // A mapped window is no change by itself: the outer loop goes on waiting until damage
            // arrives or the time is up. A window without a readable title is kept with an empty
            // one.
            if (event.type == MapNotify) {
                char *name = nullptr;
                QString title;
                if (XFetchName(display, event.xmap.window, &name) && name) {
                    title = QString::fromLocal8Bit(name);
                    XFree(name);
                }
                m_x->mapped.push_back({monotonicNs(), title});
                continue;
            }
            if (event.type != m_x->damageEventBase + XDamageNotify)
                continue;
            const auto &notify = reinterpret_cast<const XDamageNotifyEvent &>(event);
            changes.push_back({monotonicNs(), QRect(notify.area.x, notify.area.y, notify.area.width,
                                              notify.area.height)});
        }
    }
    return changes;
}

std::vector<ScreenWatch::MappedWindow> ScreenWatch::takeMappedWindows()
{
    return std::exchange(m_x->mapped, {});
}

QImage ScreenWatch::grab(const QRect &area) const
{
    if (!isOpen() || area.isEmpty())
        return {};
    // An area reaching beyond the screen makes the request fail, and the result is a null image.
    XImage *image = XGetImage(m_x->display, m_x->root, area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result;
    if (image->bits_per_pixel == 32) {
        // The QImage only wraps the XImage's memory; copy() gives it its own pixels before
        // XDestroyImage frees them.
        result = QImage(reinterpret_cast<const uchar *>(image->data), image->width, image->height,
                        image->bytes_per_line, QImage::Format_RGB32)
                         .copy();
    }
    XDestroyImage(image);
    return result;
}

qint64 ScreenWatch::movePointer(const QPoint &at)
{
    const qint64 sent = monotonicNs();
    if (isOpen()) {
        XTestFakeMotionEvent(m_x->display, DefaultScreen(m_x->display), at.x(), at.y(), 0);
        // False keeps the events already queued; True would discard damage reports that
        // waitForChanges has yet to read.
        XSync(m_x->display, False);
    }
    return sent;
}

qint64 ScreenWatch::clickButton(int button)
{
    const qint64 sent = monotonicNs();
    if (isOpen()) {
        XTestFakeButtonEvent(m_x->display, unsigned(button), True, 0);
        XTestFakeButtonEvent(m_x->display, unsigned(button), False, 0);
        XSync(m_x->display, False);
    }
    return sent;
}

qint64 ScreenWatch::pressButton(int button)
{
    const qint64 sent = monotonicNs();
    if (isOpen()) {
        // The button stays down on the server until releaseButton is called with the same number.
        XTestFakeButtonEvent(m_x->display, unsigned(button), True, 0);
        XSync(m_x->display, False);
    }
    return sent;
}

qint64 ScreenWatch::releaseButton(int button)
{
    const qint64 sent = monotonicNs();
    if (isOpen()) {
        XTestFakeButtonEvent(m_x->display, unsigned(button), False, 0);
        XSync(m_x->display, False);
    }
    return sent;
}

qint64 ScreenWatch::tapKey(const char *keysymName)
{
    const qint64 sent = monotonicNs();
    if (isOpen()) {
        // Only the key itself is pressed, without modifiers, so "A" types the same as "a".
        const KeyCode code = XKeysymToKeycode(m_x->display, XStringToKeysym(keysymName));
        XTestFakeKeyEvent(m_x->display, code, True, 0);
        XTestFakeKeyEvent(m_x->display, code, False, 0);
        XSync(m_x->display, False);
    }
    return sent;
}

int runOnVirtualScreen(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("CURVALO_BENCH_SCREEN"))
        return -1;
    // Set before the exec, so that the new run inherits it and returns -1 above instead of
    // starting another server.
    qputenv("CURVALO_BENCH_SCREEN", "1");
    std::vector<char *> arguments{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                  const_cast<char *>("-s"),
                                  const_cast<char *>("-screen 0 1400x900x24")};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execvp("xvfb-run", arguments.data());
    // Reached only when execvp failed, as a successful one does not return.
    std::perror("xvfb-run");
    return 127;
}

} // namespace Bench
