#pragma once

#include "plot/types/csvtypes.h"

#include <QMetaType>
#include <QString>
#include <QVector>

namespace Zv::Plot {

// The declaration of one tag. A TagInfo may be sent again for an index that was already
// declared; the consumer then updates that tag.
struct TagInfo
{
    quint32 tagIndex = 0;
    QString name;
    QString description;
    Types::TagColumnKind columnKind = Types::TagColumnKind::Data;
    // A timestamp column whose date-times name their UTC offset ("Z", "+01:00"): they are
    // instants, which the local time zone does not move, as epoch numbers are.
    bool zoned = false;
    // Used by the reader while it resolves duplicate names; 0 in every emitted record.
    qint32 spareCount = 0;

    TagInfo() = default;
    TagInfo(quint32 index, const QString &tagName, const QString &tagDescription = {},
            Types::TagColumnKind kind = Types::TagColumnKind::Data)
        : tagIndex(index)
        , name(tagName)
        , description(tagDescription)
        , columnKind(kind)
    { }
};

} // namespace Zv::Plot

Q_DECLARE_TYPEINFO(Zv::Plot::TagInfo, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Zv::Plot::TagInfo)
Q_DECLARE_METATYPE(QVector<Zv::Plot::TagInfo>)
