#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Add Statistic" (kind 0) appends a statistic column with the model's defaults;
// "&Remove Statistic" (kind 1, Del) removes the selected statistic columns, and only those.
// Shares the meta-object of ActionDataViewInteraction.
class ActionAddOrRemoveStatistic : public ActionSelectedDataInteraction
{
public:
    ActionAddOrRemoveStatistic(int id, qint32 kind, Base::App::MainWindow *window);

    // The variant; set at construction.
    qint32 kind = 0;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // What the command does: add a column (kind 0) or remove the selected ones (kind 1).
    void addOrRemoveStatistic();

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
