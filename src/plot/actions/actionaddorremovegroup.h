#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

#include <utility>

namespace Zv::Plot {

// "&Add Group" (kind 0: an empty plot group under the smallest free identifier; always
// enabled) and "&Remove Group" (kind 1, "Del" in the panel that holds it: every selected
// group). Without a data view the command does nothing. Reports nothing. Shares the
// meta-object of ActionDataViewInteraction. GUI thread only.
class ActionAddOrRemoveGroup : public ActionSelectedDataInteraction
{
public:
    using Status = std::pair<bool, qint32>;

    ActionAddOrRemoveGroup(int id, Base::App::MainWindow *window);

    // 0 add, 1 remove; set by the factory right after construction.
    qint32 kind = 0;

    // (done, identifier of the group added or last removed).
    virtual Status addOrRemoveGroups(const GroupSelection &groups);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
