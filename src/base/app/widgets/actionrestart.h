#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Asks, then restarts the program with its original arguments.
class ActionRestart : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionRestart(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
