/*
 * Implements what all nodes share and gives the child methods the answers of a leaf. Methods that
 * walk the tree loop over the virtual childCount and childAt, so they do nothing further on a leaf
 * and work unchanged in a subclass that overrides both. Questions about paths, ancestors and
 * inherited read-only state climb through the parent pointer instead. A changed text, own
 * read-only flag or apply state is announced through emitNodeChanged, which tells the parent
 * before the node's own listeners. Other setters, such as those for flags, order and position,
 * change their field silently.
 */
#include "plot/project/projectnodebase.h"

#include "plot/project/projectmodelhooks.h"
#include "plot/project/projectnodeeditorfactory.h"

#include <utility>

namespace Zv::Plot {

namespace {

// One list serves all leaves, so that begin and end, fetched by separate calls, belong to the same
// container and compare equal. It must stay empty: an element added here would show up as a child
// of each node that uses these defaults.
ProjectNodeList &emptyChildren()
{
    static ProjectNodeList children;
    return children;
}

} // namespace

ProjectNode::~ProjectNode() = default;

ProjectNodeBase::ProjectNodeBase(ProjectModelHooks *model, Types::ProjectNodeID id,
                                 const QString &name, const QString &shortDescription,
                                 const QString &longDescription, const QString &key,
                                 const ProjectNodeArgument &argument)
    : m_model(model)
    , m_id(id)
    , m_name(name)
    , m_shortDescription(shortDescription)
    , m_longDescription(longDescription)
    , m_key(key)
    , m_argument(argument)
{ }

// Hands the id back to the model only when it lies in the runtime range; lower ids are left alone.
// The test for a negative id must come before the cast, because -1 would become the largest
// unsigned value and pass the comparison. The model is called here, so it has to outlive its
// nodes.
ProjectNodeBase::~ProjectNodeBase()
{
    if (m_model && m_id >= 0 && static_cast<unsigned>(m_id) >= m_model->firstRuntimeId())
        m_model->releaseRuntimeId(static_cast<unsigned>(m_id));
}

void ProjectNodeBase::emitNodeChanged()
{
    relayNodeChanged(m_id, *this);
}

// The id and node are passed on as received, so listeners must use these arguments, not the
// sender, to learn what changed.
void ProjectNodeBase::relayNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (m_parent)
        m_parent->onChildNodeChanged(id, node);
    emit nodeChanged(id, node);
}

QString ProjectNodeBase::name() const
{
    return m_name;
}

QString ProjectNodeBase::shortDescription() const
{
    return m_shortDescription;
}

QString ProjectNodeBase::longDescription() const
{
    return m_longDescription;
}

QString ProjectNodeBase::key() const
{
    return m_key;
}

// A read-only parent wins over the node's own flag, and the question climbs until a node says yes
// or the root is reached. The own flag is left untouched, so the node regains its own setting when
// the ancestor becomes writable.
bool ProjectNodeBase::isReadOnly() const
{
    if (m_readOnly)
        return true;
    return m_parent ? m_parent->isReadOnly() : false;
}

// Only a change of the own flag is announced. Without recursive, descendants whose effective state
// changes through this node send no signal of their own.
void ProjectNodeBase::setReadOnly(bool readOnly, bool recursive)
{
    if (m_readOnly != readOnly) {
        m_readOnly = readOnly;
        emitNodeChanged();
    }
    // Runs even when this node already had the wanted flag, since descendants may still differ.
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->setReadOnly(readOnly, true);
    }
}

bool ProjectNodeBase::isAllReadOnly() const
{
    return isReadOnly();
}

// Either source is enough: after setSaveSkipped(false) the node is still skipped while
// SaveFlagSkip is set in its save flags.
bool ProjectNodeBase::isSaveSkipped() const
{
    return m_skipSave || (m_saveFlags & SaveFlagSkip) != 0;
}

void ProjectNodeBase::setSaveSkipped(bool skip)
{
    m_skipSave = skip;
    for (int row = 0; row < childCount(); ++row)
        childAt(row)->setSaveSkipped(skip);
}

// Like isSaveSkipped, this combines the own switch with a flag bit, and clearing one leaves the
// other in force.
bool ProjectNodeBase::isLoadSkipped() const
{
    return m_skipLoad || (m_loadFlags & LoadFlagSkip) != 0;
}

void ProjectNodeBase::setLoadSkipped(bool skip)
{
    m_skipLoad = skip;
    for (int row = 0; row < childCount(); ++row)
        childAt(row)->setLoadSkipped(skip);
}

Types::ProjectNodeApplyState ProjectNodeBase::applyState() const
{
    return m_applyState;
}

void ProjectNodeBase::setApplyState(Types::ProjectNodeApplyState state)
{
    if (m_applyState == state)
        return;
    m_applyState = state;
    emitNodeChanged();
}

