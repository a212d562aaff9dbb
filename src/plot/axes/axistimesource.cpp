/*
 * Presents a dataset's timestamps, stored as milliseconds since the epoch, as axis coordinates in
 * seconds, and turns coordinates back into milliseconds for searches and texts. Index and column
 * reads go straight to the dataset, so the source keeps no copy of its own. The four public
 * searches share one path that rounds the coordinate first and then picks the matching dataset
 * lookup. When the dataset reports a change, the slots read the range again and pass it on with
 * dataRangeChanged.
 */
#include "plot/axes/axistimesource.h"

#include "base/util/timespan.h"
#include "plot/axes/wholemilliseconds.h"
#include "plot/project/displayformats.h"
#include "plot/data/tagdataset.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

namespace {

// Display format entries of the time texts.
constexpr int axisDateTimeFormat = 3;
constexpr int lineDateTimeFormat = 4;
constexpr int spanYearsFormat = 5;
constexpr int spanMonthsFormat = 6;
constexpr int spanDaysFormat = 7;
constexpr int spanMinutesFormat = 8;
constexpr int spanSecondsFormat = 10;
constexpr int spanMillisecondsFormat = 11;

// |coordinate| in whole milliseconds, rounded to nearest.
quint64 absoluteMilliseconds(double coordinate)
{
    // The sign is dropped here, and valueText writes it separately. A coordinate for which
    // wholeMilliseconds gives nothing counts as 0, the epoch.
    return wholeMilliseconds(std::fabs(coordinate) * 1000.0 + 0.5).value_or(0);
}

QDateTime localDateTime(quint64 milliseconds)
{
    // Capped because a value above LLONG_MAX would turn negative in the cast and land before the
    // epoch.
    return QDateTime::fromMSecsSinceEpoch(qint64(qMin<quint64>(milliseconds, quint64(LLONG_MAX))),
                                          Qt::LocalTime);
}

// Goes by the coarsest calendar field that differs, not by elapsed time: 23:59:59 on 31 December
// and 00:00:01 on 1 January are two seconds apart but give spanYearsFormat.
int spanFormat(const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.date();
    const QDate db = b.date();
    if (da.year() != db.year())
        return spanYearsFormat;
    if (da.month() != db.month())
        return spanMonthsFormat;
    if (da.day() != db.day())
        return spanDaysFormat;
    const QTime ta = a.time();
    const QTime tb = b.time();
    // Hours have no format of their own: 10:00 to 15:00 on one day gives the same format as 10:00
    // to 10:01.
    if (ta.hour() != tb.hour() || ta.minute() != tb.minute())
        return spanMinutesFormat;
    if (ta.second() != tb.second())
        return spanSecondsFormat;
    return spanMillisecondsFormat;
}

} // namespace

AxisTimeSource::AxisTimeSource(TagDataSet &dataSet)
    : AxisSource(UniqueSourceID(&dataSet, Types::timestampTagIdx), SourceType::time())
{ }

AxisTimeSource::~AxisTimeSource() = default;

bool AxisTimeSource::valueAtKey(const AxisSource &, double, AxisKeyedValue &) const
{
    return false;
}

double AxisTimeSource::coordinateAt(Types::TimestampIdxType index) const
{
    // Shares its conversion with coordinatesAt and CoordinateColumn, so that all three ways of
    // reading give exactly equal doubles.
    return CoordinateColumn::timestampCoordinate(dataSet().timestamp(index));
}

double AxisTimeSource::rawValueAt(Types::TimestampIdxType index) const
{
    return double(dataSet().timestamp(index));
}

void AxisTimeSource::coordinatesAt(Types::TimestampIdxType first, quint32 count,
                                   double *out) const
{
    // Through a small buffer on the stack, a piece at a time.
    constexpr quint32 piece = 512;
    quint64 raw[piece];
    for (quint32 done = 0; done < count;) {
        // The last piece may be shorter: a count of 1200 is copied as 512, 512 and 176. A count of
        // 0 writes nothing.
        const quint32 n = std::min(piece, count - done);
        dataSet().copyTimestamps(first + done, n, raw);
        for (quint32 i = 0; i < n; ++i)
            out[done + i] = CoordinateColumn::timestampCoordinate(raw[i]);
        done += n;
    }
}

CoordinateColumn AxisTimeSource::coordinates() const
{
    return CoordinateColumn::ofTimestamps(dataSet().timestampColumn());
}

