#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Zoom to Markers" (kind 0) between two selected markers and "&Center on Marker" (kind 1)
// on one; enabled by any marker selection, a selection that does not fit is reported as
// "Zoom to Marker Failed". Shares the meta-object of ActionDataViewInteraction.
class ActionZoomToMarker : public ActionSelectedDataInteraction
{
public:
    ActionZoomToMarker(int id, qint32 kind, Base::App::MainWindow *window);

    // The variant; set at construction.
    qint32 kind = 0;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
