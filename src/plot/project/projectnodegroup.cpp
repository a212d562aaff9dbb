/*
 * Keeps one level of a tree of owned nodes and answers lookups by id, using an index held at the
 * top of the tree. Adding or taking a child runs through registerChild or unregisterChild, which
 * update the direct id map, the node counts up the parent chain and the top's index; the row list
 * then changes between the model's begin and end calls. Lookups try the direct children first,
 * then the index or a walk of the sub-tree. Saving, loading, command line and override calls are
 * handed down to the children, and a failure in one does not stop the others.
 */
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodeeditorfactory.h"

#include "plot/project/projectmodelhooks.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

namespace Zv::Plot {

namespace {

// Calls visit for every node below the node, depth first in row order, until visit answers
// false; false then.
template<typename Visit>
bool walkSubTree(const ProjectNode &node, Visit &visit)
{
    // The node itself is not visited, so a caller that needs it included calls its visitor on it
    // first.
    for (auto it = node.childrenBegin(); it != node.childrenEnd(); ++it) {
        if (!visit(*it) || !walkSubTree(**it, visit))
            return false;
    }
    return true;
}

// How many nodes a lookup below a lower group would rather walk than check one node of the id in
// the top's index (a check climbs the node's parents).
constexpr std::size_t walkStepsPerIndexedNode = 8;

} // namespace

ProjectNodeGroup::ProjectNodeGroup(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &name, const QString &shortDescription,
                                   const QString &longDescription, const QString &key)
    : ProjectNodeBase(model, id, name, shortDescription, longDescription, key,
                      ProjectNodeArgument())
{ }

ProjectNodeGroup::~ProjectNodeGroup()
{
    // Nobody looks this tree up any more.
    m_treeIndex.reset();
    if (!parent()) {
        // Out of the tree no model shows the children: they go at once, the last first. Taken
        // one by one, each would report a change of a group that is going.
        m_childrenById.clear();
        // The list is emptied before the first delete, so the group already shows no children
        // while their destructors run. Clearing each child's parent makes a child group take this
        // same short branch in its own destructor.
        const ProjectNodeList children = std::exchange(m_children, {});
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            (*it)->setParentAndRow(nullptr, 0);
            delete *it;
        }
        return;
    }
    // The last child first, so that no row moves.
    while (!m_children.empty()) {
        // takeChild also removes the child's nodes from the counts of the groups above and from
        // the top's index, which would otherwise keep pointers to deleted nodes.
        ProjectNode *last = m_children.back();
        std::unique_ptr<ProjectNode> child = takeChild(last->id());
        if (!child) {
            // Not registered as expected; still free it rather than leak or loop.
            child.reset(last);
            m_children.pop_back();
        }
    }
}

int ProjectNodeGroup::childCount() const
{
    return static_cast<int>(m_children.size());
}

int ProjectNodeGroup::columnCount() const
{
    // The set is sorted, so its last entry is the widest child. Children with 1, 3 and 2 columns
    // give 3; once the 3 is taken the answer falls to 2 without asking the others again.
    return m_columnCounts.empty() ? 1 : *m_columnCounts.rbegin();
}

bool ProjectNodeGroup::acceptsChild(ProjectNode *)
{
    return true;
}

ProjectNode *ProjectNodeGroup::addChild(std::unique_ptr<ProjectNode> child)
{
    // registerChild stands last because it is the only check here that changes this group's books:
    // when an earlier one refuses, there is nothing to undo. It refuses a child whose id a direct
    // child already has. The size limit keeps every row number within an int.
    if (!child || m_children.size() >= static_cast<size_t>(INT_MAX) || !acceptsChild(child.get())
        || !registerChild(child.get())) {
        return nullptr; // the refused child is destroyed with the pointer
    }
    // The new child goes to the end: with three children present it gets row 3. The model is told
    // of that row before the list grows.
    const int row = childCount();
    child->setParentAndRow(this, row);
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->beginInsertNodeRows(*this, row, row);
    // From here the plain pointer in m_children carries the ownership, and the caller gets a
    // pointer it must not delete.
    ProjectNode *added = child.release();
    m_children.push_back(added);
    m_columnCounts.insert(added->columnCount());
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->endInsertNodeRows();
    emitNodeChanged();
    return added;
}

