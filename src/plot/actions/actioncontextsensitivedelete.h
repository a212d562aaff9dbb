#pragma once

#include "plot/actions/actionselecteddatainteraction.h"

#include <QString>

#include <utility>
#include <vector>

namespace Zv::Plot {

// The data view's Del (5344, no text of its own): deletes what the focused panel has selected
// by triggering the matching delete commands (unload datasets, remove plots, axes, groups or
// assignments, delete markers, marker items or statistic columns). When the selection holds
// several kinds, "Confirm Delete" asks which of them go, only the first ticked; the commands then
// run one after the other, in the order of the table. The data view finds this command by its
// class name.
class ActionContextSensitiveDelete : public ActionSelectedDataInteraction
{
    Q_OBJECT

public:
    explicit ActionContextSensitiveDelete(Base::App::MainWindow *window);

    // What Del would delete now: the identifiers of the delete commands with the names of their
    // kinds, in the order they would run.
    std::vector<std::pair<int, QString>> collectDeletions() const;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
