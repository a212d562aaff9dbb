#pragma once

#include "plot/axes/axissource.h"

namespace Zv::Plot {

// The timestamps of a dataset as axis coordinates: seconds since the epoch as a double, shown
// in local time.
class AxisTimeSource : public AxisSource
{
    Q_OBJECT

public:
    explicit AxisTimeSource(TagDataSet &dataSet);
    ~AxisTimeSource() override;

    // Always false: timestamps have no value at a key.
    bool valueAtKey(const AxisSource &keySource, double keyCoordinate,
                    AxisKeyedValue &out) const override;
    double coordinateAt(Types::TimestampIdxType index) const override;
    double rawValueAt(Types::TimestampIdxType index) const override;
    void coordinatesAt(Types::TimestampIdxType first, quint32 count, double *out) const override;
    CoordinateColumn coordinates() const override;
    AxisSampleRef findBefore(double coordinate) const override;
    AxisSampleRef findAtOrAfter(double coordinate) const override;
    AxisSampleRef findAfter(double coordinate) const override;
    AxisSampleRef findAtOrBefore(double coordinate) const override;
    // From the first to the last timestamp; invalid while there is none.
    Range dataRange() const override;
    QString valueText(double coordinate, const AxisValueTextOptions &options) const override;
    // Milliseconds, rounded half away from zero.
    Types::DoubleValue toRawValue(double coordinate) const override;
    // Milliseconds truncated toward zero, divided by 1000.
    Types::DoubleValue toCoordinate(double raw) const override;
    QString displayName() const override;
    QString description() const override;

public slots:
    void onDataRangeChanged(Zv::Plot::Types::DataSetIdxType dataSet);
    void onTimestampsAdded(Zv::Plot::Types::DataSetIdxType dataSet,
                           Zv::Plot::Types::TimestampIdxType first,
                           Zv::Plot::Types::TimestampIdxType last) override;

private:
    enum class Direction { Before, AtOrBefore, AtOrAfter, After };
    AxisSampleRef find(double coordinate, Direction direction) const;
};

} // namespace Zv::Plot
