#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "Add D&y Line", "Add D&x Line", "Add Dy/Dx &Line" and "Add Dy/Dx &Rectangle": a delta
// marker (kind = Types::DeltaMarkerType) between exactly two different selected markers.
// Shares the meta-object of ActionDataViewInteraction.
class ActionAddDeltaMarker : public ActionSelectedDataInteraction
{
public:
    ActionAddDeltaMarker(int id, qint32 kind, Base::App::MainWindow *window);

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
