/*
 * Declares the shared node state together with leaf defaults that a subclass with children
 * replaces. Such a subclass has to override childCount and childAt as a pair, since the tree walks
 * of the base call methods on what childAt returns without a null test. It must also supply
 * adding, taking, finding and iterating, because the defaults refuse or return nothing. The parent
 * link is set from outside through setParentAndRow, and from then on paths, inherited read-only
 * state and change signals follow it.
 */
#pragma once

#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"

namespace Zv::Plot {

// The common part of every node: identity, texts, flags, apply state, the command-line option
// record and the tree position. As a leaf it has no children and no value of its own.
class ProjectNodeBase : public ProjectNode
{
    Q_OBJECT

public:
    // The new node has no parent and row 0 until setParentAndRow is called. The model may be null;
    // the node then has no project model and releases no id.
    ProjectNodeBase(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const ProjectNodeArgument &argument);
    ~ProjectNodeBase() override;

    using ProjectNode::setValue;

    QString name() const override;
    QString shortDescription() const override;
    QString longDescription() const override;
    QString key() const override;
    // The effective state, including what the parent imposes; a node can answer true after
    // setReadOnly(false).
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly, bool recursive) override;
    bool isAllReadOnly() const override;
    bool isSaveSkipped() const override;
    // Reaches all descendants, as there is no switch for this node alone.
    void setSaveSkipped(bool skip) override;
    bool isLoadSkipped() const override;
    void setLoadSkipped(bool skip) override;
    Types::ProjectNodeApplyState applyState() const override;
    void setApplyState(Types::ProjectNodeApplyState state) override;
    // The default handles this node only, so a class with children must override it to reach them.
    void collectNodesToApply(ProjectNodePendingMap &pending,
                             const ProjectNodeApplyOptions &options) override;
    int applyOrder() const override;
    void setApplyOrder(int order) override;
    void cancelPendingApply(bool recursive) override;
    ProjectModel *model() const override;
    Types::ProjectNodeID id() const override;
    ProjectNodeIdPath idPath() const override;
    QString keyPath() const override;
    QString namePath() const override;
    ProjectNodeArgument &argument() override;
    const ProjectNodeArgument &argument() const override;
    QString syntaxText() const override;
    QString typeText() const override;
    ProjectNode *parent() override;
    const ProjectNode *parent() const override;
    bool isDescendantOf(const ProjectNode *node, bool includeSelf) const override;
    bool isRelatedTo(const ProjectNode *node) const override;
    // Bounds the tree walks: for each row below this count, childAt must return a node.
    int childCount() const override;
    void countChildKinds(int &groups, int &leaves) const override;
    int dynamicElementCount(bool recursive) const override;
    int columnCount() const override;
    int row() const override;
    void appendKeyPath(QStringList &keys) const override;
    ProjectNode *addChild(std::unique_ptr<ProjectNode> child) override;
    // The returned pointer owns the child, so ignoring the result destroys it. The default finds
    // nothing and returns null.
    std::unique_ptr<ProjectNode> takeChild(Types::ProjectNodeID id) override;
    std::unique_ptr<ProjectNode> takeChildAt(int row) override;
    int removeAllChildren() override;
    ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) override;
    const ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) const override;
    void findNodes(Types::ProjectNodeID id, bool recursive, QList<ProjectNode *> &nodes) override;
    void findNodes(Types::ProjectNodeID id, bool recursive,
                   QList<const ProjectNode *> &nodes) const override;
    ProjectNode *childAt(int row) override;
    const ProjectNode *childAt(int row) const override;
    bool isGroup() const override;
    bool isDynamicGroup() const override;
    bool isHiddenOption() const override;
    void setHiddenOption(bool hidden) override;
    bool requiresRestart() const override;
    void setRequiresRestart(bool required) override;
    ProjectNodeEditor *createEditorRow(QWidget *parent, bool asRow) override;
    QString valueText() const override;
    void setDefaultValue(const QVariant &value) override;
    bool setValue(const QVariant &value) override;
    void resetToDefault(bool recursive) override;
    bool setOverride(const QVariant &value, const QString &source) override;
    // Begin and end must come from the same list, so override the four iterator methods together.
    ProjectNodeList::iterator childrenBegin() override;
    ProjectNodeList::iterator childrenEnd() override;
    ProjectNodeList::const_iterator childrenBegin() const override;
    ProjectNodeList::const_iterator childrenEnd() const override;
    void collectIds(std::set<Types::ProjectNodeID> &ids, bool recursive) const override;
    void collectNodes(std::set<ProjectNode *> &nodes, bool recursive) override;
    qint32 loadFlags() const override;
    void setLoadFlags(qint32 flags, bool recursive) override;
    void setLoadFlag(qint32 flag, bool on, bool recursive) override;
    qint32 saveFlags() const override;
    void setSaveFlags(qint32 flags, bool recursive) override;
    void setSaveFlag(qint32 flag, bool on, bool recursive) override;
    void promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent) override;
    bool verifyChildRegistered(const ProjectNode *child, bool direct) const override;
    bool verifyChildUnregistered(const ProjectNode *child, bool direct) const override;
    void setParentAndRow(ProjectNode *parent, int row) override;
    void setRow(int row) override;
    bool registerChild(ProjectNode *child) override;
    bool unregisterChild(ProjectNode *child) override;
    void setId(Types::ProjectNodeID id) override;
    void setName(const QString &name) override;
    void setShortDescription(const QString &text) override;
    void setLongDescription(const QString &text) override;
    void setKey(const QString &key) override;
    void prepareEditor(ProjectNodeEditor *editor) override;

    // The model interface the node was created with (nullptr for a tree without a model).
    ProjectModelHooks *modelHooks() const { return m_model; }

protected:
    // Emits nodeChanged with the node's own id and itself, after handing the change to the
    // parent (relayNodeChanged).
    void emitNodeChanged();
    // Hands a change to the parent group first, then emits it as the node's own nodeChanged.
    void relayNodeChanged(Types::ProjectNodeID id, ProjectNode &node);

private:
    // Not owned, and used by the destructor.
    ProjectModelHooks *m_model = nullptr;
    // Its value decides whether the destructor returns it to the model: ids from firstRuntimeId
    // upwards are given back.
    Types::ProjectNodeID m_id = 0;
    // In this initial state the node is not collected for applying, not even with IncludeApplied.
    Types::ProjectNodeApplyState m_applyState = Types::ProjectNodeApplyState::ApplyNotRequired;
    QString m_name;
    // Not owned; null for a root or a node not yet placed in a tree.
    ProjectNode *m_parent = nullptr;
    // A stored position, not a computed one, so whoever inserts or removes siblings must renumber
    // it through setRow.
    int m_row = 0;
    QString m_shortDescription;
    QString m_longDescription;
    QString m_key;
    bool m_hiddenOption = false;
    bool m_requiresRestart = false;
    // The node's own setting only; isReadOnly also asks the parent.
    bool m_readOnly = false;
    // Kept apart from the SaveFlagSkip bit in m_saveFlags, so replacing the flags does not undo
    // setSaveSkipped.
    bool m_skipSave = false;
    bool m_skipLoad = false;
    // Sorts ahead of orders from 0 upwards until setApplyOrder assigns another.
    int m_applyOrder = -1;
    ProjectNodeArgument m_argument;
    // A bit mask; its LoadFlagSkip bit makes isLoadSkipped true whatever m_skipLoad says.
    qint32 m_loadFlags = 0;
    qint32 m_saveFlags = 0;
};

} // namespace Zv::Plot
