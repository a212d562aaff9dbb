#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/data/tagdatatypes.h"

namespace Zv::Plot {

// "&Unload Dataset" (Del in the datasets panel): asks "You are about to unload n dataset(s)."
// and removes the selected datasets from memory. Disabled while a selected dataset is still
// being loaded or processed. Shares the meta-object of ActionDataViewInteraction.
class ActionDeleteDataset : public ActionSelectedDataInteraction
{
public:
    explicit ActionDeleteDataset(Base::App::MainWindow *window);

    bool datasetBusy() const { return m_datasetBusy; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // Re-reads whether a selected dataset is being processed; the factory connects the
    // System's dataSetBeingProcessedChanged here.
    void updateDatasetBusy();

protected:
    void updateDatasetSelection() override;
    void onTriggered() override;

private:
    bool m_datasetBusy = false;
};

// The title ("Unload dataset", "Unload datasets") and the action text ("unload 1 dataset") of
// the question before n datasets are unloaded.
struct UnloadPrompt
{
    QString title;
    QString action;
};
UnloadPrompt unloadPromptText(int count);

} // namespace Zv::Plot
