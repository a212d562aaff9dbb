/*
 * Manages a list of project nodes that can grow and shrink at run time. Each element is tracked by
 * position and by unique id, and its original name and key are remembered so that numbered ones
 * can be built from them. Adding registers an element before the group takes it; removing
 * unregisters it and closes the gap in the numbering. While the project holds renumbering, groups
 * with ids of their own move positions at once but rename later. Loading recreates elements from
 * the stored entry names, in index order, and saving rewrites the whole stored group.
 */
#include "plot/project/projectnodedynamicgroup.h"

#include "base/util/log.h"
#include "plot/project/projectmodelhooks.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Zv::Plot {

using Base::Util::appLog;

namespace {

// The highest value of a quint32; adding one would wrap round to 0.
constexpr quint32 largestUniqueId = 4294967295u;
// Fixed width of the number in an element key. The zero padding makes alphabetical order equal
// numeric order, which loadFromXml relies on.
constexpr int indexDigits = 10;

// Writes to the application log in every case; errors may be null when the caller keeps no list.
void report(ProjectNodeErrorList *errors, const QString &text)
{
    appLog().writeLogLine(text);
    if (errors)
        errors->push_back(text);
}

// Accepts ASCII digits only. Signs, spaces and empty text are refused here because toULongLong
// alone would let some of them through.
bool isDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

XMLNode::Path toPath(const QStringList &keys)
{
    return XMLNode::Path(keys.cbegin(), keys.cend());
}

} // namespace

// Carries two texts: what() holds the fixed general message, while logText holds the detailed line
// that names the id.
UniqueIdExhaustedError::UniqueIdExhaustedError(const QString &logText)
    : std::runtime_error(
            "Unable to create a new unique identifier.\nThe configuration file may be corrupt.")
    , m_logText(logText)
{ }

ProjectNodeDynamicGroup::ProjectNodeDynamicGroup(ProjectModelHooks *model, Types::ProjectNodeID id,
                                                 const QString &name,
                                                 const QString &shortDescription,
                                                 const QString &longDescription, const QString &key)
    : ProjectNodeGroup(model, id, name, shortDescription, longDescription, key)
{ }

ProjectNodeDynamicGroup::~ProjectNodeDynamicGroup()
{
    // The group destructor takes the children through the plain group operations; the element
    // maps must not point at them any more.
    m_elementsByIndex.clear();
    m_elementsByUid.clear();
    m_registrations.clear();
}

QString ProjectNodeDynamicGroup::logKeyPath() const
{
    return keyPath();
}

ProjectNode *ProjectNodeDynamicGroup::addChild(std::unique_ptr<ProjectNode> child)
{
    // Kept as a bare address because ownership moves away in the next call. After a refusal the
    // node may already be destroyed, so forgetElement compares this pointer and does not follow
    // it.
    const ProjectNode *offered = child.get();
    ProjectNode *added = ProjectNodeGroup::addChild(std::move(child));
    if (!added && offered)
        forgetElement(offered); // accepted here but refused by the group's registration
    return added;
}

// Searches all three maps by address rather than by id or row, since the element can no longer be
// asked for either. Finding nothing is fine.
void ProjectNodeDynamicGroup::forgetElement(const ProjectNode *element)
{
    for (auto it = m_elementsByIndex.begin(); it != m_elementsByIndex.end();) {
        if (it->second == element)
            it = m_elementsByIndex.erase(it);
        else
            ++it;
    }
    for (auto it = m_elementsByUid.begin(); it != m_elementsByUid.end();) {
        if (it->second == element)
            it = m_elementsByUid.erase(it);
        else
            ++it;
    }
    for (auto it = m_registrations.begin(); it != m_registrations.end();) {
        if (it->first == element)
            it = m_registrations.erase(it);
        else
            ++it;
    }
}

