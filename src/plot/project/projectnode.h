#pragma once

#include "base/util/instance.h"
#include "plot/project/projectnodeapplyoptions.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/types/enumtraits.h"
#include "plot/types/projectnodeapplystate.h"
#include "plot/types/projectnodeid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

class QWidget;

namespace Zv::Base::App {
class CommandLineArguments;
}

namespace Zv::Plot {

class ProjectModel;
class ProjectModelHooks;
class ProjectNode;
class ProjectNodeArgument;
class ProjectNodeEditor;
class XMLFile;

using ProjectNodeList = std::vector<ProjectNode *>;
// Nodes waiting to be applied, by apply order; equal orders keep their insertion order.
using ProjectNodePendingMap = std::multimap<int, ProjectNode *>;
using ProjectNodeErrorList = std::list<QString>;
using ProjectNodeIdPath = std::list<Types::ProjectNodeID>;

// One node of the project and settings tree. Every setting and every piece of project state
// is a node; groups own their children, value items hold one typed value. Code reads and
// writes settings by node id through getValue/setValue on the root (or a data-view node).
//
// A node emits nodeChanged with its own id and itself when its value, a text, its read-only
// flag or its apply state changes; groups relay their children's changes unchanged, so every
// change reaches the root. A child hands its change to its parent by a call
// (onChildNodeChanged), not through a connection of its own: a tree holds tens of thousands of
// nodes, and a connection each cost more memory than most nodes.
class ProjectNode : public QObject, public Base::Util::InstanceOf<ProjectNode>
{
    Q_OBJECT

public:
    // Load flag: a node missing from a file keeps its current value.
    static constexpr qint32 LoadFlagKeepWhenMissing = 1;
    // Load flag: the node (and a group's whole sub-tree) is not read from files.
    static constexpr qint32 LoadFlagSkip = 2;
    // Save flag: the node (and a group's whole sub-tree) is not written to files.
    static constexpr qint32 SaveFlagSkip = 1;

    ~ProjectNode() override;

