/*
 * Toggles the MDI area between tabbed and sub-window view and shows the mode as a check mark,
 * which follows onTabbedModeChanged and not the click.
 */
#include "base/app/widgets/actiontabbedviewmdisubwindows.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"

namespace Zv::Base::App {

// The minimum of 0 keeps the sub-window count from disabling the command, so the view can be
// switched with no sub-window open.
ActionTabbedViewMdiSubWindows::ActionTabbedViewMdiSubWindows(int id, MainWindow *mainWindow,
                                                             QObject *parent)
    : ActionMultipleMdiSubWindows(
              id, mainWindow, 0, sharedIcon(QStringLiteral(":/image/Resources/icons8-columns-32.png")),
              QString(), parent)
{ }

QString ActionTabbedViewMdiSubWindows::text() const
{
    return tr("Tabbed View");
}

QString ActionTabbedViewMdiSubWindows::description() const
{
    return tr("Display sub-windows with tabs in a tab bar");
}

void ActionTabbedViewMdiSubWindows::onTabbedModeChanged(bool tabbed)
{
    // Stored first, because isChecked answers from this field.
    m_tabbed = tabbed;
    refreshChecked();
}

void ActionTabbedViewMdiSubWindows::onTriggered()
{
    MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    // The new mode is the opposite of the area's own current one, so a stale check mark cannot
    // reverse the switch.
    if (area)
        area->setTabbedMode(area->viewMode() != QMdiArea::TabbedView);
    else
        refreshChecked(); // a click must not leave the box ticked
}

} // namespace Zv::Base::App

#include "moc_actiontabbedviewmdisubwindows.cpp"
