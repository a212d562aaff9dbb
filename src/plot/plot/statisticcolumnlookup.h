#pragma once

#include "plot/types/plotids.h"
#include "plot/types/settingenums.h"

#include <QtGlobal>

#include <optional>

namespace Zv::Plot {

// What the plot's report rows need of its statistics table beyond the cells: per column the
// start and stop marker and the algorithm, and the table's algorithm types. The statistics
// model implements it beside QAbstractItemModel; the plot finds it by a cast of its
// statistics model. GUI thread only.
class StatisticColumnLookup
{
public:
    virtual ~StatisticColumnLookup() = default;

    virtual std::optional<Types::MarkerID> startMarker(int column) const = 0;
    virtual std::optional<Types::MarkerID> stopMarker(int column) const = 0;
    // The identifier of the column's algorithm; none when the column has no algorithm.
    virtual std::optional<quint32> algorithmId(int column) const = 0;
    // The type of an algorithm identifier in the model's algorithm table; none when the table
    // does not know it.
    virtual std::optional<Types::StatisticAlgorithmType> algorithmType(quint32 id) const = 0;
};

} // namespace Zv::Plot