bool ProjectNodeDynamicGroup::acceptsChild(ProjectNode *child)
{
    if (!child)
        return false;
    auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(child);
    if (!element)
        return false;
    // Read before setId below replaces it. This is the id the element was constructed with, and
    // elementKindId returns it later.
    const int kindId = child->id();
    // The element is not yet in the list, so the current count is the row it will get: with three
    // children it becomes index 3.
    const quint64 index = static_cast<quint64>(childCount());
    const QString uid = element->uniqueId();
    if (!registerElement(element, kindId, index, uid))
        return false;

    // Only an accepted element takes a runtime id; a refused one would hold it for good.
    unsigned runtimeId = 0;
    if (ProjectModelHooks *hooks = modelHooks())
        runtimeId = hooks->allocateRuntimeId();
    else
        runtimeId = m_localRuntimeId++;
    // takeChild and takeChildAt look elements up by this id, so siblings built with the same id
    // need distinct ones from here on.
    element->setId(static_cast<Types::ProjectNodeID>(runtimeId));
    if (ProjectNode *uidNode
        = element->findNode(ProjectNodeDynamicGroupElement::uniqueIdNodeId, false)) {
        // In an index-numbered group the id follows from the position, so its node gets an empty
        // key. Otherwise the id has to be kept under a key of its own.
        if (usesIndexAsUid()) {
            uidNode->setName(QStringLiteral("Index"));
            uidNode->setKey(QString());
        } else {
            uidNode->setName(QStringLiteral("UID"));
            uidNode->setKey(QStringLiteral("uid"));
        }
    }
    return true;
}

// Enters the element in all the maps or in none. A position or unique id that is already taken
// refuses it, and only a success changes its name and key.
bool ProjectNodeDynamicGroup::registerElement(ProjectNodeDynamicGroupElement *element, int kindId,
                                              quint64 index, const QString &uid)
{
    if (!element || m_elementsByIndex.count(index) > 0)
        return false;
    m_elementsByIndex[index] = element;
    if (m_elementsByUid.count(uid) > 0) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to register elementId %1 for child node "
                               "%2 in %3. Already registered.")
                        .arg(uid, element->keyPath(), logKeyPath()));
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to register child in %1. "
                                             "OriginalChildId = %2, Index = %3, UID = %4")
                                      .arg(logKeyPath())
                                      .arg(kindId)
                                      .arg(index)
                                      .arg(uid));
        // Takes back the position entered above, so a refused element leaves no trace.
        m_elementsByIndex.erase(index);
        return false;
    }
    m_elementsByUid[uid] = element;
    // The name and key are saved before they are numbered below. Later renumbering starts from
    // these base texts, so a name does not collect one suffix after another.
    m_registrations[element] = Registration{kindId, element->name(), element->key()};
    QString name;
    QString key;
    if (elementNameAndKey(element, index, name, key)) {
        element->setName(name);
        element->setKey(key);
    }
    return true;
}

