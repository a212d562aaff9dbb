#pragma once

#include "base/app/widgets/actionopenmdisubwindow.h"

namespace Zv::Plot {

class MainWindow;

// "New Tag &Error View" (5201): opens a tag error view in the main window's MDI area. Enabled
// by the framework rule only. GUI thread only.
class ActionNewTagErrorView : public Base::App::ActionOpenMdiSubWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5201;

    explicit ActionNewTagErrorView(MainWindow *window);

    std::unique_ptr<Base::App::MdiSubWindow> createSubWindow(const QVariant &argument) override;

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

private:
    MainWindow *m_window;
};

} // namespace Zv::Plot
