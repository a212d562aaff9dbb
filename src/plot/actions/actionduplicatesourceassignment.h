#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/actions/plottrialmemo.h"

namespace Zv::Plot {

// "&Move Source to Axes" (kind 0) and "&Duplicate Source to Axes" (kind 1): moves or copies the
// sources selected under their axes in the axes panel to the selected axes. An evaluation of
// the enabled state runs the operation once as a trial (which changes nothing), unless the last
// trial ran on the same selected sources and axes and the plot has not changed since
// (PlotTrialMemo); the disabled reason reads the trial's code. A failure is shown in the box "Move Sources Failed" or
// "Duplicate Sources Failed". Shares the meta-object of ActionDataViewInteraction. GUI thread
// only.
class ActionDuplicateSourceAssignment : public ActionSelectedDataInteraction
{
public:
    ActionDuplicateSourceAssignment(int id, Base::App::MainWindow *window);

    // 0 move, 1 duplicate; set by the factory right after construction.
    qint32 kind = 0;

    // The disabled reason of a trial code other than 0 (the plot's assignment codes).
    static QString reasonOfTrialCode(int code);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // The code of the last trial; valid after an evaluation of the enabled state.
    qint32 checkResult() const { return m_checkResult; }
    bool checkResultValid() const { return m_checkResultValid; }

protected:
    void onTriggered() override;

private:
    QString selectionProblem() const;
    int runTrial();

    qint32 m_checkResult = 0;
    bool m_checkResultValid = false;
    PlotTrialMemo<SourceAxisSelection> m_trials;
};

} // namespace Zv::Plot