// Runs before the node leaves the list, so childCount() still includes it and the later elements
// still stand at their old rows. Everything after row moves down by one.
bool ProjectNodeDynamicGroup::unregisterElement(int row, const QString &uid)
{
    const auto indexIt = m_elementsByIndex.find(static_cast<quint64>(row));
    if (row < 0 || indexIt == m_elementsByIndex.end())
        return false;
    m_elementsByIndex.erase(indexIt);
    const auto uidIt = m_elementsByUid.find(uid);
    if (uidIt == m_elementsByUid.end())
        return false;
    m_registrations.erase(uidIt->second);
    m_elementsByUid.erase(uidIt);

    ProjectModelHooks *hooks = modelHooks();
    // Groups that use the index as id cannot wait: their ids must follow the positions at once, so
    // they take the full path below even during a hold.
    if (hooks && hooks->isRenumberingHeld() && !usesIndexAsUid()) {
        // The positions move now, the names when the hold ends.
        for (int a = row + 1; a < childCount(); ++a) {
            // Going upwards matters: slot a - 1 was emptied by the removal or by the step before,
            // so no entry is overwritten. After removing row 1 of four, 2 moves to 1 and then 3 to
            // 2.
            const auto moved = m_elementsByIndex.find(static_cast<quint64>(a));
            if (moved == m_elementsByIndex.end())
                continue;
            ProjectNodeDynamicGroupElement *element = moved->second;
            m_elementsByIndex.erase(moved);
            m_elementsByIndex[static_cast<quint64>(a - 1)] = element;
        }
        // Keeps the lowest row touched during the hold. Removing row 5 and then row 2 leaves 2,
        // and one pass from there repairs all the names; -1 means none are stale.
        if (m_staleNamesFrom < 0 || row < m_staleNamesFrom)
            m_staleNamesFrom = row;
        hooks->renumberWhenReleased(*this);
        return true;
    }

    for (int a = row + 1; a < childCount(); ++a) {
        auto *element
                = dynamic_cast<ProjectNodeDynamicGroupElement *>(ProjectNodeGroup::childAt(a));
        if (!element)
            continue;
        const quint64 from = static_cast<quint64>(a);
        const auto moved = m_elementsByIndex.find(from);
        if (moved != m_elementsByIndex.end()) {
            m_elementsByIndex.erase(moved);
            m_elementsByIndex[from - 1] = element;
        }
        // The id below is already free, because the removed element's entry is gone and the
        // earlier elements have moved. Starting from the last row would collide with ids still in
        // use.
        if (usesIndexAsUid())
            changeElementId(QString::number(a), QString::number(a - 1));
        QString name;
        QString key;
        if (elementNameAndKey(element, from - 1, name, key)) {
            element->setName(name);
            element->setKey(key);
        }
    }
    return true;
}

// Finishes the removals made during a hold. Positions are already right, so only names and keys
// are rebuilt, from the lowest affected row to the end.
void ProjectNodeDynamicGroup::renumberHeldElements()
{
    // The mark is cleared as it is read, so a second call without a new removal does nothing.
    const int first = std::exchange(m_staleNamesFrom, -1);
    if (first < 0)
        return;
    for (int row = first; row < childCount(); ++row) {
        auto *element
                = dynamic_cast<ProjectNodeDynamicGroupElement *>(ProjectNodeGroup::childAt(row));
        QString name;
        QString key;
        if (!element || !elementNameAndKey(element, static_cast<quint64>(row), name, key))
            continue;
        // Rows whose text is already right are left alone, for example when an element has been
        // renumbered in the meantime.
        if (element->name() != name)
            element->setName(name);
        if (element->key() != key)
            element->setKey(key);
    }
}

// Unregisters first and takes second, since unregisterElement needs the row and the unique id
// while the element is still in the group. Nodes that are not dynamic elements are not taken.
std::unique_ptr<ProjectNode> ProjectNodeDynamicGroup::takeChild(Types::ProjectNodeID id)
{
    ProjectNode *child = ProjectNodeGroup::findNode(id, false);
    auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(child);
    if (!element)
        return nullptr;
    if (!unregisterElement(element->row(), element->uniqueId()))
        return nullptr;
    return ProjectNodeGroup::takeChild(id);
}

std::unique_ptr<ProjectNode> ProjectNodeDynamicGroup::takeChildAt(int row)
{
    ProjectNode *child = ProjectNodeGroup::childAt(row);
    if (!child)
        return nullptr;
    // Goes through the id so that the index and id maps are updated as well; taking the row
    // directly from the base group would leave them pointing at the element.
    return takeChild(child->id());
}

int ProjectNodeDynamicGroup::removeAllChildren()
{
    // All at once: taken from the first row one by one, every element left would be renamed
    // each time.
    std::vector<QString> uids;
    uids.reserve(static_cast<std::size_t>(childCount()));
    for (auto it = childrenBegin(); it != childrenEnd(); ++it) {
        if (const auto *element = dynamic_cast<const ProjectNodeDynamicGroupElement *>(*it))
            uids.push_back(element->uniqueId());
    }
    // The returned vector is a temporary, so the elements are destroyed by the end of this
    // statement. Any child still counted below could not be found by its unique id.
    const int removed = static_cast<int>(takeElementsByUid(uids).size());
    if (childCount() > 0)
        appLog().writeLogLine(QStringLiteral("ERROR: Failed to remove element at row 0 of %1")
                                      .arg(logKeyPath()));
    return removed;
}

