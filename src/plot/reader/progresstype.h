#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// An optional count carried by progress signals: a validity flag and a count. An invalid value
// has count 0. The tag parameter keeps the four count kinds apart as types.
template<typename Count, typename Tag>
struct OptionalCount
{
    bool valid = false;
    Count count = 0;

    constexpr OptionalCount() = default;
    constexpr OptionalCount(bool isValid, Count value)
        : valid(isValid)
        , count(isValid ? value : Count(0))
    { }
    // A valid count.
    static constexpr OptionalCount of(Count value) { return OptionalCount(true, value); }

    constexpr bool operator==(const OptionalCount &other) const
    {
        return valid == other.valid && count == other.count;
    }
    constexpr bool operator!=(const OptionalCount &other) const { return !(*this == other); }
};

struct ProgressCountTag;
struct ByteCountTag;
struct LineCountTag;
struct ColumnCountTag;

// produceProgress(done, total)
using ProgressType = OptionalCount<quint64, ProgressCountTag>;
// bytesReadProgress, bytesTotalProgress, bytesSkippedProgress
using ByteCountType = OptionalCount<qint64, ByteCountTag>;
// linesReadProgress, linesSkippedProgress
using LineCountType = OptionalCount<qint32, LineCountTag>;
// columnsCountedProgress, columnErrorsProgress
using ColumnCountType = OptionalCount<qint32, ColumnCountTag>;

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::ProgressType)
Q_DECLARE_METATYPE(Zv::Plot::ByteCountType)
Q_DECLARE_METATYPE(Zv::Plot::LineCountType)
Q_DECLARE_METATYPE(Zv::Plot::ColumnCountType)
