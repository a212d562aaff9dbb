/*
 * Passes construction on to the framework's action and narrows the window it holds to the
 * program's own main window type.
 */
#include "plot/actions/actionmainwindow.h"

#include "plot/mainwindow/mainwindow.h"

#include <QIcon>

namespace Zv::Plot {

ActionMainWindow::ActionMainWindow(int id, Base::App::MainWindow *window, QObject *parent)
    : ActionMainWindow(id, window, QIcon(), QString(), parent)
{ }

ActionMainWindow::ActionMainWindow(int id, Base::App::MainWindow *window, const QString &text,
                                   QObject *parent)
    : ActionMainWindow(id, window, QIcon(), text, parent)
{ }

ActionMainWindow::ActionMainWindow(int id, Base::App::MainWindow *window, const QIcon &icon,
                                   const QString &text, QObject *parent)
    : Base::App::ActionMainWindow(id, window, icon, text, parent)
{ }

MainWindow *ActionMainWindow::mainWindow() const
{
    // A null window or one of another class yields null instead of a wrongly typed pointer, so the
    // result needs a test before it is dereferenced.
    return qobject_cast<MainWindow *>(Base::App::ActionMainWindow::mainWindow());
}

} // namespace Zv::Plot

#include "moc_actionmainwindow.cpp"
