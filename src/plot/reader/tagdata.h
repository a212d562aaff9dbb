#pragma once

#include <QMetaType>
#include <QVector>
#include <QtGlobal>

#include <limits>

namespace Zv::Plot {

// One sample: the line's timestamp in ms since the Unix epoch (UTC), the index of the tag within
// its file and the value; NaN means no value.
struct TagData
{
    // Timestamp of a sample whose line had no valid timestamp.
    static constexpr quint64 invalidTimestamp = std::numeric_limits<quint64>::max();

    quint64 timestamp = 0;
    quint32 tagIndex = 0;
    float value = 0.0f;

    constexpr TagData() = default;
    constexpr TagData(quint64 ts, quint32 tag, float v)
        : timestamp(ts)
        , tagIndex(tag)
        , value(v)
    { }
};

} // namespace Zv::Plot

Q_DECLARE_TYPEINFO(Zv::Plot::TagData, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Zv::Plot::TagData)
Q_DECLARE_METATYPE(QVector<Zv::Plot::TagData>)
