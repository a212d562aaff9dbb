/*
 * Reads and writes single settings in a map, with writes reporting whether anything changed.
 */
#include "plot/plot/dataviewsettings.h"

namespace Zv::Plot {

QVariant dataViewSettingValue(const DataViewSettings &settings, int key)
{
    const auto it = settings.find(key);
    return it == settings.end() ? QVariant() : it->second;
}

bool setDataViewSettingValue(DataViewSettings &settings, int key, const QVariant &value)
{
    // emplace leaves an existing entry untouched, so the old value can still be compared.
    const auto [it, inserted] = settings.emplace(key, value);
    if (inserted)
        return true;
    if (it->second == value)
        return false;
    it->second = value;
    return true;
}

} // namespace Zv::Plot
