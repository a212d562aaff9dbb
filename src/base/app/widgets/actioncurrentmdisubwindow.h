#pragma once

#include "base/app/widgets/actionmultiplemdisubwindows.h"

namespace Zv::Base::App {

class MdiSubWindow;

// A command on the MDI area's current sub-window; disabled with "No active sub-window" while
// there is none.
class ActionCurrentMdiSubWindow : public ActionMultipleMdiSubWindows
{
    Q_OBJECT

public:
    ActionCurrentMdiSubWindow(int id, MainWindow *mainWindow, const QIcon &icon,
                              const QString &text, QObject *parent);

    MdiSubWindow *currentSubWindow() const { return m_current; }

    bool checkEnabled() override;

public slots:
    virtual void onActiveMdiSubwindowChanged(Zv::Base::App::MdiSubWindow *window);
    QString determineEnableOrDisabledReason(bool enabled) override;

protected:
    void initialize() override;
    virtual void updateCurrentSubWindow();
    virtual MdiSubWindow *determineCurrentSubWindow();
    virtual void detachSubWindow(MdiSubWindow *window);
    virtual void attachSubWindow(MdiSubWindow *window);
    // A current sub-window exists and the count is at least the minimum.
    bool hasCurrentSubWindow();

private:
    MdiSubWindow *m_current = nullptr;
};

} // namespace Zv::Base::App
