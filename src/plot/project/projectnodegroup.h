#pragma once

#include "plot/project/projectnodebase.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Zv::Plot {

// An inner node of the project tree. It owns its children in row order and finds them by id,
// relays its children's changes (onChildNodeChanged) and keeps the model's rows in step.
//
// The node at the top of a tree (the root, or a sub-tree not attached anywhere) keeps the index
// of every node below it by id, built on the first lookup that needs it and kept in step from
// then on; the groups below keep none. A sub-tree added or taken is therefore written into or
// out of one index, whatever its depth. A lookup below a lower group either walks that group's
// sub-tree or checks the top's nodes of the id for being below it, whichever is shorter; for
// that every group counts the nodes below it.
//
// Threading: GUI thread only, like the whole tree.
class ProjectNodeGroup : public ProjectNodeBase
{
    Q_OBJECT

public:
    ProjectNodeGroup(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                     const QString &shortDescription, const QString &longDescription,
                     const QString &key);
    ~ProjectNodeGroup() override;

    int childCount() const override;
    int columnCount() const override;
    ProjectNode *addChild(std::unique_ptr<ProjectNode> child) override;
    std::unique_ptr<ProjectNode> takeChild(Types::ProjectNodeID id) override;
    ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) override;
    const ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) const override;
    void findNodes(Types::ProjectNodeID id, bool recursive, QList<ProjectNode *> &nodes) override;
    void findNodes(Types::ProjectNodeID id, bool recursive,
                   QList<const ProjectNode *> &nodes) const override;
    ProjectNode *childAt(int row) override;
    const ProjectNode *childAt(int row) const override;
    bool isGroup() const override;
    QVariant value() const override;
    QVariant defaultValue() const override;
    QVariant savedValue() const override;
    QVariant overrideValue() const override;
    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    bool isOverridden() const override;
    QString overrideSource() const override;
    bool setSavedValueTyped(const QVariant &value) override;
    bool setOverrideValueTyped(const QVariant &value, const QString &source) override;
    QString valueSyntax() const override;
    QString typeName() const override;
    bool applyEditorValue(ProjectNodeEditor *editor, bool force) override;
    bool showValueInEditor(ProjectNodeEditor *editor, bool useDefault) override;
    void collectNodesToApply(ProjectNodePendingMap &pending,
                             const ProjectNodeApplyOptions &options) override;
    bool clearOverride() override;
    ProjectNodeList::iterator childrenBegin() override;
    ProjectNodeList::iterator childrenEnd() override;
    ProjectNodeList::const_iterator childrenBegin() const override;
    ProjectNodeList::const_iterator childrenEnd() const override;
    bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                   ProjectNodeErrorList &errors) override;
    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;
    bool readCommandLine(const Base::App::CommandLineArguments &arguments,
                         ProjectNodeErrorList &errors) override;
    bool addCommandLineOption(Base::App::CommandLineArguments &arguments) override;
    bool verifyChildRegistered(const ProjectNode *child, bool direct) const override;
    bool verifyChildUnregistered(const ProjectNode *child, bool direct) const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;
    bool registerChild(ProjectNode *child) override;
    bool unregisterChild(ProjectNode *child) override;

    // Whether the offered node may become a child; plain groups accept every node.
    virtual bool acceptsChild(ProjectNode *child);

    // Takes the children at the rows (ascending, each once; rows out of range are skipped) and
    // answers them in row order. The model hears one removal per run of adjacent rows, the last
    // run first, and the group reports one change for all of them.
    std::vector<std::unique_ptr<ProjectNode>> takeChildrenAt(const std::vector<int> &rows);

    void onChildNodeChanged(Types::ProjectNodeID id, ProjectNode &node) override;

private:
    // The nodes below the top of a tree by id, each id's nodes in address order.
    using TreeIndex = std::unordered_map<Types::ProjectNodeID, std::set<ProjectNode *>>;

    const ProjectNodeGroup *topGroup() const;
    // Adds count to the number of nodes below this group and below each group above it, and
    // answers the top group.
    ProjectNodeGroup *countNodesBelow(std::ptrdiff_t count);
    // Whether a lookup below this group walks its sub-tree rather than checking the top's
    // nodes of the id: the walk is the shorter.
    bool walksForLookup(std::size_t indexedNodes) const;
    // The top's index of the tree, built now if it was not.
    const TreeIndex &treeIndex() const;
    void indexSubTree(ProjectNode &node);
    void unindexSubTree(ProjectNode &node);
    // Detaches a child that was unregistered (row, connection, column count); the caller
    // removes it from m_children.
    void releaseChild(ProjectNode &child);

    ProjectNodeList m_children; // owned, in row order
    std::unordered_map<Types::ProjectNodeID, ProjectNode *> m_childrenById;
    // Only while the group is the top of its tree and a lookup has needed it.
    mutable std::unique_ptr<TreeIndex> m_treeIndex;
    std::size_t m_nodesBelow = 0;
    std::multiset<int> m_columnCounts;
};

} // namespace Zv::Plot