void ProjectNodeDynamicGroup::cancelPendingApply(bool recursive)
{
    // All at once: taken one by one, every later element would be renamed for each of them (a
    // closed project's 50 plots of a data view, each with its markers).
    using State = Types::ProjectNodeApplyState;
    if (applyState() == State::NotYetAppliedStatic)
        setApplyState(State::Applied);
    // Ids are collected first and the elements taken after the loop, because removing children
    // while iterating over them would disturb the iteration.
    std::vector<QString> pending;
    for (auto it = childrenBegin(); it != childrenEnd(); ++it) {
        ProjectNode *child = *it;
        const auto *element = dynamic_cast<const ProjectNodeDynamicGroupElement *>(child);
        if (element && child->applyState() == State::NotYetAppliedDynamic)
            pending.push_back(element->uniqueId());
        // Runs for pending elements too, before they are removed, so nested groups have settled
        // their own state by then.
        if (recursive)
            child->cancelPendingApply(true);
    }
    if (!pending.empty())
        takeElementsByUid(pending);
}

ProjectNode *ProjectNodeDynamicGroup::findNode(Types::ProjectNodeID id, bool recursive)
{
    ProjectNode *node = ProjectNodeGroup::findNode(id, recursive);
    // Hides anything that is not a dynamic element: a recursive search that hits a plain setting
    // inside an element returns null.
    return dynamic_cast<ProjectNodeDynamicGroupElement *>(node) ? node : nullptr;
}

const ProjectNode *ProjectNodeDynamicGroup::findNode(Types::ProjectNodeID id, bool recursive) const
{
    return const_cast<ProjectNodeDynamicGroup *>(this)->findNode(id, recursive);
}

ProjectNode *ProjectNodeDynamicGroup::childAt(int row)
{
    ProjectNode *node = ProjectNodeGroup::childAt(row);
    return dynamic_cast<ProjectNodeDynamicGroupElement *>(node) ? node : nullptr;
}

const ProjectNode *ProjectNodeDynamicGroup::childAt(int row) const
{
    return const_cast<ProjectNodeDynamicGroup *>(this)->childAt(row);
}

int ProjectNodeDynamicGroup::dynamicElementCount(bool recursive) const
{
    // Counts this group's children, plus those of nested dynamic groups when recursive. Two
    // elements that each hold a group of three give 2 + 6 = 8.
    int count = childCount();
    if (recursive) {
        for (auto it = childrenBegin(); it != childrenEnd(); ++it)
            count += (*it)->dynamicElementCount(true);
    }
    return count;
}

bool ProjectNodeDynamicGroup::isDynamicGroup() const
{
    return true;
}

// Deletes the stored group and then writes the current elements. Without the deletion, entries of
// elements removed since the last save would remain and come back on the next load.
bool ProjectNodeDynamicGroup::saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                                        ProjectNodeErrorList &errors)
{
    bool ok = true;
    QStringList keys;
    appendKeyPath(keys);
    if (!keys.isEmpty() && file.isEnabled() && file.root()) {
        const XMLNode::Path path = toPath(keys);
        if (file.root()->findNode(path)) {
            if (!file.root()->removeNode(path, true)) {
                report(&errors,
                       QStringLiteral("ERROR: Failed to remove setting '%1'").arg(logKeyPath()));
                ok = false;
            }
        }
    }
    // Checked after the removal above, so a group excluded from saving also loses its old stored
    // entries.
    if (isSaveSkipped())
        return ok;
    // The save call stands before && ok so that it is still made after an earlier failure; the
    // other way round, the first error would stop the remaining elements from being written.
    for (auto it = childrenBegin(); it != childrenEnd(); ++it)
        ok = (*it)->saveToXml(file, options, errors) && ok;
    return ok;
}

