#pragma once

#include "plot/types/settingenums.h"

#include <QMetaType>
#include <QtGlobal>

#include <map>
#include <set>
#include <vector>

namespace Zv::Plot::Types {

// The identifier of one algorithm prototype of a statistics model. Every selectable algorithm
// type has exactly one; the identifiers are also the order of the algorithm selector.
using StatisticAlgorithmID = quint32;

// The value an algorithm reports when its construction parameters select no type; no table
// holds it.
constexpr StatisticAlgorithmType NoStatisticAlgorithmType = StatisticAlgorithmType(41);

// Type to identifier for the 37 selectable types (0 and 5 to 40; 1 to 4 can never be selected).
// Built once, on first use, and shared.
const std::map<StatisticAlgorithmType, StatisticAlgorithmID> &statisticAlgorithmIds();

// The inverse of statisticAlgorithmIds.
const std::map<StatisticAlgorithmID, StatisticAlgorithmType> &statisticAlgorithmTypesById();

// The identifiers before which the algorithm selector draws a separator, one per group after
// the first ("None"), in selector order.
const std::vector<StatisticAlgorithmID> &statisticAlgorithmGroupStartIds();

// The algorithm types of the group starts: built from the list of the first caller (identifiers
// without a type are skipped, each type entered once); later callers get the same set.
const std::set<StatisticAlgorithmType> &
separatorAlgorithmTypes(const std::vector<StatisticAlgorithmID> &groupStartIds);

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::StatisticAlgorithmType)

namespace Zv::Plot {

// Registers the algorithm type under the name "StatisticAlgorithmType", so that lists of types
// travel in QVariant values, and StatisticValue for signals. Safe to call repeatedly.
void registerStatisticMetaTypes();

} // namespace Zv::Plot
