#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Open Project" (5166) and "Open &Project Custom..." (5167): ask for a project file and open
// it; the custom variant asks which items of the file to load. Always enabled by the framework
// rule. GUI thread only.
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

protected:
    void onTriggered() override;

private:
    bool m_custom;
};

} // namespace Zv::Plot
