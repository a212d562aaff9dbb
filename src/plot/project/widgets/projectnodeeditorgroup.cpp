/*
 * Builds the pages for a tree of groups and keeps the category tree, the stack of pages and the
 * modified state in step. A selection in the tree is turned into a node, its id path and then a
 * page index, which setCurrentPage() shows; onCurrentPageChanged() records the new page and
 * updates the sizes. Pages report edits to onModifiedChanged(), and loading or applying walks the
 * map of pages. The constructor depends on its order, since adding the first page already calls
 * back into this class.
 */
#include "plot/project/widgets/projectnodeeditorgroup.h"

#include "plot/project/projectnode.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/widgets/projectnodeeditorgroupleftside.h"
#include "plot/project/widgets/projectnodeeditorgrouppage.h"
#include "plot/project/widgets/projectnodeeditorgrouprightside.h"
#include "plot/project/widgets/projectnodeeditorgroupsplitter.h"
#include "plot/project/widgets/projectnodeeditorgrouptreeview.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace Zv::Plot {

namespace {

bool hasLeaves(const ProjectNode &node)
{
    int groups = 0;
    int leaves = 0;
    node.countChildKinds(groups, leaves);
    return leaves > 0;
}

// Searches depth first with the parent before its children, so a group with values of its own wins
// over its subgroups. The result is null when the whole branch has no leaves.
const ProjectNode *firstNodeWithLeaves(const ProjectNode &node)
{
    if (hasLeaves(node))
        return &node;
    for (auto it = node.childrenBegin(); it != node.childrenEnd(); ++it) {
        if (const ProjectNode *found = firstNodeWithLeaves(**it))
            return found;
    }
    return nullptr;
}

} // namespace

ProjectNodeEditorGroup::ProjectNodeEditorGroup(std::unique_ptr<ProjectSubModel> subModel,
                                               ProjectNode &group, QWidget *parent)
    : ProjectNodeEditorBase(group, parent)
    , m_subModel(std::move(subModel))
{
    auto *leftLayout = new QVBoxLayout;
    m_treeView = new ProjectNodeEditorGroupTreeView(*m_subModel, this);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_treeView->header()->setStretchLastSection(false);
    m_treeView->header()->hide();
    m_treeView->setModel(m_subModel.get());
    m_treeView->expandAll();
    m_treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_treeView->resizeColumnToContents(0);
    // setModel() creates a new selection model, so this connection has to come after it.
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProjectNodeEditorGroup::onTreeViewSelectionChanged);
    connect(m_treeView, &QTreeView::collapsed, this,
            &ProjectNodeEditorGroup::onTreeCollapsedOrExpanded);
    connect(m_treeView, &QTreeView::expanded, this,
            &ProjectNodeEditorGroup::onTreeCollapsedOrExpanded);

    m_rightSide = new ProjectNodeEditorGroupRightSide(group, this);
    m_rightSide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Connected before createPages(): the first widget added to the stack becomes current, and the
    // slot stores it in m_currentPage, which the splitter gets below.
    connect(m_rightSide, &QStackedWidget::currentChanged, this,
            &ProjectNodeEditorGroup::onCurrentPageChanged);

    m_subGroupCount = createPages(group, nullptr, 0);

    leftLayout->addWidget(m_treeView);
    m_leftSide = new ProjectNodeEditorGroupLeftSide(QStringLiteral("Configuration Category"),
                                                    *m_treeView, this);
    m_leftSide->setLayout(leftLayout);

    m_splitter = new ProjectNodeEditorGroupSplitter(m_currentPage, m_leftSide, this);
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_splitter->addWidget(m_leftSide);
    m_splitter->addWidget(m_rightSide);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_topLevelPages.empty()) {
        auto *label = new QLabel(QStringLiteral("This category contains no items."), this);
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
        layout->addWidget(label);
    }
    layout->addWidget(m_splitter);

    selectInitialNode();
    m_leftSide->setVisible(m_subGroupCount != 0);
}

