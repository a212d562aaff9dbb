/*
 * Edits the project's logo, title and description and a title and description for each data view.
 * The constructor builds the editors and fills them from the project's nodes; from then on the
 * texts live only in the widgets until accept writes them back. Nodes are looked up anew for each
 * operation instead of being kept, and a missing node is skipped. Restoring defaults changes just
 * the editors, so Cancel still discards it.
 */
#include "plot/report/projectinfodialog.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectnodeeditordialog.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/schemanodefactories.h"
#include "plot/types/nodeids.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// A label above a widget, in a margin-free vertical layout.
QWidget *labelledPart(const QString &label, QWidget *field)
{
    auto *part = new QWidget;
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label));
    layout->addWidget(field, 1);
    return part;
}

// Returns an empty text if there is no node or the value cannot be read; the text is cleared in
// case the failed read left something in it.
QString nodeText(const ProjectNode *node, Types::ProjectNodeID id)
{
    QString text;
    if (node && !node->getValue<QString>(id, text))
        text.clear();
    return text;
}

// Without a node the text is dropped silently.
void writeNodeText(ProjectNode *node, Types::ProjectNodeID id, const QString &text)
{
    if (node)
        node->setValue<QString>(id, text);
}

} // namespace

ProjectInfoDialog::ProjectInfoDialog(MainWindow *mainWindow)
    : CenteredDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
    // The title is made from a menu-style text by removing the mnemonic sign and the dots: "Edit
    // Project &Info..." becomes "Edit Project Info".
    setWindowTitle(QStringLiteral("%1").arg(
            tr("Edit Project &Info...").remove(QLatin1Char('&')).remove(QStringLiteral("..."))));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // One set of formatting controls is handed to all the editors of the dialog.
    auto *controls = new RichTextEditorControlWidget(this);

    // Project part.
    auto *projectSplitter = new QSplitter(Qt::Vertical);
    projectSplitter->setChildrenCollapsible(false);
    m_logo = new QLineEdit;
    m_logo->setToolTip(logoFileHelpText());
    projectSplitter->addWidget(
            labelledPart(tr("Project Logo (absolute path of image) [variables: %1, %2]:")
                                 .arg(QStringLiteral("<exe_dir>"), QStringLiteral("<project_dir>")),
                         m_logo));
    m_projectTitle = new RichTextEditorWidget(QSize(640, 50), controls, this);
    m_projectTitle->setDefaultStyle(RichTextStyle::Heading1);
    projectSplitter->addWidget(labelledPart(tr("Project Title:"), m_projectTitle));
    m_projectDescription = new RichTextEditorWidget(QSize(640, 120), controls, this);
    projectSplitter->addWidget(labelledPart(tr("Project Description:"), m_projectDescription));
    // Only the description grows when the splitter gets more height; logo and title keep theirs.
    projectSplitter->setStretchFactor(0, 0);
    projectSplitter->setStretchFactor(1, 0);
    projectSplitter->setStretchFactor(2, 1);

    // Data view part: one tab per window title, in title order.
    m_tabs = new QTabWidget;
    QWidget *dataViewPart = labelledPart(tr("Data View Information:"), m_tabs);
    // Sorted by number, so that of several data views with the same title the one with the highest
    // number gets the tab.
    std::map<Types::DataViewID, DataView *> byNumber;
    if (m_mainWindow) {
        for (DataView *view : m_mainWindow->dataViews())
            byNumber[view->id()] = view;
    }
    std::map<QString, QWidget *> pagesByTitle;
    for (const auto &[id, view] : byNumber) {
        auto *page = new QSplitter(Qt::Vertical);
        page->setChildrenCollapsible(false);
        auto *title = new RichTextEditorWidget(QSize(640, 50), controls, this);
        title->setDefaultStyle(RichTextStyle::Heading2);
        QWidget *titlePart = labelledPart(tr("Data View Title:"), title);
        titlePart->setAutoFillBackground(true);
        titlePart->layout()->setContentsMargins(0, 0, 0, 0);
        auto *description = new RichTextEditorWidget(QSize(640, 120), controls, this);
        QWidget *descriptionPart = labelledPart(tr("Data View Description:"), description);
        descriptionPart->setAutoFillBackground(true);
        page->addWidget(titlePart);
        page->addWidget(descriptionPart);
        page->setStretchFactor(0, 0);
        page->setStretchFactor(1, 1);
        // Registered under the number even if the page ends up without a tab, so its texts are
        // still loaded and written back.
        m_dataViewEditors[id] = {title, description};
        // A later data view of the same title takes the tab; the earlier page stays unshown.
        QWidget *&slot = pagesByTitle[view->windowTitle()];
        // The displaced page becomes a hidden child of the dialog. Its editors therefore stay
        // alive as long as m_dataViewEditors refers to them.
        if (slot) {
            slot->setParent(this);
            slot->hide();
        }
        slot = page;
    }
    for (const auto &[title, page] : pagesByTitle)
        m_tabs->addTab(page, title);

    auto *mainSplitter = new QSplitter(Qt::Vertical);
    mainSplitter->setChildrenCollapsible(false);
    mainSplitter->addWidget(projectSplitter);
    mainSplitter->addWidget(dataViewPart);
    mainSplitter->setStretchFactor(0, 1);
    mainSplitter->setStretchFactor(1, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                     | QDialogButtonBox::Reset
                                     | QDialogButtonBox::RestoreDefaults);
    // Auto-default is switched off as well, since otherwise a button could become the default by
    // taking the focus.
    for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        m_buttons->button(which)->setDefault(false);
        m_buttons->button(which)->setAutoDefault(false);
    }
    // The standard Reset button only lends its place: it gets another text and opens the editor
    // for the defaults.
    m_buttons->button(QDialogButtonBox::Reset)->setText(tr("Edit Defaults"));
    connect(m_buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &ProjectInfoDialog::onEditDefaultsClicked);
    connect(m_buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &ProjectInfoDialog::onRestoreDefaultsClicked);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ProjectInfoDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ProjectInfoDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(controls);
    layout->addWidget(mainSplitter, 1);
    layout->addWidget(m_buttons);

    // Needs all the editors to exist, so it comes after the whole layout is built.
    loadValues();

    QScreen *screen = nullptr;
    if (m_mainWindow && m_mainWindow->window()->windowHandle())
        screen = m_mainWindow->window()->windowHandle()->screen();
    if (screen) {
        // At least 800 pixels wide and nine tenths of the usable screen height: 1040 pixels give
        // 936. Without a native main window the size stays as the layout makes it.
        const int available = screen->availableGeometry().height();
        resize(std::max(width(), 800), int(available - available * 0.1));
    }
}

