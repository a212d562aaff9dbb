/*
 * Toggles a drawing mode that is read and written at different places: the check mark asks the
 * data view, while a trigger flips the state of the plot's surface. The check mark is refreshed by
 * the view's change signal and not by the trigger, so a switch made elsewhere shows up too. The
 * signal connection is made and dropped together with the view.
 */
#include "plot/actions/actiontogglemaximizeupdateratemode.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/mainwindow.h"
#include "plot/dataview/dataview.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"

#include <QKeySequence>

namespace Zv::Plot {

namespace {

// Shared by text() and description(), so the name in the menu and in the description cannot drift
// apart.
const QString &maximizeUpdateRateModeName()
{
    static const QString name = QStringLiteral("Maximize Update Rate Mode");
    return name;
}

} // namespace

ActionToggleMaximizeUpdateRateMode::ActionToggleMaximizeUpdateRateMode(
        Base::App::MainWindow *window)
    : ActionDataViewInteraction(actionId, window, window)
{ }

bool ActionToggleMaximizeUpdateRateMode::isChecked() const
{
    const DataView *current = dataView();
    return current && current->isMaximizeUpdateRateModeEnabled();
}

QString ActionToggleMaximizeUpdateRateMode::text() const
{
    return QStringLiteral("%1").arg(maximizeUpdateRateModeName());
}

QString ActionToggleMaximizeUpdateRateMode::description() const
{
    return QStringLiteral("Toggle the %1").arg(maximizeUpdateRateModeName());
}

QKeySequence ActionToggleMaximizeUpdateRateMode::defaultShortcut() const
{
    return QKeySequence(
            QString::fromLatin1(Base::App::DefaultShortcuts::toggleMaximizeUpdateRate));
}

void ActionToggleMaximizeUpdateRateMode::onMaximizeUpdateRateModeChanged(FPSInfo)
{
    refreshChecked();
}

void ActionToggleMaximizeUpdateRateMode::onTriggered()
{
    DataView *current = dataView();
    Plot *plot = current ? current->plot() : nullptr;
    FPSPlot *surface = plot ? plot->surface() : nullptr;
    // The new state is the inverse of the surface's own state, not of isChecked().
    if (surface)
        surface->setMaximizeUpdateRateModeEnabled(!surface->isMaximizeUpdateRateModeEnabled());
}

void ActionToggleMaximizeUpdateRateMode::disconnectDataView(DataView *view)
{
    // Drops just this action's mode connection, so a view that is no longer current stops
    // refreshing the check mark.
    disconnect(m_modeConnection);
    ActionDataViewInteraction::disconnectDataView(view);
}

void ActionToggleMaximizeUpdateRateMode::connectDataView(DataView *view)
{
    ActionDataViewInteraction::connectDataView(view);
    m_modeConnection
            = connect(view, &DataView::maximizeUpdateRateModeEnabledChanged, this,
                      &ActionToggleMaximizeUpdateRateMode::onMaximizeUpdateRateModeChanged);
}

} // namespace Zv::Plot

#include "moc_actiontogglemaximizeupdateratemode.cpp"
