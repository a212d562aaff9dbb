#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Delete Marker" (kind 0, Del in the panel that holds it) and "Delete &Other Markers"
// (kind 1): deletes the selected markers, or every marker but them. The first needs markers
// selected, whatever the data view; the second is always enabled. Shares the meta-object of
// ActionDataViewInteraction.
class ActionDeleteMarker : public ActionSelectedDataInteraction
{
public:
    ActionDeleteMarker(int id, qint32 kind, Base::App::MainWindow *window);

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
