#pragma once

#include "base/app/widgets/actionmdisubwindowstate.h"

namespace Zv::Base::App {

// Restores the current sub-window from minimised or maximised.
class ActionRestoreMdiSubWindow : public ActionMdiSubWindowState
{
    Q_OBJECT

public:
    ActionRestoreMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    QString stateReason() const override;
    bool stateAllows() const override;
    void onTriggered() override;
};

} // namespace Zv::Base::App
