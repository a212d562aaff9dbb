/*
 * Keeps the row's axis in a QPointer and re-emits the inherited button click with that axis
 * attached; once the axis is destroyed the pointer reads null and clicks are dropped.
 */
#include "plot/dialogs/rangeeditdialogaxisbutton.h"

#include "plot/axes/axis.h"

namespace Zv::Plot {

RangeEditDialogAxisButton::RangeEditDialogAxisButton(Axis &axis, const QString &text,
                                                     QWidget *parent)
    : RangeEditDialogButton(text, parent)
    , m_axis(&axis)
{
    connect(this, &QPushButton::clicked, this, &RangeEditDialogAxisButton::onClicked);
}

RangeEditDialogAxisButton::~RangeEditDialogAxisButton() = default;

void RangeEditDialogAxisButton::onClicked()
{
    if (m_axis)
        emit clicked(*m_axis);
}

} // namespace Zv::Plot

#include "moc_rangeeditdialogaxisbutton.cpp"
