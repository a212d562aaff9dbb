#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

// Activates the previous sub-window.
class ActionPreviousMdiSubWindow : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionPreviousMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

    // The default shortcut text, entered in the shortcut registry at start.
    static QString defaultShortcutText();

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
