/*
 * Shows the visible leaves of one group as rows in a scroll area, with buttons to reset and export
 * the category. Rows report edits to onModifiedChanged(), and the page signals its own state when
 * the first row becomes modified or the last one stops being so. load() and apply() hand the work
 * to the rows. Pages also keep a list of their child pages, so that resets and read-only changes
 * can run down the hierarchy.
 */
#include "plot/project/widgets/projectnodeeditorgrouppage.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/widgets/projectnodeeditoritemrow.h"
#include "plot/project/widgets/projectnodeeditorpagegroupbox.h"
#include "plot/project/widgets/projectnodeeditorpagescrollarea.h"
#include "plot/types/nodeids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zv::Plot {

namespace {

const QString resetText = QStringLiteral("&Reset category to Defaults");
const QString resetQuestion =
        QStringLiteral("Reset all values of this category back to their default values?\nNote: "
                       "The changes are not automatically applied.");

bool hasGroupChild(const ProjectNode &node)
{
    for (auto it = node.childrenBegin(); it != node.childrenEnd(); ++it) {
        if ((*it)->isGroup())
            return true;
    }
    return false;
}

bool belowGlobalConfiguration(const ProjectNode &node)
{
    const ProjectModel *model = node.model();
    if (!model || !model->root())
        return false;
    const ProjectNode *global =
            model->root()->findNode(Types::NodeIds::Global, true);
    return global && node.isDescendantOf(global, true);
}

QLabel *noItemsLabel(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("This category contains no items."), parent);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

// Anything but Yes, closing the box included, counts as a refusal.
bool askQuestion(QWidget *parent, const QString &text)
{
    Base::Util::CenteredMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), text,
                                       QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

ProjectNodeEditorGroupPage::ProjectNodeEditorGroupPage(ProjectSubModel &subModel,
                                                       ProjectNode &node,
                                                       ProjectNodeEditorGroupPage *parentPage,
                                                       int index, QWidget *parent)
    : QWidget(parent)
    , m_subModel(subModel)
    , m_node(node)
    , m_parentPage(parentPage)
    , m_index(index)
{
    m_groupBox = new ProjectNodeEditorPageGroupBox(title(), node, m_rows, this);
    m_scrollArea = new ProjectNodeEditorPageScrollArea(node, m_rows, this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);

    auto *inner = new QFrame(this);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *innerLayout = new QVBoxLayout;
    innerLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    innerLayout->setSpacing(1);
    // Sets m_rowCount, which the condition for the reset button below depends on.
    addRows(*innerLayout);
    inner->setLayout(innerLayout);
    m_scrollArea->setWidget(inner);

    auto *boxLayout = new QVBoxLayout;
    boxLayout->setContentsMargins(0, 0, 0, 1);
    boxLayout->addWidget(m_scrollArea);
    m_groupBox->setLayout(boxLayout);

    ProjectNode *root = m_subModel.rootNode();
    // A page without rows has nothing to reset, and where the root has no subgroups there is just
    // one category, so neither case gets this button. The loop below and disableResetButtons()
    // therefore check the pointer.
    if (m_rowCount != 0 && root && hasGroupChild(*root)) {
        m_resetButton = new QPushButton(resetText, this);
        m_resetButton->setToolTip(QStringLiteral("Set all values of this category to their defaults"));
        m_resetButton->setWhatsThis(m_resetButton->toolTip());
        connect(m_resetButton, &QPushButton::clicked, this,
                &ProjectNodeEditorGroupPage::onRestorePageToDefaultsClicked);
    }
    if (belowGlobalConfiguration(node)) {
        m_exportButton = new QPushButton(QStringLiteral("Export Category"), this);
        m_exportButton->setToolTip(QStringLiteral("Export this settings category to file."));
        m_exportButton->setWhatsThis(m_exportButton->toolTip());
        connect(m_exportButton, &QPushButton::clicked, this,
                &ProjectNodeEditorGroupPage::onExportCategoryClicked);
    }
    auto *buttonRow = new QWidget(this);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *button : {m_resetButton, m_exportButton}) {
        if (!button)
            continue;
        button->setDefault(false);
        // Keeps the Enter key for the default button of the surrounding dialog.
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttonLayout->addWidget(button);
    }
    buttonLayout->addStretch();
    boxLayout->addWidget(buttonRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_groupBox);

    // The parent page has to be made before its child pages; through this list it reaches them in
    // recursive calls.
    if (m_parentPage)
        m_parentPage->m_childPages.push_back(this);
}

ProjectNodeEditorGroupPage::~ProjectNodeEditorGroupPage()
{
    // Deleting a row takes it out of its parent widget, so the QWidget destructor does not delete
    // it a second time.
    for (ProjectNodeEditorItemRow *row : m_rows)
        delete row;
    m_rows.clear();
}

QString ProjectNodeEditorGroupPage::title() const
{
    QString text = m_node.shortDescription();
    // One full stop goes: "Printer setup." on a read-only node gives "Printer setup [Read Only]".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (m_node.isReadOnly())
        text += QStringLiteral(" [Read Only]");
    return text;
}