// Reads the group's own settings first and then creates or updates one element per stored entry. A
// bad entry is reported and makes the result false, but the others are still loaded.
bool ProjectNodeDynamicGroup::loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                                          ProjectNodeErrorList &errors)
{
    if (isLoadSkipped())
        return true;
    QStringList keys;
    appendKeyPath(keys);
    const XMLNode *groupXml = nullptr;
    if (!keys.isEmpty() && file.isEnabled() && file.root())
        groupXml = file.root()->findNode(toPath(keys));

    // Existing elements give way only if the file has this group. A file without it leaves the
    // current list untouched.
    if (options.replaceDynamicGroups && groupXml)
        removeAllChildren();

    if (!ProjectNodeGroup::loadFromXml(file, options, errors)) {
        report(&errors, QStringLiteral("ERROR: Failed to read dynamic group %1").arg(logKeyPath()));
        return false;
    }
    if (!groupXml)
        return true;

    // The set sorts the names and drops duplicates. With ten-digit numbers this gives rising
    // indices, which insertElementAt needs because it appends only at the index equal to the
    // current count.
    std::set<QString> names;
    for (auto it = groupXml->begin(); it != groupXml->end(); ++it)
        names.insert(it->first);

    const QString prefix = elementKeyPrefix();
    bool ok = true;
    for (const QString &name : names) {
        // Splits at the last underscore, so a prefix may contain underscores itself.
        // "dataset_0000000002" gives "dataset" and index 2. Names without digits there, or with
        // another prefix, are not elements and are passed over silently.
        const int separator = name.lastIndexOf(QLatin1Char('_'));
        if (separator < 0 || separator == name.size() - 1)
            continue;
        const QString number = name.mid(separator + 1);
        if (!isDecimal(number))
            continue;
        if (name.left(separator) != prefix)
            continue;
        // Checked after the prefix, so only entries that claim to belong to this group are
        // reported. "dataset_12" is an error, since keys are written with ten digits.
        if (number.size() != indexDigits) {
            report(&errors,
                   QStringLiteral("ERROR: Invalid index string in item %1 in %2")
                           .arg(name, logKeyPath()));
            ok = false;
            continue;
        }
        const quint64 index = number.toULongLong();
        // Loading comes first in the expression, so an earlier failure does not skip this entry.
        ok = loadElementFromXml(file, index, name, options, errors) && ok;
    }
    return ok;
}

ProjectNodeDynamicGroupElement *ProjectNodeDynamicGroup::elementByUid(const QString &uid) const
{
    const auto it = m_elementsByUid.find(uid);
    return it == m_elementsByUid.end() ? nullptr : it->second;
}

void ProjectNodeDynamicGroup::collectElementsByUid(
        std::map<QString, ProjectNodeDynamicGroupElement *> &elements) const
{
    for (auto it = childrenBegin(); it != childrenEnd(); ++it) {
        // Adds to the caller's map without clearing it, so several groups can be gathered into
        // one; an id already present is overwritten.
        if (auto *element = dynamic_cast<ProjectNodeDynamicGroupElement *>(*it))
            elements[element->uniqueId()] = element;
    }
}

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeDynamicGroup::takeElementByUid(const QString &uid)
{
    ProjectNodeDynamicGroupElement *element = elementByUid(uid);
    if (!element)
        return nullptr;
    std::unique_ptr<ProjectNode> taken = takeChild(element->id());
    if (!taken)
        return nullptr;
    // The cast is sound because takeChild returns dynamic elements only. Ownership passes from the
    // general pointer to the specific one.
    return std::unique_ptr<ProjectNodeDynamicGroupElement>(
            static_cast<ProjectNodeDynamicGroupElement *>(taken.release()));
}

