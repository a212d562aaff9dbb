#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// Closes the main window, which runs its close sequence.
class ActionExit : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionExit(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

    // The default shortcut text, entered in the shortcut registry at start.
    static QString defaultShortcutText();

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
