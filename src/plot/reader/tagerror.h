#pragma once

#include "plot/types/tagerrorcode.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Zv::Plot {

// One problem found while producing or consuming tag data.
struct TagError
{
    TagErrorCode code = TagErrorCode::NoError;
    qint32 line = -1; // input line, first line 1; -1 none
    qint32 column = -1; // column index; -1 none
    QString name; // tag name of the column concerned
    QString source; // file name without folder, or "Memory Buffer"
    QByteArray skippedData; // copy of (a prefix of) the skipped bytes
    qint64 skippedBytes = 0; // how many bytes were skipped
    QString message;
    qint64 timestamp = -1; // the line's timestamp in ms since the epoch; -1 none
    char columnSeparator = ',';
    char decimalPoint = '.';
    // Nothing was lost: the input is read as it stands, and the user is told how it was read
    // (bytes of another text encoding shown as replacement characters).
    bool warning = false;

    TagError() = default;
    TagError(TagErrorCode errorCode, const QString &errorSource);
    TagError(TagErrorCode errorCode, const QString &errorSource, qint32 errorLine,
             qint64 errorTimestamp, qint32 errorColumn, const QString &tagName);

    void setSkippedData(const QByteArray &bytes, qint64 count);
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::TagError)