// Takes several elements in one pass: looks up their rows, unregisters them, removes them
// together, then rebuilds the positions of those that stay. Unknown ids are ignored, and the
// elements come back in row order, not in the order of uids.
std::vector<std::unique_ptr<ProjectNodeDynamicGroupElement>>
ProjectNodeDynamicGroup::takeElementsByUid(const std::vector<QString> &uids)
{
    std::vector<std::unique_ptr<ProjectNodeDynamicGroupElement>> taken;
    // A set, so that an id given twice counts once and the rows are in ascending order.
    std::set<int> rows;
    for (const QString &uid : uids)
        if (const ProjectNodeDynamicGroupElement *element = elementByUid(uid))
            rows.insert(element->row());
    if (rows.empty())
        return taken;
    const int firstRow = *rows.begin();
    // The elements from the first taken row on, as they stand now: the ones that stay are
    // renumbered from this list afterwards.
    std::vector<ProjectNodeDynamicGroupElement *> before;
    for (int row = firstRow; row < childCount(); ++row)
        before.push_back(dynamic_cast<ProjectNodeDynamicGroupElement *>(
                ProjectNodeGroup::childAt(row)));
    std::vector<int> takenRows;
    takenRows.reserve(rows.size());
    for (const int row : rows) {
        ProjectNodeDynamicGroupElement *element = before[std::size_t(row - firstRow)];
        if (!element)
            continue;
        // Takes the element only if its id leads back to this very object; an id registered to
        // another element must not remove that one's entry.
        const auto uidIt = m_elementsByUid.find(element->uniqueId());
        if (uidIt == m_elementsByUid.end() || uidIt->second != element)
            continue;
        m_elementsByUid.erase(uidIt);
        m_registrations.erase(element);
        m_elementsByIndex.erase(static_cast<quint64>(row));
        takenRows.push_back(row);
    }
    // All at once: one removal per run of adjacent rows, and no row renumbered per element.
    for (std::unique_ptr<ProjectNode> &child : takeChildrenAt(takenRows))
        taken.emplace_back(static_cast<ProjectNodeDynamicGroupElement *>(child.release()));
    // The elements that stay, at their new positions. While the project holds its renumbering,
    // their names follow when the hold ends, as for an element taken alone.
    ProjectModelHooks *hooks = modelHooks();
    const bool namesLater = hooks && hooks->isRenumberingHeld() && !usesIndexAsUid();
    // Positions from the first gap on are dropped and entered afresh below; those before it have
    // not changed.
    for (auto it = m_elementsByIndex.lower_bound(static_cast<quint64>(firstRow));
         it != m_elementsByIndex.end();)
        it = m_elementsByIndex.erase(it);
    // Counts only what stays. Taking rows 1 and 3 of five leaves old rows 0, 2 and 4, which end at
    // 0, 1 and 2.
    int row = firstRow;
    for (std::size_t i = 0; i < before.size(); ++i) {
        ProjectNodeDynamicGroupElement *element = before[i];
        // A child that is not a dynamic element still occupies a row, so the count moves on
        // although nothing is registered.
        if (!element) {
            ++row;
            continue;
        }
        // A changed parent marks the elements just taken. They are still owned by taken, so the
        // pointer can be followed here.
        if (element->parent() != this)
            continue;
        const int was = firstRow + int(i);
        m_elementsByIndex[static_cast<quint64>(row)] = element;
        if (was != row && !namesLater) {
            // Rising order keeps each new id free: in the example above "2" becomes "1" before "4"
            // becomes "2".
            if (usesIndexAsUid())
                changeElementId(QString::number(was), QString::number(row));
            QString name;
            QString key;
            if (elementNameAndKey(element, static_cast<quint64>(row), name, key)) {
                element->setName(name);
                element->setKey(key);
            }
        }
        ++row;
    }
    if (namesLater && !taken.empty()) {
        if (m_staleNamesFrom < 0 || firstRow < m_staleNamesFrom)
            m_staleNamesFrom = firstRow;
        hooks->renumberWhenReleased(*this);
    }
    return taken;
}

