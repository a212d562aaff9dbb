#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Lock Axes" (kind 0) and "&Unlock Axes" (kind 1): puts the selected axes of each direction
// into one locking group of that direction, or takes them out of theirs. Enabled by the
// selection alone; a failure is shown in the box "Lock Axes Operation Failed" or "Unlock Axes
// Operation Failed". Its icon is set by the factory. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionLockOrUnlockAxis : public ActionSelectedDataInteraction
{
public:
    ActionLockOrUnlockAxis(int id, Base::App::MainWindow *window);

    // 0 lock, 1 unlock; set by the factory right after construction.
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
