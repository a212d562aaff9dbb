#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Shows the contact dialog modally.
class ActionContactUs : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionContactUs(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
