#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Shows the version history modally.
class ActionVersionHistory : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionVersionHistory(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
