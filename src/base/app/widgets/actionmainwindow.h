#pragma once

#include "base/app/widgets/action.h"

namespace Zv::Base::App {

class MainWindow;

// The icon of a resource, loaded once and shared by every action and dialog that shows it.
QIcon sharedIcon(const QString &resourcePath);

// The base of every command that acts on the framework main window.
class ActionMainWindow : public Action
{
    Q_OBJECT

public:
    ActionMainWindow(int id, MainWindow *mainWindow, QObject *parent);
    ActionMainWindow(int id, MainWindow *mainWindow, const QString &text, QObject *parent);
    ActionMainWindow(int id, MainWindow *mainWindow, const QIcon &icon, const QString &text,
                     QObject *parent);

    MainWindow *mainWindow() const { return m_mainWindow; }

protected:
    // Says for a few seconds in the main window's status bar why the command did nothing. The
    // key of a disabled command reaches no command, so without this nothing would answer it.
    void showRefusal(const QString &reason) const;

private:
    MainWindow *m_mainWindow;
};

} // namespace Zv::Base::App
