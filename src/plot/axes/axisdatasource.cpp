/*
 * Presents the samples of one tag in a TagDataSet as axis coordinates, where raw value and
 * coordinate are the same number. A lookup by key runs from the key source's coordinate to its raw
 * value, then to a whole-millisecond timestamp, and with that into the dataset's interpolation.
 * Lookups by index read the dataset directly. The number format and precision affect only the
 * text, not the values.
 */
#include "plot/axes/axisdatasource.h"

#include "plot/axes/wholemilliseconds.h"
#include "plot/project/displayformats.h"
#include "plot/data/interpolatedvalue.h"
#include "plot/data/tagdataset.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

AxisDataSource::AxisDataSource(TagDataSet &dataSet, Types::TagIdxType tag)
    : AxisSource(UniqueSourceID(&dataSet, tag), SourceType::tagValues())
{ }

AxisDataSource::~AxisDataSource() = default;

// Signals nothing: the new format counts from the next valueText() call, so a text that was
// already fetched stays as it is.
void AxisDataSource::setNumberFormat(char format, int precision)
{
    m_numberFormat = format;
    m_precision = precision;
}

bool AxisDataSource::valueAtKey(const AxisSource &keySource, double keyCoordinate,
                                AxisKeyedValue &out) const
{
    const Types::DoubleValue raw = keySource.toRawValue(keyCoordinate);
    if (!raw.valid)
        return false;
    const Types::DoubleValue key = keySource.toCoordinate(raw.value);
    if (!key.valid)
        return false;
    // The dataset is searched by an unsigned 64-bit time, so a raw key that cannot be turned into
    // one ends the lookup. Up to here, and also when the interpolation fails, out is still
    // untouched.
    const std::optional<quint64> time = wholeMilliseconds(raw.value);
    if (!time)
        return false;
    InterpolatedValue sample;
    if (!dataSet().interpolate(*time, id().tag, sample))
        return false;
    out.key = key;
    out.value = toCoordinate(double(sample.value));
    out.interpolated = sample.interpolated;
    // Only one branch is filled: the two neighbours for an interpolated value, the index for an
    // exact hit. The other fields keep what out held before, so a caller has to look at
    // interpolated first.
    if (sample.interpolated) {
        out.key0 = keySource.toCoordinate(double(sample.earlierTimestamp));
        out.key1 = keySource.toCoordinate(double(sample.laterTimestamp));
        out.value0 = toCoordinate(double(sample.earlierValue));
        out.value1 = toCoordinate(double(sample.laterValue));
    } else {
        out.index = sample.timestampIndex;
    }
    return true;
}

double AxisDataSource::coordinateAt(Types::TimestampIdxType index) const
{
    return double(dataSet().value(index, id().tag));
}

double AxisDataSource::rawValueAt(Types::TimestampIdxType index) const
{
    return coordinateAt(index);
}

void AxisDataSource::coordinatesAt(Types::TimestampIdxType first, quint32 count,
                                   double *out) const
{
    // Through a small buffer on the stack, a piece at a time.
    constexpr quint32 piece = 1024;
    float raw[piece];
    // The samples arrive as float and are widened to double. A count of 2500 goes through as 1024,
    // 1024 and 452; a count of 0 leaves out untouched. out needs room for count values.
    for (quint32 done = 0; done < count;) {
        const quint32 n = std::min(piece, count - done);
        dataSet().copySamples(id().tag, first + done, n, raw);
        for (quint32 i = 0; i < n; ++i)
            out[done + i] = double(raw[i]);
        done += n;
    }
}

CoordinateColumn AxisDataSource::coordinates() const
{
    return CoordinateColumn::ofSamples(dataSet().sampleColumn(id().tag));
}

AxisSampleRef AxisDataSource::findBefore(double) const
{
    return {};
}

AxisSampleRef AxisDataSource::findAtOrAfter(double) const
{
    return {};
}

AxisSampleRef AxisDataSource::findAfter(double) const
{
    return {};
}

AxisSampleRef AxisDataSource::findAtOrBefore(double) const
{
    return {};
}

Range AxisDataSource::dataRange() const
{
    if (dataSet().timestampCount() == 0)
        return Range();
    return Range(toCoordinate(double(dataSet().tagMinimum(id().tag))).value,
                 toCoordinate(double(dataSet().tagMaximum(id().tag))).value);
}

QString AxisDataSource::valueText(double coordinate, const AxisValueTextOptions &) const
{
    // Whole numbers from here on have no fraction that a text could show; a larger one has
    // more digits than the value holds.
    constexpr double largestExactWhole = 9007199254740992.0; // 2^53
    // Rounding down means that only a value at or just above a whole number counts as integral:
    // 5.000000000001 leaves 1e-12 and becomes 5, while 4.999999999999 leaves almost 1 and takes
    // the general format. NaN and infinity fail the comparison and go there too.
    const double whole = std::floor(coordinate);
    // Adding 0.0 turns a negative zero into a plain one, so that no minus sign can appear before
    // the 0.
    if (coordinate - whole < 1e-11) {
        // An integral value (a count above all) is written in full, without fraction or
        // exponent: 12345679, not 1.234568e+07.
        if (std::abs(whole) <= largestExactWhole)
            return QString::number(whole + 0.0, 'f', 0);
        return QString::number(whole, numberFormat(), m_precision);
    }
    return QString::number(coordinate, numberFormat(), m_precision);
}

Types::DoubleValue AxisDataSource::toRawValue(double coordinate) const
{
    return Types::DoubleValue(coordinate, true);
}

Types::DoubleValue AxisDataSource::toCoordinate(double raw) const
{
    return Types::DoubleValue(raw, true);
}

QString AxisDataSource::displayName() const
{
    return sourceDisplayName(dataSet().tagName(id().tag), unsigned(dataSet().index()), id().tag);
}

QString AxisDataSource::description() const
{
    return dataSet().tagDescription(id().tag);
}

void AxisDataSource::onDataRangeChanged(Types::TagDataType, Types::TagDataType)
{
    // The arguments are not used. The range is read again from the dataset, so listeners get the
    // same answer as from dataRange(), including its case for a dataset without timestamps.
    emit dataRangeChanged(*this, dataRange());
}

} // namespace Zv::Plot

#include "moc_axisdatasource.cpp"