std::unique_ptr<ProjectNode> ProjectNodeGroup::takeChild(Types::ProjectNodeID id)
{
    // Only direct children can be taken; an id found deeper in the tree answers null.
    const auto it = m_childrenById.find(id);
    if (it == m_childrenById.end())
        return nullptr;
    ProjectNode *child = it->second;
    const int row = child->row();
    // The child's stored row must agree with the list before anything is changed, so a mismatch
    // leaves the group as it was. unregisterChild comes last since it alters the map, the counts
    // and the index.
    if (row < 0 || row >= childCount() || m_children[static_cast<size_t>(row)] != child
        || !unregisterChild(child))
        return nullptr;
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->beginRemoveNodeRows(*this, row, row);
    // The column count is read here while the child is still alive and in the list; the row itself
    // goes with the erase that follows.
    releaseChild(*child);
    m_children.erase(m_children.begin() + row);
    // Each child behind the gap moves up by one. Taking row 1 of four gives the former rows 2 and
    // 3 the numbers 1 and 2; takeChild itself relies on these numbers being right.
    for (int later = row; later < childCount(); ++later)
        m_children[static_cast<size_t>(later)]->setRow(later);
    if (ProjectModelHooks *hooks = modelHooks())
        hooks->endRemoveNodeRows();
    emitNodeChanged();
    return std::unique_ptr<ProjectNode>(child);
}

std::vector<std::unique_ptr<ProjectNode>>
ProjectNodeGroup::takeChildrenAt(const std::vector<int> &rows)
{
    std::vector<int> taking;
    taking.reserve(rows.size());
    for (const int row : rows) {
        // Rows that are not above the last one kept are dropped, which also removes duplicates.
        // With six children, the rows 2, 2, 1, 5 leave 2 and 5.
        if (row < 0 || row >= childCount() || (!taking.empty() && row <= taking.back()))
            continue;
        const ProjectNode *child = m_children[static_cast<size_t>(row)];
        // A child the id map does not hold under its own id is skipped, so that unregisterChild
        // cannot refuse it later in the middle of a run.
        const auto it = m_childrenById.find(child->id());
        if (it != m_childrenById.end() && it->second == child)
            taking.push_back(row);
    }
    // Sized in advance because the runs are handled from the back: each child is put at the index
    // of its row in taking, which keeps the answer in row order.
    std::vector<std::unique_ptr<ProjectNode>> taken(taking.size());
    // With nothing to take, neither the model nor the listeners hear of a change.
    if (taking.empty())
        return taken;
    ProjectModelHooks *hooks = modelHooks();
    // From the last run of adjacent rows up: the runs still to go keep their rows.
    std::size_t end = taking.size();
    while (end > 0) {
        // Stretches the run downwards while rows are adjacent. For 1, 2, 5 the first pass takes 5
        // alone, the second takes 1 to 2, and row 5 going first has not moved them.
        std::size_t begin = end - 1;
        while (begin > 0 && taking[begin - 1] == taking[begin] - 1)
            --begin;
        const int first = taking[begin];
        const int last = taking[end - 1];
        // The whole run leaves the id map and the index before the model is told, so a lookup by
        // id made from the model's begin call no longer finds these nodes although their rows
        // still stand.
        for (std::size_t i = begin; i < end; ++i)
            unregisterChild(m_children[static_cast<size_t>(taking[i])]);
        if (hooks)
            hooks->beginRemoveNodeRows(*this, first, last);
        for (std::size_t i = begin; i < end; ++i) {
            ProjectNode *child = m_children[static_cast<size_t>(taking[i])];
            releaseChild(*child);
            taken[i].reset(child);
        }
        // The end of an erased range is exclusive, hence the one added to last.
        m_children.erase(m_children.begin() + first, m_children.begin() + last + 1);
        for (int row = first; row < childCount(); ++row)
            m_children[static_cast<size_t>(row)]->setRow(row);
        if (hooks)
            hooks->endRemoveNodeRows();
        end = begin;
    }
    // Sent after the last run, when rows, counts and index agree again.
    emitNodeChanged();
    return taken;
}

void ProjectNodeGroup::releaseChild(ProjectNode &child)
{
    child.setParentAndRow(nullptr, 0);
    // Erasing through the iterator removes a single entry; erasing by value would also drop the
    // entries of siblings with the same column count. The entry is found by the child's present
    // column count, so this relies on that count being the one addChild entered.
    const auto columns = m_columnCounts.find(child.columnCount());
    if (columns != m_columnCounts.end())
        m_columnCounts.erase(columns);
}

