#pragma once

#include "base/util/instance.h"
#include "plot/axes/axiskeyedvalue.h"
#include "plot/axes/axissampleref.h"
#include "plot/axes/coordinatecolumn.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/axes/doublevalue.h"
#include "plot/axes/range.h"
#include "plot/axes/rateresult.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <QObject>
#include <QString>

namespace Zv::Plot {

// Ties one source of a loaded dataset to an axis: the dataset's timestamps (AxisTimeSource) or
// one tag's values (AxisDataSource). Translates between raw values (milliseconds since the
// epoch, sample values) and axis coordinates (seconds since the epoch, the value itself),
// finds samples near a coordinate, writes coordinates as text and relays the dataset's
// changes. Owned by its axis; GUI thread only, like its dataset. The dataset must outlive the
// source: the axis deletes the source when aboutToBeInvalidated is emitted.
class AxisSource : public QObject, public Base::Util::InstanceOf<AxisSource>
{
    Q_OBJECT

public:
    // dataSet of the id must not be null.
    AxisSource(const UniqueSourceID &id, const SourceType &sourceType);
    ~AxisSource() override;

    const UniqueSourceID &id() const { return m_id; }
    const SourceType &sourceType() const { return m_sourceType; }
    TagDataSet &dataSet() const { return *m_id.dataSet; }

    virtual unsigned sampleCount() const;
    virtual bool valueAtKey(const AxisSource &keySource, double keyCoordinate,
                            AxisKeyedValue &out) const = 0;
    virtual double coordinateAt(Types::TimestampIdxType index) const = 0;
    virtual double rawValueAt(Types::TimestampIdxType index) const = 0;
    // The coordinates of count samples from index first on, into out, each exactly as
    // coordinateAt gives it: for loops over many samples. The default asks for each one.
    virtual void coordinatesAt(Types::TimestampIdxType first, quint32 count, double *out) const;
    // Every sample's coordinate, read in place from the dataset (see CoordinateColumn): for
    // readers that go over the samples again and again, such as a graph drawing itself.
    virtual CoordinateColumn coordinates() const = 0;
    // Sample searches by coordinate; a miss gives (null, 0).
    virtual AxisSampleRef findBefore(double coordinate) const = 0;
    virtual AxisSampleRef findAtOrAfter(double coordinate) const = 0;
    virtual AxisSampleRef findAfter(double coordinate) const = 0;
    virtual AxisSampleRef findAtOrBefore(double coordinate) const = 0;
    virtual Range dataRange() const = 0;
    virtual QString valueText(double coordinate, const AxisValueTextOptions &options) const = 0;
    virtual Types::DoubleValue toRawValue(double coordinate) const = 0;
    virtual Types::DoubleValue toCoordinate(double raw) const = 0;
    virtual QString displayName() const = 0;
    virtual QString description() const = 0;

    // The rate (value2 - value1) / (key2 - key1) of this (value) source over keySource, with its
    // text: per "ms", "s", "m", "h" or "d" for a time key source (the unit the size of the key
    // difference picks), per one key unit otherwise. Returns 0 on success, 1 when a conversion
    // fails and 2 when the keys are equal (result untouched).
    int calculateRate(const AxisSource &keySource, double value1, double value2, double key1,
                      double key2, RateResult &result) const;

signals:
    void dataAdded(uint32_t first, uint32_t last);
    void dataRangeChanged(Zv::Plot::AxisSource &source, Zv::Plot::Range range);
    void aboutToBeInvalidated(Zv::Plot::AxisSource &source);
    void refreshRequested(Zv::Plot::AxisSource &source);

public slots:
    virtual void onTimestampsAdded(Zv::Plot::Types::DataSetIdxType dataSet,
                                   Zv::Plot::Types::TimestampIdxType first,
                                   Zv::Plot::Types::TimestampIdxType last);
    virtual void onAboutToBeDeleted();
    virtual void onDataSetIndexChanged(int index, int oldIndex);

private:
    UniqueSourceID m_id;
    SourceType m_sourceType;
};

} // namespace Zv::Plot
