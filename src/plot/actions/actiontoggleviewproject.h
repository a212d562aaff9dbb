#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Project View" (5170): shows or hides the project window; checked while it is visible,
// however it was shown or hidden. GUI thread only.
class ActionToggleViewProject : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5170;

    explicit ActionToggleViewProject(MainWindow *window);

    bool isChecked() const override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;

public slots:
    void onVisibilityChanged(bool visible);

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
