/*
 * Re-evaluates the enabled state when its sub-window's activation changes, and on triggering makes
 * that sub-window the area's active one.
 */
#include "base/app/widgets/actionactivatemdisubwindow.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

void ActionActivateMdiSubWindow::onActivatedChanged(bool)
{
    handleEnabledCheckerUpdateRequired();
}

void ActionActivateMdiSubWindow::onTriggered()
{
    MdiSubWindow *window = subWindow();
    MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    // As a public slot this can be called directly, so the conditions are tested here too.
    if (!isEnabled() || !area || !window || window->isActivated())
        return;
    area->setActiveSubWindow(window);
    area->setCurrentSubWindow(window);
}

} // namespace Zv::Base::App

#include "moc_actionactivatemdisubwindow.cpp"
