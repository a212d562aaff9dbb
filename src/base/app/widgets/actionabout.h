#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Shows the About box modally.
class ActionAbout : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionAbout(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
