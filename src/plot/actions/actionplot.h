#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/mainwindow/sourceselectionplotter.h"

namespace Zv::Plot {

// The plot commands (5312 "Plot on &Matching Axes" and its 24 siblings, told apart by kind):
// they put the selected sources of the current data view on matching, selected or new axes,
// make empty plot groups, or remove, hide, show or highlight the selected plots. The plot of
// the current data view does the work; a failure is shown in the operation error box titled
// "Plot Operation Failed". The main window plots auto-plot requests through plotSelection.
// Shares the meta-object of ActionDataViewInteraction. GUI thread only.
class ActionPlot : public ActionSelectedDataInteraction, public SourceSelectionPlotter
{
public:
    static constexpr int kindCount = 25;

    ActionPlot(int id, Base::App::MainWindow *window);

    // The variant (0 to 24, the plot request kinds); set by the factory right after construction.
    qint32 kind = 0;

    // The identifier of each kind, in kind order.
    static int idOfKind(int kind);

    // Runs the plot request of this kind with the given sources and the copied axis and plot
    // selections; true when the plot did everything asked for.
    bool plotSelection(const SourceSelection &sources) override;
    bool plotSelection(const SourceSelection &sources, std::list<QString> &failures) override;

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;

private:
    // The reason of the first failing condition of this kind's rule; empty when it holds.
    QString selectionProblem() const;
};

} // namespace Zv::Plot
