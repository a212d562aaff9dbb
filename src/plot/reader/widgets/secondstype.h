#pragma once

#include <QMetaType>

namespace Zv::Plot {

// An estimate of seconds remaining: a validity flag and whole seconds.
struct SecondsType
{
    bool valid = false;
    double seconds = 0.0;

    bool operator==(const SecondsType &other) const
    {
        return valid == other.valid && seconds == other.seconds;
    }
    bool operator!=(const SecondsType &other) const { return !(*this == other); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::SecondsType)
