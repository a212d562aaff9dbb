#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodeeditorfactory.h"

#include "plot/project/projectmodelhooks.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <utility>

namespace Zv::Plot {

namespace {

// Calls visit for every node an index holds, the children and their descendants, and goes on
// after a failure; true when every call succeeded.
template<typename Visit>
bool forEachIndexedNode(const ProjectNodeIndex &index, Visit visit)
{
    bool ok = true;
    for (const auto &[id, entry] : index) {
        Q_UNUSED(id)
        if (entry.child)
            ok = visit(entry.child) && ok;
        for (ProjectNode *node : entry.descendants)
            ok = visit(node) && ok;
    }
    return ok;
}

} // namespace

ProjectNodeGroup::ProjectNodeGroup(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &name, const QString &shortDescription,
                                   const QString &longDescription, const QString &key)
    : ProjectNodeBase(model, id, name, shortDescription, longDescription, key,
                      ProjectNodeArgument())
{ }

ProjectNodeGroup::~ProjectNodeGroup()
{
    if (!parent()) {
        // Out of the tree no index above holds the children and no model shows them: they go
        // at once. Taken one by one, each would renumber the rows after it and report a change
        // of a group that is going.
        m_index.clear();
        const ProjectNodeList children = std::exchange(m_children, {});
        for (ProjectNode *child : children) {
            child->setParentAndRow(nullptr, 0);
            delete child;
        }
        return;
    }
    while (!m_children.empty()) {
        std::unique_ptr<ProjectNode> child = takeChild(m_children.front()->id());
        if (!child) {
            // Not registered as expected; still free it rather than leak or loop.
            child.reset(m_children.front());
            m_children.erase(m_children.begin());
        }
    }
    m_index.clear();
}

int ProjectNodeGroup::childCount() const
{
    return static_cast<int>(m_children.size());
}

int ProjectNodeGroup::columnCount() const
{
    return m_columnCounts.empty() ? 1 : *m_columnCounts.rbegin();
}

bool ProjectNodeGroup::acceptsChild(ProjectNode *)
{
    return true;
}

ProjectNode *ProjectNodeGroup::addChild(std::unique_ptr<ProjectNode> child)
{
    if (!child || m_children.size() >= static_cast<size_t>(INT_MAX) || !acceptsChild(child.get())
        || !registerChild(child.get())) {
        return nullptr; // the refused child is destroyed with the pointer
    }
    const int row = childCount();
    child->setParentAndRow(this, row);
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->beginInsertNodeRows(*this, row, row);
    ProjectNode *added = child.release();
    m_children.push_back(added);
    connect(added, &ProjectNode::nodeChanged, this, &ProjectNodeGroup::onChildNodeChanged);
    m_columnCounts.insert(added->columnCount());
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->endInsertNodeRows();
    emitNodeChanged();
    return added;
}

std::unique_ptr<ProjectNode> ProjectNodeGroup::takeChild(Types::ProjectNodeID id)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [id](const ProjectNode *child) { return child->id() == id; });
    if (it == m_children.end())
        return nullptr;
    ProjectNode *child = *it;
    if (!unregisterChild(child))
        return nullptr;
    const int row = static_cast<int>(it - m_children.begin());
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->beginRemoveNodeRows(*this, row, row);
    child->setParentAndRow(nullptr, 0);
    disconnect(child, &ProjectNode::nodeChanged, this, &ProjectNodeGroup::onChildNodeChanged);
    const auto next = m_children.erase(it);
    for (auto later = next; later != m_children.end(); ++later) {
        if ((*later)->row() != 0)
            (*later)->setRow((*later)->row() - 1);
    }
    const auto columns = m_columnCounts.find(child->columnCount());
    if (columns != m_columnCounts.end())
        m_columnCounts.erase(columns);
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->endRemoveNodeRows();
    emitNodeChanged();
    return std::unique_ptr<ProjectNode>(child);
}

