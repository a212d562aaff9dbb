/*
 * Holds a place on the marker's layer until the items exist, and gives it back then or in the
 * destructor.
 */
#include "plot/markers/primitivemarker.h"

#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

#include <utility>

namespace Zv::Plot {

PrimitiveMarker::~PrimitiveMarker()
{
    dropItemPlace();
}

bool PrimitiveMarker::keepItemPlace()
{
    m_place = plot().addItemPlace(layer());
    return m_place != nullptr;
}

void PrimitiveMarker::dropItemPlace()
{
    // The exchange clears m_place, so a second call, such as the destructor's, passes null.
    plot().removeItemPlace(std::exchange(m_place, nullptr));
}

void PrimitiveMarker::moveItemsToLayer(QCPLayer *layer)
{
    if (m_place)
        plot().moveItemPlace(m_place, layer);
    Marker::moveItemsToLayer(layer);
}

} // namespace Zv::Plot

#include "moc_primitivemarker.cpp"
