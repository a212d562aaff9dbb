#pragma once

#include "plot/actions/actiongraphinteraction.h"

namespace Zv::Plot {

// Pans the selected axes of the current data view one step: "Pan &Left", "Pan &Right",
// "Pan &Up" and "Pan &Down" (kinds 0 to 3, Alt with the arrow keys).
// Shares the meta-object of ActionDataViewInteraction. GUI thread only.
class ActionGraphPan : public ActionGraphInteraction
{
public:
    ActionGraphPan(int id, Base::App::MainWindow *window);

    // 0 to 3; set by the factory right after construction.
    qint32 kind = 0;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
