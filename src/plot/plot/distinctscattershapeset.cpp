/*
 * Fills the pool from a fixed table whose row order decides which of equally used shapes is handed
 * out first.
 */
#include "plot/plot/distinctscattershapeset.h"

namespace Zv::Plot {

DistinctScatterShapeSet::DistinctScatterShapeSet()
{
    struct Entry
    {
        const char *name;
        QCPScatterStyle::ScatterShape shape;
    };
    // Shapes must differ: add refuses a repeated one, yet its number is used up, so later numbers
    // would no longer equal positions.
    static const Entry entries[] = {
            {"Circle", QCPScatterStyle::ssCircle},
            {"Square", QCPScatterStyle::ssSquare},
            {"Cross", QCPScatterStyle::ssCross},
            {"Diamond", QCPScatterStyle::ssDiamond},
            {"Triangle", QCPScatterStyle::ssTriangle},
            {"Plus", QCPScatterStyle::ssPlus},
            {"InvertedTriangle", QCPScatterStyle::ssTriangleInverted},
            {"Star", QCPScatterStyle::ssStar},
    };
    // Counts without gaps, so number and position agree: Diamond, the fourth row, gets 3 for both.
    int number = 0;
    for (const Entry &entry : entries)
        add(number++, QString::fromLatin1(entry.name), entry.shape);
}

} // namespace Zv::Plot
