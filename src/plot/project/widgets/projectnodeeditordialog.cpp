/*
 * Shows the editor a node creates for itself in a window with a row of buttons, plus an export
 * button for nodes of the global configuration. The editor holds the pending edits, and its
 * modifiedChanged signal drives setModified(), which enables Cancel, Apply and Discard. OK and
 * Apply push the edits to the node with applyToNode(), while Cancel and Discard refill the editor
 * with loadFromNode(). accept() and reject() first run onAccepted() or onRejected() and then the
 * QDialog part that ends the dialog.
 */
#include "plot/project/widgets/projectnodeeditordialog.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderoot.h"
#include "plot/project/widgets/projectnodeeditor.h"
#include "plot/types/nodeids.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

void setTip(QAbstractButton *button, const QString &tip)
{
    button->setToolTip(tip);
    button->setWhatsThis(tip);
}

// A node without a model, or a model without a root, counts as outside the global configuration
// and so gets no export button.
bool isGlobalConfiguration(const ProjectNode &node)
{
    const ProjectModel *model = node.model();
    if (!model || !model->root())
        return false;
    const ProjectNode *global =
            model->root()->findNode(Types::NodeIds::Global, true);
    return global && node.isDescendantOf(global, true);
}

} // namespace

ProjectNodeEditorDialog::ProjectNodeEditorDialog(ProjectNode &node, bool asRow, QWidget *parent)
    : CenteredDialog(parent)
    , m_node(node)
{
    setWindowTitle(node.name());
    int groups = 0;
    int leaves = 0;
    node.countChildKinds(groups, leaves);
    // No groups and at most one leaf make a single value: 0 groups and 1 leaf give true, 0 and 2
    // or 1 and 0 give false. The flag picks the button texts and lets a reset go ahead without a
    // question.
    m_singleValue = groups == 0 && leaves <= 1;
    m_resetText = m_singleValue ? QStringLiteral("&Reset to Default")
                                : QStringLiteral("&Reset all to Defaults");
    m_resetQuestion = QStringLiteral("Reset all values of all categories back to their default "
                                     "values?\nNote: You still need to press OK to apply.");

    // The node may give no editor; the checks of m_editor here and in the slots let the dialog
    // work with its buttons alone.
    m_editor = node.createEditorRow(this, asRow);
    if (m_editor) {
        connect(m_editor, &ProjectNodeEditor::modifiedChanged, this,
                &ProjectNodeEditorDialog::setModified);
        connect(m_editor, &ProjectNodeEditor::sizeAdjusted, this, [this] { QWidget::adjustSize(); });
    }

    m_resetButton = new QPushButton(m_resetText, this);
    m_discardButton = new QPushButton(QStringLiteral("Discard"), this);
    m_buttonBox = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_buttonBox->addButton(m_resetButton, QDialogButtonBox::ResetRole);
    // Buttons with the reset or apply role trigger neither accepted() nor rejected() of the box,
    // so their clicked() signals are connected separately.
    m_buttonBox->addButton(m_discardButton, QDialogButtonBox::ApplyRole);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ProjectNodeEditorDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &ProjectNodeEditorDialog::reject);
    if (isGlobalConfiguration(node)) {
        m_exportButton = new QPushButton(
                m_singleValue ? QStringLiteral("&Export") : QStringLiteral("&Export all"), this);
        m_buttonBox->addButton(m_exportButton, QDialogButtonBox::ResetRole);
        connect(m_exportButton, &QPushButton::clicked, this,
                &ProjectNodeEditorDialog::onExportClicked);
    }

    const bool modified = m_editor && m_editor->isModified();
    QPushButton *ok = m_buttonBox->button(QDialogButtonBox::Ok);
    setTip(ok, QStringLiteral("Applies changes and closes the dialog"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QPushButton *cancel = m_buttonBox->button(QDialogButtonBox::Cancel);
    setTip(cancel, QStringLiteral("Discards changes and closes the dialog"));
    QPushButton *apply = m_buttonBox->button(QDialogButtonBox::Apply);
    setTip(apply, QStringLiteral("Applies changes"));
    connect(apply, &QPushButton::clicked, this, &ProjectNodeEditorDialog::onApplyClicked);
    setTip(m_discardButton, QStringLiteral("Discard changes"));
    connect(m_discardButton, &QPushButton::clicked, this,
            &ProjectNodeEditorDialog::onDiscardClicked);
    setTip(m_resetButton, QStringLiteral("Set all values to their defaults"));
    m_resetButton->setEnabled(!node.isAllReadOnly());
    connect(m_resetButton, &QPushButton::clicked, this,
            &ProjectNodeEditorDialog::onRestoreAllToDefaultsClicked);
    // Push buttons in a dialog are auto-default, so one of these with the focus would take the
    // Enter key from OK.
    for (QPushButton *button : {cancel, apply, m_discardButton, m_resetButton}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    // The starting state is set directly, because setModified(false) would return early on the
    // initial value of m_modified and leave the three buttons enabled.
    m_modified = modified;
    for (QPushButton *button : {cancel, apply, m_discardButton})
        button->setEnabled(modified);

    m_layout = new QVBoxLayout(this);
    if (m_editor)
        m_layout->addWidget(m_editor);
    m_layout->addWidget(m_buttonBox);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ProjectNodeEditorDialog::~ProjectNodeEditorDialog()
{
    // The layout made the editor a child of the dialog. Deleting it here takes it off the list of
    // children, so QWidget does not delete it again, and it goes while the members of this class
    // still exist. A null pointer is fine.
    delete m_editor;
}

void ProjectNodeEditorDialog::accept()
{
    // Runs before QDialog::accept() ends the dialog, so the restart question still has an open
    // window as its parent.
    onAccepted();
    QDialog::accept();
}

void ProjectNodeEditorDialog::reject()
{
    onRejected();
    QDialog::reject();
}

void ProjectNodeEditorDialog::onAccepted()
{
    if (m_editor)
        m_editor->applyToNode(false);
    m_node.promptRestartIfRequired(true, true, this);
}

void ProjectNodeEditorDialog::onRejected()
{
    if (m_editor)
        m_editor->loadFromNode(false, false);
    // Asked after a cancel too, since an earlier Apply may have written a change that needs a
    // restart; Apply itself does not ask.
    m_node.promptRestartIfRequired(true, true, this);
}

void ProjectNodeEditorDialog::onCancelClicked()
{
    reject();
}

void ProjectNodeEditorDialog::onAcceptClicked()
{
    accept();
}

void ProjectNodeEditorDialog::onApplyClicked()
{
    if (m_editor)
        m_editor->applyToNode(false);
}

void ProjectNodeEditorDialog::onDiscardClicked()
{
    // The first false takes the values from the node, not the defaults; in a group editor the
    // second one skips pages without edits.
    if (m_editor)
        m_editor->loadFromNode(false, false);
}

void ProjectNodeEditorDialog::onRestoreAllToDefaultsClicked()
{
    if (!m_singleValue) {
        Base::Util::CenteredMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"),
                                           m_resetQuestion, QMessageBox::Yes | QMessageBox::No,
                                           this);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    if (m_editor)
        m_editor->loadFromNode(true, true);
}

void ProjectNodeEditorDialog::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    m_buttonBox->button(QDialogButtonBox::Cancel)->setEnabled(modified);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(modified);
    m_discardButton->setEnabled(modified);
}

void ProjectNodeEditorDialog::onExportClicked()
{
    ProjectModel::ErrorList errors;
    const ProjectModel::SettingsFileResult result = ProjectModelDialogs::exportSettings(
            m_node, m_editor && m_editor->isModified(), errors, this);
    // The message is built around the file path, so a failure without one ends without a box.
    if (!result.ok && !result.filePath.isEmpty()) {
        showErrorsMessageBox(parentWidget(), QStringLiteral("ERROR"),
                             QStringLiteral("One or more errors occurred while exporting settings "
                                            "to file:\n'%1'")
                                     .arg(result.filePath),
                             errors);
    }
}

void ProjectNodeEditorDialog::showEvent(QShowEvent *event)
{
    CenteredDialog::showEvent(event);
    Base::Util::moveOntoScreen(this, false);
}

} // namespace Zv::Plot

#include "moc_projectnodeeditordialog.cpp"
