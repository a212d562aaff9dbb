#include "base/app/widgets/actionmainwindow.h"

#include <QHash>
#include <QIcon>

namespace Zv::Base::App {

QIcon sharedIcon(const QString &resourcePath)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(resourcePath);
    if (it == icons.end())
        it = icons.insert(resourcePath, QIcon(resourcePath));
    return *it;
}

ActionMainWindow::ActionMainWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionMainWindow(id, mainWindow, QString(), parent)
{ }

ActionMainWindow::ActionMainWindow(int id, MainWindow *mainWindow, const QString &text,
                                   QObject *parent)
    : ActionMainWindow(id, mainWindow, QIcon(), text, parent)
{ }

ActionMainWindow::ActionMainWindow(int id, MainWindow *mainWindow, const QIcon &icon,
                                   const QString &text, QObject *parent)
    : Action(id, icon, text, parent)
    , m_mainWindow(mainWindow)
{ }

} // namespace Zv::Base::App

#include "moc_actionmainwindow.cpp"
