#include "base/util/widgets/centereddialog.h"

#include "base/util/widgets/widgetgeometry.h"

#include <QStyle>

namespace Zv::Base::Util {

CenteredDialog::CenteredDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{ }

void CenteredDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centerOnParent(this);
    // A parent larger than the screen, or partly off it, must not take the dialog's title bar
    // and buttons off the screen.
    fitOntoScreen(this);
}

void centerOnParent(QWidget *widget)
{
    if (!widget)
        return;
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return;
    const QRect target(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    widget->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, widget->size(), target)
                         .topLeft());
}

} // namespace Zv::Base::Util

#include "moc_centereddialog.cpp"
