#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Create Project Report..." (5172): runs the report dialog on the main window. Always
// enabled. GUI thread only.
class ActionCreateReport : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionCreateReport(int id, MainWindow *window);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;
    bool checkEnabled() override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
