#pragma once

#include "base/app/widgets/actionaddedmdisubwindow.h"

namespace Zv::Base::App {

// Activates its sub-window; disabled while that sub-window is the activated one.
class ActionActivateMdiSubWindow : public ActionAddedMdiSubWindow
{
    Q_OBJECT

public:
    using ActionAddedMdiSubWindow::ActionAddedMdiSubWindow;

public slots:
    void onActivatedChanged(bool activated) override;
    void onTriggered() override;
};

} // namespace Zv::Base::App