ProjectNode *ProjectNodeGroup::findNode(Types::ProjectNodeID id, bool recursive)
{
    // A direct child wins over deeper nodes of the same id, and is found without building the
    // index.
    const auto child = m_childrenById.find(id);
    if (child != m_childrenById.end())
        return child->second;
    if (!recursive)
        return nullptr;
    const TreeIndex &index = treeIndex();
    const auto entry = index.find(id);
    if (entry == index.end())
        return nullptr;
    // unindexSubTree drops an id together with its last node, so an indexed set has at least one
    // node and reading its first is valid.
    const std::set<ProjectNode *> &nodes = entry->second;
    // Every indexed node lies below the top, so no check of ancestry is needed there.
    if (!parent())
        return *nodes.begin();
    // Below a lower group: the node of the lowest address, as the top answers.
    if (walksForLookup(nodes.size())) {
        // std::less gives a total order even for pointers to unrelated objects, which the plain
        // operator does not promise. The walk has to run to its end, as row order says nothing
        // about addresses.
        ProjectNode *lowest = nullptr;
        auto visit = [&](ProjectNode *node) {
            if (node->id() == id && (!lowest || std::less<ProjectNode *>()(node, lowest)))
                lowest = node;
            return true;
        };
        walkSubTree(*this, visit);
        return lowest;
    }
    // The set is in address order, so the first node found below this group is also the lowest,
    // the same answer the walk gives.
    for (ProjectNode *node : nodes) {
        if (node->isDescendantOf(this, false))
            return node;
    }
    return nullptr;
}

const ProjectNode *ProjectNodeGroup::findNode(Types::ProjectNodeID id, bool recursive) const
{
    // The lookup changes no node; at most it builds the index, which is mutable.
    return const_cast<ProjectNodeGroup *>(this)->findNode(id, recursive);
}

void ProjectNodeGroup::findNodes(Types::ProjectNodeID id, bool recursive,
                                 QList<ProjectNode *> &nodes)
{
    const auto child = m_childrenById.find(id);
    // A direct child ends the search even when recursive is set: deeper nodes of the same id are
    // not listed then.
    if (child != m_childrenById.end()) {
        nodes.append(child->second);
        return;
    }
    if (!recursive)
        return;
    const TreeIndex &index = treeIndex();
    const auto entry = index.find(id);
    if (entry == index.end())
        return;
    const std::set<ProjectNode *> &indexed = entry->second;
    if (!parent()) {
        for (ProjectNode *node : indexed)
            nodes.append(node);
        return;
    }
    // Below a lower group, in address order as the top answers.
    if (walksForLookup(indexed.size())) {
        std::vector<ProjectNode *> found;
        auto visit = [&](ProjectNode *node) {
            if (node->id() == id)
                found.push_back(node);
            return true;
        };
        walkSubTree(*this, visit);
        // The walk collects in row order; sorting makes the result independent of which of the two
        // ways was chosen.
        std::sort(found.begin(), found.end(), std::less<ProjectNode *>());
        for (ProjectNode *node : found)
            nodes.append(node);
        return;
    }
    for (ProjectNode *node : indexed) {
        if (node->isDescendantOf(this, false))
            nodes.append(node);
    }
}

void ProjectNodeGroup::findNodes(Types::ProjectNodeID id, bool recursive,
                                 QList<const ProjectNode *> &nodes) const
{
    // A list of plain pointers does not convert to a list of const ones, so the result is gathered
    // first and copied over. Entries already in nodes stay.
    QList<ProjectNode *> found;
    const_cast<ProjectNodeGroup *>(this)->findNodes(id, recursive, found);
    for (ProjectNode *node : qAsConst(found))
        nodes.append(node);
}

ProjectNode *ProjectNodeGroup::childAt(int row)
{
    // A negative row becomes a huge unsigned number, so this one comparison refuses both ends: -1
    // turns into 4294967295, more than addChild lets the list hold.
    if (static_cast<unsigned>(row) >= m_children.size())
        return nullptr;
    return m_children[static_cast<size_t>(row)];
}

const ProjectNode *ProjectNodeGroup::childAt(int row) const
{
    return const_cast<ProjectNodeGroup *>(this)->childAt(row);
}

