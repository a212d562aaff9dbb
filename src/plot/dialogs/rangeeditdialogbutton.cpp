/*
 * Gives a push button its fixed size and clears both default flags, because a focused auto-default
 * button would otherwise become the dialog's default.
 */
#include "plot/dialogs/rangeeditdialogbutton.h"

namespace Zv::Plot {

RangeEditDialogButton::RangeEditDialogButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setDefault(false);
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFixedHeight(20);
    setFixedWidth(40);
}

RangeEditDialogButton::~RangeEditDialogButton() = default;

} // namespace Zv::Plot

#include "moc_rangeeditdialogbutton.cpp"