// Adds this node alone and does not descend; a subclass with children has to pass the call on. An
// applied node is collected only with IncludeApplied, for example flags 4, while ApplyNotRequired
// keeps a node out even then.
void ProjectNodeBase::collectNodesToApply(ProjectNodePendingMap &pending,
                                          const ProjectNodeApplyOptions &options)
{
    using State = Types::ProjectNodeApplyState;
    const State state = applyState();
    const bool notYetApplied
            = state == State::NotYetAppliedDynamic || state == State::NotYetAppliedStatic;
    const bool includeApplied = (options.flags & ProjectNodeApplyOptions::IncludeApplied) != 0
            && state != State::ApplyNotRequired;
    if (!notYetApplied && !includeApplied)
        return;
    // Asked last, so the callback sees only nodes that would otherwise be collected; an empty
    // callback skips nothing.
    if (options.skip && options.skip(*this))
        return;
    // multimap::insert places the node after the entries of an equal order.
    pending.insert(std::make_pair(applyOrder(), static_cast<ProjectNode *>(this)));
}

int ProjectNodeBase::applyOrder() const
{
    return m_applyOrder;
}

void ProjectNodeBase::setApplyOrder(int order)
{
    m_applyOrder = order;
}

// Drops waiting work without doing it: a static node is marked as applied, while direct children
// that are waiting dynamic elements are removed from the tree. With recursive, a child cancels its
// own subtree first, even if it is about to be removed.
void ProjectNodeBase::cancelPendingApply(bool recursive)
{
    using State = Types::ProjectNodeApplyState;
    if (applyState() == State::NotYetAppliedStatic)
        setApplyState(State::Applied);
    // Ids are gathered first because taking a child inside the loop would shift the rows still to
    // be visited.
    std::vector<Types::ProjectNodeID> pendingElements;
    for (int row = 0; row < childCount(); ++row) {
        ProjectNode *child = childAt(row);
        if (child->applyState() == State::NotYetAppliedDynamic)
            pendingElements.push_back(child->id());
        if (recursive)
            child->cancelPendingApply(true);
    }
    // takeChild passes ownership to the temporary pointer, and reset destroys the child at once; a
    // null result is harmless.
    for (const Types::ProjectNodeID childId : pendingElements)
        takeChild(childId).reset();
}

ProjectModel *ProjectNodeBase::model() const
{
    return m_model ? m_model->projectModel() : nullptr;
}

Types::ProjectNodeID ProjectNodeBase::id() const
{
    return m_id;
}

// The recursion reaches the root first, so the path reads from root to node: ids 1, 5 and 12 down
// the tree give 1, 5, 12.
ProjectNodeIdPath ProjectNodeBase::idPath() const
{
    ProjectNodeIdPath path = m_parent ? m_parent->idPath() : ProjectNodeIdPath();
    path.push_back(m_id);
    return path;
}

// The root's key is included, so "plot" above "axes" gives "/plot/axes". An empty key still
// contributes its slash, unlike in appendKeyPath.
QString ProjectNodeBase::keyPath() const
{
    return (m_parent ? m_parent->keyPath() : QString()) + QLatin1Char('/') + key();
}

QString ProjectNodeBase::namePath() const
{
    return (m_parent ? m_parent->namePath() : QString()) + QLatin1Char('/') + name();
}

ProjectNodeArgument &ProjectNodeBase::argument()
{
    return m_argument;
}

const ProjectNodeArgument &ProjectNodeBase::argument() const
{
    return m_argument;
}

QString ProjectNodeBase::syntaxText() const
{
    return valueSyntax();
}

QString ProjectNodeBase::typeText() const
{
    return typeName();
}

ProjectNode *ProjectNodeBase::parent()
{
    return m_parent;
}

const ProjectNode *ProjectNodeBase::parent() const
{
    return m_parent;
}

bool ProjectNodeBase::isDescendantOf(const ProjectNode *node, bool includeSelf) const
{
    if (!node)
        return false;
    if (includeSelf && node == this)
        return true;
    // Starts at the parent, so the node itself counts only through includeSelf; a null node was
    // ruled out above and could not match here.
    for (const ProjectNode *ancestor = m_parent; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == node)
            return true;
    }
    return false;
}

// True for the node itself, its ancestors and its descendants, but not for siblings. The second
// test leaves out the equal case because the first already covers it.
bool ProjectNodeBase::isRelatedTo(const ProjectNode *node) const
{
    return node && (isDescendantOf(node, true) || node->isDescendantOf(this, false));
}

int ProjectNodeBase::childCount() const
{
    return 0;
}

