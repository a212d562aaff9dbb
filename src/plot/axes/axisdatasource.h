#pragma once

#include "plot/axes/axissource.h"
#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// The values of one tag as axis coordinates (the value itself). It has no samples to search by
// coordinate: its searches find nothing.
class AxisDataSource : public AxisSource
{
    Q_OBJECT

public:
    // tag must be a tag index of dataSet.
    AxisDataSource(TagDataSet &dataSet, Types::TagIdxType tag);
    ~AxisDataSource() override;

    char numberFormat() const { return char(m_numberFormat); }
    int precision() const { return m_precision; }
    void setNumberFormat(char format, int precision);

    // The tag's value at a key coordinate of keySource (normally the dataset's time source):
    // the exact sample, or the interpolation between the samples before and after.
    bool valueAtKey(const AxisSource &keySource, double keyCoordinate,
                    AxisKeyedValue &out) const override;
    // The sample value; NaN where the tag has no value.
    double coordinateAt(Types::TimestampIdxType index) const override;
    double rawValueAt(Types::TimestampIdxType index) const override;
    void coordinatesAt(Types::TimestampIdxType first, quint32 count, double *out) const override;
    CoordinateColumn coordinates() const override;
    AxisSampleRef findBefore(double coordinate) const override;
    AxisSampleRef findAtOrAfter(double coordinate) const override;
    AxisSampleRef findAfter(double coordinate) const override;
    AxisSampleRef findAtOrBefore(double coordinate) const override;
    // The tag's smallest to largest value; invalid while the dataset has no timestamps or the
    // tag no value.
    Range dataRange() const override;
    // The number in the source's format; an integral value (also one a hair above a whole
    // number) is written in full, without fraction.
    QString valueText(double coordinate, const AxisValueTextOptions &options) const override;
    Types::DoubleValue toRawValue(double coordinate) const override;
    Types::DoubleValue toCoordinate(double raw) const override;
    QString displayName() const override;
    QString description() const override;

public slots:
    void onDataRangeChanged(Zv::Plot::Types::TagDataType minimum,
                            Zv::Plot::Types::TagDataType maximum);

private:
    qint32 m_numberFormat = 'g';
    int m_precision = 7;
};

} // namespace Zv::Plot
