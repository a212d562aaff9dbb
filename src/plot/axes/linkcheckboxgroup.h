#pragma once

#include "base/util/instance.h"

#include <QObject>

#include <set>

namespace Zv::Plot {

class LinkCheckBox;

// One column of link check boxes: the first box the user checks becomes the leader (checked);
// the other boxes then link to it (partially checked) or unlink (unchecked) with each click.
// With auto-follow a new leader links every other box at once. The group reports every link
// that starts or ends; the dialog does the rest.
//
// The boxes are not owned; a box deleted before the group leaves it. GUI thread only.
class LinkCheckBoxGroup : public QObject, public Base::Util::InstanceOf<LinkCheckBoxGroup>
{
    Q_OBJECT

public:
    explicit LinkCheckBoxGroup(QObject *parent = nullptr);
    ~LinkCheckBoxGroup() override;

    // A null box is ignored.
    void addCheckBox(LinkCheckBox *box);

    const std::set<LinkCheckBox *> &boxes() const { return m_boxes; }
    LinkCheckBox *leader() const { return m_leader; }
    const std::set<LinkCheckBox *> &linked() const { return m_linked; }
    bool autoFollowAll() const { return m_autoFollowAll; }

    // With a leader and auto-follow set: links every other box.
    void linkAll();
    // Unchecks every box, the leader too (which ends its lead), and reports each linked
    // follower as unlinked.
    void unlinkAll();

signals:
    void linkChanged(Zv::Plot::LinkCheckBox *leader, Zv::Plot::LinkCheckBox *follower,
                     bool linked);

public slots:
    // Turning auto-follow off unlinks nothing.
    void setAutoFollowAll(bool autoFollowAll);
    void onStateChanged(int state);

private:
    void setFollower(LinkCheckBox *box, bool link);
    void forget(QObject *box);

    std::set<LinkCheckBox *> m_boxes;
    LinkCheckBox *m_leader = nullptr;
    std::set<LinkCheckBox *> m_linked;
    bool m_autoFollowAll = false;
};

} // namespace Zv::Plot
