#pragma once

#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Plot {

class MainWindow;

// The base of every command of the program: an action that knows the program's main window,
// through which it reaches the data views, the System and the project. GUI thread only.
class ActionMainWindow : public Base::App::ActionMainWindow
{
    Q_OBJECT

public:
    ActionMainWindow(int id, Base::App::MainWindow *window, QObject *parent);
    ActionMainWindow(int id, Base::App::MainWindow *window, const QString &text, QObject *parent);
    ActionMainWindow(int id, Base::App::MainWindow *window, const QIcon &icon, const QString &text,
                     QObject *parent);

    // The program's main window; null when the action was given a window of another kind.
    MainWindow *mainWindow() const;
};

} // namespace Zv::Plot
