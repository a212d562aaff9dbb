#pragma once

#include "plot/actions/actiondataviewinteraction.h"

namespace Zv::Plot {

// A data-view command that acts on the plot: also disabled while the data view's plot panel is
// hidden ("Graph not visible"). Shares the meta-object of ActionDataViewInteraction.
class ActionGraphInteraction : public ActionDataViewInteraction
{
public:
    ActionGraphInteraction(int id, Base::App::MainWindow *window, QObject *parent);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
};

} // namespace Zv::Plot
