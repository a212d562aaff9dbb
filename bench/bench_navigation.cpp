// Pan and zoom over the plot of a real data view, as the user sees it: the real program of the
// build, started on the screen of a virtual X server (xvfb-run) with a data file of 20 tags of
// 10,000,000 samples each (the peers' numeric file, bench/peerdatafile.h) and its first tags
// plotted by auto-plot (the user's plot request), its data view with its panels over the whole
// screen. The mouse is the server's (test extension): 200 events per round, one every 16 ms as a
// user's mouse sends them, ten times ten wheel steps (five in, five out) and a drag of ten moves
// with the left button. Frames are read from the screen (damage reports, bench/screenwatch.h):
// each batch of changes that covers the middle of the plot is one frame (changes within 4 ms of
// the frame before belong to it). Per round:
//   - screen_rate: the event intervals (from an event to the next, the last one 16 ms long) in
//     which a new frame reached the screen, per second: a frame after every event is 62.5 fps,
//     a second frame for the same event (such as the mouse tracker's after the plot's) adds
//     nothing; frames: all frames on the screen from the first event to the end of the last
//     interval;
//   - longest_event_to_frame: the longest delay from an event to the first frame after it;
//   - program_cpu_per_frame: the program's CPU time (all its threads) over the round and until
//     the screen is quiet after it, per frame on the screen: the steadiest figure on a busy
//     machine;
// printed as best and median over the rounds, with the 20 tags plotted and, for comparison, with
// the first 4 (named "(20_tags)" and "(4_tags)"). The program starts as the user starts it, the
// watchdog of the update rate on.
//
// Usage: bench_navigation [--rows N] [--rounds N] [--dir DIR]
//   --rows N    samples per tag (default 10,000,000)
//   --rounds N  rounds of 200 events per plot (default 3)
//   --dir DIR   where the kept data file is (default: the temporary folder)

#include "benchreport.h"
#include "peerdatafile.h"
#include "screenprogram.h"
#include "screenwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace {

constexpr int eventsPerRound = 200;
constexpr qint64 eventIntervalNs = 16000000;
// Changes this close to the frame before are the rest of its drawing.
constexpr qint64 sameFrameNs = 4000000;

struct RoundFigures
{
    double screenFps = 0.0;
    double cpuPerFrameMs = -1.0;
    double longestDelayMs = -1.0;
    int frames = 0;
    int unanswered = 0;
};

// The frames covering `plotPoint` among the changes, appended to `frames`.
void collectFrames(const std::vector<Bench::ScreenWatch::Change> &changes, const QPoint &plotPoint,
                   std::vector<qint64> &frames)
{
    for (const Bench::ScreenWatch::Change &change : changes) {
        if (!change.area.contains(plotPoint))
            continue;
        if (frames.empty() || change.atNs - frames.back() > sameFrameNs)
            frames.push_back(change.atNs);
    }
}

// Reads the screen's changes until the time `untilNs` (monotonic).
void watchUntil(Bench::ScreenWatch &screen, qint64 untilNs, const QPoint &plotPoint,
                std::vector<qint64> &frames)
{
    for (qint64 now = Bench::monotonicNs(); now < untilNs; now = Bench::monotonicNs()) {
        const int ms = int(std::max<qint64>(1, (untilNs - now) / 1000000));
        collectFrames(screen.waitForChanges(ms), plotPoint, frames);
    }
}

// Reads the screen's changes until nothing changed for quietMs.
void watchUntilQuiet(Bench::ScreenWatch &screen, int quietMs, const QPoint &plotPoint,
                     std::vector<qint64> &frames)
{
    for (;;) {
        const std::vector<Bench::ScreenWatch::Change> changes = screen.waitForChanges(quietMs);
        if (changes.empty())
            return;
        collectFrames(changes, plotPoint, frames);
    }
}

// One round of events with the pointer starting at the middle of the plot.
RoundFigures replay(Bench::ScreenWatch &screen, const Bench::ScreenProgram &program,
                    const QPoint &centre, int round)
{
    std::vector<qint64> events;
    std::vector<qint64> frames;
    events.reserve(eventsPerRound);
    frames.reserve(eventsPerRound * 2);
    screen.movePointer(centre);
    watchUntilQuiet(screen, 500, centre, frames);
    frames.clear();
    const double cpuBefore = program.cpuMs();
    qint64 next = Bench::monotonicNs();
    for (int index = 0; index < eventsPerRound; ++index) {
        watchUntil(screen, next, centre, frames);
        next += eventIntervalNs;
        const int part = index / 20;
        const int step = index % 20;
        if (step < 10) {
            events.push_back(screen.clickButton(step < 5 ? 4 : 5));
            continue;
        }
        const int move = step - 10;
        const int direction = (round + part) % 2 ? -1 : 1;
        const QPoint pos = centre + QPoint(direction * 30 * move, 0);
        if (move == 0) {
            events.push_back(screen.pressButton(1));
        } else {
            events.push_back(screen.movePointer(pos));
            if (move == 9)
                screen.releaseButton(1);
        }
        if (move == 9) {
            // Back to the middle for the wheel steps of the next part, without a button.
            screen.movePointer(centre);
        }
    }
    const qint64 end = next;
    watchUntil(screen, end, centre, frames);
    watchUntilQuiet(screen, 700, centre, frames);
    const double cpuAfter = program.cpuMs();

    RoundFigures figures;
    for (const qint64 event : events) {
        const auto frame = std::lower_bound(frames.begin(), frames.end(), event);
        if (frame == frames.end()) {
            ++figures.unanswered;
            continue;
        }
        figures.longestDelayMs = std::max(figures.longestDelayMs, double(*frame - event) / 1e6);
    }
    // The event intervals in which a new frame came: a program that draws a second frame for
    // one event (its mouse tracker after the plot) shows no more of the motion for it.
    int intervalsWithFrame = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const qint64 until = i + 1 < events.size() ? events[i + 1] : end;
        const auto frame = std::lower_bound(frames.begin(), frames.end(), events[i]);
        intervalsWithFrame += frame != frames.end() && *frame < until ? 1 : 0;
    }
    const auto first = std::lower_bound(frames.begin(), frames.end(), events.front());
    const auto last = std::lower_bound(frames.begin(), frames.end(), end);
    figures.frames = int(last - first);
    figures.screenFps = double(intervalsWithFrame) * 1e9 / double(end - events.front());
    if (cpuBefore >= 0 && cpuAfter >= 0 && !frames.empty())
        figures.cpuPerFrameMs = (cpuAfter - cpuBefore) / double(frames.size());
    return figures;
}