// Counts direct children only and overwrites both results, so callers need not set them to zero.
void ProjectNodeBase::countChildKinds(int &groups, int &leaves) const
{
    groups = 0;
    leaves = 0;
    for (int row = 0; row < childCount(); ++row) {
        if (childAt(row)->isGroup())
            ++groups;
        else
            ++leaves;
    }
}

// The node itself contributes nothing; a recursive count is the sum of what the children report.
int ProjectNodeBase::dynamicElementCount(bool recursive) const
{
    if (!recursive)
        return 0;
    int count = 0;
    for (int row = 0; row < childCount(); ++row)
        count += childAt(row)->dynamicElementCount(true);
    return count;
}

int ProjectNodeBase::columnCount() const
{
    return 1;
}

int ProjectNodeBase::row() const
{
    return m_row;
}

// An empty key ends the climb, so neither that node nor anything above it is listed. With keys
// "a", "" and "c" from the root down, the last node yields just "c". The parent is asked before
// the own key is appended, which puts the root side first.
void ProjectNodeBase::appendKeyPath(QStringList &keys) const
{
    const QString ownKey = key();
    if (ownKey.isEmpty())
        return;
    if (m_parent)
        m_parent->appendKeyPath(keys);
    keys.append(ownKey);
}

// Takes ownership and destroys the child, since a leaf has no place for it; the null result tells
// the caller that no node was added.
ProjectNode *ProjectNodeBase::addChild(std::unique_ptr<ProjectNode> child)
{
    child.reset();
    return nullptr;
}

std::unique_ptr<ProjectNode> ProjectNodeBase::takeChild(Types::ProjectNodeID)
{
    return nullptr;
}

// Finds the child by row but removes it through takeChild, so a subclass needs to implement
// removal only there. The caller becomes the owner.
std::unique_ptr<ProjectNode> ProjectNodeBase::takeChildAt(int row)
{
    ProjectNode *child = childAt(row);
    if (!child)
        return nullptr;
    return takeChild(child->id());
}

int ProjectNodeBase::removeAllChildren()
{
    int removed = 0;
    // Takes row 0 each time, because the remaining children move up after a removal.
    while (childCount() > 0) {
        std::unique_ptr<ProjectNode> child = takeChildAt(0);
        // A child that cannot be taken would otherwise be offered again forever.
        if (!child)
            break;
        child.reset();
        ++removed;
    }
    return removed;
}

ProjectNode *ProjectNodeBase::findNode(Types::ProjectNodeID, bool)
{
    return nullptr;
}

const ProjectNode *ProjectNodeBase::findNode(Types::ProjectNodeID, bool) const
{
    return nullptr;
}

// Clears the caller's list so that results of an earlier search cannot pass for matches.
void ProjectNodeBase::findNodes(Types::ProjectNodeID, bool, QList<ProjectNode *> &nodes)
{
    nodes.clear();
}

void ProjectNodeBase::findNodes(Types::ProjectNodeID, bool, QList<const ProjectNode *> &nodes) const
{
    nodes.clear();
}

ProjectNode *ProjectNodeBase::childAt(int)
{
    return nullptr;
}

const ProjectNode *ProjectNodeBase::childAt(int) const
{
    return nullptr;
}

bool ProjectNodeBase::isGroup() const
{
    return false;
}

bool ProjectNodeBase::isDynamicGroup() const
{
    return false;
}

bool ProjectNodeBase::isHiddenOption() const
{
    return m_hiddenOption;
}

void ProjectNodeBase::setHiddenOption(bool hidden)
{
    m_hiddenOption = hidden;
}

bool ProjectNodeBase::requiresRestart() const
{
    return m_requiresRestart;
}

void ProjectNodeBase::setRequiresRestart(bool required)
{
    m_requiresRestart = required;
}

// A group gets its own editor even when a row is asked for. createEditor may return null here,
// because prepareEditor checks for it.
ProjectNodeEditor *ProjectNodeBase::createEditorRow(QWidget *parent, bool asRow)
{
    if (asRow && !isGroup())
        return ProjectNodeEditorFactory::createRow(*this, parent);
    ProjectNodeEditor *editor = createEditor(parent);
    prepareEditor(editor);
    return editor;
}

QString ProjectNodeBase::valueText() const
{
    return valueToText(value());
}

void ProjectNodeBase::setDefaultValue(const QVariant &)
{ }

bool ProjectNodeBase::setValue(const QVariant &value)
{
    return setSavedValueTyped(value);
}

// Writes the default both as the saved value and as the override, the latter with the source text
// "no". Each child then resets to its own default, not to this node's.
void ProjectNodeBase::resetToDefault(bool recursive)
{
    const QVariant defaults = defaultValue();
    setValue(defaults);
    setOverride(defaults, QStringLiteral("no"));
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->resetToDefault(true);
    }
}

