/*
 * Lets the user enter a line highlight width for the selected plots, using the inherited integer
 * dialog for the prompt and the change. The setting and the allowed range are set once at
 * construction, while the default is reloaded from the project's root node at each trigger.
 */
#include "plot/actions/actionsethighlightplotlinewidth.h"

#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ActionSetHighlightPlotLineWidth::ActionSetHighlightPlotLineWidth(Base::App::MainWindow *window)
    : ActionSetPlottableSettingWithDialogInt(5311, Types::PlottableSettingId::LineWidth,
                                             tr("Enter Line Width"), window)
{
    // Stands in while the project has no stored width.
    defaultValue = 3;
    minimum = 2;
    maximum = 128;
}

// The selection alone decides; the data-view rule only gives its reason.
bool ActionSetHighlightPlotLineWidth::checkEnabled()
{
    return !plottableSelection().empty();
}

QString ActionSetHighlightPlotLineWidth::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The inherited reason wins over the missing selection when both apply.
    if (!ActionSetPlottableSettingWithDialogInt::checkEnabled())
        return ActionSetPlottableSettingWithDialogInt::determineEnableOrDisabledReason(false);
    return QStringLiteral("No plots selected");
}

QString ActionSetHighlightPlotLineWidth::text() const
{
    return tr("Set Line Highlight Width");
}

QString ActionSetHighlightPlotLineWidth::description() const
{
    return tr("Set the line highlight width for the selected plots");
}

QKeySequence ActionSetHighlightPlotLineWidth::defaultShortcut() const
{
    return QKeySequence();
}

void ActionSetHighlightPlotLineWidth::onTriggered()
{
    // The stored setting is what the dialog proposes for several plots.
    MainWindow *window = mainWindow();
    const ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    int stored = 0;
    // The read value is taken only on success; otherwise the default stays at 3 or at the width
    // read by an earlier trigger. The base trigger builds its proposal from this field, so it has
    // to be set first.
    if (root && root->getValue<int>(Types::NodeIds::PlotHighlightLineWidth, stored))
        defaultValue = stored;
    ActionSetPlottableSettingWithDialogInt::onTriggered();
}

} // namespace Zv::Plot
