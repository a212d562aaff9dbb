/*
 * Resets axis ranges through a single plot call that takes an optional scaler: null for the
 * default ranges, a best-fit scaler for kind 1.
 */
#include "plot/actions/actiongraphresetvisiblerange.h"

#include "base/app/shortcutregistry.h"
#include "plot/axes/axisscalerbestfit.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionGraphResetVisibleRange::ActionGraphResetVisibleRange(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionGraphResetVisibleRange::text() const
{
    return kind == 1 ? tr("&Reset Range/Zoom to Best Fit") : tr("&Reset Range/Zoom");
}

QString ActionGraphResetVisibleRange::description() const
{
    return kind == 1 ? tr("Reset the range and zoom level of the selected axes (or all axes if "
                          "no selection) to best fit")
                     : tr("Reset the range and zoom level of the selected axes (or all axes if "
                          "no selection) to default");
}

QKeySequence ActionGraphResetVisibleRange::defaultShortcut() const
{
    // Index 1 is the best-fit shortcut; a kind other than 1 maps to index 0, just as it takes the
    // default branch in onTriggered().
    return QKeySequence(QString::fromLatin1(
            Base::App::DefaultShortcuts::resetVisibleRange[kind == 1 ? 1 : 0]));
}

void ActionGraphResetVisibleRange::onTriggered()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return;
    // Held by value, so a selection change during the reset cannot alter the axes being worked on.
    const AxisSelection axes = axisSelection();
    if (kind != 1) {
        plot->resetVisibleRange(axes, nullptr);
        return;
    }
    MainWindow *program = mainWindow();
    ProjectModel *options = program ? program->system().projectModel() : nullptr;
    // The scaler lives on the stack and is passed by address, so the plot must not keep the
    // pointer beyond the call.
    const AxisScalerBestFit bestFit(options, bestFitMarginPercent);
    plot->resetVisibleRange(axes, &bestFit);
}

} // namespace Zv::Plot
