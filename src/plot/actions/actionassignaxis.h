#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

namespace Zv::Plot {

// "&Assign Axis to Group" (kind 0) and "&Unassign Axis from Group" (kind 1, "Del" in the panel
// that holds it): makes the selected axes the selected groups' axes of their direction, or
// takes them away; unassigning also takes the axes selected under their groups. After assigning
// the axes and groups are selected again. Reports nothing. Shares the meta-object of
// ActionDataViewInteraction. GUI thread only.
class ActionAssignAxis : public ActionSelectedDataInteraction
{
public:
    ActionAssignAxis(int id, Base::App::MainWindow *window);

    // 0 assign, 1 unassign; set by the factory right after construction.
    qint32 kind = 0;

    // True when some group changed.
    virtual bool assignAxes(const AxisSelection &axes, const GroupSelection &groups,
                            const AxisInGroupSelection &axesInGroups, bool replace);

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
