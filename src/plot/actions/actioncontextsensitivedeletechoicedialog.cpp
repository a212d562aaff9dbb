/*
 * Builds a question with one check box for each choice above OK and Cancel. The boxes are stored
 * in the order of the choices, so a caller can match box i with choice i once exec has returned.
 * Cancel leaves the ticks as they are, so the caller must check the result too.
 */
#include "plot/actions/actioncontextsensitivedeletechoicedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Zv::Plot {

ActionContextSensitiveDeleteChoiceDialog::ActionContextSensitiveDeleteChoiceDialog(
        const Choices &choices, QWidget *parent)
    : Base::Util::CenteredDialog(parent)
    , m_choices(choices)
{
    setWindowTitle(tr("Confirm Delete"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
            new QLabel(tr("Multiple different items selected. Please specify what to delete."), this));
    for (const auto &[name, checked] : m_choices) {
        auto *box = new QCheckBox(tr("Delete Selected %1").arg(name), this);
        box->setChecked(checked);
        layout->addWidget(box);
        // Borrowed pointers: the dialog owns the boxes as their parent, so they end with it.
        m_boxes.push_back(box);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace Zv::Plot

#include "moc_actioncontextsensitivedeletechoicedialog.cpp"
