/*
 * Runs a self test from the skip check to the final result and announces each stage through
 * signals that pass the test itself, so that listeners read its counters and texts back in their
 * slots. Derived classes supply the cases through virtual methods. Both phases share one report
 * timer for throttling and one start time for the remaining-time estimate. finish() is called only
 * after the run stage has started, so a preparation that fails or is aborted cannot rely on it for
 * clean-up.
 */
#include "plot/selftest/abstractunittest.h"

#include <limits>

namespace Zv::Plot {

namespace {
constexpr qint64 ReportIntervalMs = 100;
constexpr double MaxProgress = 2147483647.0;
} // namespace

AbstractUnitTest::AbstractUnitTest(const QString &name)
    : m_name(name)
{ }

AbstractUnitTest::~AbstractUnitTest() = default;

// Clears what the previous run left, so one object can run again; this also drops an abort request
// made before the run. An override has to call it, or counters and timers carry over.
bool AbstractUnitTest::initialize()
{
    m_progressScale = 1.0;
    m_prepareMaximum = 0;
    m_prepareValue = 0;
    m_runMaximum = 0;
    m_runValue = 0;
    m_caseNumber = 0;
    m_failureCount = 0;
    m_phaseTimer.start();
    m_reportTimer.start();
    m_firstFailureText = QStringLiteral("No Failures");
    m_runStateText.clear();
    m_prepareStateText.clear();
    m_abort.store(false);
    m_remainingTime = 0;
    return true;
}

UnitTestResult AbstractUnitTest::run(bool fastOnly)
{
    if (fastOnly && isSlow()) {
        emit testPrepareFinished(*this, UnitTestResult::Skipped);
        return UnitTestResult::Skipped;
    }
    if (!initialize())
        return UnitTestResult::Passed;

    emit testPrepareStarted(*this);
    if (!prepare()) {
        reportPrepareProgress(true);
        emit testPrepareFinished(*this, UnitTestResult::Failed);
        return UnitTestResult::Failed;
    }
    if (isAbortRequested()) {
        reportPrepareProgress(true);
        emit testPrepareFinished(*this, UnitTestResult::Aborted);
        return UnitTestResult::Aborted;
    }

    // Keep the run progress inside int32 with a power-of-ten scale.
    const double cases = static_cast<double>(caseCount());
    // For example, 4294967295 cases exceed the int32 maximum, so the scale drops from 1 to 0.1 and
    // the run maximum becomes 429496729. Run values use the same scale, which keeps the ratio
    // right.
    double scale = m_progressScale;
    while (scale * cases > MaxProgress)
        scale *= 0.1;
    m_progressScale = scale;
    m_runMaximum = static_cast<qint32>(cases * scale);

    reportPrepareProgress(true);
    emit testPrepareFinished(*this, UnitTestResult::Passed);
    reportRunProgress(true);
    emit testRunStarted(*this);

    if (!isAbortRequested()) {
        for (;;) {
            ++m_caseNumber;
            m_runValue = static_cast<qint32>(static_cast<double>(m_caseNumber) * scale);
            const bool last = isLastCase();
            if (!runCase()) {
                ++m_failureCount;
                if (m_failureCount == 1) {
                    onFirstFailure();
                    m_firstFailureText = failureText();
                }
            }
            reportRunProgress(false);
            if (last) {
                // Scaling truncates, so the final value is set to the maximum to end at exactly
                // 100 percent.
                m_runValue = m_runMaximum;
                reportRunProgress(true);
                break;
            }
            nextCase();
            if (isAbortRequested())
                break;
        }
    }

    UnitTestResult result = UnitTestResult::Passed;
    // An abort outranks failures that were already counted.
    if (isAbortRequested())
        result = UnitTestResult::Aborted;
    else if (m_failureCount != 0)
        result = UnitTestResult::Failed;
    emit testRunFinished(*this, result);
    finish();
    return result;
}

// Projects the total from the share done: 2000 ms at value 25 of 100 gives a total of 8000 ms, so
// 6000 ms remain. Returns 0 while there is no progress or no maximum.
quint64 AbstractUnitTest::estimateRemaining(qint32 value, qint32 maximum) const
{
    const qint64 elapsed = m_phaseTimer.isValid() ? m_phaseTimer.elapsed() : 0;
    quint64 total = 0;
    if (maximum != 0 && value >= 1) {
        const double ratio = static_cast<double>(value) / static_cast<double>(maximum);
        total = static_cast<quint64>(static_cast<double>(elapsed) * (1.0 / ratio));
    }
    const quint64 done = static_cast<quint64>(elapsed);
    return total >= done ? total - done : 0;
}

void AbstractUnitTest::reportPrepareProgress(bool force)
{
    if (!force && m_reportTimer.isValid() && m_reportTimer.elapsed() < ReportIntervalMs)
        return;
    m_remainingTime = estimateRemaining(m_prepareValue, m_prepareMaximum);
    m_prepareStateText = prepareText();
    m_reportTimer.start();
    emit testPrepareProgress(*this);
}

void AbstractUnitTest::reportRunProgress(bool force)
{
    if (!force && m_reportTimer.isValid() && m_reportTimer.elapsed() < ReportIntervalMs)
        return;
    m_remainingTime = estimateRemaining(m_runValue, m_runMaximum);
    m_runStateText = caseText();
    m_reportTimer.start();
    emit testRunProgress(*this);
}

} // namespace Zv::Plot

#include "moc_abstractunittest.cpp"