// m_subModel is destroyed right after this body, but child widgets only later, with the QWidget
// base. Adding both sides to the splitter made it their parent, so deleting it takes the tree and
// the pages along first.
ProjectNodeEditorGroup::~ProjectNodeEditorGroup()
{
    // The tree view goes before the sub-model it shows.
    delete m_splitter;
    m_splitter = nullptr;
}

QSize ProjectNodeEditorGroup::sizeHint() const
{
    // At most 800 x 500, unless the screen has room for the category tree beside a page at
    // its full width: a page cut off at the right would hide the option and override texts.
    const QSize hint = ProjectNodeEditorBase::sizeHint();
    // With 1920 available pixels the limit becomes 1728; a screen of 800 gives 720, so 800 stays.
    int widthLimit = 800;
    if (const QScreen *shown = screen())
        widthLimit = std::max(widthLimit, shown->availableGeometry().width() * 9 / 10);
    return QSize(std::min(hint.width(), widthLimit), std::min(hint.height(), 500));
}

// Makes the node's own page first, so that child pages can register with it, then descends. The
// result counts direct subgroups, since the results of nested calls are dropped. The position
// counts leaves as well: for leaf, group, leaf, group the pages get 1 and 3. When the node gets no
// page, its children become top-level pages.
int ProjectNodeEditorGroup::createPages(ProjectNode &node, ProjectNodeEditorGroupPage *parentPage,
                                        int index)
{
    ProjectNodeEditorGroupPage *page = createPage(node, parentPage, index);
    int count = 0;
    int position = 0;
    for (auto it = node.childrenBegin(); it != node.childrenEnd(); ++it, ++position) {
        ProjectNode *child = *it;
        if (child->isGroup() && dynamic_cast<ProjectNodeGroup *>(child)) {
            createPages(*child, page, position);
            ++count;
        }
    }
    return count;
}

ProjectNodeEditorGroupPage *ProjectNodeEditorGroup::createPage(ProjectNode &node,
                                                               ProjectNodeEditorGroupPage *parentPage,
                                                               int index)
{
    // A root without values of its own needs no page when the sub-model puts its children at the
    // top level. If it has no subgroups either, the constructor shows the label for an empty
    // category.
    if (&node == m_subModel->rootNode() && !hasLeaves(node) && m_subModel->childrenAtTopLevel())
        return nullptr;
    auto *page = new ProjectNodeEditorGroupPage(*m_subModel, node, parentPage, index, this);
    connect(page, &ProjectNodeEditorGroupPage::modifiedChanged, this,
            &ProjectNodeEditorGroup::onModifiedChanged);
    connect(page, &ProjectNodeEditorGroupPage::sizeAdjusted, this,
            &ProjectNodeEditorGroup::adjustSize);
    // The count before the insertion is the index the new page gets. Pages are not taken out of
    // the stack, so the stored indexes stay valid.
    const int pageIndex = m_rightSide->count();
    m_rightSide->addWidget(page);
    m_pageIndexByPath[node.idPath()] = pageIndex;
    m_pageByPath[node.idPath()] = page;
    if (!parentPage)
        m_topLevelPages.push_back(page);
    return page;
}

ProjectNodeEditorGroupPage *
ProjectNodeEditorGroup::pageFor(const std::list<Types::ProjectNodeID> &idPath) const
{
    const auto found = m_pageByPath.find(idPath);
    return found == m_pageByPath.end() ? nullptr : found->second;
}

void ProjectNodeEditorGroup::onTreeViewSelectionChanged(QItemSelection, QItemSelection deselected)
{
    const QModelIndexList rows = m_treeView->selectionModel()->selectedRows(0);
    if (rows.isEmpty()) {
        // One category always stays selected.
        m_treeView->selectionModel()->select(deselected, QItemSelectionModel::Select);
        // Selecting the old row again calls this slot a second time with one row, where
        // setCurrentPage() finds the index unchanged.
        return;
    }
    if (rows.size() != 1)
        return;
    const ProjectNode *node = m_subModel->nodeFromIndex(rows.constFirst());
    if (!node)
        return;
    const auto found = m_pageIndexByPath.find(node->idPath());
    if (found != m_pageIndexByPath.end())
        setCurrentPage(found->second);
}