const ProjectNodeGroup *ProjectNodeGroup::topGroup() const
{
    // Only a group's addChild makes a node a parent: every parent is a group.
    const ProjectNodeGroup *top = this;
    while (const ProjectNode *up = top->parent())
        top = static_cast<const ProjectNodeGroup *>(up);
    return top;
}

ProjectNodeGroup *ProjectNodeGroup::countNodesBelow(std::ptrdiff_t count)
{
    ProjectNodeGroup *group = this;
    while (true) {
        // The count is negative when nodes leave, so the sum is formed in a signed type before it
        // is stored back.
        group->m_nodesBelow = static_cast<std::size_t>(
                static_cast<std::ptrdiff_t>(group->m_nodesBelow) + count);
        ProjectNode *up = group->parent();
        if (!up)
            return group;
        group = static_cast<ProjectNodeGroup *>(up);
    }
}

bool ProjectNodeGroup::walksForLookup(std::size_t indexedNodes) const
{
    // With three indexed nodes of the id, a group with up to 24 nodes below it is walked; from 25
    // on, the three are checked instead.
    return m_nodesBelow <= indexedNodes * walkStepsPerIndexedNode;
}

const ProjectNodeGroup::TreeIndex &ProjectNodeGroup::treeIndex() const
{
    const ProjectNodeGroup *top = topGroup();
    // The first lookup pays for a walk of the whole tree, later ones reuse the result. The index
    // is stored only once it is complete.
    if (!top->m_treeIndex) {
        auto index = std::make_unique<TreeIndex>();
        auto add = [&index](ProjectNode *node) {
            (*index)[node->id()].insert(node);
            return true;
        };
        walkSubTree(*top, add);
        top->m_treeIndex = std::move(index);
    }
    return *top->m_treeIndex;
}

void ProjectNodeGroup::indexSubTree(ProjectNode &node)
{
    // Without an index there is nothing to keep in step: a later lookup builds it from the tree as
    // it stands then. A tree can so be filled without any index upkeep until somebody searches it.
    if (!m_treeIndex)
        return;
    TreeIndex &index = *m_treeIndex;
    auto add = [&index](ProjectNode *added) {
        // Nodes made later mostly lie at higher addresses: the hint saves the walk down the
        // set for them, and costs one comparison for the others.
        std::set<ProjectNode *> &nodes = index[added->id()];
        nodes.insert(nodes.end(), added);
        return true;
    };
    // The walk covers only what lies below, so the node itself is entered separately.
    add(&node);
    walkSubTree(node, add);
}

void ProjectNodeGroup::unindexSubTree(ProjectNode &node)
{
    if (!m_treeIndex)
        return;
    TreeIndex &index = *m_treeIndex;
    // Removes this very node, not the id: other nodes with the same id stay indexed. An emptied
    // set goes too, since findNode reads the first node of a set without checking.
    auto remove = [&index](ProjectNode *removed) {
        const auto entry = index.find(removed->id());
        if (entry != index.end()) {
            entry->second.erase(removed);
            if (entry->second.empty())
                index.erase(entry);
        }
        return true;
    };
    remove(&node);
    walkSubTree(node, remove);
}

bool ProjectNodeGroup::isGroup() const
{
    return true;
}

// A group holds no value of its own. The value getters here answer an invalid QVariant, and the
// setters and editor calls answer false because nothing was stored or shown.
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
    // The base handles the group itself first; the children then add to the same map, so one call
    // gathers the whole sub-tree.
    ProjectNodeBase::collectNodesToApply(pending, options);
    for (ProjectNode *child : m_children)
        child->collectNodesToApply(pending, options);
}

