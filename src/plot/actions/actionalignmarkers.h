#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Align Markers and Equalize Range" and "Align Markers but &Keep Range" (kind 0) scroll the
// axes so that the selected markers line up; "&Move Markers to Marker" (kind 1) moves them onto
// the first selected one. Failures are shown as "Plot Operation Failed". Shares the meta-object
// of ActionDataViewInteraction.
class ActionAlignMarkers : public ActionSelectedDataInteraction
{
public:
    ActionAlignMarkers(int id, qint32 kind, bool equalizeRange, Base::App::MainWindow *window);

    qint32 kind = 0;
    bool equalizeRange = false;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
