#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/actions/plottrialmemo.h"

namespace Zv::Plot {

class DuplicateOrMovePlotDialog;

// "&Move Plot" (kind 0, Ctrl+M) and "&Duplicate Plot" (kind 1): moves or copies the selected
// plots onto the selected axes. An evaluation of the enabled state runs the operation once as a
// trial (which changes nothing), unless the last trial ran on the same selected plots and axes
// and the plot has not changed since (PlotTrialMemo); the disabled reason reads the trial's
// code. When the
// selected axes hold no new destination, the command asks how new axes are to be made
// (DuplicateOrMovePlotDialog), makes them and moves or copies the plots there. A failure is
// shown in the box "Move Plots Failed" or "Duplicate Plots Failed". Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionDuplicateGraph : public ActionSelectedDataInteraction
{
public:
    ActionDuplicateGraph(int id, Base::App::MainWindow *window);

    // 0 move, 1 duplicate; set by the factory right after construction.
    qint32 kind = 0;

    // The disabled reason of a trial code other than 0 and 5 (the plot's move codes).
    static QString reasonOfTrialCode(quint32 code);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    quint32 checkResult() const { return m_checkResult; }
    bool checkResultValid() const { return m_checkResultValid; }

protected:
    void onTriggered() override;

private:
    QString selectionProblem() const;
    // After the dialog was accepted: makes the chosen new axes and moves or copies the plots
    // onto them; the operation's code.
    quint32 moveOntoNewAxes(const DuplicateOrMovePlotDialog &dialog,
                            const PlottableSelection &plots, std::list<QString> &errors);

    quint32 m_checkResult = 0;
    bool m_checkResultValid = false;
    PlotTrialMemo<PlottableSelection> m_trials;
};

} // namespace Zv::Plot
