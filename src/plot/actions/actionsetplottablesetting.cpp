/*
 * Applies a stored value to the selected plottables in one call on the plot. Without a data view
 * nothing happens, while a view without a plot and a refused change both end in the error box. The
 * trigger only forwards to applyValue, so a derived command can set m_value first and then apply
 * it.
 */
#include "plot/actions/actionsetplottablesetting.h"

#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionSetPlottableSetting::ActionSetPlottableSetting(int id, Types::PlottableSettingId settingId,
                                                     Base::App::MainWindow *window, QObject *parent)
    : ActionSelectedDataInteraction(id, window, parent)
    , m_settingId(settingId)
{ }

void ActionSetPlottableSetting::onTriggered()
{
    applyValue();
}

void ActionSetPlottableSetting::applyValue()
{
    DataView *view = dataView();
    if (!view)
        return;
    Plot *plot = view->plot();
    if (plot && plot->setPlottablesSetting(plottableSelection(), m_settingId, m_value))
        return;
    showOperationErrors(mainWindow(), QStringLiteral("Operation Failed"), {});
}

} // namespace Zv::Plot