AxisSampleRef AxisTimeSource::find(double coordinate, Direction direction) const
{
    // Rounding comes before the search, so 1.0004 s is looked up as 1000 ms: AtOrBefore can hit a
    // timestamp of 1000, while After skips it.
    const double raw = toRawValue(coordinate).value;
    const std::optional<quint64> time = wholeMilliseconds(raw);
    if (!time)
        return {};
    // Every timestamp is at or after 0, so nothing lies before a negative time and everything
    // lies after it.
    const bool negative = raw < 0.0;
    // Tested on the rounded value: -0.0003 s rounds to -0.0, which is not below 0, and is searched
    // as time 0.
    TimestampRef hit;
    switch (direction) {
    case Direction::Before:
        if (!negative)
            hit = dataSet().findTimestampBefore(*time);
        break;
    case Direction::AtOrBefore:
        if (!negative)
            hit = dataSet().findTimestampAtOrBefore(*time);
        break;
    case Direction::AtOrAfter:
        hit = dataSet().findTimestampAtOrAfter(*time);
        break;
    case Direction::After:
        // A strict search from 0 would skip a timestamp of exactly 0, although it does lie after a
        // negative time.
        hit = negative ? dataSet().findTimestampAtOrAfter(0) : dataSet().findTimestampAfter(*time);
        break;
    }
    if (!hit.valid)
        return {};
    return AxisSampleRef{this, hit.index};
}

AxisSampleRef AxisTimeSource::findBefore(double coordinate) const
{
    return find(coordinate, Direction::Before);
}

AxisSampleRef AxisTimeSource::findAtOrAfter(double coordinate) const
{
    return find(coordinate, Direction::AtOrAfter);
}

AxisSampleRef AxisTimeSource::findAfter(double coordinate) const
{
    return find(coordinate, Direction::After);
}

AxisSampleRef AxisTimeSource::findAtOrBefore(double coordinate) const
{
    return find(coordinate, Direction::AtOrBefore);
}

Range AxisTimeSource::dataRange() const
{
    if (dataSet().timestampCount() == 0)
        return Range();
    // Takes the two ends without scanning, which relies on the dataset keeping its timestamps in
    // ascending order.
    return Range(double(dataSet().firstTimestamp()) / 1000.0,
                 double(dataSet().lastTimestamp()) / 1000.0);
}

QString AxisTimeSource::valueText(double coordinate, const AxisValueTextOptions &options) const
{
    const quint64 milliseconds = absoluteMilliseconds(coordinate);
    const QString sign = coordinate < 0.0 ? QStringLiteral("-") : QString();
    // A duration takes precedence; axisFormat and adaptToSpan then have no effect. A coordinate of
    // -1.5 becomes a minus sign and the text for 1500 ms.
    if (options.asDuration)
        return sign + Base::Util::TimeSpan(milliseconds, false).toString();

    int format = options.axisFormat ? axisDateTimeFormat : lineDateTimeFormat;
    // Replaces the format chosen above, so adaptToSpan overrides axisFormat.
    if (options.adaptToSpan) {
        // A source without data spans 0 to 0 and takes the millisecond format.
        const Range range = dataRange();
        format = spanFormat(localDateTime(absoluteMilliseconds(range.lower)),
                            localDateTime(absoluteMilliseconds(range.upper)));
    }
    return sign + localDateTime(milliseconds).toString(displayFormats()[format]);
}

Types::DoubleValue AxisTimeSource::toRawValue(double coordinate) const
{
    // Rounded because the product can fall just short of a whole millisecond. The result is
    // flagged valid for every input; find leaves it to wholeMilliseconds to turn down a number it
    // cannot use.
    return Types::DoubleValue(std::round(coordinate * 1000.0), true);
}

Types::DoubleValue AxisTimeSource::toCoordinate(double raw) const
{
    // A fraction of a millisecond is dropped: 1999.7 gives 1.999 and -1999.7 gives -1.999.
    return Types::DoubleValue(std::trunc(raw) / 1000.0, true);
}

QString AxisTimeSource::displayName() const
{
    return timeSourceDisplayName(unsigned(dataSet().index()));
}

QString AxisTimeSource::description() const
{
    return QString();
}

void AxisTimeSource::onDataRangeChanged(Types::DataSetIdxType)
{
    emit dataRangeChanged(*this, dataRange());
}

void AxisTimeSource::onTimestampsAdded(Types::DataSetIdxType dataSetIndex,
                                       Types::TimestampIdxType first,
                                       Types::TimestampIdxType last)
{
    // The base class handles the new timestamps before listeners hear of the new range.
    AxisSource::onTimestampsAdded(dataSetIndex, first, last);
    emit dataRangeChanged(*this, dataRange());
}

} // namespace Zv::Plot

#include "moc_axistimesource.cpp"