// Puts an element at a stored position. Below the count, the element already there is kept and
// only adopts the new one's apply state and id; at the count the new one is appended; beyond it
// the call fails, as gaps are not allowed. The flag tells whether an element was added.
ProjectNodeDynamicGroup::ElementPair
ProjectNodeDynamicGroup::insertElementAt(quint64 index,
                                         std::unique_ptr<ProjectNodeDynamicGroupElement> element)
{
    if (element && usesIndexAsUid()) {
        bool isNumber = false;
        const quint64 uid = element->uniqueId().toULongLong(&isNumber, 10);
        // In an index-numbered group the id must equal the position, whatever number nextUniqueId
        // proposed when the element was created.
        if (isNumber && uid != index)
            element->changeUniqueId(QString::number(index));
    }
    const quint64 count = static_cast<quint64>(childCount());
    if (index < count) {
        ProjectNodeDynamicGroupElement *existing = elementAt(index);
        if (existing && element) {
            existing->setApplyState(element->applyState());
            changeElementId(existing->uniqueId(), element->uniqueId());
        }
        return {existing, false};
    }
    if (index == count) {
        auto *added = static_cast<ProjectNodeDynamicGroupElement *>(addChild(std::move(element)));
        return {added, added != nullptr};
    }
    appLog().writeLogLine(QStringLiteral("ERROR: Failed to add child at index %1 in %2. Current "
                                         "child count = %3. Child index out of order")
                                  .arg(index)
                                  .arg(logKeyPath())
                                  .arg(count));
    return {nullptr, false};
}

// Same rule as insertElementAt, but looked up by id: an existing element stays and the offered one
// is discarded after lending its apply state and id. keepApplyState leaves the existing state as
// it is.
ProjectNodeDynamicGroup::ElementPair
ProjectNodeDynamicGroup::insertElementByUid(const QString &uid,
                                            std::unique_ptr<ProjectNodeDynamicGroupElement> element,
                                            bool keepApplyState)
{
    ProjectNodeDynamicGroupElement *existing = elementByUid(uid);
    if (!existing) {
        auto *added = static_cast<ProjectNodeDynamicGroupElement *>(addChild(std::move(element)));
        return {added, added != nullptr};
    }
    if (element) {
        if (!keepApplyState)
            existing->setApplyState(element->applyState());
        changeElementId(existing->uniqueId(), element->uniqueId());
    }
    return {existing, false};
}

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeDynamicGroup::createElement(Types::ProjectNodeApplyState)
{
    // The default creates nothing, so loadElementFromXml reports a failure for a group that does
    // not override this.
    return nullptr;
}

bool ProjectNodeDynamicGroup::usesIndexAsUid() const
{
    return false;
}

