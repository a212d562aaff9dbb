/*
 * Represents one side on which the MDI area's tabs can be drawn. A trigger asks the main window
 * for that side, and the tabPositionChanged signal leads to updateTabPosition, which reads the
 * area's position into m_currentPosition. The check mark, the enabled state and the reason text
 * all compare this cached side with the action's own.
 */
#include "base/app/widgets/actiontabposition.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"

namespace Zv::Base::App {

ActionTabPosition::ActionTabPosition(int id, MainWindow *mainWindow,
                                     QTabWidget::TabPosition position)
    : ActionMainWindow(id, mainWindow, mainWindow)
    , m_position(position)
    , m_currentPosition(position)
{
    if (mainWindow)
        connect(mainWindow, &MainWindow::tabPositionChanged, this,
                &ActionTabPosition::onTabPositionChanged);
}

bool ActionTabPosition::isChecked() const
{
    return m_position == m_currentPosition;
}

bool ActionTabPosition::checkEnabled()
{
    // With the tabs at North, the South action sees South != North and can be chosen, while the
    // North action is disabled.
    return ActionMainWindow::checkEnabled() && m_position != m_currentPosition;
}

QString ActionTabPosition::text() const
{
    switch (m_position) {
    case QTabWidget::North:
        return tr("Tabs Above");
    case QTabWidget::South:
        return tr("Tabs Below");
    case QTabWidget::East:
        return tr("Tabs Right");
    case QTabWidget::West:
        return tr("Tabs Left");
    }
    // Reached just for a value outside the four sides.
    return QString();
}

QString ActionTabPosition::description() const
{
    switch (m_position) {
    case QTabWidget::North:
        return tr("Tabs are drawn above the pages");
    case QTabWidget::South:
        return tr("Tabs are drawn below the pages");
    case QTabWidget::East:
        return tr("Tabs are drawn to the right of the pages");
    case QTabWidget::West:
        return tr("Tabs are drawn to the left of the pages");
    }
    return QString();
}

QString ActionTabPosition::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The side is not the cause here, so the base class has to explain why the command is
    // disabled.
    if (m_position != m_currentPosition)
        return ActionMainWindow::determineEnableOrDisabledReason(enabled);
    switch (m_position) {
    case QTabWidget::North:
        return tr("Tabs already above the pages");
    case QTabWidget::South:
        return tr("Tabs already below the pages");
    case QTabWidget::East:
        return tr("Tabs already to the right of the pages");
    case QTabWidget::West:
        return tr("Tabs already to the left of the pages");
    }
    return QString();
}

// The argument is ignored; the area is asked instead, so a signal and initialize take the same
// path.
void ActionTabPosition::onTabPositionChanged(QTabWidget::TabPosition)
{
    updateTabPosition();
}

QTabWidget::TabPosition ActionTabPosition::determineTabPosition()
{
    const MdiArea *area = mainWindow() ? mainWindow()->mdiArea() : nullptr;
    // Without an area North counts as current, so the North action is the checked one.
    return area ? area->tabPosition() : QTabWidget::North;
}

void ActionTabPosition::updateTabPosition()
{
    const QTabWidget::TabPosition position = determineTabPosition();
    if (position == m_currentPosition)
        return;
    // Has to change before the two calls below, since isChecked and checkEnabled read it.
    m_currentPosition = position;
    refreshChecked();
    handleEnabledCheckerUpdateRequired();
}

void ActionTabPosition::initialize()
{
    // The base class is set up first, as updateTabPosition may already refresh the check mark and
    // the enabled state.
    ActionMainWindow::initialize();
    updateTabPosition();
}

void ActionTabPosition::onTriggered()
{
    // Leaves m_currentPosition alone; the check mark moves once updateTabPosition finds the new
    // side.
    if (mainWindow())
        mainWindow()->setTabPosition(m_position);
}

} // namespace Zv::Base::App

#include "moc_actiontabposition.cpp"
