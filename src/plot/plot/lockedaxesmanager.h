#pragma once

#include "base/util/instance.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zv::Plot {

class Axis;
class Plot;
class ProjectNode;

// The locking groups of one direction of a plot: numbered sets of at least two axes that pan
// and zoom as one. Every member axis carries its group number (its label shows "[LOCK n+1]"),
// and the data view's project record (locked-axes groups with their members, and the locked
// axes with their group number) changes in the same call, so a saved project restores the
// groups. Owned by the combined range of its direction. GUI thread only.
class LockedAxesManager : public QObject, public Base::Util::InstanceOf<LockedAxesManager>
{
    Q_OBJECT

public:
    using Groups = std::map<unsigned, std::set<Types::AxisID>>;
    using AxisGroups = std::map<Types::AxisID, unsigned>;

    static const char *const multipleGroupsError;

    LockedAxesManager(Plot &plot, Types::AxisDirection direction);

    // Puts the axes into one group: the one group some of them are in already, or a new one.
    // Axes spanning several groups are refused with an error text and nothing changes. True
    // when errors is empty afterwards.
    bool lockAxes(const std::set<Types::AxisID> &ids, std::vector<std::string> &errors);
    // Takes the axes out of their groups; a group left with one member dissolves. Always true.
    bool unlockAxes(const std::set<Types::AxisID> &ids);
    void unlockAxis(Types::AxisID id);
    // Restores the lock of one axis from the project record; false when the record lacks it.
    bool loadAxisLock(Types::AxisID id);
    // Whether the mouse may drag and zoom the partners of the axis: the states of the first
    // partner that allows both, else of the last partner visited.
    void groupInteractionState(const Axis &axis, bool &drag, bool &zoom) const;

    const Groups &groups() const { return m_groups; }
    const AxisGroups &axisGroups() const { return m_axisGroups; }
    Types::AxisDirection direction() const { return m_direction; }

signals:
    void lockedAxesChanged(Zv::Plot::Types::AxisDirection direction);

private:
    ProjectNode *directionNode();
    ProjectNode *groupsNode();
    ProjectNode *lockedAxesNode();
    ProjectNode *membersNode(unsigned group);
    void addGroupRecord(unsigned group);
    void removeGroupRecord(unsigned group);
    void addLockedAxisRecord(Types::AxisID id, unsigned group);
    void removeLockedAxisRecord(Types::AxisID id);
    void addMemberRecord(unsigned group, Types::AxisID id);
    void removeMemberRecord(unsigned group, Types::AxisID id);
    bool setAxisLockGroup(Types::AxisID id, const std::optional<quint32> &group);

    Plot &m_plot;
    Types::AxisDirection m_direction;
    Groups m_groups;
    AxisGroups m_axisGroups;
    QPointer<ProjectNode> m_dataViewNode;
};

} // namespace Zv::Plot