bool ProjectNodeDynamicGroup::loadElementFromXml(XMLFile &file, quint64 index, const QString &name,
                                                 const ProjectNodeLoadOptions &options,
                                                 ProjectNodeErrorList &errors)
{
    std::unique_ptr<ProjectNodeDynamicGroupElement> created;
    try {
        created = createElement(Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    } catch (const UniqueIdExhaustedError &e) {
        // Only added to the list, because nextUniqueId has already written this text to the log
        // before throwing. created stays null and leads to the failure below.
        errors.push_back(e.logText());
    }
    ProjectNodeDynamicGroupElement *element = nullptr;
    if (created)
        element = insertElementAt(index, std::move(created)).first;
    if (!element) {
        report(&errors,
               QStringLiteral("ERROR: Failed to add child %1 with index %2 to %3")
                       .arg(name)
                       .arg(index)
                       .arg(logKeyPath()));
        return false;
    }
    // Loading can replace the element's id while the map still holds the old one, so both are
    // compared afterwards and the map is brought into line.
    const QString notedUid = element->uniqueId();
    const bool loaded = element->loadFromXml(file, options, errors);
    const QString loadedUid = element->uniqueId();
    if (loadedUid != notedUid && !changeElementId(notedUid, loadedUid)) {
        // Keep the element findable under the identifier the group knows it by.
        element->setUniqueId(notedUid);
        report(&errors,
               QStringLiteral("ERROR: Failed to change element id %1 to %2 in %3")
                       .arg(notedUid, loadedUid, logKeyPath()));
        return false;
    }
    return loaded;
}

QString ProjectNodeDynamicGroup::elementKeyPrefix() const
{
    return QString();
}

// One more than the last id in the map's order, or "0" for an empty group: a last id of "7" gives
// "8". Throws UniqueIdExhaustedError when the quint32 range is used up.
QString ProjectNodeDynamicGroup::nextUniqueId() const
{
    if (m_elementsByUid.empty())
        return QStringLiteral("0");
    const QString last = m_elementsByUid.rbegin()->first;
    bool ok = false;
    const quint32 value = last.toUInt(&ok, 10);
    if (!ok) {
        appLog().writeLogLine(QStringLiteral("FATAL Error: Attempting to increment element id %1. "
                                             "This is not possible. Configuration file may be "
                                             "corrupt.")
                                      .arg(last));
        // This id is already registered, so an element created with it is refused by
        // registerElement instead of entering the group under a made-up number.
        return last;
    }
    if (value >= largestUniqueId) {
        const QString text = QStringLiteral("FATAL Error: Unable to increment unique id: %1. "
                                            "Configuration file may be corrupt.")
                                     .arg(value);
        appLog().writeLogLine(text);
        throw UniqueIdExhaustedError(text);
    }
    return QString::number(value + 1);
}

// Moves an element to another id in both the map and the element. If newUid is taken, the next
// free number is used instead, so true does not promise that the element now has newUid; read it
// back from the element. Equal ids return false, as nothing changes.
bool ProjectNodeDynamicGroup::changeElementId(const QString &oldUid, const QString &newUid)
{
    if (oldUid == newUid)
        return false;
    const auto oldIt = m_elementsByUid.find(oldUid);
    if (oldIt == m_elementsByUid.end())
        return false;
    QString target = newUid;
    if (m_elementsByUid.count(target) > 0) {
        try {
            target = nextUniqueId();
        } catch (const UniqueIdExhaustedError &) {
            return false;
        }
    }
    ProjectNodeDynamicGroupElement *element = oldIt->second;
    // Needed a second time because nextUniqueId returns an existing id when the last one is not a
    // number.
    if (m_elementsByUid.count(target) > 0) {
        appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to register elementId %1 for child node "
                               "%2 in %3. Already registered.")
                        .arg(target, element->keyPath(), logKeyPath()));
        return false;
    }
    // Nothing is altered before this point, so every failure above leaves the map and the element
    // as they were.
    m_elementsByUid.erase(oldIt);
    element->changeUniqueId(target);
    m_elementsByUid[target] = element;
    return true;
}

// Builds the numbered texts from the registered base ones: base key "dataset" at index 12 gives
// "dataset_0000000012", and the base name gets "[12]" appended. An empty base key stays empty. For
// an unregistered element name and key are left untouched.
bool ProjectNodeDynamicGroup::elementNameAndKey(const ProjectNodeDynamicGroupElement *element,
                                                quint64 index, QString &name, QString &key) const
{
    const auto it = m_registrations.find(element);
    if (it == m_registrations.end())
        return false;
    name = QStringLiteral("%1[%2]").arg(it->second.baseName).arg(index);
    if (it->second.baseKey.isEmpty())
        key.clear();
    else
        key = QStringLiteral("%1_%2")
                      .arg(it->second.baseKey)
                      .arg(index, indexDigits, 10, QLatin1Char('0'));
    return true;
}

int ProjectNodeDynamicGroup::elementKindId(const ProjectNodeDynamicGroupElement *element) const
{
    const auto it = m_registrations.find(element);
    // The id from before acceptsChild assigned a runtime id, or -1 for an element that is not
    // registered here.
    return it == m_registrations.end() ? -1 : it->second.kindId;
}

ProjectNodeDynamicGroupElement *ProjectNodeDynamicGroup::elementAt(quint64 index) const
{
    const auto it = m_elementsByIndex.find(index);
    return it == m_elementsByIndex.end() ? nullptr : it->second;
}

} // namespace Zv::Plot
