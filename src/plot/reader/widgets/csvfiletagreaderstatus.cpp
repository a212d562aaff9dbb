/*
 * Puts a CSV reader's row and column counts into one text cell and lets the column errors drive
 * the status icon and the error cell. Row counts arrive through the text level, which calls the
 * overridden updateLinesText(); column counts arrive in the slots here. Both paths store first and
 * then redraw from the stored values.
 */
#include "plot/reader/widgets/csvfiletagreaderstatus.h"

#include "base/util/formatting.h"
#include "plot/types/icons.h"

#include <QIcon>
#include <QLabel>

namespace Zv::Plot {

CSVFileTagReaderStatus::CSVFileTagReaderStatus(QWidget *parent)
    : CSVStreamTagReaderStatus(parent)
{ }

void CSVFileTagReaderStatus::buildLabels()
{
    // The base call creates the labels, so it must come first; the icon and tooltip set after it
    // replace those of the text level.
    CSVStreamTagReaderStatus::buildLabels();
    setIcon(linesIconLabel(), Icons::csvIcon());
    setToolTip(linesIconLabel(), QStringLiteral("CSV File\nNumber of rows,columns read"));
    updateLinesText();
    setErrorCount(errorCount());
}

int CSVFileTagReaderStatus::errorCount() const
{
    // Column errors take the place of skipped lines here, and the base's setErrorCount() shows
    // this number whatever it is passed.
    return m_columnErrors.valid ? m_columnErrors.count : 0;
}

void CSVFileTagReaderStatus::updateLinesText()
{
    const LineCountType lines = linesRead();
    // Without a valid row count the cell keeps its text, while the tooltip below is still
    // refreshed.
    if (lines.valid) {
        setText(linesReadLabel(),
                // Two padded numbers in one cell would leave a gap after the comma.
                QStringLiteral("%1,%2").arg(
                        Base::Util::formatSiNumber(lines.count),
                        Base::Util::formatSiNumber(m_columnsCounted.count).trimmed()));
    }
    setToolTip(linesReadLabel(), QStringLiteral("Number of rows,columns read\nRows: %1, Columns: %2")
                                         .arg(lines.count)
                                         .arg(m_columnsCounted.count));
}

void CSVFileTagReaderStatus::handleColumnsTotalProgress(ColumnCountType value)
{
    m_columnsCounted = value;
    updateLinesText();
}

void CSVFileTagReaderStatus::handleColumnsWithErrorsProgress(ColumnCountType value)
{
    if (value == m_columnErrors)
        return;
    m_columnErrors = value;
    setErrorCount(value.count);
}

} // namespace Zv::Plot

#include "moc_csvfiletagreaderstatus.cpp"
