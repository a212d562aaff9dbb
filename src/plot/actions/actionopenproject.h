#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Open Project" (5166) and "Open &Project Custom..." (5167): ask for a project file and open
// it; the custom variant asks which items of the file to load. Disabled, with the reason in its
// status tip, while no project can be opened (the start-up, a project apply or a busy data
// store); a request that still comes is answered with a box. GUI thread only.
class ActionOpenProject : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int plainId = 5166;
    static constexpr int customId = 5167;

    ActionOpenProject(bool custom, MainWindow *window);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

protected:
    void initialize() override;
    void onTriggered() override;

private:
    bool m_custom;
};

} // namespace Zv::Plot