bool ProjectNodeBase::setOverride(const QVariant &value, const QString &source)
{
    return setOverrideValueTyped(value, source);
}

ProjectNodeList::iterator ProjectNodeBase::childrenBegin()
{
    return emptyChildren().begin();
}

ProjectNodeList::iterator ProjectNodeBase::childrenEnd()
{
    return emptyChildren().end();
}

ProjectNodeList::const_iterator ProjectNodeBase::childrenBegin() const
{
    return emptyChildren().cbegin();
}

ProjectNodeList::const_iterator ProjectNodeBase::childrenEnd() const
{
    return emptyChildren().cend();
}

// Gathers descendants without the node itself; as the result is a set, an id that occurs twice is
// kept once.
void ProjectNodeBase::collectIds(std::set<Types::ProjectNodeID> &ids, bool recursive) const
{
    for (int row = 0; row < childCount(); ++row) {
        const ProjectNode *child = childAt(row);
        if (recursive)
            child->collectIds(ids, true);
        ids.insert(child->id());
    }
}

void ProjectNodeBase::collectNodes(std::set<ProjectNode *> &nodes, bool recursive)
{
    for (int row = 0; row < childCount(); ++row) {
        ProjectNode *child = childAt(row);
        if (recursive)
            child->collectNodes(nodes, true);
        nodes.insert(child);
    }
}

qint32 ProjectNodeBase::loadFlags() const
{
    return m_loadFlags;
}

void ProjectNodeBase::setLoadFlags(qint32 flags, bool recursive)
{
    m_loadFlags = flags;
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->setLoadFlags(flags, true);
    }
}

// Changes only the bits in flag, where setLoadFlags replaces the whole mask. With flags 5,
// switching 4 off leaves 1; switching it on leaves 5.
void ProjectNodeBase::setLoadFlag(qint32 flag, bool on, bool recursive)
{
    if (on)
        m_loadFlags |= flag;
    else
        m_loadFlags &= ~flag;
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->setLoadFlag(flag, on, true);
    }
}

qint32 ProjectNodeBase::saveFlags() const
{
    return m_saveFlags;
}

void ProjectNodeBase::setSaveFlags(qint32 flags, bool recursive)
{
    m_saveFlags = flags;
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->setSaveFlags(flags, true);
    }
}

// Children apply the same bit change to their own masks, so their other save flags survive a
// recursive call.
void ProjectNodeBase::setSaveFlag(qint32 flag, bool on, bool recursive)
{
    if (on)
        m_saveFlags |= flag;
    else
        m_saveFlags &= ~flag;
    if (recursive) {
        for (int row = 0; row < childCount(); ++row)
            childAt(row)->setSaveFlag(flag, on, true);
    }
}

void ProjectNodeBase::promptRestartIfRequired(bool onlyIfRequired, bool ask, QWidget *parent)
{
    if (m_model)
        m_model->promptRestartIfRequired(onlyIfRequired, ask, parent);
}

bool ProjectNodeBase::verifyChildRegistered(const ProjectNode *, bool) const
{
    return false;
}

bool ProjectNodeBase::verifyChildUnregistered(const ProjectNode *, bool) const
{
    return false;
}

// Only records the position: nothing is announced and no former parent is told, so the caller must
// keep the parent's child list in step.
void ProjectNodeBase::setParentAndRow(ProjectNode *parent, int row)
{
    m_parent = parent;
    m_row = row;
}

void ProjectNodeBase::setRow(int row)
{
    m_row = row;
}

bool ProjectNodeBase::registerChild(ProjectNode *)
{
    return false;
}

bool ProjectNodeBase::unregisterChild(ProjectNode *)
{
    return false;
}

// Sends no signal and does not hand back the former id; the destructor looks only at the id held
// at that time.
void ProjectNodeBase::setId(Types::ProjectNodeID id)
{
    m_id = id;
}

// An equal text returns early, so listeners hear only of real changes; the setters below do the
// same.
void ProjectNodeBase::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emitNodeChanged();
}

void ProjectNodeBase::setShortDescription(const QString &text)
{
    if (m_shortDescription == text)
        return;
    m_shortDescription = text;
    emitNodeChanged();
}

void ProjectNodeBase::setLongDescription(const QString &text)
{
    if (m_longDescription == text)
        return;
    m_longDescription = text;
    emitNodeChanged();
}

void ProjectNodeBase::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emitNodeChanged();
}

// Accepts null, which lets createEditorRow pass on the result of createEditor unchecked.
void ProjectNodeBase::prepareEditor(ProjectNodeEditor *editor)
{
    if (editor)
        ProjectNodeEditorFactory::prepare(*editor);
}

} // namespace Zv::Plot

#include "moc_projectnodebase.cpp"
