#pragma once

#include "base/app/widgets/actioncurrentmdisubwindow.h"

namespace Zv::Base::App {

// A command that changes the current sub-window's state (maximise, minimise, restore). Follows
// the current sub-window's window states and the tabbed view, in which all of them are disabled
// with "Not allowed in Tabbed View mode".
class ActionMdiSubWindowState : public ActionCurrentMdiSubWindow
{
    Q_OBJECT

public:
    ActionMdiSubWindowState(int id, MainWindow *mainWindow, const QIcon &icon,
                            const QString &text, QObject *parent);

    QString determineEnableOrDisabledReason(bool enabled) override;

public slots:
    virtual void onSubwindowStateChanged(Qt::WindowStates states);
    virtual void onTabbedModeChanged(bool tabbed);

protected:
    void updateCurrentSubWindow() override;
    void detachSubWindow(MdiSubWindow *window) override;
    void attachSubWindow(MdiSubWindow *window) override;
    virtual void updateState();
    virtual Qt::WindowStates determineWindowStates();
    virtual bool isMinimized() const;
    virtual bool isMaximized() const;
    virtual bool isNormal() const;

    bool isTabbed() const { return m_tabbed; }
    // The reason of the derived command when the current sub-window is in the wrong state.
    virtual QString stateReason() const = 0;
    // Whether the current sub-window's state lets the derived command act.
    virtual bool stateAllows() const = 0;
    bool checkEnabled() override;
    // Nothing without a current sub-window or in tabbed view.
    bool mayAct() const;

private:
    Qt::WindowStates m_states;
    bool m_tabbed = false;
};

} // namespace Zv::Base::App
