#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

// Leaves tabbed view and cascades the sub-windows.
class ActionCascadeMdiSubWindows : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionCascadeMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
