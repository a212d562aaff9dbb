/*
 * Ties a command to one sub-window, held through a QPointer that turns null when the window is
 * deleted. The enabled state, the reason and the default key are worked out from that window on
 * request.
 */
#include "base/app/widgets/actionaddedmdisubwindow.h"

#include "base/app/widgets/mdisubwindow.h"

#include <QCoreApplication>

namespace Zv::Base::App {

ActionAddedMdiSubWindow::ActionAddedMdiSubWindow(int id, MainWindow *mainWindow,
                                                 MdiSubWindow *subWindow, const QIcon &icon,
                                                 const QString &text, QObject *parent)
    : ActionMainWindow(id, mainWindow, text, parent)
    , m_subWindow(subWindow)
{
    setIcon(icon);
    if (subWindow)
        connect(subWindow, &MdiSubWindow::activatedChanged, this,
                &ActionAddedMdiSubWindow::onActivatedChanged);
}

MdiSubWindow *ActionAddedMdiSubWindow::subWindow() const
{
    return m_subWindow.data();
}

bool ActionAddedMdiSubWindow::checkEnabled()
{
    return ActionMainWindow::checkEnabled() && m_subWindow && !m_subWindow->isActivated();
}

QString ActionAddedMdiSubWindow::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // Tested before the base is asked, which knows only the reasons of the checkers.
    if (m_subWindow && m_subWindow->isActivated())
        return tr("Sub-window already activated");
    return ActionMainWindow::determineEnableOrDisabledReason(enabled);
}

QKeySequence ActionAddedMdiSubWindow::defaultShortcut() const
{
    // Window 3 gets Alt+3; window 10, or a sub-window that is gone (-1), gets no key.
    const int number = m_subWindow ? m_subWindow->windowNumber() : -1;
    if (number >= 1 && number <= 9)
        return QKeySequence(QStringLiteral("Alt+%1").arg(number));
    return QKeySequence();
}

void ActionAddedMdiSubWindow::onActivatedChanged(bool) { }

void ActionAddedMdiSubWindow::initialize()
{
    // Waits at most six passes for the sub-window's own set-up, then goes on regardless. The
    // pointer is tested on each pass because the events processed may delete the window.
    for (int pass = 0; pass < 6 && m_subWindow && !m_subWindow->isInitialized(); ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ActionMainWindow::initialize();
}

} // namespace Zv::Base::App

#include "moc_actionaddedmdisubwindow.cpp"
