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

private:
    MainWindow *m_mainWindow;
};

} // namespace Zv::Base::App