std::vector<std::unique_ptr<ProjectNode>>
ProjectNodeGroup::takeChildrenAt(const std::set<int> &rows)
{
    // The children that can go, unregistered as takeChild does it.
    std::set<int> going;
    for (const int row : rows) {
        if (row >= 0 && row < childCount() && unregisterChild(m_children[std::size_t(row)]))
            going.insert(row);
    }
    // Runs of consecutive rows, the last run first: a removal leaves the rows before it as
    // they are, and the model hears one removal per run.
    std::vector<std::pair<int, int>> runs;
    for (auto it = going.rbegin(); it != going.rend(); ++it) {
        if (!runs.empty() && runs.back().first == *it + 1)
            runs.back().first = *it;
        else
            runs.emplace_back(*it, *it);
    }
    std::vector<std::unique_ptr<ProjectNode>> taken;
    taken.reserve(going.size());
    for (const auto &[first, last] : runs) {
        if (ProjectModelHooks *hooks = modelHooks())
            hooks->beginRemoveNodeRows(*this, first, last);
        const auto begin = m_children.begin() + first;
        const auto end = m_children.begin() + last + 1;
        for (auto it = end; it != begin;) {
            ProjectNode *child = *--it;
            child->setParentAndRow(nullptr, 0);
            disconnect(child, &ProjectNode::nodeChanged, this,
                       &ProjectNodeGroup::onChildNodeChanged);
            const auto columns = m_columnCounts.find(child->columnCount());
            if (columns != m_columnCounts.end())
                m_columnCounts.erase(columns);
            taken.emplace_back(child);
        }
        m_children.erase(begin, end);
        for (std::size_t row = std::size_t(first); row < m_children.size(); ++row)
            m_children[row]->setRow(int(row));
        if (ProjectModelHooks *hooks = modelHooks())
            hooks->endRemoveNodeRows();
    }
    std::reverse(taken.begin(), taken.end());
    if (!taken.empty())
        emitNodeChanged();
    return taken;
}

ProjectNode *ProjectNodeGroup::findNode(Types::ProjectNodeID id, bool recursive)
{
    const auto it = m_index.find(id);
    if (it == m_index.end())
        return nullptr;
    if (it->second.child)
        return it->second.child;
    if (recursive && !it->second.descendants.empty())
        return *it->second.descendants.begin();
    return nullptr;
}

const ProjectNode *ProjectNodeGroup::findNode(Types::ProjectNodeID id, bool recursive) const
{
    return const_cast<ProjectNodeGroup *>(this)->findNode(id, recursive);
}

void ProjectNodeGroup::findNodes(Types::ProjectNodeID id, bool recursive,
                                 QList<ProjectNode *> &nodes)
{
    const auto it = m_index.find(id);
    if (it == m_index.end())
        return;
    if (it->second.child) {
        nodes.append(it->second.child);
    } else if (recursive) {
        for (ProjectNode *node : it->second.descendants)
            nodes.append(node);
    }
}

void ProjectNodeGroup::findNodes(Types::ProjectNodeID id, bool recursive,
                                 QList<const ProjectNode *> &nodes) const
{
    QList<ProjectNode *> found;
    const_cast<ProjectNodeGroup *>(this)->findNodes(id, recursive, found);
    for (ProjectNode *node : qAsConst(found))
        nodes.append(node);
}

ProjectNode *ProjectNodeGroup::childAt(int row)
{
    if (static_cast<unsigned>(row) >= m_children.size())
        return nullptr;
    return m_children[static_cast<size_t>(row)];
}

const ProjectNode *ProjectNodeGroup::childAt(int row) const
{
    return const_cast<ProjectNodeGroup *>(this)->childAt(row);
}

const ProjectNodeIndex &ProjectNodeGroup::childIndex() const
{
    return m_index;
}

bool ProjectNodeGroup::isGroup() const
{
    return true;
}

QVariant ProjectNodeGroup::value() const
{
    return QVariant();
}

QVariant ProjectNodeGroup::defaultValue() const
{
    return QVariant();
}

QVariant ProjectNodeGroup::savedValue() const
{
    return QVariant();
}

QVariant ProjectNodeGroup::overrideValue() const
{
    return QVariant();
}

QString ProjectNodeGroup::valueToText(const QVariant &) const
{
    return QStringLiteral("error");
}

QVariant ProjectNodeGroup::textToValue(const QString &) const
{
    return QVariant();
}

bool ProjectNodeGroup::isOverridden() const
{
    return false;
}

