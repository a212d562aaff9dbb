#include "screenprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>

#include <unistd.h>

namespace Bench {

namespace {

// Rows at the bottom of the window that hold the data view's mouse and rate fields and the
// status bar.
constexpr int statusStripsHeight = 64;

QString settingsFile(const QTemporaryDir &folder)
{
    return QDir(folder.path()).filePath(QStringLiteral("Curvalo.cfg"));
}

} // namespace

ScreenProgram::ScreenProgram(ScreenWatch &screen)
    : m_screen(screen)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

ScreenProgram::~ScreenProgram()
{
    stop();
}

bool ScreenProgram::prepare()
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QDir build(QCoreApplication::applicationDirPath());
    for (const char *name : {"Curvalo", "CurvaloCmd"}) {
        const QString target = QDir(m_folder.path()).filePath(QLatin1String(name));
        if (!QFile::copy(build.filePath(QLatin1String(name)), target)) {
            m_error = QStringLiteral("cannot copy %1 from %2").arg(QLatin1String(name), build.path());
            return false;
        }
    }
    m_mirror = QImage(m_screen.screenSize(), QImage::Format_RGB32);
    m_mirror.fill(Qt::black);
    // The first run shows a box about the new settings file, centred on the screen, and writes
    // the file when it quits (a termination signal quits it once the main window is up).
    const QSize screen = m_screen.screenSize();
    const QPoint box(screen.width() / 2, screen.height() / 2 - 40);
    for (int run = 0; run < 3 && !QFile::exists(settingsFile(m_folder)); ++run) {
        start({});
        watchUntilQuiet(1000, 120000);
        // Once the box is gone a Return changes nothing, and a wait for quiet after the first
        // frame would run to its timeout: the wait for the box's answer is short.
        for (int answer = 0; answer < 3; ++answer) {
            m_screen.movePointer(box);
            m_screen.tapKey("Return");
            watchUntilQuiet(1500, 10000);
        }
        stop();
    }
    const bool made = QFile::exists(settingsFile(m_folder));
    if (!made)
        m_error = QStringLiteral("the first run made no settings file");
    return made;
}

qint64 ScreenProgram::start(const QStringList &arguments)
{
    const QSize screen = m_screen.screenSize();
    QStringList all{QStringLiteral("--mainwindow-pos-x=0"), QStringLiteral("--mainwindow-pos-y=0"),
                    QStringLiteral("--mainwindow-width=%1").arg(screen.width()),
                    QStringLiteral("--mainwindow-height=%1").arg(screen.height())};
    all += arguments;
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    const qint64 launchedAt = monotonicNs();
    m_process.start(QDir(m_folder.path()).filePath(QStringLiteral("Curvalo")), all);
    return launchedAt;
}

qint64 ScreenProgram::startPeer(const QString &program, const QStringList &arguments,
                                const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    const qint64 launchedAt = monotonicNs();
    m_process.start(program, arguments);
    return launchedAt;
}

bool ScreenProgram::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

double ScreenProgram::peakResidentMiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!isRunning() || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double ScreenProgram::cpuMs() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
    if (!isRunning() || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name (in parentheses, which may hold blanks): utime and
    // stime are the 14th and 15th of the line, in clock ticks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

void ScreenProgram::stop()
{
    if (!isRunning())
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // The screen without the window, so that the next run starts on a quiet screen.
    while (!m_screen.waitForChanges(300).empty()) {
    }
    copyFromScreen(QRect(QPoint(0, 0), m_screen.screenSize()));
}

QRect ScreenProgram::steadyArea() const
{
    const QSize screen = m_screen.screenSize();
    return QRect(0, 0, screen.width(), std::max(0, screen.height() - statusStripsHeight));
}

void ScreenProgram::copyFromScreen(const QRect &area)
{
    const QImage part = m_screen.grab(area);
    if (part.isNull())
        return;
    QPainter painter(&m_mirror);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), part);
}

std::vector<ScreenProgram::Frame> ScreenProgram::watchUntilQuiet(int quietMs, int timeoutMs)
{
    std::vector<Frame> frames;
    const QRect steady = steadyArea();
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1000000;
    // Quiet counts from the first frame on, a program that starts slowly shows nothing for a
    // while, and any change breaks it: while a file loads, only the status bar's progress moves.
    qint64 lastChange = -1;
    while (monotonicNs() < deadline
           && (frames.empty() || monotonicNs() - lastChange < qint64(quietMs) * 1000000)) {
        const std::vector<ScreenWatch::Change> changes = m_screen.waitForChanges(50);
        bool steadyChanged = false;
        for (const ScreenWatch::Change &change : changes) {
            copyFromScreen(change.area);
            steadyChanged = steadyChanged || change.area.intersects(steady);
        }
        if (!changes.empty())
            lastChange = monotonicNs();
        if (!steadyChanged)
            continue;
        // The frame is timed after its pixels were read: it was on the screen by then.
        const QImage part = m_mirror.copy(steady);
        frames.push_back({monotonicNs(), uint(qHashBits(part.constBits(), size_t(part.sizeInBytes())))});
    }
    return frames;
}

qint64 ScreenProgram::settledAt(const std::vector<Frame> &frames)
{
    if (frames.empty())
        return -1;
    std::size_t first = frames.size() - 1;
    while (first > 0 && frames[first - 1].hash == frames.back().hash)
        --first;
    return frames[first].atNs;
}

} // namespace Bench