void printBestAndMedian(const Bench::Report &report, const QString &name, const char *unit,
                        std::vector<double> values, bool lowIsBest)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    report.figure(name + QStringLiteral("_best"), lowIsBest ? values.front() : values.back(), unit);
    report.figure(name + QStringLiteral("_median"), values[values.size() / 2], unit);
}

// Starts the program with `tags` tags of the file plotted and replays the rounds over the plot.
bool runPlot(const Bench::Report &report, Bench::ScreenWatch &screen, Bench::ScreenProgram &program,
             const QString &file, int tags, int rounds)
{
    const auto named = [tags](const char *figure) {
        return QStringLiteral("%1(%2_tags)").arg(QLatin1String(figure)).arg(tags);
    };
    const qint64 launchedAt = program.start({QStringLiteral("--auto-plot-first-tags=%1").arg(tags),
                                             QStringLiteral("--default-data-visible=true"), file});
    const std::vector<Bench::ScreenProgram::Frame> shown = program.watchUntilQuiet(3000, 900000);
    const qint64 settled = Bench::ScreenProgram::settledAt(shown);
    if (settled < 0 || !program.isRunning()) {
        report.note(QStringLiteral("error: the program showed nothing with %1 tags").arg(tags));
        program.stop();
        return false;
    }
    report.note(QStringLiteral("%1 tags plotted %2 s after the launch")
                        .arg(tags)
                        .arg(double(settled - launchedAt) / 1e9, 0, 'f', 1));
    // The middle of the plot in the default layout of a window over the whole screen: between
    // the panels on the left and on the right, in the upper half of the data view.
    const QSize size = screen.screenSize();
    const QPoint centre(size.width() / 2, size.height() * 3 / 10);
    std::vector<double> rates;
    std::vector<double> delays;
    std::vector<double> cpuPerFrame;
    int frames = 0;
    int unanswered = 0;
    for (int round = 0; round < rounds; ++round) {
        const RoundFigures figures = replay(screen, program, centre, round);
        if (figures.cpuPerFrameMs >= 0)
            cpuPerFrame.push_back(figures.cpuPerFrameMs);
        rates.push_back(figures.screenFps);
        delays.push_back(figures.longestDelayMs);
        frames += figures.frames;
        unanswered += figures.unanswered;
    }
    report.figure(named("frames"), frames, "count", 0);
    report.figure(named("events_without_frame"), unanswered, "count", 0);
    printBestAndMedian(report, named("screen_rate"), "fps", rates, false);
    printBestAndMedian(report, named("longest_event_to_frame"), "ms", delays, true);
    printBestAndMedian(report, named("program_cpu_per_frame"), "ms", cpuPerFrame, true);
    program.stop();
    return frames > 0 && unanswered == 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int onScreen = Bench::runOnVirtualScreen(argc, argv);
    if (onScreen >= 0)
        return onScreen;

    QCoreApplication application(argc, argv);
    const Bench::Report report("navigation");
    const QStringList args = application.arguments();
    qint64 rows = 10000000;
    int rounds = 3;
    QString keptDir = QDir::tempPath();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = std::max<qint64>(2, args.at(++i).toLongLong());
        else if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--dir"))
            keptDir = args.at(++i);
    }

    const QString file = Bench::peerDataFilePath(keptDir, Bench::PeerFileKind::Numeric, rows);
    QElapsedTimer written;
    written.start();
    if (!Bench::writePeerDataFile(file, Bench::PeerFileKind::Numeric, rows)) {
        report.note(QStringLiteral("error: cannot write ") + file);
        return 1;
    }
    report.note(QStringLiteral("data file %1 (%2 s to write or find)")
                        .arg(file)
                        .arg(written.elapsed() / 1000.0, 0, 'f', 1));
    report.figure(QStringLiteral("samples_per_tag"), double(rows), "count", 0);
    report.figure(QStringLiteral("events_per_round"), eventsPerRound, "count", 0);

    Bench::ScreenWatch screen;
    if (!screen.isOpen()) {
        report.note(QStringLiteral("error: ") + screen.error());
        return 1;
    }
    Bench::ScreenProgram program(screen);
    if (!program.prepare()) {
        report.note(QStringLiteral("error: ") + program.error());
        return 1;
    }
    int result = 0;
    for (const int tags : {Bench::peerFileTags, 4}) {
        if (!runPlot(report, screen, program, file, tags, rounds))
            result = 1;
    }
    return result;
}
