/*
 * Shows message boxes centred on their parent. The static functions differ in the icon they pass
 * to runBox(), which logs plain errors and warnings, then builds the box and blocks in exec()
 * until it is closed. Centring happens in the show event, so it also covers boxes that are
 * constructed directly.
 */
#include "base/util/widgets/centeredmessagebox.h"

#include "base/util/commandscope.h"
#include "base/util/widgets/centereddialog.h"

#include <QLayout>

namespace Zv::Base::Util {

namespace {

QMessageBox::StandardButton runBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                   const QString &text, QMessageBox::StandardButtons buttons)
{
    // An error or warning the user is told of stays in the log; a question does not.
    if ((icon == QMessageBox::Critical || icon == QMessageBox::Warning)
        && buttons == QMessageBox::Ok)
        logErrorBox(title, text);
    CenteredMessageBox box(icon, title, text, buttons, parent);
    box.setModal(true);
    // The box gets standard buttons only, so the result of exec() can be cast back to one.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

CenteredMessageBox::CenteredMessageBox(QWidget *parent)
    : QMessageBox(parent)
{ }

CenteredMessageBox::CenteredMessageBox(Icon icon, const QString &title, const QString &text,
                                       StandardButtons buttons, QWidget *parent,
                                       Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags)
{
    // The constructor's default flags include this hint, so the box takes the fixed size of its
    // layout unless a caller passes other flags. The boxes of runBox() use the default.
    if (flags.testFlag(Qt::MSWindowsFixedSizeDialogHint) && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QMessageBox::StandardButton CenteredMessageBox::critical(QWidget *parent, const QString &title,
                                                         const QString &text,
                                                         StandardButtons buttons)
{
    return runBox(Critical, parent, title, text, buttons);
}

QMessageBox::StandardButton CenteredMessageBox::information(QWidget *parent, const QString &title,
                                                            const QString &text,
                                                            StandardButtons buttons)
{
    return runBox(Information, parent, title, text, buttons);
}

QMessageBox::StandardButton CenteredMessageBox::warning(QWidget *parent, const QString &title,
                                                        const QString &text,
                                                        StandardButtons buttons)
{
    return runBox(Warning, parent, title, text, buttons);
}

void CenteredMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    // Comes after the base class, which settles the size of the box in its own show event;
    // centring needs that final size.
    centerOnParent(this);
}

} // namespace Zv::Base::Util

#include "moc_centeredmessagebox.cpp"
