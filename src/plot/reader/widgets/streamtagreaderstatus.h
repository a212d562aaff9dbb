/*
 * Declares the byte row on which the text and CSV panels build. Slots take the reader's counts,
 * virtual setters store and show them, and the label accessors give each cell of row 0 its role.
 * The cells exist only after the build, so the accessors return null until then and callers must
 * allow for it.
 */
#pragma once

#include "plot/reader/progresstype.h"
#include "plot/reader/widgets/bufferedtagproducerstatus.h"
#include "plot/reader/widgets/ratemeter.h"
#include "plot/reader/widgets/secondstype.h"

namespace Zv::Plot {

// Row 0 of a reader panel: bytes read (of the total), bytes per second and skipped bytes, and
// the estimate of the seconds remaining.
class StreamTagReaderStatus : public BufferedTagProducerStatus
{
    Q_OBJECT

public:
    explicit StreamTagReaderStatus(QWidget *parent);

    // Also updates the rate and the estimate, and may emit secondsRemainingChanged().
    virtual void setBytesRead(ByteCountType value);
    virtual void setBytesTotal(ByteCountType value);
    virtual void setBytesSkipped(ByteCountType value);
    // Changes the icon alone; setBytesProblem() keeps the flag and calls this when it flips.
    virtual void setBytesStatusIcon(bool problem);
    virtual QLabel *inputIconLabel() const { return label(0, 0); }
    virtual QLabel *bytesReadLabel() const { return label(0, 1); }
    virtual QLabel *bytesSpeedIconLabel() const { return label(0, 2); }
    virtual QLabel *bytesRateLabel() const { return label(0, 3); }
    virtual QLabel *bytesStatusIconLabel() const { return label(0, 4); }
    virtual QLabel *bytesSkippedLabel() const { return label(0, 5); }
    virtual void setBytesProblem(bool problem);

    SecondsType secondsRemaining() const { return m_secondsRemaining; }
    bool hasBytesProblem() const { return m_bytesProblem; }

signals:
    // Carries whole seconds; emitted when the estimate differs from the last one sent.
    void secondsRemainingChanged(Zv::Plot::SecondsType seconds);

public slots:
    virtual void handleBytesTotalProgress(Zv::Plot::ByteCountType value);
    virtual void handleBytesReadProgress(Zv::Plot::ByteCountType value);
    virtual void handleBytesSkipped(Zv::Plot::ByteCountType value);

protected:
    void buildLabels() override;
    RateMeter &byteRateMeter() { return m_byteRate; }

private:
    void refreshByteToolTips();
    void refreshByteStatusToolTips();

    ByteCountType m_bytesRead;
    ByteCountType m_bytesTotal;
    ByteCountType m_bytesSkipped;
    bool m_bytesProblem = false;
    // The mean starts over after ten samples of at least one second each.
    RateMeter m_byteRate{10};
    // Invalid until the first estimate, then the last one emitted.
    SecondsType m_secondsRemaining;
};

} // namespace Zv::Plot
