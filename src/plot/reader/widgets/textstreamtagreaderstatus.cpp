/*
 * Adds a line row to the byte row: lines read, their rate, and an error count with a status icon.
 * Line counts are stored and drawn through updateLinesText(), while errors go through
 * setErrorCount(), which asks errorCount() for the number. Both hooks are virtual, so a derived
 * panel changes what the cells show without replacing the slots. buildLabels() draws from the
 * values stored before the build.
 */
#include "plot/reader/widgets/textstreamtagreaderstatus.h"

#include "base/util/formatting.h"
#include "plot/types/icons.h"

#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

TextStreamTagReaderStatus::TextStreamTagReaderStatus(QWidget *parent)
    : StreamTagReaderStatus(parent)
{ }

void TextStreamTagReaderStatus::buildLabels()
{
    StreamTagReaderStatus::buildLabels();
    setIcon(linesIconLabel(), Icons::textFileIcon());
    setIcon(linesSpeedIconLabel(), Icons::speedIcon());
    setIcon(linesStatusIconLabel(), Icons::okIcon());
    setToolTip(linesIconLabel(), QStringLiteral("Text File\nNumber of lines read"));
    // A derived panel's override runs here, after the labels exist but before that panel's own
    // part of buildLabels().
    updateLinesText();
    refreshLineRateToolTips();
    refreshErrorToolTips();
    for (int column = 0; column < 6; ++column) {
        if (QLabel *cell = label(1, column))
            cell->show();
    }
    // The stored flag is applied directly, since setLinesProblem() ignores an unchanged value.
    setLinesStatusIcon(m_linesProblem);
}

void TextStreamTagReaderStatus::handleLinesTotalProgress(LineCountType value)
{
    m_linesRead = value;
    // An invalid count is stored but kept from the meter, and the rate cell is blanked below.
    if (value.valid)
        m_lineRate.update(static_cast<quint64>(value.count));
    updateLinesText();
    setText(linesRateLabel(), m_linesRead.valid ? Base::Util::formatSiNumber(m_lineRate.rate())
                                                : QString());
    refreshLineRateToolTips();
}

void TextStreamTagReaderStatus::handleLinesSkippedProgress(LineCountType value)
{
    if (value == m_linesSkipped)
        return;
    m_linesSkipped = value;
    // In a panel that overrides errorCount(), this call redraws that panel's own number and not
    // the skipped lines.
    setErrorCount(value.count);
}

void TextStreamTagReaderStatus::updateLinesText()
{
    // An invalid count leaves the cell's earlier text in place.
    if (m_linesRead.valid)
        setText(linesReadLabel(), Base::Util::formatSiNumber(m_linesRead.count));
    setToolTip(linesReadLabel(), QStringLiteral("Number of lines read\n%1").arg(m_linesRead.count));
}

void TextStreamTagReaderStatus::setErrorCount(int)
{
    // The count always comes from errorCount(), which each panel level defines.
    const int count = errorCount();
    setLinesProblem(count > 0);
    setText(errorCountLabel(), Base::Util::formatSiNumber(count));
    refreshErrorToolTips();
}

void TextStreamTagReaderStatus::setLinesStatusIcon(bool problem)
{
    setIcon(linesStatusIconLabel(), problem ? Icons::errorIcon() : Icons::okIcon());
}

void TextStreamTagReaderStatus::setLinesProblem(bool problem)
{
    if (problem == m_linesProblem)
        return;
    m_linesProblem = problem;
    setLinesStatusIcon(problem);
}

int TextStreamTagReaderStatus::errorCount() const
{
    return m_linesSkipped.valid ? m_linesSkipped.count : 0;
}

void TextStreamTagReaderStatus::refreshLineRateToolTips()
{
    setToolTip(linesSpeedIconLabel(), QStringLiteral("Number of lines read per second"));
    setToolTip(linesRateLabel(),
               QStringLiteral("Number of lines read per second\n%1").arg(m_lineRate.rate()));
}

void TextStreamTagReaderStatus::refreshErrorToolTips()
{
    // Asked anew here, so the tooltips agree with the cell and also work during the build, before
    // an error report has come.
    const int count = errorCount();
    setToolTip(linesStatusIconLabel(), count > 0
                       ? QStringLiteral("Warning: Some errors have been detected")
                       : QStringLiteral("Everything OK"));
    setToolTip(errorCountLabel(), QStringLiteral("Number of errors\n%1").arg(count));
}

} // namespace Zv::Plot

#include "moc_textstreamtagreaderstatus.cpp"