    virtual QString name() const = 0;
    virtual QString shortDescription() const = 0;
    virtual QString longDescription() const = 0;
    // Element name in files; an empty key means the node is not stored.
    virtual QString key() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly, bool recursive) = 0;
    virtual bool isAllReadOnly() const = 0;
    virtual bool isSaveSkipped() const = 0;
    virtual void setSaveSkipped(bool skip) = 0;
    virtual bool isLoadSkipped() const = 0;
    virtual void setLoadSkipped(bool skip) = 0;
    virtual Types::ProjectNodeApplyState applyState() const = 0;
    virtual void setApplyState(Types::ProjectNodeApplyState state) = 0;
    virtual void collectNodesToApply(ProjectNodePendingMap &pending,
                                     const ProjectNodeApplyOptions &options)
            = 0;
    virtual int applyOrder() const = 0;
    virtual void setApplyOrder(int order) = 0;
    virtual void cancelPendingApply(bool recursive) = 0;
    virtual ProjectModel *model() const = 0;
    virtual Types::ProjectNodeID id() const = 0;
    virtual ProjectNodeIdPath idPath() const = 0;
    virtual QString keyPath() const = 0;
    virtual QString namePath() const = 0;
    virtual ProjectNodeArgument &argument() = 0;
    virtual const ProjectNodeArgument &argument() const = 0;
    virtual QString syntaxText() const = 0;
    virtual QString typeText() const = 0;
    virtual ProjectNode *parent() = 0;
    virtual const ProjectNode *parent() const = 0;
    virtual bool isDescendantOf(const ProjectNode *node, bool includeSelf) const = 0;
    virtual bool isRelatedTo(const ProjectNode *node) const = 0;
    virtual int childCount() const = 0;
    virtual void countChildKinds(int &groups, int &leaves) const = 0;
    virtual int dynamicElementCount(bool recursive) const = 0;
    virtual int columnCount() const = 0;
    virtual int row() const = 0;
    virtual void appendKeyPath(QStringList &keys) const = 0;
    // Takes ownership; answers the added child, or nullptr after destroying a refused one.
    virtual ProjectNode *addChild(std::unique_ptr<ProjectNode> child) = 0;
    virtual std::unique_ptr<ProjectNode> takeChild(Types::ProjectNodeID id) = 0;
    virtual std::unique_ptr<ProjectNode> takeChildAt(int row) = 0;
    virtual int removeAllChildren() = 0;
    virtual ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) = 0;
    virtual const ProjectNode *findNode(Types::ProjectNodeID id, bool recursive) const = 0;
    virtual void findNodes(Types::ProjectNodeID id, bool recursive, QList<ProjectNode *> &nodes)
            = 0;
    virtual void findNodes(Types::ProjectNodeID id, bool recursive,
                           QList<const ProjectNode *> &nodes) const = 0;
    virtual ProjectNode *childAt(int row) = 0;
    virtual const ProjectNode *childAt(int row) const = 0;
    virtual bool isGroup() const = 0;
    virtual bool isDynamicGroup() const = 0;
    virtual bool isHiddenOption() const = 0;
    virtual void setHiddenOption(bool hidden) = 0;
    virtual bool requiresRestart() const = 0;
    virtual void setRequiresRestart(bool required) = 0;
    virtual ProjectNodeEditor *createEditorRow(QWidget *parent, bool asRow) = 0;
    virtual QVariant value() const = 0;
    virtual QString valueText() const = 0;
    virtual QVariant defaultValue() const = 0;
    virtual void setDefaultValue(const QVariant &value) = 0;
    // Stores a new saved value; false when the node refuses it. The read-only flag does not
    // stop it (only edits through an editor respect it).
    virtual bool setValue(const QVariant &value) = 0;
    virtual void resetToDefault(bool recursive) = 0;
    virtual QVariant savedValue() const = 0;
    virtual QVariant overrideValue() const = 0;
    virtual bool setOverride(const QVariant &value, const QString &source) = 0;
    virtual QString valueToText(const QVariant &value) const = 0;
    virtual QVariant textToValue(const QString &text) const = 0;
    virtual bool isOverridden() const = 0;
    virtual QString overrideSource() const = 0;
    virtual bool clearOverride() = 0;
    virtual ProjectNodeList::iterator childrenBegin() = 0;
    virtual ProjectNodeList::iterator childrenEnd() = 0;
    virtual ProjectNodeList::const_iterator childrenBegin() const = 0;
    virtual ProjectNodeList::const_iterator childrenEnd() const = 0;
    virtual void collectIds(std::set<Types::ProjectNodeID> &ids, bool recursive) const = 0;
    virtual void collectNodes(std::set<ProjectNode *> &nodes, bool recursive) = 0;
    virtual bool applyEditorValue(ProjectNodeEditor *editor, bool force) = 0;
    virtual bool showValueInEditor(ProjectNodeEditor *editor, bool useDefault) = 0;
    virtual bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                           ProjectNodeErrorList &errors)
            = 0;
    virtual bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                             ProjectNodeErrorList &errors)
            = 0;
    virtual qint32 loadFlags() const = 0;
    virtual void setLoadFlags(qint32 flags, bool recursive) = 0;
    virtual void setLoadFlag(qint32 flag, bool on, bool recursive) = 0;
    virtual qint32 saveFlags() const = 0;
    virtual void setSaveFlags(qint32 flags, bool recursive) = 0;
    virtual void setSaveFlag(qint32 flag, bool on, bool recursive) = 0;
    virtual bool readCommandLine(const Base::App::CommandLineArguments &arguments,
                                 ProjectNodeErrorList &errors)
            = 0;
    virtual bool addCommandLineOption(Base::App::CommandLineArguments &arguments) = 0;
    virtual void promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent) = 0;
    virtual bool verifyChildRegistered(const ProjectNode *child, bool direct) const = 0;
    virtual bool verifyChildUnregistered(const ProjectNode *child, bool direct) const = 0;
    virtual ProjectNodeEditor *createEditor(QWidget *parent) = 0;
    virtual void setParentAndRow(ProjectNode *parent, int row) = 0;
    virtual void setRow(int row) = 0;
    virtual bool registerChild(ProjectNode *child) = 0;
    virtual bool unregisterChild(ProjectNode *child) = 0;
    virtual void setId(Types::ProjectNodeID id) = 0;
    virtual void setName(const QString &name) = 0;
    virtual void setShortDescription(const QString &text) = 0;
    virtual void setLongDescription(const QString &text) = 0;
    virtual void setKey(const QString &key) = 0;
    virtual QString valueSyntax() const = 0;
    virtual QString typeName() const = 0;
    virtual void prepareEditor(ProjectNodeEditor *editor) = 0;
    virtual bool setSavedValueTyped(const QVariant &value) = 0;
    virtual bool setOverrideValueTyped(const QVariant &value, const QString &source) = 0;

    // Reads the current value of the node with the id below this node. For enumerations the
    // value's text is parsed with the enumeration's keywords. False, out unchanged, when there
    // is no such node, its value is invalid or does not convert to T.
    template<typename T>
    bool getValue(Types::ProjectNodeID id, T &out) const;

    // Reads a list-valued node entry by entry (every entry must convert to T; for enumerations
    // every entry must parse as a keyword). A missing node or a bad entry empties the list and
    // answers false.
    template<typename T>
    bool getValues(Types::ProjectNodeID id, QList<T> &out) const;

    // Sets the saved value of the node with the id below this node; enumerations are written
    // as their label. False when there is no such node or it refuses the value.
    template<typename T>
    bool setValue(Types::ProjectNodeID id, const T &value);

    // Sets this node's saved value from a typed value (QString, QPointF, ...).
    template<typename T>
    bool setValue(const T &value)
    {
        return setValue(toVariant(value));
    }

    template<typename T>
    static QVariant toVariant(const T &value)
    {
        if constexpr (std::is_enum_v<T> && Types::HasEnumTraits<T>::value)
            return QVariant(Types::enumLabel<T>(static_cast<int>(value)));
        else
            return QVariant::fromValue(value);
    }

    // A change of a child (or of a node below it), handed over by the child before the child's
    // own listeners hear it: a group hands it to its own parent the same way, then emits it as
    // its own nodeChanged, so that every change reaches the root first. Other nodes hold no
    // children and ignore it.
    virtual void onChildNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
    {
        Q_UNUSED(id)
        Q_UNUSED(node)
    }