void ProjectNodeEditorGroup::setCurrentPage(int pageIndex)
{
    // m_currentIndex starts at -1, so the first selection passes even though the stack already
    // shows page 0.
    if (pageIndex == m_currentIndex)
        return;
    m_currentIndex = pageIndex;
    m_rightSide->setCurrentIndex(pageIndex);
}

void ProjectNodeEditorGroup::onCurrentPageChanged(int)
{
    m_currentPage = qobject_cast<ProjectNodeEditorGroupPage *>(m_rightSide->currentWidget());
    m_treeView->resizeColumnToContents(0);
    m_treeView->updateGeometry();
    // The first page becomes current while the pages are made, before the left side exists.
    if (m_leftSide)
        m_leftSide->updateGeometry();
    adjustSize();
}

void ProjectNodeEditorGroup::onTreeCollapsedOrExpanded()
{
    m_treeView->resizeColumnToContents(0);
    m_treeView->updateGeometry();
    if (!m_leftSide || !m_splitter)
        return;
    m_leftSide->updateGeometry();
    adjustSize();
    QList<int> sizes = m_splitter->sizes();
    // The left side gets its new preferred width, so {150, 650} may become {200, 650}; the
    // splitter then fits both to the width it really has.
    if (sizes.size() == 2) {
        sizes[0] = m_leftSide->sizeHint().width();
        m_splitter->setSizes(sizes);
    }
}

bool ProjectNodeEditorGroup::selectNode(std::list<Types::ProjectNodeID> idPath)
{
    ProjectNodeEditorGroupPage *page = pageFor(idPath);
    if (!page)
        return false;
    // Changing the tree selection is enough, as its signal leads to onTreeViewSelectionChanged(),
    // which switches the page.
    const QModelIndex index = m_subModel->indexFromNode(&page->node());
    m_treeView->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void ProjectNodeEditorGroup::selectInitialNode()
{
    const ProjectNode *start = m_subModel->rootNode();
    if (!start)
        return;
    const ProjectNode *first = firstNodeWithLeaves(*start);
    // If no branch has leaves, the start node itself is tried; selectNode() changes nothing when
    // that node has no page.
    selectNode((first ? first : start)->idPath());
}

void ProjectNodeEditorGroup::onModifiedChanged(bool modified)
{
    // sender() is valid only in a call through a signal, so this slot must not be called directly.
    // The set keeps the group modified until the last edited page reports false.
    QObject *page = sender();
    if (modified)
        m_modifiedPages.insert(page);
    else
        m_modifiedPages.erase(page);
    setModified(!m_modifiedPages.empty());
}

bool ProjectNodeEditorGroup::loadFromNode(bool useDefault, bool force)
{
    if (!force && !isModified())
        return true;
    bool result = true;
    // The map holds the subgroup pages as well, so load() is not asked to recurse. With load() on
    // the left of &&, a failed page does not stop the others.
    for (const auto &[path, page] : m_pageByPath) {
        if (force || page->isModified())
            result = page->load(useDefault, force, false) && result;
    }
    return result;
}

bool ProjectNodeEditorGroup::applyToNode(bool force)
{
    if (!force && !isModified())
        return true;
    bool result = true;
    // As in loadFromNode(), pages after a failed one are still applied, and a single failure makes
    // the result false.
    for (const auto &[path, page] : m_pageByPath) {
        if (force || page->isModified())
            result = page->apply(force) && result;
    }
    return result;
}

void ProjectNodeEditorGroup::refreshReadOnly(bool recursive)
{
    updateReadOnly();
    if (recursive) {
        for (ProjectNodeEditorGroupPage *page : m_topLevelPages)
            page->refreshReadOnly(recursive);
    }
}

// Acts on true alone; refreshReadOnly() is what enables the buttons again, with pages following
// their own nodes. disableResetButtons() passes the state down, so calling the top-level pages is
// enough.
void ProjectNodeEditorGroup::applyReadOnly(bool readOnly)
{
    for (ProjectNodeEditorGroupPage *page : m_topLevelPages) {
        if (readOnly)
            page->disableResetButtons(true);
    }
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorgroup.cpp"
