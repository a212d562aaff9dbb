#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Settings..." (5175): the settings editor on the project's "settings" group; nothing when
// the project has none. GUI thread only.
class ActionSettings : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5175;

    explicit ActionSettings(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
