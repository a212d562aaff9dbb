#include "base/app/widgets/actionclosemdisubwindow.h"

#include "base/app/shortcutregistry.h"
#include "base/app/widgets/mdisubwindow.h"

namespace Zv::Base::App {

QString ActionCloseMdiSubWindow::defaultShortcutText()
{
    return QString::fromLatin1(DefaultShortcuts::closeSubWindow);
}

ActionCloseMdiSubWindow::ActionCloseMdiSubWindow(int id, MainWindow *mainWindow, QObject *parent)
    : ActionCurrentMdiSubWindow(
              id, mainWindow,
              sharedIcon(QStringLiteral(":/image/Resources/icons8-close-program-32.png")),
              QString(), parent)
{
    setShortcutContext(Qt::WidgetShortcut);
}

QString ActionCloseMdiSubWindow::text() const
{
    return tr("Close");
}

QString ActionCloseMdiSubWindow::description() const
{
    return tr("Close sub-window");
}

QKeySequence ActionCloseMdiSubWindow::defaultShortcut() const
{
    return QKeySequence(defaultShortcutText());
}

void ActionCloseMdiSubWindow::onTriggered()
{
    if (MdiSubWindow *window = currentSubWindow())
        window->close();
}

} // namespace Zv::Base::App

#include "moc_actionclosemdisubwindow.cpp"
