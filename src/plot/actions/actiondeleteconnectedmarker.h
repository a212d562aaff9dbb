#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Delete Marker Items" (kind 0, Del) and "Delete &Other Marker Items" (kind 1): deletes the
// selected notes and delta markers, or every one but them. Shares the meta-object of
// ActionDataViewInteraction.
class ActionDeleteConnectedMarker : public ActionSelectedDataInteraction
{
public:
    ActionDeleteConnectedMarker(int id, qint32 kind, Base::App::MainWindow *window);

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
