/*
 * Keeps the tool bars in the window and the elements in the project tree in step, pairing them by
 * number: m_toolbars[0] belongs to the element in row 0 with the uid "0". Data flows both ways.
 * New tool bars and docked ones are written to the tree, while edits in the tree change a tool bar
 * directly or rebuild all of them from their elements. The m_writing flag separates the two
 * directions, so the manager's own writes do not come back as edits. Recorded geometry decides
 * whether a docking really moved something and the layout needs saving.
 */
#include "plot/app/widgets/toolbarmanager.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/toolbar.h"
#include "base/util/delayedcallmanager.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodetoolbar.h"
#include "plot/schema/projectnodetoolbaraction.h"
#include "plot/schema/projectnodetoolbaractions.h"
#include "plot/schema/projectnodetoolbars.h"
#include "plot/types/nodeids.h"

#include <QMainWindow>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Base::App::Action;
using Base::App::ToolBar;
using Types::ProjectNodeApplyState;

namespace {

constexpr QRgb titleBackground = 0xFF007AD9;
constexpr QRgb titleForeground = 0xFFFFFFFF;
constexpr int rightPosition = 1;

// The index in this table is the stored position number, so its order has to agree with areaOf()
// and positionOfArea().
const char *const positionTexts[] = {"Left", "Right", "Top", "Bottom"};

// Position 1 has no case of its own: it shares the default with the values out of range.
Qt::ToolBarArea areaOf(int position)
{
    switch (position) {
    case 0:
        return Qt::LeftToolBarArea;
    case 2:
        return Qt::TopToolBarArea;
    case 3:
        return Qt::BottomToolBarArea;
    default:
        return Qt::RightToolBarArea;
    }
}

// The reverse of areaOf(). Qt reports no area for a tool bar the window does not hold, and that
// also comes out as right.
int positionOfArea(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::LeftToolBarArea:
        return 0;
    case Qt::TopToolBarArea:
        return 2;
    case Qt::BottomToolBarArea:
        return 3;
    default:
        return rightPosition;
    }
}

QString withoutMnemonics(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}

// A missing child gives an invalid QVariant, which callers test with isValid() to choose their own
// default.
QVariant childValue(const ProjectNode &element, Types::ProjectNodeID id)
{
    const ProjectNode *child = element.findNode(id, false);
    return child ? child->value() : QVariant();
}

// Does nothing when the child is missing; it is not created.
void setChildValue(ProjectNode &element, Types::ProjectNodeID id, const QVariant &value)
{
    if (ProjectNode *child = element.findNode(id, false))
        child->setValue(value);
}

// The element of the dynamic group that holds the node (the node itself included).
ProjectNode *elementBelow(ProjectNode *group, ProjectNode &node)
{
    // The climb ends with null when the node does not lie below the group, and also when it is the
    // group itself.
    ProjectNode *current = &node;
    while (current && current->parent() != group)
        current = current->parent();
    return current;
}

} // namespace

