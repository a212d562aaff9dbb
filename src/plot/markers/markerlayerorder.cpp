/*
 * Compares two marker pointers by layer index, then by address, so distinct markers never tie.
 */
#include "plot/markers/markerlayerorder.h"

#include "plot/markers/marker.h"

#include <qcustomplot.h>

#include <functional>

namespace Zv::Plot {

bool MarkerLayerOrder::operator()(const Marker *a, const Marker *b) const
{
    const int la = a && a->layer() ? a->layer()->index() : -1;
    const int lb = b && b->layer() ? b->layer()->index() : -1;
    if (la != lb)
        return la > lb;
    // std::less also orders pointers to unrelated objects, which a plain < does not guarantee.
    return std::less<const Marker *>()(a, b);
}

} // namespace Zv::Plot
