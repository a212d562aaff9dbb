/*
 * Skips what a data field or line still holds and turns it into skipped-byte records and column
 * errors. Skipping a field stops before its column separator or the line end, so the caller still
 * finds it there. m_fieldQuoted carries the open quote of the current field from one method to the
 * next. The report methods collect the text first, record it with addSkipped and then raise the
 * error.
 */
#include "plot/reader/csvstreamtagreader.h"

#include "base/util/formatting.h"

namespace Zv::Plot {

// ---------------------------------------------------------------------------------------------
// The text of data fields: quotes, field ends, and what is skipped with its reports

void CSVStreamTagReader::skipRestOfField(SkippedText &skipped)
{
    appendTokenText(skipped);
    skipFieldText(skipped);
}

// Inside the quotes a separator is content; text between the closing quote and the next separator
// is skipped as well. With ';' as separator and the opening quote already read, a;""b"x; leaves
// a;"bx in skipped and stops at the last ';'.
void CSVStreamTagReader::skipFieldText(SkippedText &skipped)
{
    if (m_fieldQuoted) {
        m_fieldQuoted = false;
        while (!atLineEnd()) {
            const char b = char(current());
            step();
            if (b == '"') {
                // A doubled quote is a quote of the content; a single one closes it.
                if (current() != '"')
                    break;
                step();
            }
            skipped.add(b);
        }
    }
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    while (!atLineEnd() && current() != sep) {
        skipped.add(char(current()));
        step();
    }
}

bool CSVStreamTagReader::closeQuotedField()
{
    skipDataBlanks();
    if (current() != '"')
        return false;
    step();
    m_fieldQuoted = false;
    return true;
}

// Consumes blanks and the closing quote even when the answer is false. If the closing quote is not
// there, m_fieldQuoted stays set, so a later skipFieldText still takes separators as content.
bool CSVStreamTagReader::atFieldEnd()
{
    skipDataBlanks();
    if (m_fieldQuoted) {
        if (current() != '"')
            return false;
        step();
        m_fieldQuoted = false;
        skipDataBlanks();
    }
    return current() == static_cast<unsigned char>(m_columnSeparator) || atLineEnd();
}

void CSVStreamTagReader::skipRestOfLine(SkippedText &skipped)
{
    m_fieldQuoted = false;
    while (!atLineEnd()) {
        skipped.add(char(current()));
        step();
    }
}

void CSVStreamTagReader::addSkipped(qint32 column, const SkippedText &skipped)
{
    if (skipped.count > 0)
        addSkippedBytes(m_lineNumber, column, skipped.bytes, skipped.kept, skipped.count);
}

void CSVStreamTagReader::reportColumnError(TagErrorCode code, qint32 column,
                                           const SkippedText &skipped, const QString &message)
{
    // Counted before the inhibit check, so errors the user is not shown count too.
    ++m_columnErrors;
    if (isErrorInhibited(code))
        return;
    emitColumnError(code, column, skipped.toByteArray(), skipped.count, message);
}

bool CSVStreamTagReader::reportColumnData(qint32 column)
{
    SkippedText skipped;
    skipRestOfField(skipped);
    addSkipped(column, skipped);
    const bool named = column < m_context.declaredCount() && m_context.named[size_t(column)];
    // An empty field passes in a named column only; in other columns it is reported with a count
    // of 0.
    if (named && skipped.count == 0)
        return false;
    reportColumnError(named ? TagErrorCode::InvalidData : TagErrorCode::SuperfluousData, column,
                      skipped);
    return true;
}

void CSVStreamTagReader::reportInvalidColumn(qint32 column)
{
    SkippedText skipped;
    skipRestOfField(skipped);
    addSkipped(column, skipped);
    reportColumnError(TagErrorCode::InvalidColumn, column, skipped);
}

void CSVStreamTagReader::reportMissingSeparator(qint32 column)
{
    SkippedText skipped;
    skipFieldText(skipped);
    addSkipped(column, skipped);
    reportColumnError(skipped.count > 0 ? TagErrorCode::ExtraDataSkipped
                                        : TagErrorCode::MissingSeparator,
                      column, skipped,
                      QStringLiteral("Column Separator: %1")
                              .arg(Base::Util::quotedTextFromChar(m_columnSeparator)));
}

} // namespace Zv::Plot