signals:
    void nodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    ProjectNode() = default;
};

template<typename T>
bool ProjectNode::getValue(Types::ProjectNodeID id, T &out) const
{
    const ProjectNode *node = findNode(id, true);
    if (!node)
        return false;
    const QVariant value = node->value();
    if (!value.isValid())
        return false;
    if constexpr (std::is_enum_v<T>) {
        static_assert(Types::HasEnumTraits<T>::value,
                      "getValue of an enumeration needs its label table (EnumTraits)");
        if (!value.canConvert<QString>())
            return false;
        return Types::parseEnumKeyword<T>(value.toString(), out);
    } else {
        if (!value.canConvert<T>())
            return false;
        out = value.value<T>();
        return true;
    }
}

template<typename T>
bool ProjectNode::getValues(Types::ProjectNodeID id, QList<T> &out) const
{
    out.clear();
    const ProjectNode *node = findNode(id, true);
    if (!node)
        return false;
    const QVariant value = node->value();
    if (!value.isValid() || !value.canConvert<QVariantList>())
        return false;
    const QVariantList entries = value.toList();
    QList<T> result;
    for (const QVariant &entry : entries) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(Types::HasEnumTraits<T>::value,
                          "getValues of an enumeration needs its label table (EnumTraits)");
            T parsed{};
            if (!entry.isValid() || !entry.canConvert<QString>()
                || !Types::parseEnumKeyword<T>(entry.toString(), parsed))
                return false;
            result.append(parsed);
        } else {
            if (!entry.isValid() || !entry.canConvert<T>())
                return false;
            result.append(entry.value<T>());
        }
    }
    out = result;
    return true;
}

template<typename T>
bool ProjectNode::setValue(Types::ProjectNodeID id, const T &value)
{
    ProjectNode *node = findNode(id, true);
    if (!node)
        return false;
    return node->setValue(toVariant(value));
}

} // namespace Zv::Plot