QString ProjectNodeGroup::overrideSource() const
{
    return QStringLiteral("error");
}

bool ProjectNodeGroup::setSavedValueTyped(const QVariant &)
{
    return false;
}

bool ProjectNodeGroup::setOverrideValueTyped(const QVariant &, const QString &)
{
    return false;
}

QString ProjectNodeGroup::valueSyntax() const
{
    return QString();
}

QString ProjectNodeGroup::typeName() const
{
    return QString();
}

bool ProjectNodeGroup::applyEditorValue(ProjectNodeEditor *, bool)
{
    return false;
}

bool ProjectNodeGroup::showValueInEditor(ProjectNodeEditor *, bool)
{
    return false;
}

void ProjectNodeGroup::collectNodesToApply(ProjectNodePendingMap &pending,
                                           const ProjectNodeApplyOptions &options)
{
    ProjectNodeBase::collectNodesToApply(pending, options);
    for (ProjectNode *child : m_children)
        child->collectNodesToApply(pending, options);
}

bool ProjectNodeGroup::clearOverride()
{
    bool ok = true;
    for (ProjectNode *child : m_children)
        ok = child->clearOverride() && ok;
    return ok;
}

ProjectNodeList::iterator ProjectNodeGroup::childrenBegin()
{
    return m_children.begin();
}

ProjectNodeList::iterator ProjectNodeGroup::childrenEnd()
{
    return m_children.end();
}

ProjectNodeList::const_iterator ProjectNodeGroup::childrenBegin() const
{
    return m_children.cbegin();
}

ProjectNodeList::const_iterator ProjectNodeGroup::childrenEnd() const
{
    return m_children.cend();
}

bool ProjectNodeGroup::saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                                 ProjectNodeErrorList &errors)
{
    if (isSaveSkipped())
        return true;
    bool ok = true;
    for (ProjectNode *child : m_children)
        ok = child->saveToXml(file, options, errors) && ok;
    return ok;
}

bool ProjectNodeGroup::loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                                   ProjectNodeErrorList &errors)
{
    if (isLoadSkipped())
        return true;
    bool ok = true;
    // Loading may add or remove elements of dynamic groups below; walk by row.
    for (int row = 0; row < childCount(); ++row)
        ok = m_children[static_cast<size_t>(row)]->loadFromXml(file, options, errors) && ok;
    return ok;
}

bool ProjectNodeGroup::readCommandLine(const Base::App::CommandLineArguments &arguments,
                                       ProjectNodeErrorList &errors)
{
    bool ok = true;
    for (ProjectNode *child : m_children)
        ok = child->readCommandLine(arguments, errors) && ok;
    return ok;
}

bool ProjectNodeGroup::addCommandLineOption(Base::App::CommandLineArguments &arguments)
{
    bool ok = true;
    for (ProjectNode *child : m_children)
        ok = child->addCommandLineOption(arguments) && ok;
    return ok;
}

bool ProjectNodeGroup::verifyChildRegistered(const ProjectNode *child, bool direct) const
{
    bool ok = true;
    if (direct) {
        const auto it = m_index.find(child->id());
        if (it == m_index.end() || it->second.child != child) {
            qDebug() << "NODE:" << child->keyPath() << "ID:" << child->id()
                     << "NOT ADDED AS CHILD TO" << keyPath();
            ok = false;
        }
    }
    for (const auto &[id, entry] : child->childIndex()) {
        const auto own = m_index.find(id);
        auto registered = [&](const ProjectNode *node) {
            return own != m_index.end()
                    && own->second.descendants.count(const_cast<ProjectNode *>(node)) > 0;
        };
        if (entry.child && !registered(entry.child)) {
            qDebug() << "CHILD:" << entry.child->keyPath() << "ID:" << id
                     << "OF NODE:" << child->keyPath() << "NOT ADDED AS GRANDCHILD TO" << keyPath();
            ok = false;
        }
        for (const ProjectNode *node : entry.descendants) {
            if (!registered(node)) {
                qDebug() << "GRANDCHILD:" << node->keyPath() << "ID:" << id
                         << "OF NODE:" << child->keyPath() << "NOT ADDED AS GRANDCHILD TO"
                         << keyPath();
                ok = false;
            }
        }
    }
    if (const ProjectNode *up = parent()) {
        // Seen from the parent, the child lies deeper: it must be among its descendants.
        const auto it = up->childIndex().find(child->id());
        if (it == up->childIndex().end()
            || it->second.descendants.count(const_cast<ProjectNode *>(child)) == 0) {
            qDebug() << "GRANDCHILD:" << child->keyPath() << "ID:" << child->id()
                     << "OF NODE:" << keyPath() << "NOT ADDED AS GRANDCHILD TO" << up->keyPath();
            ok = false;
        }
        ok = up->verifyChildRegistered(child, false) && ok;
    }
    return ok;
}

