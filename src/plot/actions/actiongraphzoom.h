#pragma once

#include "plot/actions/actiongraphinteraction.h"

namespace Zv::Plot {

// Zooms the selected axes of the current data view one step: "Zoom In &Horizontal", "Zoom
// Out H&orizontal", "Zoom In &Vertical" and "Zoom Out V&ertical" (kinds 0 to 3, Ctrl with the
// arrow keys).
// Shares the meta-object of ActionDataViewInteraction. GUI thread only.
class ActionGraphZoom : public ActionGraphInteraction
{
public:
    ActionGraphZoom(int id, Base::App::MainWindow *window);

    // 0 to 3; set by the factory right after construction.
    qint32 kind = 0;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
