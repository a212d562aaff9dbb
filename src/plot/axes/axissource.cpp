/*
 * Binds an axis to one source of a dataset and passes the dataset's signals on in the axis' terms:
 * added timestamps as dataAdded, coming deletion as aboutToBeInvalidated and a changed index as
 * refreshRequested. Subclasses supply the conversion of samples to coordinates.
 */
#include "plot/axes/axissource.h"

#include "plot/data/tagdataset.h"

namespace Zv::Plot {

AxisSource::AxisSource(const UniqueSourceID &id, const SourceType &sourceType)
    : m_id(id)
    , m_sourceType(sourceType)
{
    // The pointer is dereferenced without a check elsewhere, and the assertion is compiled out of
    // release builds, so callers must guarantee it.
    Q_ASSERT(m_id.dataSet);
    connect(m_id.dataSet, &TagDataSet::timestampsAdded, this, &AxisSource::onTimestampsAdded);
    connect(m_id.dataSet, &TagDataSet::aboutToBeDeleted, this, &AxisSource::onAboutToBeDeleted);
    connect(m_id.dataSet, &TagDataSet::indexChanged, this, &AxisSource::onDataSetIndexChanged);
}

AxisSource::~AxisSource() = default;

unsigned AxisSource::sampleCount() const
{
    return m_id.dataSet->timestampCount();
}

void AxisSource::coordinatesAt(Types::TimestampIdxType first, quint32 count, double *out) const
{
    // Makes one virtual call per sample; out needs room for count values, and a count of 0 writes
    // nothing.
    for (quint32 i = 0; i < count; ++i)
        out[i] = coordinateAt(first + i);
}

void AxisSource::onTimestampsAdded(Types::DataSetIdxType, Types::TimestampIdxType first,
                                   Types::TimestampIdxType last)
{
    emit dataAdded(first, last);
}

void AxisSource::onAboutToBeDeleted()
{
    // Emitted while the dataset still exists, so the receiver can drop this source in time.
    emit aboutToBeInvalidated(*this);
}

void AxisSource::onDataSetIndexChanged(int, int)
{
    emit refreshRequested(*this);
}

} // namespace Zv::Plot

#include "moc_axissource.cpp"
