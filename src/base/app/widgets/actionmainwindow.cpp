/*
 * Gives commands access to their main window, icons shared by resource path, and a timed status
 * bar message for a refusal.
 */
#include "base/app/widgets/actionmainwindow.h"

#include "base/app/widgets/mainwindow.h"

#include <QHash>
#include <QIcon>
#include <QStatusBar>

namespace Zv::Base::App {

namespace {

// As long as a refusal stays in the status bar, unless a status tip replaces it.
constexpr int refusalShownMs = 5000;

} // namespace

QIcon sharedIcon(const QString &resourcePath)
{
    // The first request for a path builds its icon; later ones get a copy that shares its data.
    // The table has no lock, so use it from the GUI thread only.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(resourcePath);
    if (it == icons.end())
        it = icons.insert(resourcePath, QIcon(resourcePath));
    return *it;
}

// The shorter constructors delegate step by step to the one with an icon, which alone stores the
// window.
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

void ActionMainWindow::showRefusal(const QString &reason) const
{
    if (m_mainWindow)
        m_mainWindow->statusBar()->showMessage(reason, refusalShownMs);
}

} // namespace Zv::Base::App

#include "moc_actionmainwindow.cpp"
