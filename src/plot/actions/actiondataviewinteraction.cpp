/*
 * Binds a command to whichever data view the main window has current. A change signal from the
 * window, or initialize, leads to updateDataView, which moves the signal connections from the old
 * view to the new one and then refreshes the command. Signals of the followed view pass through a
 * slot to a virtual handler, whose default is that same refresh.
 */
#include "plot/actions/actiondataviewinteraction.h"

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionDataViewInteraction::ActionDataViewInteraction(int id, Base::App::MainWindow *window,
                                                     QObject *parent)
    : ActionMainWindow(id, window, parent)
{
    if (MainWindow *program = mainWindow())
        connect(program, &MainWindow::currentDataViewChanged, this,
                &ActionDataViewInteraction::onCurrentDataViewChanged);
}

DataView *ActionDataViewInteraction::dataView() const
{
    return m_dataViewGuard.data();
}

bool ActionDataViewInteraction::checkEnabled()
{
    const bool framework = ActionMainWindow::checkEnabled();
    return framework && dataView();
}

QString ActionDataViewInteraction::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The qualified call tests only the main window's condition; if that holds, the missing data
    // view is what disabled the command.
    if (ActionMainWindow::checkEnabled())
        return QStringLiteral("No data view selected");
    return ActionMainWindow::determineEnableOrDisabledReason(false);
}

void ActionDataViewInteraction::onCurrentDataViewChanged(DataView *)
{
    updateDataView();
}

void ActionDataViewInteraction::onViewVisibilityChanged(Types::DataViewViewId id, bool visible)
{
    handleViewVisibilityChanged(id, visible);
}

void ActionDataViewInteraction::onViewFocusChanged(Types::DataViewViewId id, bool focused)
{
    handleViewFocusChanged(id, focused);
}

void ActionDataViewInteraction::updateDataView()
{
    MainWindow *program = mainWindow();
    DataView *next = program ? program->currentDataView() : nullptr;
    // Both must match: a new view can be allocated at the address of a destroyed one, and then
    // only the guard, null by now, shows the change.
    if (next == m_dataView && next == m_dataViewGuard.data())
        return;
    DataView *previous = m_dataViewGuard.data();
    // Here dataView() still returns the previous view, which is still connected; dataViewChanged
    // runs once the next one is connected and the texts are refreshed.
    aboutToChangeDataView(previous, next);
    if (previous)
        disconnectDataView(previous);
    m_dataView = next;
    m_dataViewGuard = next;
    if (next)
        connectDataView(next);
    refreshForDataView();
    dataViewChanged(previous, next);
}

void ActionDataViewInteraction::handleViewVisibilityChanged(Types::DataViewViewId, bool)
{
    refreshForDataView();
}

void ActionDataViewInteraction::handleViewFocusChanged(Types::DataViewViewId, bool)
{
    refreshForDataView();
}

void ActionDataViewInteraction::aboutToChangeDataView(DataView *, DataView *)
{ }

void ActionDataViewInteraction::dataViewChanged(DataView *, DataView *)
{ }

void ActionDataViewInteraction::disconnectDataView(DataView *)
{
    for (const QMetaObject::Connection &connection : m_viewConnections)
        disconnect(connection);
    m_viewConnections.clear();
}

void ActionDataViewInteraction::connectDataView(DataView *view)
{
    m_viewConnections.push_back(connect(view, &DataView::viewVisibilityChanged, this,
                                        &ActionDataViewInteraction::onViewVisibilityChanged));
    m_viewConnections.push_back(connect(view, &DataView::viewFocusChanged, this,
                                        &ActionDataViewInteraction::onViewFocusChanged));
}

void ActionDataViewInteraction::initialize()
{
    ActionMainWindow::initialize();
    // The window's signal reports later changes only, so the view already current is fetched here.
    // In the constructor the virtual calls would not reach the overrides of derived classes.
    updateDataView();
}

void ActionDataViewInteraction::refreshForDataView()
{
    refreshText();
    refreshDescription();
    refreshChecked();
    handleEnabledCheckerUpdateRequired();
    refreshShortcut();
}

} // namespace Zv::Plot

#include "moc_actiondataviewinteraction.cpp"
