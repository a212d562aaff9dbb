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
    // Where the platform's own Close keys hold this key, the sub-window's system menu takes it,
    // and the command's key would be ambiguous beside it: there it only works where the command
    // is shown. On X11, whose Close key is Ctrl+W, nothing else takes Ctrl+F4, and the command
    // holds it in the whole window.
    const bool platformClosesWithIt
            = QKeySequence::keyBindings(QKeySequence::Close).contains(QKeySequence(defaultShortcutText()));
    setShortcutContext(platformClosesWithIt ? Qt::WidgetShortcut : Qt::WindowShortcut);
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
