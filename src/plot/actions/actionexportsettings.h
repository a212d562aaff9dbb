#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Export Settings..." (5174): writes the global configuration group (toolbars and key
// sequences) to a settings file the user chooses; a failed write is shown with its errors.
// Always enabled by the framework rule. GUI thread only.
class ActionExportSettings : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5174;

    explicit ActionExportSettings(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
