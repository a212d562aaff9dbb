#pragma once

#include <QtGlobal>

namespace Zv::Plot {

// The kind of a plot source as two numbers; {1, 1} is the timestamps of a dataset, every other
// pair a data source.
struct SourceType
{
    quint32 first = 0;
    quint32 second = 0;

    bool isTime() const { return first == 1 && second == 1; }

    static constexpr SourceType time() { return SourceType{1, 1}; }

    bool operator==(const SourceType &other) const
    {
        return first == other.first && second == other.second;
    }
    bool operator!=(const SourceType &other) const { return !(*this == other); }
};

} // namespace Zv::Plot
