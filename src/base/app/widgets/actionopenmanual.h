#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Opens the manual with the desktop's default viewer.
class ActionOpenManual : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionOpenManual(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
