#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Set Marker &Pos": opens "Set Marker Position" for the numbers of the selected markers, with
// every marker of those numbers on every plot, filed by horizontal axis. At most 16 numbers.
// Shares the meta-object of ActionDataViewInteraction.
class ActionSetMarkerPos : public ActionSelectedDataInteraction
{
public:
    static constexpr int maxMarkerIds = 16;

    explicit ActionSetMarkerPos(Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
