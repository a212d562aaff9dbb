#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

// Switches the MDI area between sub-window view and tabbed view; checked in tabbed view.
class ActionTabbedViewMdiSubWindows : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionTabbedViewMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent);

    bool isCheckable() const override { return true; }
    bool isChecked() const override { return m_tabbed; }
    QString text() const override;
    QString description() const override;

public slots:
    virtual void onTabbedModeChanged(bool tabbed);

protected:
    void onTriggered() override;

private:
    bool m_tabbed = false;
};

} // namespace Zv::Base::App