ToolbarManager::ToolbarManager(QMainWindow *mainWindow, ActionLookup lookup, ProjectModel *model,
                               QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_lookup(std::move(lookup))
    , m_model(model)
    , m_delayedCalls(std::make_unique<Base::Util::DelayedCallManager>())
{
    // Without a model there are no edits to follow, and toolbarsNode() returns null, so the
    // writing methods do nothing.
    if (model)
        connect(model, &ProjectModel::nodeChanged, this, &ToolbarManager::onProjectNodeChanged);
}

ToolbarManager::~ToolbarManager()
{
    // The delayed calls go before the tool bars, because recordToolbarGeometry() searches the list
    // that is taken apart next.
    m_delayedCalls.reset();
    for (Managed &managed : m_toolbars)
        destroyToolbar(managed);
}

QString ToolbarManager::positionText(int position)
{
    if (position < 0 || position > 3)
        return QStringLiteral("error");
    return QString::fromLatin1(positionTexts[position]);
}

// Writes position only on a match, so a value preset by the caller survives unknown text. "top"
// gives 2; an empty text gives false.
bool ToolbarManager::parsePosition(const QString &text, int &position)
{
    for (int candidate = 0; candidate < 4; ++candidate) {
        if (text.compare(QLatin1String(positionTexts[candidate]), Qt::CaseInsensitive) == 0) {
            position = candidate;
            return true;
        }
    }
    return false;
}

// A tool bar destroyed elsewhere leaves a null pointer in its place, so the other indexes do not
// shift. Callers have to expect null.
std::vector<ToolBar *> ToolbarManager::toolbars() const
{
    std::vector<ToolBar *> bars;
    bars.reserve(m_toolbars.size());
    for (const Managed &managed : m_toolbars)
        bars.push_back(managed.toolbar.data());
    return bars;
}

int ToolbarManager::addToolbar(const QString &name, int position, bool visible, bool toolbarBreak,
                               const Entries &entries)
{
    // Writing the element is switched on here, while createToolbarFromNode() calls createToolbar()
    // with it switched off.
    return createToolbar(name, position, visible, toolbarBreak, entries, true);
}

int ToolbarManager::createToolbar(const QString &name, int position, bool visible,
                                  bool toolbarBreak, const Entries &entries, bool writeNode)
{
    // Checked before the size is cast to int below, so that the index cannot overflow.
    if (m_toolbars.size() >= static_cast<size_t>(INT_MAX))
        return -1;
    auto *toolbar = new ToolBar(m_mainWindow, name, titleBackground, titleForeground);
    connect(toolbar, &QToolBar::topLevelChanged, this, &ToolbarManager::onToolBarFloatingChanged);
    // Taken before the new entry is appended, so the old size is the index of the new tool bar.
    const int index = static_cast<int>(m_toolbars.size());
    toolbar->setVisible(visible);

    Managed managed;
    managed.toolbar = toolbar;
    for (const Entry &entry : entries) {
        if (!entry.second)
            continue;
        toolbar->addActionWithLabel(entry.second, entry.first);
        managed.entries.emplace_back(entry.first, entry.second);
    }

    const Qt::ToolBarArea area = areaOf(position);
    // A break goes behind what the area already holds, so it has to be added before the tool bar
    // for that bar to start a new row.
    if (toolbarBreak)
        m_mainWindow->addToolBarBreak(area);
    m_mainWindow->addToolBar(area, toolbar);
    m_toolbars.push_back(std::move(managed));

    if (writeNode)
        writeToolbarNode(index, name, position, visible, toolbarBreak, entries);
    // The window lays the tool bar out later; its place is known then.
    m_delayedCalls->schedule(0, this, &ToolbarManager::recordToolbarGeometry,
                             toolbar->windowTitle());
    return index;
}

void ToolbarManager::removeFirstToolbar(bool removeNode)
{
    // With no tool bar left the method still goes on to the element, so the tree can be trimmed on
    // its own.
    if (!m_toolbars.empty()) {
        // Erasing the entry would merely drop a QPointer and leave the tool bar in the window, so
        // it is destroyed first.
        destroyToolbar(m_toolbars.front());
        m_toolbars.erase(m_toolbars.begin());
    }
    if (!removeNode)
        return;
    ProjectNodeToolbars *node = toolbarsNode();
    if (!node || node->childCount() == 0)
        return;
    const QScopedValueRollback<bool> writing(m_writing, true);
    node->takeElementByUid(QStringLiteral("0"));
}

void ToolbarManager::clearToolbarsNode()
{
    ProjectNodeToolbars *node = toolbarsNode();
    if (!node)
        return;
    // The guard restores the previous value instead of setting false. When saveToolbarLayout()
    // calls this method the flag is already true and stays true for the writes that follow.
    const QScopedValueRollback<bool> writing(m_writing, true);
    node->removeAllChildren();
}

// Sorts the tool bars by where they lie, using the ascending order of the nested maps. Entries
// whose tool bar is gone are left out.
ToolbarManager::Layout ToolbarManager::toolbarLayout() const
{
    Layout layout;
    for (const Managed &managed : m_toolbars) {
        ToolBar *toolbar = managed.toolbar;
        if (!toolbar)
            continue;
        const int position = positionOf(*toolbar);
        const QPoint p = toolbar->pos();
        const bool horizontal = toolbar->orientation() == Qt::Horizontal;
        int row = horizontal ? p.y() : p.x();
        // Right and bottom bars are counted from the far edge, where larger coordinates lie
        // further out. Right bars at x 900 and 860 get the rows -900 and -860, so the outer one
        // comes first.
        if (position == rightPosition || position == 3)
            row = -row;
        const int along = horizontal ? p.x() : p.y();
        // The innermost vector keeps tool bars with equal coordinates side by side instead of
        // letting one replace the other.
        layout[position][row][along].push_back(toolbar);
    }
    return layout;
}

// Moves the entries one by one from m_toolbars into a new list in layout order and writes an
// element for each on the way. The group is emptied first, so the numbers start again at "0" and
// no old element is reused. Without a group the list is still reordered.
void ToolbarManager::saveToolbarLayout()
{
    const QScopedValueRollback<bool> writing(m_writing, true);
    clearToolbarsNode();
    std::vector<Managed> ordered;
    ordered.reserve(m_toolbars.size());
    for (const auto &[position, rows] : toolbarLayout()) {
        bool firstRow = true;
        for (const auto &row : rows) {
            for (const auto &along : row.second) {
                for (ToolBar *toolbar : along.second) {
                    // The search always succeeds: the layout was built from this same list, and a
                    // tool bar appears in it once.
                    const auto found = std::find_if(
                            m_toolbars.begin(), m_toolbars.end(),
                            [toolbar](const Managed &m) { return m.toolbar == toolbar; });
                    // The entry has to be moved out before erase() invalidates the iterator.
                    Managed managed = std::move(*found);
                    m_toolbars.erase(found);
                    Entries entries;
                    // A command destroyed in the meantime turns into null here, and
                    // writeToolbarNode() skips it.
                    for (const auto &entry : managed.entries)
                        entries.emplace_back(entry.first, entry.second.data());
                    // The size of the new list is the next free number. isVisibleTo() tells
                    // whether the bar would show along with the window, so bars are not stored as
                    // hidden just because the window itself is hidden.
                    writeToolbarNode(static_cast<int>(ordered.size()), toolbar->windowTitle(),
                                     position, toolbar->isVisibleTo(m_mainWindow), !firstRow,
                                     entries);
                    ordered.push_back(std::move(managed));
                }
            }
            firstRow = false;
        }
    }
    // Tool bars the window no longer holds keep their place after the others.
    for (Managed &rest : m_toolbars)
        ordered.push_back(std::move(rest));
    // The entries without a tool bar got no element. As they stand last, the numbers of the others
    // still match their elements.
    m_toolbars = std::move(ordered);
}

void ToolbarManager::reloadToolbars()
{
    ProjectNodeToolbars *node = toolbarsNode();
    if (!node)
        return; // nothing to rebuild from: the tool bars stay
    // Passing false keeps the elements, from which the tool bars are rebuilt below.
    while (!m_toolbars.empty())
        removeFirstToolbar(false);
    // The elements are collected up front, so the loop that creates the tool bars does not depend
    // on the group's child count. As the list starts empty, they receive the indexes 0, 1, 2 in
    // row order.
    std::vector<ProjectNode *> elements;
    for (int row = 0; row < node->childCount(); ++row)
        elements.push_back(node->childAt(row));
    for (ProjectNode *element : elements)
        createToolbarFromNode(*element);
}

// Fills the gaps of an incomplete element with defaults: no break, the name "NoName", docked right
// and visible.
bool ToolbarManager::createToolbarFromNode(ProjectNode &element)
{
    const QVariant breakValue = childValue(element, Ids::ToolbarBreak);
    const bool toolbarBreak = breakValue.isValid() && breakValue.toBool();
    const QVariant nameValue = childValue(element, Ids::ToolbarName);
    const QString name = nameValue.isValid() ? nameValue.toString() : QStringLiteral("NoName");
    int position = rightPosition;
    // The result is not needed: a missing or unknown text leaves the right-hand preset in place.
    parsePosition(childValue(element, Ids::ToolbarPosition).toString(), position);
    const QVariant visibleValue = childValue(element, Ids::ToolbarVisible);
    const bool visible = !visibleValue.isValid() || visibleValue.toBool();

    bool resolved = true;
    Entries entries;
    const ProjectNode *actions = element.findNode(Ids::ToolbarActions, false);
    if (!actions) {
        resolved = false;
    } else {
        for (int row = 0; row < actions->childCount(); ++row) {
            const ProjectNode *entry = actions->childAt(row);
            if (!dynamic_cast<const ProjectNodeToolbarAction *>(entry)) {
                resolved = false;
                continue;
            }
            const QVariant idValue = childValue(*entry, Ids::ToolbarActionId);
            const int id = idValue.isValid() ? idValue.toInt() : 0;
            // Calling an empty std::function would throw, so a manager without a lookup treats
            // every command as not found.
            Action *action = m_lookup ? m_lookup(id) : nullptr;
            if (!action) {
                resolved = false;
                continue;
            }
            entries.emplace_back(childValue(*entry, Ids::ToolbarActionAlias).toString(), action);
        }
    }
    // The element already describes the tool bar. Writing it back would put the commands that
    // were found in place of those that were not, losing those entries and doubling others.
    createToolbar(name, position, visible, toolbarBreak, entries, false);
    // Marked applied even when commands were missing; that news travels in the return value alone.
    element.setApplyState(ProjectNodeApplyState::Applied);
    return resolved;
}

// The first record of a tool bar counts as a change. The delayed call from createToolbar() makes
// that record, so a later docking at the same place returns false. A title that no longer matches,
// after a rename for instance, also returns false.
bool ToolbarManager::recordToolbarGeometry(const QString &title)
{
    const auto found
            = std::find_if(m_toolbars.begin(), m_toolbars.end(), [&title](const Managed &m) {
                  return m.toolbar && m.toolbar->windowTitle() == title;
              });
    if (found == m_toolbars.end())
        return false;
    const ToolBar *toolbar = found->toolbar;
    const Geometry now{m_mainWindow->toolBarArea(found->toolbar), toolbar->pos()};
    const auto recorded = m_geometry.find(toolbar);
    if (recorded != m_geometry.end() && recorded->second.area == now.area
        && recorded->second.position == now.position)
        return false;
    m_geometry[toolbar] = now;
    return true;
}

void ToolbarManager::onToolBarFloatingChanged(bool floating)
{
    // Ignores the moment a bar is torn off; its place matters when it is docked again.
    if (floating)
        return;
    // sender() is set while a signal is being delivered, so calling this slot directly has no
    // effect.
    auto *toolbar = qobject_cast<ToolBar *>(sender());
    if (toolbar && recordToolbarGeometry(toolbar->windowTitle()))
        saveToolbarLayout();
}

void ToolbarManager::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // Without this check saveToolbarLayout() would react to its own half-written group and could
    // rebuild the tool bars while it is reordering them.
    if (m_writing)
        return;
    ProjectNodeToolbars *group = toolbarsNode();
    if (!group || !node.isDescendantOf(group, false))
        return;
    // The changed node may lie deep inside, such as the label of a button, so the climb finds the
    // element whose row is the tool bar's index.
    ProjectNode *element = elementBelow(group, node);
    if (!element)
        return;
    const int index = element->row();
    if (index < 0 || index >= static_cast<int>(m_toolbars.size()))
        return;
    ToolBar *toolbar = m_toolbars[static_cast<size_t>(index)].toolbar;
    if (!toolbar)
        return;
    const QVariant value = node.value();
    switch (id) {
    case Ids::ToolbarVisible:
        if (value.canConvert<bool>())
            toolbar->setVisible(value.toBool());
        break;
    case Ids::ToolbarBreak:
        // Breaks and positions take effect when a tool bar is added to the window, so all are
        // rebuilt. That destroys the object toolbar points to, which must not be used afterwards.
        if (value.canConvert<bool>())
            reloadToolbars();
        break;
    case Ids::ToolbarName:
        if (value.canConvert<QString>())
            toolbar->setTitle(value.toString());
        break;
    case Ids::ToolbarPosition: {
        // The number just proves that the text is valid; the rebuild reads the position from the
        // element again. A text such as "middle" changes nothing.
        int position = 0;
        if (parsePosition(value.toString(), position))
            reloadToolbars();
        break;
    }
    case Ids::ToolbarActionAlias:
        if (value.canConvert<QString>() && node.parent())
            toolbar->setButtonText(node.parent()->row(), value.toString());
        break;
    default:
        break;
    }
}

