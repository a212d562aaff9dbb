#pragma once

#include "plot/project/projectnodebase.h"

#include <memory>
#include <set>
#include <vector>

namespace Zv::Plot {

// An inner node of the project tree. It owns its children in row order, keeps an index of
// every node id below it (so that any descendant is found by id with one map lookup), relays
// its children's nodeChanged signals and keeps the model's rows in step.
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
    const ProjectNodeIndex &childIndex() const override;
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
    bool registerDescendants(const ProjectNodeIndex &index) override;
    bool registerDescendant(ProjectNode *node) override;
    bool unregisterDescendants(const ProjectNodeIndex &index) override;
    bool unregisterDescendant(ProjectNode *node) override;

    // Whether the offered node may become a child; plain groups accept every node.
    virtual bool acceptsChild(ProjectNode *child);
    // Takes the children at these rows in one pass, as takeChild would take each of them, and
    // reports one change of the group. The taken children come back in the order of their rows;
    // a row out of range, or a child that cannot be taken, stays.
    std::vector<std::unique_ptr<ProjectNode>> takeChildrenAt(const std::set<int> &rows);

public slots:
    void onChildNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    ProjectNodeList m_children; // owned, in row order
    ProjectNodeIndex m_index;
    std::multiset<int> m_columnCounts;
};

} // namespace Zv::Plot
