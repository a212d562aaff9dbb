/*
 * Keeps weak pointers to a fixed set of markers and does the shared work on them: listening,
 * comparing and moving. Signals from the markers come in through two slots, which pass on only
 * those of the first living marker as markerChanged. Moves go the other way, through the plottable
 * of each marker, along with the keep-position flag.
 */
#include "plot/markers/markerlocationeditorimpl.h"

#include "plot/markers/plottablemarker.h"
#include "plot/plot/plottable.h"
#include "plot/types/nearlyequal.h"

#include <map>

namespace Zv::Plot {

MarkerLocationEditorImpl::MarkerLocationEditorImpl(const std::set<PlottableMarker *> &markers,
                                                   QObject *parent)
    : QObject(parent)
{
    // Null entries are dropped here, so a null pointer found in m_markers later means that the
    // marker has been deleted. The set orders pointers by address, which alone decides which
    // marker counts as the first.
    for (PlottableMarker *marker : markers) {
        if (!marker)
            continue;
        m_markers.emplace_back(marker);
        connect(marker, &PlottableMarker::posChanged, this,
                &MarkerLocationEditorImpl::onMarkerPosChanged);
        connect(marker, &Marker::posTypeChanged, this,
                &MarkerLocationEditorImpl::onMarkerPosTypeChanged);
    }
}

MarkerLocationEditorImpl::~MarkerLocationEditorImpl() = default;

std::vector<PlottableMarker *> MarkerLocationEditorImpl::markers() const
{
    std::vector<PlottableMarker *> alive;
    for (const QPointer<PlottableMarker> &marker : m_markers)
        if (marker)
            alive.push_back(marker.data());
    return alive;
}

PlottableMarker *MarkerLocationEditorImpl::firstMarker() const
{
    for (const QPointer<PlottableMarker> &marker : m_markers)
        if (marker)
            return marker.data();
    return nullptr;
}

void MarkerLocationEditorImpl::onMarkerPosChanged(PlottableMarker &marker, Types::PointF position)
{
    Q_UNUSED(position)
    if (&marker == firstMarker())
        emit markerChanged(marker);
}

void MarkerLocationEditorImpl::onMarkerPosTypeChanged(Types::MarkerPositionType type)
{
    // The signal carries only the type, so the marker has to come from sender(). Called directly
    // instead of through a signal, the slot finds no sender and emits nothing.
    Q_UNUSED(type)
    auto *marker = qobject_cast<PlottableMarker *>(sender());
    if (marker && marker == firstMarker())
        emit markerChanged(*marker);
}

// With no living markers the loop never runs and the result is false.
bool MarkerLocationEditorImpl::differsFromMarkers(double x) const
{
    for (const PlottableMarker *marker : markers()) {
        const Types::PointF &position = marker->position();
        if (!position.valid || !isNearlyEqual(position.x, x))
            return true;
    }
    return false;
}

void MarkerLocationEditorImpl::moveMarkers(double x)
{
    // Each move may delete markers of the same plottable: the list is taken afresh.
    for (const QPointer<PlottableMarker> &held : std::vector<QPointer<PlottableMarker>>(m_markers)) {
        if (!held)
            continue;
        // A marker without a plottable stays where it is.
        if (Plottable *plottable = held->plottable())
            plottable->moveMarker(*held, Types::PointF(x, held->position().y, true),
                                  m_keepPosition);
    }
}

void MarkerLocationEditorImpl::setKeepPosition(bool keep)
{
    if (keep == m_keepPosition)
        return;
    // The new flag is stored before the loop because each move below passes it on. The loop runs
    // over a copy of weak pointers, so a marker deleted by an earlier move reads as null and is
    // skipped.
    m_keepPosition = keep;
    for (const QPointer<PlottableMarker> &held : std::vector<QPointer<PlottableMarker>>(m_markers)) {
        if (!held)
            continue;
        if (Plottable *plottable = held->plottable())
            plottable->moveMarker(*held, held->position(), m_keepPosition);
    }
}

int MarkerLocationEditorImpl::markersPositionType() const
{
    std::map<Types::MarkerPositionType, int> counts;
    Types::MarkerPositionType best = Types::MarkerPositionType::Anywhere;
    int bestCount = 0;
    for (const PlottableMarker *marker : markers()) {
        const Types::MarkerPositionType type = marker->positionType();
        // On a tie the type that reached the highest count first wins. For types A, B, B, A the
        // best goes to A with 1, then to B with 2; the last A also reaches 2, which is not
        // greater, so B stays.
        const int count = ++counts[type];
        // A later type replaces the best one only with a strictly greater count.
        if (count > bestCount) {
            bestCount = count;
            best = type;
        }
    }
    return int(best);
}

} // namespace Zv::Plot

#include "moc_markerlocationeditorimpl.cpp"
