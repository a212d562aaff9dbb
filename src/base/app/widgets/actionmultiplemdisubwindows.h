#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// A command that needs at least a minimum number of MDI sub-windows; disabled below it with
// "Minimum %1 sub-windows required".
class ActionMultipleMdiSubWindows : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionMultipleMdiSubWindows(int id, MainWindow *mainWindow, int minimum, const QIcon &icon,
                                const QString &text, QObject *parent);
    // Minimum 2, no icon, no text.
    ActionMultipleMdiSubWindows(int id, MainWindow *mainWindow, QObject *parent);

    int minimumSubWindowCount() const { return m_minimum; }

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

public slots:
    virtual void onMdiSubWindowCountChanged(int count);

private:
    int m_minimum;
};

} // namespace Zv::Base::App
