/*
 * Keeps the byte counts of a stream reader and shows them in row 0 of the panel. The slots pass to
 * setters that store the value first and then write to the labels; before the build the labels are
 * null, so buildLabels() replays what was stored. A new read count or total goes through
 * setBytesRead(), which also feeds the rate meter and derives the seconds remaining. Skipped bytes
 * take a path of their own that drives the status icon.
 */
#include "plot/reader/widgets/streamtagreaderstatus.h"

#include "base/util/formatting.h"
#include "plot/types/icons.h"

#include <QIcon>
#include <QLabel>

#include <cmath>

namespace Zv::Plot {

namespace {

const QIcon &inputIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-binary-file-32.png"));
    return icon;
}

bool nearlyEqual(double a, double b)
{
    // The tolerance is relative above 1 and fixed below it: 1e-6 for values near 1000, 1e-9 for
    // values near 0.5.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

StreamTagReaderStatus::StreamTagReaderStatus(QWidget *parent)
    : BufferedTagProducerStatus(parent)
{
    // Makes the type known to Qt's run-time type system, which queued delivery of
    // secondsRemainingChanged() relies on.
    qRegisterMetaType<SecondsType>();
}

void StreamTagReaderStatus::buildLabels()
{
    BufferedTagProducerStatus::buildLabels();
    setIcon(inputIconLabel(), inputIcon());
    setIcon(bytesSpeedIconLabel(), Icons::speedIcon());
    setIcon(bytesStatusIconLabel(), Icons::okIcon());
    refreshByteToolTips();
    refreshByteStatusToolTips();
    for (int column = 0; column < 6; ++column) {
        if (QLabel *cell = label(0, column))
            cell->show();
    }
    // Values that arrived before the build.
    setBytesRead(m_bytesRead);
    // Set directly, because setBytesProblem() returns early when the flag has not changed.
    setBytesStatusIcon(m_bytesProblem);
    if (m_bytesSkipped.valid)
        setText(bytesSkippedLabel(),
                QStringLiteral("%1").arg(Base::Util::formatSiNumber(m_bytesSkipped.count)));
}

void StreamTagReaderStatus::handleBytesTotalProgress(ByteCountType value)
{
    setBytesTotal(value);
}

void StreamTagReaderStatus::handleBytesReadProgress(ByteCountType value)
{
    setBytesRead(value);
}

void StreamTagReaderStatus::handleBytesSkipped(ByteCountType value)
{
    setBytesSkipped(value);
}

void StreamTagReaderStatus::setBytesRead(ByteCountType value)
{
    // buildLabels() and setBytesTotal() pass the stored value again. The meter must not see it
    // twice, since a repeat could complete a sample and shift the mean.
    const bool changed = value != m_bytesRead;
    m_bytesRead = value;
    if (value.valid && changed)
        m_byteRate.update(static_cast<quint64>(value.count));
    const quint64 rate = m_byteRate.rate();
    // The estimate needs both counts, bytes still to come and a rate above 0, the divisor. With
    // 5500 of 10000 bytes read at 1000 per second, 4.5 s remain and are sent as 4.
    if (value.valid && m_bytesTotal.valid && value.count < m_bytesTotal.count && rate != 0) {
        const double seconds = static_cast<double>(m_bytesTotal.count - value.count)
                / static_cast<double>(rate);
        if (!m_secondsRemaining.valid || !nearlyEqual(seconds, m_secondsRemaining.seconds)) {
            const SecondsType estimate{true, std::trunc(seconds)};
            // A following 4.2 s is also cut to 4, so the signal goes out when the whole second
            // changes and not on each report.
            if (estimate != m_secondsRemaining) {
                m_secondsRemaining = estimate;
                emit secondsRemainingChanged(estimate);
            }
        }
    }
    QString read = value.valid ? Base::Util::formatSiNumber(value.count) : QStringLiteral("?");
    QString total = m_bytesTotal.valid
            ? QStringLiteral("/%1").arg(Base::Util::formatSiNumber(m_bytesTotal.count))
            : QString();
    setText(bytesReadLabel(), read + total);
    setText(bytesRateLabel(), value.valid ? Base::Util::formatSiNumber(rate) : QString());
    refreshByteToolTips();
}

void StreamTagReaderStatus::setBytesTotal(ByteCountType value)
{
    m_bytesTotal = value;
    // Redraws the count with the new total and tries the estimate again, which could not be made
    // while the total was invalid.
    setBytesRead(m_bytesRead);
}

void StreamTagReaderStatus::setBytesSkipped(ByteCountType value)
{
    m_bytesSkipped = value;
    // An invalid count clears the problem just as zero does, but leaves the cell's text as it was.
    setBytesProblem(value.valid && value.count != 0);
    if (value.valid)
        setText(bytesSkippedLabel(), QStringLiteral("%1").arg(Base::Util::formatSiNumber(value.count)));
    refreshByteStatusToolTips();
}

void StreamTagReaderStatus::setBytesStatusIcon(bool problem)
{
    setIcon(bytesStatusIconLabel(), problem ? Icons::errorIcon() : Icons::okIcon());
}

void StreamTagReaderStatus::setBytesProblem(bool problem)
{
    if (problem == m_bytesProblem)
        return;
    m_bytesProblem = problem;
    setBytesStatusIcon(problem);
}

void StreamTagReaderStatus::refreshByteToolTips()
{
    setToolTip(inputIconLabel(), QStringLiteral("Input Stream\nNumber of bytes read"));
    setToolTip(bytesReadLabel(),
               QStringLiteral("Number of bytes read\n%1/%2")
                       .arg(m_bytesRead.count)
                       .arg(m_bytesTotal.valid ? QString::number(m_bytesTotal.count)
                                               : QStringLiteral("?")));
    setToolTip(bytesSpeedIconLabel(), QStringLiteral("Number of bytes read per second"));
    setToolTip(bytesRateLabel(),
               QStringLiteral("Number of bytes read per second\n%1").arg(m_byteRate.rate()));
}

void StreamTagReaderStatus::refreshByteStatusToolTips()
{
    const bool skipped = m_bytesSkipped.valid && m_bytesSkipped.count != 0;
    setToolTip(bytesStatusIconLabel(), skipped
                       ? QStringLiteral("Warning: Some bytes have been skipped")
                       : QStringLiteral("Everything OK"));
    setToolTip(bytesSkippedLabel(),
               QStringLiteral("Number of bytes skipped\n%1").arg(m_bytesSkipped.count));
}

} // namespace Zv::Plot

#include "moc_streamtagreaderstatus.cpp"
