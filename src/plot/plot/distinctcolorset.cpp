#include "plot/plot/distinctcolorset.h"

namespace Zv::Plot {

DistinctColorSet::DistinctColorSet()
{
    struct Entry
    {
        int number;
        const char *name;
        QRgb rgb;
    };
    // The numbers leave gaps on purpose; the positions follow the order of this table.
    static const Entry entries[] = {
            {0, "Blue", 0xFF4363D8},   {1, "Red", 0xFFE6194B},     {2, "Green", 0xFF3CB44B},
            {4, "Orange", 0xFFF58231}, {5, "Purple", 0xFF911EB4},  {6, "Cyan", 0xFF42D4F4},
            {7, "Magenta", 0xFFF032E6}, {10, "Teal", 0xFF469990}, {12, "Brown", 0xFF9A6324},
            {14, "Maroon", 0xFF800000}, {16, "Olive", 0xFF808000}, {18, "Navy", 0xFF000075},
    };
    for (const Entry &entry : entries)
        add(entry.number, QString::fromLatin1(entry.name), QColor::fromRgba(entry.rgb));
}

} // namespace Zv::Plot
