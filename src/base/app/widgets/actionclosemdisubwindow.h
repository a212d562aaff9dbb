#pragma once

#include "base/app/widgets/actioncurrentmdisubwindow.h"

namespace Zv::Base::App {

// Closes the current sub-window.
class ActionCloseMdiSubWindow : public ActionCurrentMdiSubWindow
{
    Q_OBJECT

public:
    ActionCloseMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // The default shortcut text, entered in the shortcut registry at start.
    static QString defaultShortcutText();

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
