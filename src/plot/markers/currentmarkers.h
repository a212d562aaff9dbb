#pragma once

#include "plot/markers/markerstate.h"
#include "plot/types/id1.h"
#include "plot/types/markergrouptype.h"
#include "plot/types/plotids.h"
#include "plot/types/plottableid.h"

#include <QObject>

#include <map>
#include <set>

namespace Zv::Plot {

class Axis;
class Plot;

// The bookkeeping of the plottable markers of one plot: the group type of every marker, and for
// line markers (one number on several plottables) the members of each line, by horizontal axis
// too, and the line numbers present on each plottable. A member whose plottable is missing is
// kept without axis. GUI thread only.
class CurrentMarkers : public QObject
{
    Q_OBJECT

public:
    using LineIds = std::set<Types::MarkerID>;

    explicit CurrentMarkers(Plot &plot, QObject *parent = nullptr);

    void addMarker(const UniqueMarkerID &id, Types::MarkerGroupType type);
    void removeMarker(const UniqueMarkerID &id, Types::MarkerGroupType type);
    // Removes the recorded ones of the markers; each line that loses members is reported once.
    // Linear in the size of each line, however many of its members go.
    void removeMarkers(const MarkerSelection &removed);
    // The line numbers on the plottable, ascending; one shared empty set for a plottable
    // without lines.
    const LineIds &lineMarkerIds(Types::PlottableGroupID group,
                                 const Types::PlottableID &plottable) const;

    const std::map<UniqueMarkerID, Types::MarkerGroupType, UniqueMarkerIDLess> &markerTypes() const
    {
        return m_markerTypes;
    }
    const std::map<Types::MarkerID, MarkerSelection> &lineMembers() const { return m_lineMembers; }
    const std::map<Types::MarkerID, std::map<Axis *, MarkerSelection>> &lineMembersByAxis() const
    {
        return m_lineMembersByAxis;
    }
    const std::map<UniqueMarkerID, Axis *, UniqueMarkerIDLess> &lineAxis() const
    {
        return m_lineAxis;
    }

signals:
    void requestRefreshLineMarkerHandles(Zv::Plot::Types::MarkerID markerID);

private:
    void forgetLineOnPlottable(const UniqueMarkerID &id);

    Plot &m_plot;
    std::map<UniqueMarkerID, Types::MarkerGroupType, UniqueMarkerIDLess> m_markerTypes;
    std::map<Types::MarkerID, MarkerSelection> m_lineMembers;
    std::map<Types::MarkerID, std::map<Axis *, MarkerSelection>> m_lineMembersByAxis;
    std::map<UniqueMarkerID, Axis *, UniqueMarkerIDLess> m_lineAxis;
    std::map<Types::PlottableGroupID, std::map<Types::PlottableID, LineIds>> m_plottableLineIds;
};

} // namespace Zv::Plot
