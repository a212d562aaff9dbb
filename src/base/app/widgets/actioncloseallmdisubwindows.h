/*
 * Declares the command that has the main window close its sub-windows, with the texts that Action
 * asks for during its deferred set-up.
 */
#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

// Closes every sub-window.
class ActionCloseAllMdiSubWindows : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionCloseAllMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
