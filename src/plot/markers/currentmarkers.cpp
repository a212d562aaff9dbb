/*
 * Keeps several maps of the same markers in step, each answering a different lookup. Adding a line
 * marker files it by line number, by line and axis, and by plottable; removal takes it out of each
 * and drops the containers that become empty, so a key that is present has at least one member.
 * Both end by signalling the line number, once the maps agree. Markers of other types are recorded
 * by type only and signal nothing.
 */
#include "plot/markers/currentmarkers.h"

#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"

namespace Zv::Plot {

CurrentMarkers::CurrentMarkers(Plot &plot, QObject *parent)
    : QObject(parent)
    , m_plot(plot)
{ }

void CurrentMarkers::addMarker(const UniqueMarkerID &id, Types::MarkerGroupType type)
{
    m_markerTypes[id] = type;
    if (type != Types::MarkerGroupType::Line)
        return;
    m_lineMembers[id.markerId].insert(id);
    // The axis is looked up just once, here. A missing plottable gives a null axis, which serves
    // as an ordinary key in the maps below.
    const Plottable *plottable = m_plot.findPlottable(id.plottable.group, id.plottable.plottable);
    Axis *axis = plottable ? plottable->horizontalAxis() : nullptr;
    m_lineMembersByAxis[id.markerId][axis].insert(id);
    m_lineAxis[id] = axis;
    m_plottableLineIds[id.plottable.group][id.plottable.plottable].insert(id.markerId);
    emit requestRefreshLineMarkerHandles(id.markerId);
}

void CurrentMarkers::removeMarker(const UniqueMarkerID &id, Types::MarkerGroupType type)
{
    m_markerTypes.erase(id);
    if (type != Types::MarkerGroupType::Line)
        return;
    const auto members = m_lineMembers.find(id.markerId);
    if (members != m_lineMembers.end()) {
        members->second.erase(id);
        if (members->second.empty())
            m_lineMembers.erase(members);
    }
    // The axis recorded at insertion is used instead of asking the plottable, which may be gone or
    // on another axis by now, so the member is found in the group it was filed under.
    const auto axis = m_lineAxis.find(id);
    if (axis != m_lineAxis.end()) {
        const auto byAxis = m_lineMembersByAxis.find(id.markerId);
        if (byAxis != m_lineMembersByAxis.end()) {
            const auto group = byAxis->second.find(axis->second);
            if (group != byAxis->second.end()) {
                group->second.erase(id);
                if (group->second.empty())
                    byAxis->second.erase(group);
            }
            if (byAxis->second.empty())
                m_lineMembersByAxis.erase(byAxis);
        }
        m_lineAxis.erase(axis);
    }
    forgetLineOnPlottable(id);
    emit requestRefreshLineMarkerHandles(id.markerId);
}

void CurrentMarkers::removeMarkers(const MarkerSelection &removed)
{
    std::map<Types::MarkerID, MarkerSelection> goneByLine;
    std::map<Types::MarkerID, std::map<Axis *, MarkerSelection>> goneByAxis;
    // The type comes from the record, so unrecorded ids are skipped. This pass collects the lost
    // line members in local maps and leaves m_lineMembers and m_lineMembersByAxis alone, so the
    // caller may pass a selection that lives in one of those.
    for (const UniqueMarkerID &id : removed) {
        const auto type = m_markerTypes.find(id);
        if (type == m_markerTypes.end())
            continue;
        const bool line = type->second == Types::MarkerGroupType::Line;
        m_markerTypes.erase(type);
        if (!line)
            continue;
        goneByLine[id.markerId].insert(id);
        const auto axis = m_lineAxis.find(id);
        if (axis != m_lineAxis.end()) {
            goneByAxis[id.markerId][axis->second].insert(id);
            m_lineAxis.erase(axis);
        }
        forgetLineOnPlottable(id);
    }
    for (const auto &[line, gone] : goneByLine) {
        const auto members = m_lineMembers.find(line);
        if (members == m_lineMembers.end())
            continue;
        members->second.erase(gone);
        if (members->second.empty())
            m_lineMembers.erase(members);
    }
    for (const auto &[line, axes] : goneByAxis) {
        const auto byAxis = m_lineMembersByAxis.find(line);
        if (byAxis == m_lineMembersByAxis.end())
            continue;
        for (const auto &[axis, gone] : axes) {
            const auto group = byAxis->second.find(axis);
            if (group == byAxis->second.end())
                continue;
            group->second.erase(gone);
            if (group->second.empty())
                byAxis->second.erase(group);
        }
        if (byAxis->second.empty())
            m_lineMembersByAxis.erase(byAxis);
    }
    // Signalled last and from the local map: directly connected slots see the finished state, and
    // may change the member maps without disturbing this loop.
    for (const auto &entry : goneByLine)
        emit requestRefreshLineMarkerHandles(entry.first);
}

void CurrentMarkers::forgetLineOnPlottable(const UniqueMarkerID &id)
{
    const auto group = m_plottableLineIds.find(id.plottable.group);
    if (group == m_plottableLineIds.end())
        return;
    const auto plottable = group->second.find(id.plottable.plottable);
    if (plottable != group->second.end()) {
        plottable->second.erase(id.markerId);
        if (plottable->second.empty())
            group->second.erase(plottable);
    }
    if (group->second.empty())
        m_plottableLineIds.erase(group);
}

const CurrentMarkers::LineIds &CurrentMarkers::lineMarkerIds(Types::PlottableGroupID group,
                                                             const Types::PlottableID &plottable) const
{
    // Static, because the function returns a reference that must outlive the call. A reference to
    // a found set, in contrast, ends when the plottable loses its last line.
    static const LineIds none;
    const auto g = m_plottableLineIds.find(group);
    if (g == m_plottableLineIds.end())
        return none;
    const auto p = g->second.find(plottable);
    return p == g->second.end() ? none : p->second;
}

} // namespace Zv::Plot

#include "moc_currentmarkers.cpp"
