#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

// Leaves tabbed view and tiles the sub-windows.
class ActionTileMdiSubWindows : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionTileMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
