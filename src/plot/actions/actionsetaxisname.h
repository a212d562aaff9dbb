#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Set &Name": the plot asks for a new name of the selected axes and gives it to them.
// Shares the meta-object of ActionDataViewInteraction. GUI thread only.
class ActionSetAxisName : public ActionSelectedDataInteraction
{
public:
    ActionSetAxisName(int id, Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
