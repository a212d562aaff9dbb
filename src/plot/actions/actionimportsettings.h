#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Import Settings..." (5173): reads a settings file into the global configuration group and
// applies its tool bars and key sequences. A failed import puts the group back as it was and
// shows the errors. GUI thread only.
class ActionImportSettings : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5173;

    explicit ActionImportSettings(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
