/*
 * Extends the byte panel by a line row and gives derived panels two hooks: updateLinesText() for
 * the line cell and errorCount() for the number behind the icon and the error cell. Both are also
 * called during buildLabels(), so an override must cope with counts that are still invalid.
 */
#pragma once

#include "plot/reader/widgets/streamtagreaderstatus.h"

namespace Zv::Plot {

// Row 1 of a reader panel: lines read, lines per second and the error count.
class TextStreamTagReaderStatus : public StreamTagReaderStatus
{
    Q_OBJECT

public:
    explicit TextStreamTagReaderStatus(QWidget *parent);

    virtual QLabel *linesIconLabel() const { return label(1, 0); }
    virtual QLabel *linesReadLabel() const { return label(1, 1); }
    virtual QLabel *linesSpeedIconLabel() const { return label(1, 2); }
    virtual QLabel *linesRateLabel() const { return label(1, 3); }
    virtual QLabel *linesStatusIconLabel() const { return label(1, 4); }
    virtual QLabel *errorCountLabel() const { return label(1, 5); }
    // The argument is ignored; errorCount() supplies the number.
    virtual void setErrorCount(int count);
    virtual void setLinesStatusIcon(bool problem);
    // Sets the icon only when the flag changes.
    virtual void setLinesProblem(bool problem);
    // Here the skipped lines, or 0 while that count is invalid.
    virtual int errorCount() const;
    virtual void updateLinesText();

    bool hasLinesProblem() const { return m_linesProblem; }

public slots:
    virtual void handleLinesTotalProgress(Zv::Plot::LineCountType value);
    virtual void handleLinesSkippedProgress(Zv::Plot::LineCountType value);

protected:
    void buildLabels() override;
    LineCountType linesRead() const { return m_linesRead; }
    RateMeter &lineRateMeter() { return m_lineRate; }

private:
    void refreshLineRateToolTips();
    void refreshErrorToolTips();

    LineCountType m_linesRead;
    LineCountType m_linesSkipped;
    bool m_linesProblem = false;
    RateMeter m_lineRate{10};
};

} // namespace Zv::Plot
