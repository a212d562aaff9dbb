/*
 * Asks for the fill highlight alpha and applies it to the selected plots through the inherited
 * integer dialog. The constructor fixes the setting and the range, and each trigger first
 * refreshes the proposed default from the project's root node.
 */
#include "plot/actions/actionsethighlightplotfillalpha.h"

#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ActionSetHighlightPlotFillAlpha::ActionSetHighlightPlotFillAlpha(Base::App::MainWindow *window)
    : ActionSetPlottableSettingWithDialogInt(5310, Types::PlottableSettingId::FillAlpha,
                                             tr("Enter Transparency (alpha) Value"), window)
{
    // Proposed until a stored value has been read.
    defaultValue = 50;
    minimum = 0;
    maximum = 255;
}

// The selection alone decides; the data-view rule only gives its reason.
bool ActionSetHighlightPlotFillAlpha::checkEnabled()
{
    return !plottableSelection().empty();
}

QString ActionSetHighlightPlotFillAlpha::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // A failing inherited rule is named first, even though the empty selection is what disables
    // the command.
    if (!ActionSetPlottableSettingWithDialogInt::checkEnabled())
        return ActionSetPlottableSettingWithDialogInt::determineEnableOrDisabledReason(false);
    return QStringLiteral("No plots selected");
}

QString ActionSetHighlightPlotFillAlpha::text() const
{
    return tr("Set Fill Highlight Transparency");
}

QString ActionSetHighlightPlotFillAlpha::description() const
{
    return tr("Set the fill highlight transparancy (alpha) for the selected plots");
}

QKeySequence ActionSetHighlightPlotFillAlpha::defaultShortcut() const
{
    return QKeySequence();
}

void ActionSetHighlightPlotFillAlpha::onTriggered()
{
    // The stored setting is what the dialog proposes for several plots.
    MainWindow *window = mainWindow();
    const ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    int stored = 0;
    // Without a root node or a stored value the default keeps what it had: 50 at first, later the
    // last value read. This must run before the base trigger, which reads the default to fill the
    // dialog.
    if (root && root->getValue<int>(Types::NodeIds::PlotHighlightFillAlpha, stored))
        defaultValue = stored;
    ActionSetPlottableSettingWithDialogInt::onTriggered();
}

} // namespace Zv::Plot
