/*
 * Supplies the menu text, shortcut and icon of the project information command and, when
 * triggered, runs its dialog modally over the main window.
 */
#include "plot/actions/actionprojectinfo.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/report/projectinfodialog.h"

#include <memory>

namespace Zv::Plot {

ActionProjectInfo::ActionProjectInfo(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionProjectInfo::text() const
{
    return tr("Edit Project &Info...");
}

QString ActionProjectInfo::description() const
{
    return tr("View and/or Edit the project information");
}

QKeySequence ActionProjectInfo::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::projectInfo));
}

QIcon ActionProjectInfo::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-info-32.png"));
}

void ActionProjectInfo::onTriggered()
{
    // exec() returns only once the dialog is closed, so the pointer frees it after use; the
    // dialog's result is not looked at here.
    auto dialog = std::make_unique<ProjectInfoDialog>(mainWindow());
    dialog->exec();
}

} // namespace Zv::Plot
