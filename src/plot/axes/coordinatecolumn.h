#pragma once

#include "plot/data/columnspan.h"

#include <QtGlobal>

#include <cstddef>
#include <limits>

namespace Zv::Plot {

// The axis coordinates of a source's samples, read in place from its dataset's column: time
// stamps as seconds since the epoch (milliseconds / 1000), a tag's samples as they are. Each
// coordinate is exactly what the source's coordinateAt gives, also past the stored values
// (0 for a time stamp, NaN for a sample). A view like ColumnSpan: valid until the dataset
// changes. An empty column reads NaN everywhere.
class CoordinateColumn
{
public:
    CoordinateColumn() = default;
    static CoordinateColumn ofTimestamps(ColumnSpan<quint64> milliseconds)
    {
        CoordinateColumn column;
        column.m_timestamps = milliseconds.data;
        column.m_stored = milliseconds.data ? milliseconds.size : 0;
        return column;
    }
    static CoordinateColumn ofSamples(ColumnSpan<float> samples)
    {
        CoordinateColumn column;
        column.m_samples = samples.data;
        column.m_stored = samples.data ? samples.size : 0;
        return column;
    }

    // Time stamps in milliseconds, or null for a column of samples (or an empty one).
    const quint64 *timestamps() const { return m_timestamps; }
    // Samples, or null for a column of time stamps (or an empty one).
    const float *samples() const { return m_samples; }
    // The values stored; what lies past them reads as missing.
    std::size_t stored() const { return m_stored; }

    static double timestampCoordinate(quint64 milliseconds) { return double(milliseconds) / 1000.0; }

    double at(std::size_t index) const
    {
        if (m_timestamps)
            return timestampCoordinate(index < m_stored ? m_timestamps[index] : 0);
        return index < m_stored ? double(m_samples[index])
                                : std::numeric_limits<double>::quiet_NaN();
    }

private:
    const quint64 *m_timestamps = nullptr;
    const float *m_samples = nullptr;
    std::size_t m_stored = 0;
};

} // namespace Zv::Plot
