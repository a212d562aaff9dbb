#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&New Project" (5169): closes the project as "&Close Project" does and, unless that was
// cancelled, saves the new empty project under a name the user chooses. GUI thread only.
class ActionNewProject : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5169;

    explicit ActionNewProject(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
