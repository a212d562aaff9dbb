/*
 * Opens the report dialog modally on the main window and supplies the command's text, shortcut and
 * icon. The identifier comes from the caller, and no state is kept between triggers.
 */
#include "plot/actions/actioncreatereport.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/report/createreportdialog.h"

#include <memory>

namespace Zv::Plot {

ActionCreateReport::ActionCreateReport(int id, MainWindow *window)
    : ActionMainWindow(id, window, window)
{ }

QString ActionCreateReport::text() const
{
    return tr("&Create Project Report...");
}

QString ActionCreateReport::description() const
{
    return tr("Create and print/export report using Project Info.");
}

QKeySequence ActionCreateReport::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::createReport));
}

QIcon ActionCreateReport::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-graph-report-32.png"));
}

bool ActionCreateReport::checkEnabled()
{
    // Replaces the base rule without consulting it, so no condition of the base can disable this
    // command.
    return true;
}

void ActionCreateReport::onTriggered()
{
    // The unique_ptr destroys the dialog on return, so each trigger starts with a fresh one.
    auto dialog = std::make_unique<CreateReportDialog>(mainWindow());
    dialog->exec();
}

} // namespace Zv::Plot

#include "moc_actioncreatereport.cpp"
