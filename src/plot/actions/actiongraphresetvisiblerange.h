#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Reset Range/Zoom" (kind 0, Ctrl+R: each axis' own default range) and "&Reset Range/Zoom to
// Best Fit" (kind 1, Ctrl+Shift+R: the data range with a margin of 5 %) for the selected axes,
// or every axis when none is selected. Shares the meta-object of ActionDataViewInteraction.
// GUI thread only.
class ActionGraphResetVisibleRange : public ActionSelectedDataInteraction
{
public:
    static constexpr double bestFitMarginPercent = 5.0;

    ActionGraphResetVisibleRange(int id, Base::App::MainWindow *window);

    // 0 default, 1 best fit; set by the factory right after construction.
    qint32 kind = 0;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
