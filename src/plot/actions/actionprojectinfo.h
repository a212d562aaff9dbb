#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "Edit Project &Info..." (5346): runs the project information dialog on the main window.
// GUI thread only.
class ActionProjectInfo : public ActionMainWindow
{
public:
    static constexpr int actionId = 5346;

    explicit ActionProjectInfo(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
