#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Close Project" (5168): asks (saving first when the user chooses Save) and closes every data
// view, unloads every dataset and forgets the project file. GUI thread only.
class ActionCloseProject : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5168;

    explicit ActionCloseProject(MainWindow *window);

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
