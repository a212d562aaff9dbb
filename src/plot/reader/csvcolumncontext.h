#pragma once

#include "plot/reader/taginfo.h"
#include "plot/types/csvtypes.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

#include <vector>

namespace Zv::Plot {

// What the CSV reader knows about the columns of the file it reads: the parsing rule and the
// declared tag of each column, the names in use, the timestamp declaration and the date and
// time parts of the current line.
struct CSVColumnContext
{
    struct NameEntry
    {
        qint32 column = 0;
        qint32 duplicates = 0;
    };
    // State of a date or time part of the current line.
    enum class PartState : quint8 { None, Valid, Invalid };

    std::vector<Types::CSVColumnType> columnTypes;
    QVector<TagInfo> tagRecords;
    std::vector<char> named; // whether the column's tag has a name
    QMap<QString, NameEntry> nameMap;
    qint32 lastTimestampColumn = -1;
    bool dateSeen = false;
    bool timeSeen = false;
    bool timestampComplete = false;
    bool timestampDefinitionValid = true;

    PartState timeState = PartState::None;
    quint64 hours = 0;
    quint64 minutes = 0;
    quint64 seconds = 0;
    quint64 milliseconds = 0;

    PartState dateState = PartState::None;
    quint64 year = 0;
    quint64 month = 0;
    quint64 day = 0;

    // A zone designator after the time of the current line (Z, +01:00): the time names an
    // instant, this offset from UTC.
    PartState zoneState = PartState::None;
    qint64 zoneOffsetMs = 0;

    QDate today;
    qint32 centuryOffset = 0;
    bool centuryDecided = false;

    void reset(const QDate &currentDate)
    {
        *this = CSVColumnContext();
        today = currentDate;
    }
    int declaredCount() const { return int(columnTypes.size()); }
};

} // namespace Zv::Plot
