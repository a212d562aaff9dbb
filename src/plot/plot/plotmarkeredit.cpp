// The plot's markers selected from outside (the marker table, the project) and the notes and
// delta markers the user hangs on them. The plot finds the markers; the marker layer's parts
// make the notes and delta markers and hand them to the marker manager.

#include "plot/plot/plot.h"

#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottablegroup.h"

#include <vector>

namespace Zv::Plot {

void Plot::setMarkerSelection(MarkerSelection selection)
{
    if (m_parts->isMarkerSelectionGuarded())
        return;
    m_parts->setMarkerSelectionGuard(true);
    // Identifiers first: a group's reports may change the group map.
    std::vector<Types::PlottableGroupID> ids;
    ids.reserve(m_groups.size());
    for (const auto &entry : m_groups)
        ids.push_back(entry.first);
    for (const Types::PlottableGroupID id : ids) {
        PlottableGroup *group = findPlottableGroup(id);
        if (!group)
            continue;
        MarkerSelection own;
        for (const UniqueMarkerID &marker : selection)
            if (marker.plottable.group == id)
                own.insert(marker);
        group->setMarkerSelection(own);
    }
    m_parts->setMarkerSelectionGuard(false);
}

bool Plot::setMarkerSelected(const UniqueMarkerID &marker, bool selected)
{
    MarkerOnPlottable *found = findMarker(marker);
    if (!found)
        return false;
    found->select(selected);
    return true;
}

bool Plot::addDeltaMarker(const UniqueMarkerID &first, const UniqueMarkerID &second,
                          Types::DeltaMarkerType type, std::optional<Types::ConnectedMarkerID> id)
{
    MarkerOnPlottable *from = findMarker(first);
    MarkerOnPlottable *to = findMarker(second);
    if (!from || !to)
        return false;
    return m_parts->addDeltaMarker(*from, first, *to, second, type, id);
}

bool Plot::addNoteMarker(const UniqueMarkerID &marker, const QString &text,
                         std::optional<QPointF> labelPosition,
                         std::optional<Types::ConnectedMarkerID> id)
{
    MarkerOnPlottable *found = findMarker(marker);
    if (!found)
        return false;
    return m_parts->addNoteMarker(*found, marker, text, labelPosition, id);
}

bool Plot::editNoteMarkers(const ConnectedMarkerSelection &selection)
{
    return m_parts->editNoteMarkers(selection, this);
}

} // namespace Zv::Plot
