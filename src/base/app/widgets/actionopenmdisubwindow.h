#pragma once

#include "base/app/widgets/actionmainwindow.h"

#include <memory>

class QVariant;

namespace Zv::Base::App {

class MdiSubWindow;

// A command that opens a new MDI sub-window in the main window's MDI area.
class ActionOpenMdiSubWindow : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionOpenMdiSubWindow(int id, MainWindow *mainWindow, const QString &text, QObject *parent);

    // Creates a sub-window and hands it to the MDI area, which owns it. None without an area.
    virtual MdiSubWindow *openSubWindow(const QVariant &argument);
    // Base: a plain sub-window; the argument is not used.
    virtual std::unique_ptr<MdiSubWindow> createSubWindow(const QVariant &argument);

protected:
    void onTriggered() override;
};

} // namespace Zv::Base::App
