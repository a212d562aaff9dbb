/*
 * Supplies the minimise case of the sub-window state commands, adding the texts, the state test
 * and the action to what the base already tracks.
 */
#pragma once

#include "base/app/widgets/actionmdisubwindowstate.h"

namespace Zv::Base::App {

// Minimises the current sub-window.
class ActionMinimizeMdiSubWindow : public ActionMdiSubWindowState
{
    Q_OBJECT

public:
    ActionMinimizeMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;

protected:
    QString stateReason() const override;
    bool stateAllows() const override;
    void onTriggered() override;
};

} // namespace Zv::Base::App