ProjectInfoDialog::~ProjectInfoDialog()
{
    // The map holds plain pointers; the editors themselves are deleted by their Qt parents.
    m_dataViewEditors.clear();
}

// Gives the title editor first and the description editor second, or two null pointers for an
// unknown number.
std::pair<RichTextEditorWidget *, RichTextEditorWidget *>
ProjectInfoDialog::dataViewEditors(Types::DataViewID id) const
{
    const auto it = m_dataViewEditors.find(id);
    if (it == m_dataViewEditors.end())
        return {nullptr, nullptr};
    return it->second;
}

ProjectNode *ProjectInfoDialog::projectRoot() const
{
    return m_mainWindow ? m_mainWindow->projectModel().rootNode() : nullptr;
}

// Finds the data view's node by its number written as decimal text. The result is null if the root
// or the group is missing or the group is of another type.
ProjectNode *ProjectInfoDialog::dataViewElement(Types::DataViewID id) const
{
    ProjectNode *root = projectRoot();
    auto *group = root ? qobject_cast<ProjectNodeDataViews *>(root->findNode(Ids::DataViews, true))
                       : nullptr;
    return group ? group->elementByUid(QString::number(id)) : nullptr;
}

// A data view without a node leaves its editors as they are, whereas the project's fields are
// emptied if there is no root.
void ProjectInfoDialog::loadValues()
{
    for (const auto &[id, editors] : m_dataViewEditors) {
        if (ProjectNode *element = dataViewElement(id)) {
            editors.first->setHtml(nodeText(element, Ids::DataViewTitle));
            editors.second->setHtml(nodeText(element, Ids::DataViewDescription));
        }
    }
    ProjectNode *root = projectRoot();
    m_logo->setText(nodeText(root, Ids::ProjectLogo));
    m_projectTitle->setHtml(nodeText(root, Ids::ProjectTitle));
    m_projectDescription->setHtml(nodeText(root, Ids::ProjectDescription));
}

