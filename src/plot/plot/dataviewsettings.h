#pragma once

#include <QVariant>

#include <map>

namespace Zv::Plot {

// The settings a data view hands down to its plot, plot groups and plottables, by the data
// view's own setting keys.
using DataViewSettings = std::map<int, QVariant>;

// The stored value; an invalid QVariant when the key is absent.
QVariant dataViewSettingValue(const DataViewSettings &settings, int key);

// Stores the value; true when it was absent or differed (QVariant inequality), false when the
// stored value already equals it. Callers emit their change signal only on true.
bool setDataViewSettingValue(DataViewSettings &settings, int key, const QVariant &value);

} // namespace Zv::Plot
