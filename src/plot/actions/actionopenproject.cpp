#include "plot/actions/actionopenproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionOpenProject::ActionOpenProject(bool custom, MainWindow *window)
    : ActionMainWindow(custom ? customId : plainId, window, window)
    , m_custom(custom)
{ }

QString ActionOpenProject::text() const
{
    return m_custom ? tr("Open &Project Custom...") : tr("&Open Project");
}

QString ActionOpenProject::description() const
{
    return m_custom ? tr("Open a project from file with configurable options.")
                    : tr("Open a project from file.");
}

QKeySequence ActionOpenProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(m_custom
                                                    ? Base::App::DefaultShortcuts::openProjectCustom
                                                    : Base::App::DefaultShortcuts::openProject));
}

QIcon ActionOpenProject::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-open-document-32.png"));
}

void ActionOpenProject::onTriggered()
{
    MainWindow *window = mainWindow();
    if (!window)
        return;
    const QString path = window->askProjectFileName(tr("Open Project"));
    if (!path.isEmpty())
        window->openProject(path, m_custom);
}

} // namespace Zv::Plot

#include "moc_actionopenproject.cpp"
