/*
 * Keeps which axes of one direction are locked together, in four places that change together:
 * m_axisGroups maps an axis to its group number, m_groups maps the number to its members, the axis
 * carries the number itself, and the project record mirrors both maps. lockAxes and unlockAxes
 * update all of them and then emit one signal if membership changed. loadAxisLock goes the other
 * way, filling the maps and the axis from the record. The record functions do nothing when their
 * node is not found, so locking then goes on in memory alone.
 */
#include "plot/plot/lockedaxesmanager.h"

#include "base/util/log.h"
#include "plot/axes/axis.h"
#include "plot/plot/plot.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodelockedaxes.h"
#include "plot/schema/projectnodelockedaxesgroup.h"
#include "plot/schema/projectnodelockedaxesgroupmember.h"
#include "plot/schema/projectnodelockedaxesgroupmembers.h"
#include "plot/schema/projectnodelockedaxesgroups.h"
#include "plot/schema/projectnodelockedaxis.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

const char *const LockedAxesManager::multipleGroupsError =
        "Could not lock selected axes. The axes are already part of multiple locking groups.";

namespace {

QString uid(quint64 number)
{
    return QString::number(number);
}

QString uid(Types::AxisID id)
{
    return QString::number(id.value());
}

void logAddFailure(const char *what, unsigned group, const ProjectNode *parent)
{
    Base::Util::appLog().writeLogLine(
            QStringLiteral("ERROR: Failed to add '%1' project node (id = %2) in %3")
                    .arg(QLatin1String(what))
                    .arg(group)
                    .arg(parent ? parent->keyPath() : QString()));
}

} // namespace

LockedAxesManager::LockedAxesManager(Plot &plot, Types::AxisDirection direction)
    : m_plot(plot)
    , m_direction(direction)
{ }

// ---- project record ----

ProjectNode *LockedAxesManager::directionNode()
{
    // The QPointer turns null when the node is destroyed, and the next call then asks the data
    // view again.
    if (!m_dataViewNode)
        m_dataViewNode = m_plot.dataView().projectNode();
    if (!m_dataViewNode)
        return nullptr;
    return m_dataViewNode->findNode(m_direction == Types::AxisDirection::Horizontal
                                            ? Ids::HorizontalAxes
                                            : Ids::VerticalAxes,
                                    true);
}

ProjectNode *LockedAxesManager::groupsNode()
{
    ProjectNode *node = directionNode();
    return node ? node->findNode(Ids::LockedAxesGroups, false) : nullptr;
}

ProjectNode *LockedAxesManager::lockedAxesNode()
{
    ProjectNode *node = directionNode();
    return node ? node->findNode(Ids::LockedAxes, false) : nullptr;
}

// The members hang below their group's element, so this gives null while the group has no element
// in the record.
ProjectNode *LockedAxesManager::membersNode(unsigned group)
{
    auto *groups = qobject_cast<ProjectNodeLockedAxesGroups *>(groupsNode());
    ProjectNode *element = groups ? groups->elementByUid(uid(group)) : nullptr;
    return element ? element->findNode(Ids::LockedAxesGroupMembers, false) : nullptr;
}

void LockedAxesManager::addGroupRecord(unsigned group)
{
    auto *groups = qobject_cast<ProjectNodeLockedAxesGroups *>(groupsNode());
    if (!groups)
        return;
    if (groups->elementByUid(uid(group)))
        return;
    if (!groups->insertElementByUid(uid(group), groups->makeElement(uid(group)), false).first)
        logAddFailure("locked axes group", group, groups);
}

void LockedAxesManager::removeGroupRecord(unsigned group)
{
    if (auto *groups = qobject_cast<ProjectNodeLockedAxesGroups *>(groupsNode()))
        groups->takeElementByUid(uid(group));
}

