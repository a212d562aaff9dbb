/*
 * Opens the filter dialog of a panel in the current data view: the tags panel for kind 1, the
 * datasets panel for other values. The panel builds the dialog, and onTriggered runs it and looks
 * after its lifetime.
 */
#include "plot/actions/actionfiltertable.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/dataview/dataviewdisplay.h"

#include <QDialog>
#include <QPointer>

namespace Zv::Plot {

ActionFilterTable::ActionFilterTable(int id, qint32 variant, Base::App::MainWindow *window)
    : ActionDataViewInteraction(id, window, window)
    , kind(variant)
{ }

QString ActionFilterTable::text() const
{
    return tr("&Filter...");
}

QString ActionFilterTable::description() const
{
    return tr("Set a display filter on the tag table");
}

QKeySequence ActionFilterTable::defaultShortcut() const
{
    return MarkerCommands::sequence(Base::App::DefaultShortcuts::filterTable);
}

void ActionFilterTable::onTriggered()
{
    DataView *view = dataView();
    if (!view)
        return;
    const bool tags = kind == 1;
    const QString name = tags ? QStringLiteral("Tags") : QStringLiteral("Datasets");
    DataViewDisplay *panel =
            view->viewDisplay(tags ? Types::DataViewViewId::Tags : Types::DataViewViewId::Datasets);
    std::unique_ptr<QDialog> dialog =
            panel ? panel->createFilterDialog(mainWindow(), QStringLiteral("Set %1 Filter").arg(name))
                  : nullptr;
    // A view without the panel and a panel that returns no dialog are reported alike.
    if (!dialog) {
        MarkerCommands::ask(mainWindow(), QMessageBox::Critical, QStringLiteral("Set Filter Failed"),
                            QStringLiteral("Failed to set filter."));
        return;
    }
    // The dialog is a child of the main window: should the window go while it runs, the dialog
    // goes with it and must not be deleted a second time.
    const QPointer<QDialog> alive = dialog.get();
    dialog->exec();
    // release gives up the pointer without deleting. If the dialog is still there, the unique_ptr
    // deletes it on return, and Qt takes it off its parent's list of children.
    if (!alive)
        dialog.release();
}

} // namespace Zv::Plot

#include "moc_actionfiltertable.cpp"
