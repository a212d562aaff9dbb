#pragma once

#include "plot/actions/actionsetplottablesettingwithdialogint.h"

namespace Zv::Plot {

// "Set Line Highlight Width": asks for the width (2 to 128) of the line highlight of the selected
// plots, proposing the setting "plot-highlight-line-width" (or the plot's own value when exactly
// one plot is selected). Enabled by the plot selection alone. Shares the meta-object of
// ActionDataViewInteraction.
class ActionSetHighlightPlotLineWidth : public ActionSetPlottableSettingWithDialogInt
{
public:
    explicit ActionSetHighlightPlotLineWidth(Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