// Writes all the texts back, changed or not, before the dialog closes. A data view whose node no
// longer exists is passed over.
void ProjectInfoDialog::accept()
{
    for (const auto &[id, editors] : m_dataViewEditors) {
        if (ProjectNode *element = dataViewElement(id)) {
            writeNodeText(element, Ids::DataViewTitle, editors.first->html());
            writeNodeText(element, Ids::DataViewDescription, editors.second->html());
        }
    }
    ProjectNode *root = projectRoot();
    writeNodeText(root, Ids::ProjectLogo, m_logo->text());
    writeNodeText(root, Ids::ProjectTitle, m_projectTitle->html());
    writeNodeText(root, Ids::ProjectDescription, m_projectDescription->html());
    CenteredDialog::accept();
}

void ProjectInfoDialog::reject()
{
    CenteredDialog::reject();
}

// Asks first, because the defaults overwrite whatever has been typed in the editors.
void ProjectInfoDialog::onRestoreDefaultsClicked()
{
    Base::Util::CenteredMessageBox box(QMessageBox::Question, tr("Confirmation"),
                                       tr("Restore ALL items to default?"),
                                       QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    const ProjectNode *root = projectRoot();
    QString text;
    // A project default that cannot be read leaves its field unchanged. The data view texts below
    // go through nodeText instead and become empty in that case.
    if (root && root->getValue<QString>(Ids::DefaultProjectInfoTitle, text))
        m_projectTitle->setHtml(text);
    if (root && root->getValue<QString>(Ids::DefaultProjectInfoDesc, text))
        m_projectDescription->setHtml(text);
    if (root && root->getValue<QString>(Ids::DefaultProjectInfoLogo, text))
        m_logo->setText(text);
    for (const auto &[id, editors] : m_dataViewEditors) {
        if (!dataViewElement(id))
            continue;
        editors.first->setHtml(nodeText(root, Ids::DefaultProjectInfoDvTitle));
        editors.second->setHtml(nodeText(root, Ids::DefaultProjectInfoDvDescription));
    }
}

void ProjectInfoDialog::onEditDefaultsClicked()
{
    // Opens the node editor on the group that holds the report defaults. The fields of this dialog
    // do not change with it; new defaults reach them when they are restored, as the nodes are read
    // again then.
    ProjectNode *root = projectRoot();
    ProjectNode *defaults = root ? root->findNode(Ids::ReportGenerationInfoGroup, true) : nullptr;
    if (!defaults)
        return;
    auto dialog = std::make_unique<ProjectNodeEditorDialog>(*defaults, false, this);
    dialog->exec();
}

void ProjectInfoDialog::showEvent(QShowEvent *event)
{
    CenteredDialog::showEvent(event);
    // The button box makes Ok the default when it is shown; Return in a field must not close
    // the dialog with a half-typed value.
    for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
        m_buttons->button(which)->setDefault(false);
    // The title editor shows either formatted text or HTML source, and the focus has to go to the
    // one in use.
    RichTextEditorWidget *editor = m_projectTitle;
    if (editor->displayAsHtml())
        editor->htmlEdit()->setFocus();
    else
        editor->textEdit()->setFocus();
    Base::Util::moveOntoScreen(this, true);
}

} // namespace Zv::Plot

#include "moc_projectinfodialog.cpp"