void LockedAxesManager::addLockedAxisRecord(Types::AxisID id, unsigned group)
{
    auto *axes = qobject_cast<ProjectNodeLockedAxes *>(lockedAxesNode());
    if (!axes)
        return;
    ProjectNode *element = axes->elementByUid(uid(id));
    // An axis that already has an element keeps it and only gets the new group number.
    if (!element) {
        element = axes->insertElementByUid(
                                uid(id),
                                axes->makeElement(uid(id),
                                                  Types::ProjectNodeApplyState::ApplyNotRequired),
                                false)
                          .first;
    }
    if (!element || !element->setValue(Ids::LockedAxisGroupId, group))
        logAddFailure("locked axis", group, axes);
}

void LockedAxesManager::removeLockedAxisRecord(Types::AxisID id)
{
    if (auto *axes = qobject_cast<ProjectNodeLockedAxes *>(lockedAxesNode()))
        axes->takeElementByUid(uid(id));
}

void LockedAxesManager::addMemberRecord(unsigned group, Types::AxisID id)
{
    auto *members = qobject_cast<ProjectNodeLockedAxesGroupMembers *>(membersNode(group));
    if (!members)
        return;
    if (members->elementByUid(uid(id)))
        return;
    if (!members->insertElementByUid(uid(id), members->makeElement(uid(id)), false).first)
        logAddFailure("locked axes group member", group, members);
}

void LockedAxesManager::removeMemberRecord(unsigned group, Types::AxisID id)
{
    if (auto *members = qobject_cast<ProjectNodeLockedAxesGroupMembers *>(membersNode(group)))
        members->takeElementByUid(uid(id));
}

// False when the axis is not found or already carries this group; loadAxisLock uses that to emit
// only on a real change.
bool LockedAxesManager::setAxisLockGroup(Types::AxisID id, const std::optional<quint32> &group)
{
    Axis *axis = m_plot.findAxis(id, m_direction);
    if (!axis || axis->lockGroup() == group)
        return false;
    axis->setLockGroup(group);
    return true;
}

// ---- groups ----

bool LockedAxesManager::lockAxes(const std::set<Types::AxisID> &ids,
                                 std::vector<std::string> &errors)
{
    // Fewer than two axes cannot form a group; errors left by the caller still make the result
    // false.
    if (ids.size() <= 1)
        return errors.empty();

    std::set<unsigned> existing;
    for (const Types::AxisID id : ids) {
        const auto it = m_axisGroups.find(id);
        if (it != m_axisGroups.end())
            existing.insert(it->second);
    }
    if (existing.size() > 1) {
        errors.emplace_back(multipleGroupsError);
        return false;
    }

    bool changed = false;
    const auto groupOf = [this](Types::AxisID id) -> std::optional<unsigned> {
        const auto it = m_axisGroups.find(id);
        if (it == m_axisGroups.end())
            return std::nullopt;
        return it->second;
    };
    const auto enter = [this](Types::AxisID id, unsigned group) {
        if (m_axisGroups.count(id))
            return;
        m_axisGroups.emplace(id, group);
        addLockedAxisRecord(id, group);
    };
    // Runs again for axes that are members already, since each pair passes both; only a real
    // insertion writes the record and sets changed.
    const auto join = [this, &changed](Types::AxisID id, unsigned group) {
        if (!m_groups[group].insert(id).second)
            return;
        addMemberRecord(group, id);
        setAxisLockGroup(id, group);
        changed = true;
    };

    // The first id is also paired with itself, so it has a group before the others are looked at,
    // and each later free id then joins that group. With axes 1 and 2 free and no groups yet, the
    // pair (1, 1) creates group 0 and (1, 2) adds 2 to it; the remaining pairs find both axes
    // grouped and are skipped. A new number is one above the highest in use, so beside groups 0
    // and 3 it is 4.
    for (const Types::AxisID b : ids) {
        for (const Types::AxisID d : ids) {
            const std::optional<unsigned> groupB = groupOf(b);
            const std::optional<unsigned> groupD = groupOf(d);
            unsigned target = 0;
            if (!groupB && groupD)
                target = *groupD;
            else if (groupB && !groupD)
                target = *groupB;
            else if (groupB && groupD)
                continue;
            else if (!existing.empty())
                target = *existing.begin();
            else if (!m_groups.empty())
                target = m_groups.rbegin()->first + 1;

            // The group's record comes before its members, because addMemberRecord looks for the
            // group's element and returns silently without it.
            if (!m_groups.count(target)) {
                m_groups[target];
                addGroupRecord(target);
            }
            enter(b, target);
            enter(d, target);
            join(b, target);
            join(d, target);
        }
    }
    if (changed)
        emit lockedAxesChanged(m_direction);
    return errors.empty();
}

