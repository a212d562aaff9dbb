#pragma once

#include "plot/actions/actionsetplottablesettingwithdialogint.h"

namespace Zv::Plot {

// "Set Fill Highlight Transparency": asks for the alpha (0 to 255) of the fill highlight of the
// selected plots, proposing the setting "plot-highlight-fill-alpha" (or the plot's own value when
// exactly one plot is selected). Enabled by the plot selection alone. Shares the meta-object of
// ActionDataViewInteraction.
class ActionSetHighlightPlotFillAlpha : public ActionSetPlottableSettingWithDialogInt
{
public:
    explicit ActionSetHighlightPlotFillAlpha(Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
