#include "plot/plot/fpsplottiming.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

namespace {

// The shortest window a rate is counted over, in milliseconds; no execution for longer than
// this is an idle spell, which no window spans.
constexpr qint64 RateWindow = 1000;

} // namespace

FPSPlotTiming::FPSPlotTiming(Config *configuration, QObject *target, int minimumFps,
                             int maximumFps, std::function<bool()> callback)
    : m_configuration(configuration)
    , m_target(target)
    , m_callback(std::move(callback))
    , m_invalidationTimer(new QTimer(this))
{
    setMinimumFps(minimumFps);
    setMaximumFps(maximumFps);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    m_clock = [clock]() { return clock->elapsed(); };
    readInvalidationTime();
    m_invalidationTimer->setSingleShot(true);
    connect(m_invalidationTimer, &QTimer::timeout, this, &FPSPlotTiming::onInvalidateFPSTimout);
    if (m_configuration)
        connect(&m_configuration->options(), &ProjectSubModel::nodeChanged, this,
                &FPSPlotTiming::onOptionChanged);
}

FPSPlotTiming::~FPSPlotTiming() = default;

void FPSPlotTiming::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void FPSPlotTiming::readInvalidationTime()
{
    if (!m_configuration)
        return;
    int value = m_invalidationTime;
    if (m_configuration->options().rootNode()->getValue(NodeIds::FpsInvalidTime, value))
        m_invalidationTime = value;
}

void FPSPlotTiming::requestExecution()
{
    if (!m_started) {
        m_started = true;
        if (m_callback()) {
            // Not measured, but the first window starts here.
            m_windowOpen = true;
            m_windowStart = now();
            m_lastCountedEnd = m_windowStart;
        }
    } else if (!m_pending) {
        m_pending = true;
        m_requestTime = now();
        executeLater();
    }
}

void FPSPlotTiming::executePlannedNow()
{
    if (!m_pending)
        return;
    ++m_ticket;
    executeImpl();
}

void FPSPlotTiming::forgetInterval()
{
    m_interval = std::max(m_minimumDuration, 1);
    m_nextTime = 0;
    if (!m_pending)
        return;
    ++m_ticket;
    executeLater();
}

void FPSPlotTiming::executePlanned(quint64 ticket)
{
    if (ticket == m_ticket)
        executeImpl();
}

void FPSPlotTiming::executeLater()
{
    const qint64 current = now();
    qint64 delay = 0;
    if (current < m_nextTime) {
        delay = m_nextTime - current;
        m_nextTime += m_interval;
    } else {
        m_nextTime = current + m_interval;
    }
    m_delayedCalls.schedule(int(std::min<qint64>(delay, INT_MAX)), this,
                            &FPSPlotTiming::executePlanned, m_ticket);
}

void FPSPlotTiming::executeImpl()
{
    m_invalidationTimer->stop();
    const bool worked = m_callback();
    m_pending = false;
    if (!worked) {
        m_invalidationTimer->start(m_invalidationTime);
        return;
    }
    const qint64 current = now();
    const qlonglong duration = calcNewActDuration(m_nextTime - current);
    // Asked for again within one interval of the last execution's end, the executions follow
    // each other as fast as the work between them lets them: the rate achieved (and reported)
    // is one execution per period from that end to this one's, not one per callback's own
    // time. The interval still follows the callback's own time: it plans the next start.
    const qint64 previousEnd = m_lastExecutionTime;
    const qlonglong achieved = previousEnd > 0 && m_requestTime - previousEnd <= m_interval
            ? std::max<qlonglong>(duration, current - previousEnd)
            : duration;
    m_lastExecutionTime = current;
    adapt(duration, achieved);
    m_invalidationTimer->start(m_invalidationTime);
}

void FPSPlotTiming::executeFunc()
{
    m_callback();
}

qlonglong FPSPlotTiming::calcNewActDuration(qlonglong slack)
{
    if (slack < m_interval)
        return qlonglong((1.0 - double(slack) / double(m_interval)) * double(m_interval));
    return m_interval;
}

void FPSPlotTiming::setActDuration(qlonglong duration)
{
    adapt(duration, duration);
}

bool FPSPlotTiming::countExecution(qint64 requested, qint64 end)
{
    if (!m_windowOpen || requested - m_lastCountedEnd > RateWindow) {
        m_windowOpen = true;
        m_windowStart = std::min(requested, end);
        m_windowExecutions = 0;
    }
    ++m_windowExecutions;
    m_lastCountedEnd = end;
    return end - m_windowStart >= RateWindow;
}

void FPSPlotTiming::adapt(qlonglong duration, qlonglong achieved)
{
    // The rates come from options of 1 to 99 per second; the floor of 1 ms only keeps a rate
    // above 1000 from dividing by zero.
    const auto bounded = [this](qlonglong value) {
        value = std::max<qlonglong>({value, m_minimumDuration, 1});
        return value > m_maximumDuration ? std::min<qlonglong>(value, 1000) : value;
    };
    m_interval = bounded(duration);
    const bool tooLow = std::max<qlonglong>({achieved, m_minimumDuration, 1}) > m_maximumDuration;
    const bool windowFull = countExecution(m_requestTime, m_lastExecutionTime);
    if (tooLow == m_reportedTooLow && !windowFull)
        return;
    // Executions per second of the window, shown as at least 1 ("<1") and at most the maximum.
    const qint64 length = std::max<qint64>(m_lastCountedEnd - m_windowStart, 1);
    const long fps = std::lround(double(m_windowExecutions) * 1000.0 / double(length));
    report(int(std::clamp<long>(fps, 1, std::max(m_maximumFps, 1))), tooLow);
    m_windowStart = m_lastCountedEnd;
    m_windowExecutions = 0;
}

void FPSPlotTiming::setFPS(int fps, bool tooLow)
{
    if (fps != m_reportedFps || tooLow != m_reportedTooLow)
        report(fps, tooLow);
}

void FPSPlotTiming::report(int fps, bool tooLow)
{
    const bool tooLowChanged = tooLow != m_reportedTooLow;
    m_reportedFps = fps;
    m_reportedTooLow = tooLow;
    emit fpsChanged(fps, tooLow);
    if (tooLowChanged)
        emit fpsTooLowChanged(tooLow);
}

void FPSPlotTiming::onInvalidateFPSTimout()
{
    setFPS(-1, false);
}

void FPSPlotTiming::onOptionChanged(Types::ProjectNodeID, ProjectNode &)
{
    readInvalidationTime();
    setFPS(-1, false);
}

void FPSPlotTiming::setMinimumFps(int fps)
{
    if (fps == m_minimumFps)
        return;
    const bool wasSet = m_minimumFps != -1;
    m_minimumFps = fps;
    m_maximumDuration = 1000 / std::max(fps, 1);
    if (wasSet)
        setFPS(-1, false);
}

void FPSPlotTiming::setMaximumFps(int fps)
{
    if (fps == m_maximumFps)
        return;
    const bool wasSet = m_maximumFps != -1;
    m_maximumFps = fps;
    m_minimumDuration = 1000 / std::max(fps, 1);
    m_interval = m_minimumDuration;
    if (!wasSet)
        return;
    // The executions paced at the former rate are not counted with the new ones.
    m_windowOpen = false;
    setFPS(-1, false);
}

} // namespace Zv::Plot

#include "moc_fpsplottiming.cpp"
