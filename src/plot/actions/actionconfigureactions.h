#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "Configure &Shortcuts and Toolbars..." (5176): runs the configure-actions dialog over the main
// window's menus, tool bars and key sequences; what the user applies there reaches the program
// and the project through the main window's tool bar and shortcut managers. Enabled by the
// framework rule. GUI thread only.
class ActionConfigureActions : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5176;

    explicit ActionConfigureActions(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
