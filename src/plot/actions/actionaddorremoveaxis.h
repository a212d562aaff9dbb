#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

#include <utility>

namespace Zv::Plot {

// "&Add Axis" (kind 0: one axis of each selected axis type) and "&Remove Axis" (kind 1, "Del"
// in the panel that holds it: every selected axis). Enabled by the selection alone; without a
// data view the command does nothing. Reports nothing. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionAddOrRemoveAxis : public ActionSelectedDataInteraction
{
public:
    using Status = std::pair<bool, qint32>;

    ActionAddOrRemoveAxis(int id, Base::App::MainWindow *window);

    // 0 add, 1 remove; set by the factory right after construction.
    qint32 kind = 0;

    // The result of the last axis added or removed: (done, identifier of the added axis).
    virtual Status addOrRemoveAxes(const AxisTypeSelection &types, const AxisSelection &axes);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;

private:
    bool selectionHolds() const;
};

} // namespace Zv::Plot
