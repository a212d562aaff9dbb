/*
 * Serves both save commands, with m_saveAs choosing the identifier, texts, shortcut, icon and
 * enabled rule. The modified flag is read once from the project root in the constructor and then
 * kept current by a signal of the window, while the file name is not copied but asked of the
 * window at each check. Both signals request a new enabled check.
 */
#include "plot/actions/actionsaveproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ActionSaveProject::ActionSaveProject(bool saveAs, MainWindow *window)
    : ActionMainWindow(saveAs ? saveAsId : saveId, window, window)
    , m_saveAs(saveAs)
{
    if (!window)
        return;
    // The signal reports only later changes, so the starting state comes from the model; without a
    // root node the flag stays false.
    if (const ProjectNode *root = window->projectModel().rootNode())
        root->getValue<bool>(Types::NodeIds::ProjectModified, m_projectModified);
    connect(window, &MainWindow::projectModifiedChanged, this,
            &ActionSaveProject::onProjectModifiedChanged);
    connect(window, &MainWindow::projectFilenameChanged, this,
            &ActionSaveProject::onProjectFilenameChanged);
}

QString ActionSaveProject::text() const
{
    return m_saveAs ? tr("&Save Project As...") : tr("&Save Project");
}

QString ActionSaveProject::description() const
{
    return m_saveAs ? tr("Save the current project to a specified file.")
                    : tr("Save the current project.");
}

QKeySequence ActionSaveProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(m_saveAs ? Base::App::DefaultShortcuts::saveProjectAs
                                                     : Base::App::DefaultShortcuts::saveProject));
}

QIcon ActionSaveProject::icon() const
{
    return Base::App::sharedIcon(m_saveAs
                                         ? QStringLiteral(":/images/Resources/icons8-save-as-32.png")
                                         : QStringLiteral(":/images/Resources/icons8-save-32.png"));
}

bool ActionSaveProject::checkEnabled()
{
    if (!ActionMainWindow::checkEnabled())
        return false;
    if (m_saveAs)
        return true;
    // An unmodified project that has a file name disables the plain save; with an empty name it
    // stays enabled.
    MainWindow *window = mainWindow();
    return m_projectModified || !window || window->projectFileName().isEmpty();
}

QString ActionSaveProject::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // When the base check passes, the refusal can only come from the plain save's own rule, as
    // saving as adds none.
    if (ActionMainWindow::checkEnabled())
        return tr("Project not modified");
    return ActionMainWindow::determineEnableOrDisabledReason(false);
}

void ActionSaveProject::onProjectModifiedChanged(bool modified)
{
    // The flag is stored before the check is requested, because checkEnabled() reads it.
    m_projectModified = modified;
    handleEnabledCheckerUpdateRequired();
}

void ActionSaveProject::onProjectFilenameChanged(QString)
{
    handleEnabledCheckerUpdateRequired();
}

void ActionSaveProject::onTriggered()
{
    if (MainWindow *window = mainWindow())
        window->saveProject(m_saveAs);
}

} // namespace Zv::Plot

#include "moc_actionsaveproject.cpp"
