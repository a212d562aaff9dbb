#pragma once

#include "plot/actions/actionmainwindow.h"

#include <QKeySequence>

namespace Zv::Plot {

// A command of the menus whose class is not part of the program yet. It holds the command's
// place: identifier, text, default key sequence, shortcut context and check box as the command
// will have them, so menus, tool bars and the shortcut table already show it, but it stays
// disabled and does nothing. GUI thread only.
class ActionPlaceholder : public ActionMainWindow
{
    Q_OBJECT

public:
    // The main window is also the parent.
    ActionPlaceholder(int id, const QString &text, const QKeySequence &key,
                      Base::App::MainWindow *window);

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QKeySequence defaultShortcut() const override;

private:
    QKeySequence m_key;
};

} // namespace Zv::Plot