ProjectNodeToolbars *ToolbarManager::toolbarsNode() const
{
    if (!m_model || !m_model->rootNode())
        return nullptr;
    // Looked up anew on each call, so a replaced root or group leaves no stale pointer behind. The
    // cast also turns a node that was not found into null.
    return dynamic_cast<ProjectNodeToolbars *>(m_model->rootNode()->findNode(Ids::Toolbars, true));
}

void ToolbarManager::writeToolbarNode(int index, const QString &name, int position, bool visible,
                                      bool toolbarBreak, const Entries &entries)
{
    ProjectNodeToolbars *toolbars = toolbarsNode();
    if (!toolbars)
        return;
    const QScopedValueRollback<bool> writing(m_writing, true);
    const QString uid = QString::number(index);
    ProjectNode *element = toolbars->elementByUid(uid);
    // An element with this number is updated in place, which keeps the node itself; otherwise a
    // new one is added, already marked applied.
    if (element) {
        setChildValue(*element, Ids::ToolbarBreak, toolbarBreak);
        setChildValue(*element, Ids::ToolbarName, name);
        setChildValue(*element, Ids::ToolbarVisible, visible);
        setChildValue(*element, Ids::ToolbarPosition, positionText(position));
    } else {
        element = toolbars->addChild(toolbars->makeElement(
                uid, name, position, visible, toolbarBreak, ProjectNodeApplyState::Applied));
    }
    auto *actions = element ? dynamic_cast<ProjectNodeToolbarActions *>(
                            element->findNode(Ids::ToolbarActions, false))
                            : nullptr;
    if (!actions)
        return;
    for (size_t number = 0; number < entries.size(); ++number) {
        const Action *action = entries[number].second;
        if (!action)
            continue;
        // Numbered by the place in the list passed in, so an entry skipped for lack of a command
        // leaves a gap in the uids.
        const QString entryUid = QString::number(number);
        const QString actionName = withoutMnemonics(action->QAction::text());
        if (ProjectNode *existing = actions->elementByUid(entryUid)) {
            setChildValue(*existing, Ids::ToolbarActionId, action->id());
            setChildValue(*existing, Ids::ToolbarActionName, actionName);
            setChildValue(*existing, Ids::ToolbarActionAlias, entries[number].first);
        } else {
            actions->addChild(actions->makeElement(entryUid, action->id(), actionName,
                                                   entries[number].first,
                                                   ProjectNodeApplyState::Applied));
        }
    }
}

int ToolbarManager::positionOf(const ToolBar &toolbar) const
{
    return positionOfArea(m_mainWindow->toolBarArea(const_cast<ToolBar *>(&toolbar)));
}

void ToolbarManager::destroyToolbar(Managed &managed)
{
    ToolBar *toolbar = managed.toolbar;
    // Null when the tool bar was already destroyed elsewhere, for instance together with the
    // window as its parent.
    if (!toolbar)
        return;
    // The map is keyed by address. A leftover entry could be taken for the geometry of a later
    // tool bar created at the same address.
    m_geometry.erase(toolbar);
    if (m_mainWindow)
        m_mainWindow->removeToolBar(toolbar);
    // removeToolBar() takes the bar out of the layout but does not delete it. Afterwards the
    // QPointer in the entry is null, so a second call returns early.
    delete toolbar;
}

} // namespace Zv::Plot

#include "moc_toolbarmanager.cpp"
