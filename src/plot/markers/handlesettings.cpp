/*
 * Looks a stored keyword up in a small table for the axis direction and returns the place listed
 * beside it.
 */
#include "plot/markers/handlesettings.h"

namespace Zv::Plot {

int handlePlaceFromKeyword(const QString &keyword, Types::AxisDirection direction, int fallback)
{
    struct Entry
    {
        const char *keyword;
        int place;
    };
    // Each direction has its own list, so "left" finds nothing under Horizontal and gives the
    // fallback, while " Top " is trimmed and gives 1.
    static constexpr Entry horizontal[] = {
            {"off", 0}, {"bottomaboveaxis", 3}, {"bottombelowaxis", 2}, {"top", 1}};
    static constexpr Entry vertical[] = {{"off", 0}, {"left", 3}, {"right", 1}};
    const QString word = keyword.trimmed();
    if (direction == Types::AxisDirection::Horizontal) {
        for (const Entry &e : horizontal)
            if (word.compare(QLatin1String(e.keyword), Qt::CaseInsensitive) == 0)
                return e.place;
    } else {
        for (const Entry &e : vertical)
            if (word.compare(QLatin1String(e.keyword), Qt::CaseInsensitive) == 0)
                return e.place;
    }
    return fallback;
}

} // namespace Zv::Plot
