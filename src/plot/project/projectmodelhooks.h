#pragma once

class QWidget;

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;
class ProjectNodeDynamicGroup;

// What the nodes of a tree need of the model that owns the tree: run-time ids for elements of
// dynamic groups, the restart prompt and the row notifications of the item model. The project
// model implements it; a tree without a model (nullptr) simply skips these calls.
class ProjectModelHooks
{
public:
    virtual ~ProjectModelHooks() = default;

    // The model itself, as the nodes hand it out through ProjectNode::model().
    virtual ProjectModel *projectModel() = 0;

    virtual unsigned allocateRuntimeId() = 0;
    virtual void releaseRuntimeId(unsigned id) = 0;
    virtual unsigned firstRuntimeId() const = 0;

    virtual void promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent) = 0;

    // Rows first..last of the group are about to be inserted / have been inserted. Groups call
    // these for every change, also while they are still being built outside the model's tree
    // or after they were taken out of it; the model ignores groups that are not in its tree.
    virtual void beginInsertNodeRows(ProjectNode &group, int first, int last) = 0;
    virtual void endInsertNodeRows() = 0;
    // Rows first..last of the group are about to be removed / have been removed.
    virtual void beginRemoveNodeRows(ProjectNode &group, int first, int last) = 0;
    virtual void endRemoveNodeRows() = 0;

    // True while the renaming of dynamic groups' elements is held (see
    // ProjectModel::RenumberingHold): a group that loses an element then renames the elements
    // that stay when the hold ends, and asks for that with renumberWhenReleased. A model that
    // never holds keeps these.
    virtual bool isRenumberingHeld() const { return false; }
    virtual void renumberWhenReleased(ProjectNodeDynamicGroup &) { }
};

} // namespace Zv::Plot
