/*
 * Fills in problem records: the short constructor leaves line, column and timestamp at -1, the
 * long one places the problem in the input.
 */
#include "plot/reader/tagerror.h"

namespace Zv::Plot {

TagError::TagError(TagErrorCode errorCode, const QString &errorSource)
    : code(errorCode)
    , source(errorSource)
{ }

TagError::TagError(TagErrorCode errorCode, const QString &errorSource, qint32 errorLine,
                   qint64 errorTimestamp, qint32 errorColumn, const QString &tagName)
    : code(errorCode)
    , line(errorLine)
    , column(errorColumn)
    , name(tagName)
    , source(errorSource)
    , timestamp(errorTimestamp)
{ }

void TagError::setSkippedData(const QByteArray &bytes, qint64 count)
{
    // count is stored as given: for a 100-byte prefix of 5000 skipped bytes it is 5000.
    skippedData = bytes;
    skippedBytes = count;
}

} // namespace Zv::Plot