void ProjectNodeEditorGroupPage::addRows(QLayout &layout)
{
    // The cast is unchecked, so callers must pass a QVBoxLayout.
    auto &box = static_cast<QVBoxLayout &>(layout);
    int count = 0;
    for (auto it = m_node.childrenBegin(); it != m_node.childrenEnd(); ++it) {
        ProjectNode *child = *it;
        // Subgroups are left to ProjectNodeEditorGroup::createPages(). Children skipped here are
        // not counted, so a page with nothing else shows the label for an empty category.
        if (child->isGroup() || child->isHiddenOption())
            continue;
        auto *row = qobject_cast<ProjectNodeEditorItemRow *>(child->createEditorRow(this, true));
        if (row) {
            connect(row, &ProjectNodeEditor::modifiedChanged, this,
                    &ProjectNodeEditorGroupPage::onModifiedChanged);
            box.addWidget(row, row->pageStretch());
            m_rows.push_back(row);
        }
        // Counts the leaf even when no row came back, so m_rowCount can exceed the size of m_rows.
        ++count;
    }
    if (count == 0)
        box.addWidget(noItemsLabel(this));
    box.addSpacerItem(new QSpacerItem(1, 0, QSizePolicy::Fixed, QSizePolicy::Expanding));
    m_rowCount = count;
}

bool ProjectNodeEditorGroupPage::load(bool useDefault, bool force, bool recursive)
{
    bool result = true;
    // m_modified is tested once, before the loop: rows that become unmodified while loading may
    // clear it, yet the remaining rows are still loaded. A failed row does not stop the others.
    if (force || m_modified) {
        for (ProjectNodeEditorItemRow *row : m_rows)
            result = row->loadFromNode(useDefault, force) && result;
    }
    if (recursive) {
        for (ProjectNodeEditorGroupPage *child : m_childPages) {
            // Unlike the rows, the sub categories stop at the first failure, including one among
            // this page's own rows.
            if (!result)
                break;
            result = child->load(useDefault, force, recursive);
        }
    }
    return result;
}

// Covers this page's own rows; ProjectNodeEditorGroup::applyToNode() visits the pages one by one.
// The call stands before &&, so a failed row does not keep later ones from being applied.
bool ProjectNodeEditorGroupPage::apply(bool force)
{
    bool result = true;
    for (ProjectNodeEditorItemRow *row : m_rows)
        result = row->applyToNode(force) && result;
    return result;
}

void ProjectNodeEditorGroupPage::disableResetButtons(bool readOnly)
{
    if (m_resetButton)
        m_resetButton->setEnabled(!readOnly);
    for (ProjectNodeEditorGroupPage *child : m_childPages)
        child->disableResetButtons(readOnly);
}

void ProjectNodeEditorGroupPage::refreshReadOnly(bool recursive)
{
    // This also gives the pages below the state of this node. The recursion has to come
    // afterwards, so that each page can replace it with the state of its own node.
    disableResetButtons(m_node.isReadOnly());
    if (recursive) {
        for (ProjectNodeEditorGroupPage *child : m_childPages)
            child->refreshReadOnly(recursive);
    }
}

void ProjectNodeEditorGroupPage::onRestorePageToDefaultsClicked()
{
    if (!askQuestion(this, resetQuestion))
        return;
    bool recursive = false;
    // Refusing this second question still resets the page itself. The number shown counts direct
    // sub categories; after Yes, load() goes on into theirs as well.
    if (!m_childPages.empty()) {
        recursive = askQuestion(
                this, QStringLiteral("Reset all values of the %1 sub categories to default as well?")
                              .arg(m_childPages.size()));
    }
    load(true, true, recursive);
}

void ProjectNodeEditorGroupPage::onExportCategoryClicked()
{
    ProjectModel::ErrorList errors;
    const ProjectModel::SettingsFileResult result =
            ProjectModelDialogs::exportSettings(m_node, m_modified, errors, this);
    if (!result.ok && !result.filePath.isEmpty()) {
        showErrorsMessageBox(parentWidget(), QStringLiteral("ERROR"),
                             QStringLiteral("One or more errors occurred while exporting settings "
                                            "category to file:\n'%1'")
                                     .arg(result.filePath),
                             errors);
    }
}

void ProjectNodeEditorGroupPage::onModifiedChanged(bool modified)
{
    // The row behind the signal; a direct call would have no sender. With two edited rows, undoing
    // one leaves the page modified.
    QObject *row = sender();
    if (modified)
        m_modifiedRows.insert(row);
    else
        m_modifiedRows.erase(row);
    setModified(!m_modifiedRows.empty());
}

void ProjectNodeEditorGroupPage::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// QWidget::adjustSize() is not virtual, so a call through a QWidget pointer skips the signal that
// lets the surrounding editor resize too.
void ProjectNodeEditorGroupPage::adjustSize()
{
    QWidget::adjustSize();
    emit sizeAdjusted();
}

void ProjectNodeEditorGroupPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    int width = 0;
    // Current widths of 80 with hints of 120 and 95 give 120 for both labels. As the current width
    // takes part, a later show can widen the labels but not narrow them.
    for (const ProjectNodeEditorItemRow *row : m_rows)
        width = std::max({width, row->nameLabel()->width(), row->nameLabel()->sizeHint().width()});
    // One width for all name labels lines the editors up.
    for (ProjectNodeEditorItemRow *row : m_rows)
        row->nameLabel()->setFixedWidth(width);
    m_scrollArea->updateGeometry();
    QWidget::adjustSize();
    emit sizeAdjusted();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditorgrouppage.cpp"
