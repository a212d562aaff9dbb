/*
 * Supplies the maximise case of the sub-window state commands by answering the base's two state
 * questions, while tracking and enabling stay in the base.
 */
#pragma once

#include "base/app/widgets/actionmdisubwindowstate.h"

namespace Zv::Base::App {

// Maximises the current sub-window.
class ActionMaximizeMdiSubWindow : public ActionMdiSubWindowState
{
    Q_OBJECT

public:
    ActionMaximizeMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    QString stateReason() const override;
    bool stateAllows() const override;
    void onTriggered() override;
};

} // namespace Zv::Base::App