bool ProjectNodeGroup::verifyChildUnregistered(const ProjectNode *child, bool direct) const
{
    bool ok = true;
    if (direct) {
        const auto it = m_index.find(child->id());
        if (it != m_index.end() && it->second.child == child) {
            qDebug() << "NODE:" << child->keyPath() << "NOT REMOVED AS CHILD FROM" << keyPath();
            ok = false;
        }
    }
    for (const auto &[id, entry] : child->childIndex()) {
        const auto own = m_index.find(id);
        auto registered = [&](const ProjectNode *node) {
            return own != m_index.end()
                    && own->second.descendants.count(const_cast<ProjectNode *>(node)) > 0;
        };
        if (entry.child && registered(entry.child)) {
            qDebug() << "CHILD:" << entry.child->keyPath() << "ID:" << id
                     << "OF NODE:" << child->keyPath() << "NOT REMOVED AS GRANDCHILD FROM"
                     << keyPath();
            ok = false;
        }
        for (const ProjectNode *node : entry.descendants) {
            if (registered(node)) {
                qDebug() << "GRANDCHILD:" << node->keyPath() << "ID:" << id
                         << "OF NODE:" << child->keyPath() << "NOT REMOVED AS GRANDCHILD FROM"
                         << keyPath();
                ok = false;
            }
        }
    }
    if (const ProjectNode *up = parent())
        ok = up->verifyChildUnregistered(child, false) && ok;
    return ok;
}

ProjectNodeEditor *ProjectNodeGroup::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

bool ProjectNodeGroup::registerChild(ProjectNode *child)
{
    ProjectNodeIndexEntry &entry = m_index[child->id()];
    if (entry.child)
        return false;
    entry.child = child;
    const bool ok = registerDescendants(child->childIndex());
    if (ProjectNode *up = parent())
        up->registerDescendant(child);
    return ok;
}

bool ProjectNodeGroup::registerDescendants(const ProjectNodeIndex &index)
{
    return forEachIndexedNode(index,
                              [this](ProjectNode *node) { return registerDescendant(node); });
}

bool ProjectNodeGroup::registerDescendant(ProjectNode *node)
{
    // Nodes made later mostly lie at higher addresses: the hint saves the walk down the tree
    // for them, and costs one comparison for the others.
    std::set<ProjectNode *> &nodes = m_index[node->id()].descendants;
    nodes.insert(nodes.end(), node);
    ProjectNode *up = parent();
    return up ? up->registerDescendant(node) : true;
}

bool ProjectNodeGroup::unregisterChild(ProjectNode *child)
{
    const auto it = m_index.find(child->id());
    if (it == m_index.end())
        return false;
    it->second.child = nullptr;
    const bool ok = unregisterDescendants(child->childIndex());
    if (ProjectNode *up = parent())
        up->unregisterDescendant(child);
    return ok;
}

bool ProjectNodeGroup::unregisterDescendants(const ProjectNodeIndex &index)
{
    return forEachIndexedNode(index,
                              [this](ProjectNode *node) { return unregisterDescendant(node); });
}

bool ProjectNodeGroup::unregisterDescendant(ProjectNode *node)
{
    const auto it = m_index.find(node->id());
    if (it != m_index.end()) {
        it->second.descendants.erase(node);
        if (!it->second.child && it->second.descendants.empty())
            m_index.erase(it);
    }
    ProjectNode *up = parent();
    return up ? up->unregisterDescendant(node) : true;
}

void ProjectNodeGroup::onChildNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    emit nodeChanged(id, node);
}

} // namespace Zv::Plot

#include "moc_projectnodegroup.cpp"
