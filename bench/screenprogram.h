#pragma once

#include "screenwatch.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace Bench {

// The GUI program as a user starts it, on the screen a ScreenWatch watches: a copy of the
// programs of the build in a temporary folder (the settings kept beside the program start from
// the defaults and are left nowhere else), made by a first run before any figure (the box
// about the new settings file is left to it), and its main window laid over the whole screen.
class ScreenProgram
{
public:
    explicit ScreenProgram(ScreenWatch &screen);
    ~ScreenProgram();
    ScreenProgram(const ScreenProgram &) = delete;
    ScreenProgram &operator=(const ScreenProgram &) = delete;

    // Copies the programs and makes the settings file; false with error() when it could not.
    bool prepare();
    QString error() const { return m_error; }

    // Starts the program with the window's place and size and then arguments; returns the time
    // (monotonicNs) just before the start.
    qint64 start(const QStringList &arguments);
    // Starts another program as it is installed (a peer timed on the same screen, such as
    // `kst2`), with its own window and the given environment; stop() ends it as it ends the
    // program.
    qint64 startPeer(const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &environment);
    bool isRunning() const;
    // The peak resident memory of the running program, in MiB (-1 when unknown).
    double peakResidentMiB() const;
    // The CPU time the running program has used so far, all its threads, in ms (-1 when
    // unknown): steadier than the times on the screen on a busy machine.
    double cpuMs() const;
    // Ends the program and waits until the screen shows no more of it.
    void stop();

    // The main window's area on the screen, without the status strips at its bottom (the row of
    // the data view's mouse and rate fields and the status bar), whose counters change on
    // their own.
    QRect steadyArea() const;

    // The frames the screen shows from now until, after the first of them, nothing on the
    // screen changed for quietMs (or timeoutMs passed): each batch of changes read together is one frame, with the time it
    // was read and a hash of steadyArea as the screen has it then (kept up to date by grabbing
    // what changed). settledAt() is the time of the first frame after which steadyArea looked
    // as it does at the end, -1 when nothing changed.
    struct Frame
    {
        qint64 atNs = 0;
        uint hash = 0;
    };
    std::vector<Frame> watchUntilQuiet(int quietMs, int timeoutMs);
    static qint64 settledAt(const std::vector<Frame> &frames);

    // The screen as it is now, the copy that watchUntilQuiet keeps up to date.
    const QImage &screenImage() const { return m_mirror; }

private:
    void copyFromScreen(const QRect &area);

    ScreenWatch &m_screen;
    QTemporaryDir m_folder;
    QProcess m_process;
    QImage m_mirror;
    QString m_error;
};

} // namespace Bench
