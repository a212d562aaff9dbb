/*
 * Coordinates check boxes so that one leads and others follow it. State changes of the boxes
 * arrive in onStateChanged, which picks or drops the leader and links or unlinks the rest. Setting
 * a box's state from here re-enters that slot, so m_leader and m_linked must be right before and
 * after each such call.
 */
#include "plot/axes/linkcheckboxgroup.h"

#include "plot/axes/linkcheckbox.h"

namespace Zv::Plot {

LinkCheckBoxGroup::LinkCheckBoxGroup(QObject *parent)
    : QObject(parent)
{ }

LinkCheckBoxGroup::~LinkCheckBoxGroup()
{
    for (LinkCheckBox *box : m_boxes)
        disconnect(box, nullptr, this, nullptr);
    m_boxes.clear();
    m_linked.clear();
    m_leader = nullptr;
}

void LinkCheckBoxGroup::addCheckBox(LinkCheckBox *box)
{
    // A box added twice is turned away here, which keeps it from being connected twice.
    if (!box || !m_boxes.insert(box).second)
        return;
    connect(box, &QCheckBox::stateChanged, this, &LinkCheckBoxGroup::onStateChanged);
    // The boxes belong to the dialog; one deleted first must not be touched again.
    connect(box, &QObject::destroyed, this, &LinkCheckBoxGroup::forget);
}

void LinkCheckBoxGroup::forget(QObject *box)
{
    // Compared by address only: the box is being destroyed.
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (static_cast<QObject *>(*it) == box) {
            m_linked.erase(*it);
            if (m_leader == *it)
                m_leader = nullptr;
            // Erasing invalidates the iterator, so the loop must end here.
            m_boxes.erase(it);
            return;
        }
    }
}

void LinkCheckBoxGroup::setAutoFollowAll(bool autoFollowAll)
{
    if (autoFollowAll == m_autoFollowAll)
        return;
    m_autoFollowAll = autoFollowAll;
    // Has an effect only when switching on with a leader present; switching off leaves existing
    // links in place.
    linkAll();
}

void LinkCheckBoxGroup::setFollower(LinkCheckBox *box, bool link)
{
    if (link) {
        box->setCheckState(Qt::PartiallyChecked);
        // A changed check state has already run this method through onStateChanged, and that
        // nested call did the insert and the emit. The insert then fails here, so linkChanged goes
        // out once.
        if (m_linked.insert(box).second)
            emit linkChanged(m_leader, box, true);
    } else {
        box->setCheckState(Qt::Unchecked);
        if (m_linked.erase(box))
            emit linkChanged(m_leader, box, false);
    }
}

void LinkCheckBoxGroup::linkAll()
{
    if (!m_leader || !m_autoFollowAll)
        return;
    // A copy: the nested state changes may reach addCheckBox or a deleted box.
    const std::set<LinkCheckBox *> boxes = m_boxes;
    for (LinkCheckBox *box : boxes)
        if (box != m_leader && m_boxes.count(box))
            setFollower(box, true);
}

void LinkCheckBoxGroup::unlinkAll()
{
    const std::set<LinkCheckBox *> boxes = m_boxes;
    for (LinkCheckBox *box : boxes) {
        // A nested change may have removed the box from the group since the copy was made.
        if (!m_boxes.count(box))
            continue;
        box->setCheckState(Qt::Unchecked);
        if (m_linked.erase(box))
            emit linkChanged(m_leader, box, false);
    }
}

void LinkCheckBoxGroup::onStateChanged(int state)
{
    // sender() is null when the slot is called directly, and such a call is ignored.
    auto *box = qobject_cast<LinkCheckBox *>(sender());
    if (!box || !m_boxes.count(box))
        return;
    if (state == Qt::Checked || state == Qt::PartiallyChecked) {
        if (!m_leader) {
            unlinkAll();
            // Set before the box is checked, so that the nested call recognises the leader. The
            // check state has to be set again because unlinkAll has just cleared this box too.
            m_leader = box;
            box->setCheckState(Qt::Checked);
            linkAll();
        } else if (box == m_leader) {
            // The leader stays the leader.
        } else if (state == Qt::PartiallyChecked) {
            setFollower(box, true);
        } else {
            // A follower clicked again: it cycles between unchecked and partially checked.
            setFollower(box, false);
        }
        return;
    }
    if (box == m_leader) {
        // Runs while m_leader is still set, so that each linkChanged names the leader being left.
        unlinkAll();
        box->setCheckState(Qt::Unchecked);
        m_leader = nullptr;
    } else {
        setFollower(box, false);
    }
}

} // namespace Zv::Plot

#include "moc_linkcheckboxgroup.cpp"
