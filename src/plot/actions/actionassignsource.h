#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Assign Data Source to Axis" (kind 0) and "&Unassign Data Source from Axis" (kind 1, "Del"
// in the panel that holds it): adds the selected sources to the selected axes or takes them
// away. Without axes selected, unassigning takes the sources selected under their axes in the
// axes panel from exactly those axes. A change that changes nothing is shown in the box
// "Assign Source Operation Failed". GUI thread only.
class ActionAssignSource : public ActionSelectedDataInteraction
{
    Q_OBJECT

public:
    ActionAssignSource(int id, Base::App::MainWindow *window);

    // 0 assign, 1 unassign; set by the factory right after construction.
    qint32 kind = 0;

    // Assigns or unassigns the sources to or from the axes; true when some pair changed.
    virtual bool assignSources(const SourceSelection &sources, const AxisSelection &axes);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;

private:
    QString selectionProblem() const;
};

} // namespace Zv::Plot