bool LockedAxesManager::unlockAxes(const std::set<Types::AxisID> &ids)
{
    bool changed = false;
    for (const Types::AxisID a : ids) {
        const auto entry = m_axisGroups.find(a);
        if (entry == m_axisGroups.end())
            continue;
        const unsigned group = entry->second;
        const auto groupIt = m_groups.find(group);
        // The group may be gone already: when an earlier id of this call dissolved it, only the
        // entry in m_axisGroups and its record remain to be removed.
        if (groupIt != m_groups.end()) {
            std::set<Types::AxisID> &members = groupIt->second;
            // All the given axes leave the group at once, before the size test below, so a lone
            // survivor is never one of them. Unlocking 1 and 2 from a group of 1, 2 and 3 leaves
            // 3, which is then released too.
            for (const Types::AxisID id : ids) {
                if (members.erase(id) == 0)
                    continue;
                removeMemberRecord(group, id);
                setAxisLockGroup(id, std::nullopt);
                changed = true;
            }
            if (members.size() == 1) {
                // Copied, because clear destroys the set's element while the id is still needed.
                const Types::AxisID other = *members.begin();
                setAxisLockGroup(other, std::nullopt);
                members.clear();
                removeMemberRecord(group, other);
                m_axisGroups.erase(other);
                removeLockedAxisRecord(other);
                changed = true;
            }
            if (members.empty()) {
                m_groups.erase(groupIt);
                removeGroupRecord(group);
            }
        }
        m_axisGroups.erase(a);
        removeLockedAxisRecord(a);
    }
    if (changed)
        emit lockedAxesChanged(m_direction);
    return true;
}

void LockedAxesManager::unlockAxis(Types::AxisID id)
{
    unlockAxes({id});
}

// The record must agree on both sides: the axis has a group number and that group lists the axis
// as a member. Axes are loaded one at a time, so a group may hold a single member until its
// partners follow. Nothing is written to the record.
bool LockedAxesManager::loadAxisLock(Types::AxisID id)
{
    auto *axes = qobject_cast<ProjectNodeLockedAxes *>(lockedAxesNode());
    ProjectNode *element = axes ? axes->elementByUid(uid(id)) : nullptr;
    unsigned group = 0;
    if (!element || !element->getValue(Ids::LockedAxisGroupId, group))
        return false;
    auto *members = qobject_cast<ProjectNodeLockedAxesGroupMembers *>(membersNode(group));
    if (!members || !members->elementByUid(uid(id)))
        return false;
    m_axisGroups.emplace(id, group);
    m_groups[group].insert(id);
    if (setAxisLockGroup(id, group))
        emit lockedAxesChanged(m_direction);
    return true;
}

void LockedAxesManager::groupInteractionState(const Axis &axis, bool &drag, bool &zoom) const
{
    // Both stay false for an axis in no group, or when no partner is found in the plot.
    drag = false;
    zoom = false;
    const auto entry = m_axisGroups.find(axis.id());
    if (entry == m_axisGroups.end())
        return;
    const auto group = m_groups.find(entry->second);
    if (group == m_groups.end())
        return;
    for (const Types::AxisID id : group->second) {
        if (id == axis.id())
            continue;
        const Axis *partner = m_plot.findAxis(id, m_direction);
        if (!partner)
            continue;
        // Each partner found overwrites both flags, so they describe one axis and are never
        // combined: with a partner that only drags followed by one that only zooms, the result is
        // zoom alone.
        drag = partner->isRangeDragEnabled();
        zoom = partner->isRangeZoomEnabled();
        if (drag && zoom)
            break;
    }
}

} // namespace Zv::Plot

#include "moc_lockedaxesmanager.cpp"
