/*
 * Creates a sub-window through the replaceable createSubWindow and moves it into the main window's
 * MDI area; a trigger does this with an empty argument.
 */
#include "base/app/widgets/actionopenmdisubwindow.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"

#include <QVariant>

namespace Zv::Base::App {

ActionOpenMdiSubWindow::ActionOpenMdiSubWindow(int id, MainWindow *mainWindow,
                                               const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
{ }

MdiSubWindow *ActionOpenMdiSubWindow::openSubWindow(const QVariant &argument)
{
    std::unique_ptr<MdiSubWindow> window = createSubWindow(argument);
    if (!window)
        return nullptr;
    MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    // The window already created is destroyed here by its unique_ptr, so nothing leaks without an
    // area.
    if (!area)
        return nullptr;
    // Taken before the move, which leaves the unique_ptr empty. The caller gets a pointer it does
    // not own and must not delete.
    MdiSubWindow *raw = window.get();
    area->addSubWindow(std::move(window));
    return raw;
}

std::unique_ptr<MdiSubWindow> ActionOpenMdiSubWindow::createSubWindow(const QVariant &)
{
    return std::make_unique<MdiSubWindow>(mainWindow());
}

void ActionOpenMdiSubWindow::onTriggered()
{
    openSubWindow(QVariant());
}

} // namespace Zv::Base::App

#include "moc_actionopenmdisubwindow.cpp"
