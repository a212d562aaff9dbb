/*
 * Shows or hides the project window and keeps a check mark in step with it. A trigger just asks
 * the main window for the opposite state; the window's visibility signal then leads to the
 * refresh.
 */
#include "plot/actions/actiontoggleviewproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"

#include <QKeySequence>

namespace Zv::Plot {

ActionToggleViewProject::ActionToggleViewProject(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{
    // A null window is left unconnected; isChecked() and onTriggered() test for null as well.
    if (window)
        connect(window, &MainWindow::projectWindowVisibleChanged, this,
                &ActionToggleViewProject::onVisibilityChanged);
}

bool ActionToggleViewProject::isChecked() const
{
    const MainWindow *window = mainWindow();
    return window && window->isProjectWindowVisible();
}

QString ActionToggleViewProject::text() const
{
    return tr("&Project View");
}

QString ActionToggleViewProject::description() const
{
    return QStringLiteral("Toggles the project view");
}

QKeySequence ActionToggleViewProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::toggleViewProject));
}

void ActionToggleViewProject::onVisibilityChanged(bool)
{
    // The signal's argument is not needed, because isChecked() asks the window itself.
    refreshChecked();
}

void ActionToggleViewProject::onTriggered()
{
    if (MainWindow *window = mainWindow())
        window->setProjectWindowVisible(!window->isProjectWindowVisible(), false);
}

} // namespace Zv::Plot

#include "moc_actiontoggleviewproject.cpp"
