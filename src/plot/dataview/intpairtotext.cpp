#include "plot/dataview/intpairtotext.h"

#include "plot/project/indexpath.h"

namespace Zv::Plot {

QString intPairToText(int a, int b)
{
    // -1 becomes the largest unsigned value, which the index path writes as "-".
    return indexPathToText({static_cast<unsigned>(a), static_cast<unsigned>(b)});
}

} // namespace Zv::Plot
