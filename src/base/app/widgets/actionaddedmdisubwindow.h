#pragma once

#include "base/app/widgets/actionmainwindow.h"

#include <QPointer>

namespace Zv::Base::App {

class MdiSubWindow;

// A command that stands for one sub-window. The main window deletes it when the sub-window
// goes. Its text is the sub-window's title when it was added; it is not offered for user
// configuration.
class ActionAddedMdiSubWindow : public ActionMainWindow
{
    Q_OBJECT

public:
    ActionAddedMdiSubWindow(int id, MainWindow *mainWindow, MdiSubWindow *subWindow,
                            const QIcon &icon, const QString &text, QObject *parent);

    MdiSubWindow *subWindow() const;
    bool isRegularAction() const override { return false; }
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QKeySequence defaultShortcut() const override;

public slots:
    virtual void onActivatedChanged(bool activated);
    void initialize() override;

private:
    QPointer<MdiSubWindow> m_subWindow;
};

} // namespace Zv::Base::App
