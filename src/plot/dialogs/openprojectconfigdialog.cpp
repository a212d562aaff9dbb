/*
 * Stacks a label, two check boxes and the OK/Cancel buttons in one column and offers the ticks
 * through two getters. Nothing is loaded here. The getters read the boxes as they stand, after
 * Cancel just as after OK, so the caller has to look at the dialog's result first.
 */
#include "plot/dialogs/openprojectconfigdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace Zv::Plot {

OpenProjectConfigDialog::OpenProjectConfigDialog(const QString &projectPath, QWidget *parent)
    : Base::Util::CenteredDialog(parent)
{
    setWindowTitle(tr("Open Project"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    // Only the file name is shown, without its folder: "/data/run/a.prj" reads "a.prj".
    m_label = new QLabel(tr("Opening project: %1\nPlease specify which items to load:")
                                 .arg(QFileInfo(projectPath).fileName()),
                         this);
    m_workspace = new QCheckBox(tr("Load workspace"), this);
    m_workspace->setChecked(true);
    m_global = new QCheckBox(tr("Load global settings"), this);
    m_global->setChecked(false);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_label);
    layout->addWidget(m_workspace);
    layout->addWidget(m_global);
    layout->addWidget(m_buttons);
}

bool OpenProjectConfigDialog::loadWorkspace() const
{
    return m_workspace->isChecked();
}

bool OpenProjectConfigDialog::loadGlobalSettings() const
{
    return m_global->isChecked();
}

} // namespace Zv::Plot

#include "moc_openprojectconfigdialog.cpp"