bool ProjectNodeGroup::clearOverride()
{
    bool ok = true;
    // The call stands left of the &&, so each child is asked even after a failure. Answers of
    // true, false, true still reach all three children and give false. The loops for saving,
    // loading and the command line rely on the same order.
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
    // A skipped group leaves out everything below it as well, and this counts as success.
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
    // Nothing below a skipped group is read, so the children keep what they hold; the caller sees
    // no error.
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
    // The skip settings for saving and loading play no part here: every child gets to see the
    // arguments.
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
    // With direct unset the node may lie at any depth, so only its ancestry and the index are
    // checked. A failed check does not end the method, so each mismatch is logged.
    if (direct) {
        const auto it = m_childrenById.find(child->id());
        if (it == m_childrenById.end() || it->second != child) {
            qDebug() << "NODE:" << child->keyPath() << "ID:" << child->id()
                     << "NOT ADDED AS CHILD TO" << keyPath();
            ok = false;
        }
    }
    if (!child->isDescendantOf(this, false)) {
        qDebug() << "NODE:" << child->keyPath() << "ID:" << child->id() << "NOT BELOW"
                 << keyPath();
        ok = false;
    }
    // If the tree had no index yet, this call builds one, and the check then compares the tree
    // with an index made from it just now.
    const TreeIndex &index = treeIndex();
    auto indexed = [&](ProjectNode *node) {
        const auto entry = index.find(node->id());
        if (entry == index.end() || entry->second.count(node) == 0) {
            qDebug() << "NODE:" << node->keyPath() << "ID:" << node->id()
                     << "NOT IN THE INDEX OF" << topGroup()->keyPath();
            ok = false;
        }
        return true;
    };
    // The cast is needed only because the index is keyed by non-const pointers; the visitor
    // changes no node.
    indexed(const_cast<ProjectNode *>(child));
    walkSubTree(*child, indexed);
    return ok;
}

bool ProjectNodeGroup::verifyChildUnregistered(const ProjectNode *child, bool direct) const
{
    bool ok = true;
    if (direct) {
        const auto it = m_childrenById.find(child->id());
        // Another child may hold the same id by now, so only an entry for this very node counts as
        // left behind.
        if (it != m_childrenById.end() && it->second == child) {
            qDebug() << "NODE:" << child->keyPath() << "NOT REMOVED AS CHILD FROM" << keyPath();
            ok = false;
        }
    }
    const TreeIndex &index = treeIndex();
    auto notIndexed = [&](ProjectNode *node) {
        const auto entry = index.find(node->id());
        if (entry != index.end() && entry->second.count(node) > 0) {
            qDebug() << "NODE:" << node->keyPath() << "ID:" << node->id()
                     << "NOT REMOVED FROM THE INDEX OF" << topGroup()->keyPath();
            ok = false;
        }
        return true;
    };
    // The walk starts from the child, so it reaches the removed nodes even though they no longer
    // hang below this group.
    notIndexed(const_cast<ProjectNode *>(child));
    walkSubTree(*child, notIndexed);
    return ok;
}

ProjectNodeEditor *ProjectNodeGroup::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

bool ProjectNodeGroup::registerChild(ProjectNode *child)
{
    // The id must be new among the direct children only; the same id may appear elsewhere in the
    // tree. On refusal the map is unchanged and nothing has been counted.
    if (!m_childrenById.emplace(child->id(), child).second)
        return false;
    // The child's sub-tree joins this tree: its own index goes, the top's takes its nodes.
    auto *group = dynamic_cast<ProjectNodeGroup *>(child);
    // Only the top's index is updated from now on, so an index kept here would go stale and be
    // used again if the group later became a top.
    if (group)
        group->m_treeIndex.reset();
    // The child counts as well as what lies below it: a group with four nodes below adds five to
    // this group and to each one above.
    const std::size_t nodes = group ? group->m_nodesBelow + 1 : 1;
    countNodesBelow(static_cast<std::ptrdiff_t>(nodes))->indexSubTree(*child);
    return true;
}

bool ProjectNodeGroup::unregisterChild(ProjectNode *child)
{
    const auto it = m_childrenById.find(child->id());
    // A different node with the same id must not be removed in the child's place.
    if (it == m_childrenById.end() || it->second != child)
        return false;
    m_childrenById.erase(it);
    const auto *group = dynamic_cast<const ProjectNodeGroup *>(child);
    const std::size_t nodes = group ? group->m_nodesBelow + 1 : 1;
    // Mirrors registerChild. The removed group keeps its own count, which stays right when it
    // becomes the top of its own tree, and builds a new index on its first deeper lookup.
    countNodesBelow(-static_cast<std::ptrdiff_t>(nodes))->unindexSubTree(*child);
    return true;
}

void ProjectNodeGroup::onChildNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // The id and node are passed on as they came, not replaced by this group's own.
    relayNodeChanged(id, node);
}

} // namespace Zv::Plot

#include "moc_projectnodegroup.cpp"
