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

FPSPlotTiming::FPSPlotTiming(Config *configuration, QObject *target, int minimumFps,
                             int maximumFps, std::function<void()> callback)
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
        m_callback();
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
    m_callback();
    m_pending = false;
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

void FPSPlotTiming::adapt(qlonglong duration, qlonglong achieved)
{
    // The rates come from options of 1 to 99 per second; the floor of 1 ms only keeps a rate
    // above 1000 from dividing by zero.
    const auto bounded = [this](qlonglong value) {
        value = std::max<qlonglong>({value, m_minimumDuration, 1});
        return value > m_maximumDuration ? std::min<qlonglong>(value, 1000) : value;
    };
    m_interval = bounded(duration);
    qlonglong d = std::max<qlonglong>({achieved, m_minimumDuration, 1});
    const bool tooLow = d > m_maximumDuration;
    if (tooLow) {
        m_sampleCount = 0;
        d = std::min<qlonglong>(d, 1000);
    }
    const int c = m_sampleCount;
    m_sampleCount = c + 1;
    m_meanFps = double(1000 / d) / double(c + 1) + double(c) / double(c + 1) * m_meanFps;
    if (tooLow == m_reportedTooLow && m_lastExecutionTime - m_lastReportTime < 1000)
        return;
    m_lastReportTime = m_lastExecutionTime;
    setFPS(std::min(int(std::round(m_meanFps)), m_maximumFps), tooLow);
    m_sampleCount = 0;
}

void FPSPlotTiming::setFPS(int fps, bool tooLow)
{
    if (fps == m_reportedFps && tooLow == m_reportedTooLow)
        return;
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
    if (wasSet)
        setFPS(-1, false);
}

} // namespace Zv::Plot

#include "moc_fpsplottiming.cpp"
