/*
 * Copies the selected cells of one panel's table, with the panel fixed by the kind given at
 * construction. The action is added to that panel's widget when a data view is connected and taken
 * off again when it is disconnected. On a trigger the table is looked up from the current data
 * view and does the copying itself.
 */
#include "plot/actions/actioncopytabletoclipboard.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/dataview/dataviewdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/tables/copyabletableview.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"

namespace Zv::Plot {

namespace {

// Gives null for an unknown kind or while the panel's display does not exist. The numbering must
// match copyPanel, or the key would sit on one panel and copy from another; kind 2, for example,
// means markers in both.
CopyableTableView *panelTable(const DataView &view, qint32 kind)
{
    switch (kind) {
    case 0:
        return view.dataSetsDisplay() ? view.dataSetsDisplay()->table() : nullptr;
    case 1:
        return view.tagDisplay() ? view.tagDisplay()->table() : nullptr;
    case 2:
        return view.markerDisplay() ? view.markerDisplay()->table() : nullptr;
    case 3:
        return view.statisticsDisplay() ? view.statisticsDisplay()->table() : nullptr;
    case 4:
        return view.dataSetDisplay() ? view.dataSetDisplay()->table() : nullptr;
    default:
        return nullptr;
    }
}

QWidget *copyPanel(const DataView &view, qint32 kind)
{
    switch (kind) {
    case 0:
        return view.viewDisplay(Types::DataViewViewId::Datasets);
    case 1:
        return view.viewDisplay(Types::DataViewViewId::Tags);
    case 2:
        return view.viewDisplay(Types::DataViewViewId::Markers);
    case 3:
        return view.viewDisplay(Types::DataViewViewId::Statistics);
    case 4:
        return view.viewDisplay(Types::DataViewViewId::Data);
    default:
        return nullptr;
    }
}

} // namespace

ActionCopyTableToClipboard::ActionCopyTableToClipboard(int id, qint32 variant,
                                                       Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

QString ActionCopyTableToClipboard::text() const
{
    return tr("&Copy");
}

QString ActionCopyTableToClipboard::description() const
{
    return tr("Copy selected cells to clipboard");
}

QKeySequence ActionCopyTableToClipboard::defaultShortcut() const
{
    return MarkerCommands::sequence(Base::App::DefaultShortcuts::copyTable);
}

void ActionCopyTableToClipboard::connectDataView(DataView *view)
{
    ActionSelectedDataInteraction::connectDataView(view);
    // A Qt action's shortcut needs a widget to belong to, and this gives it the panel. A view
    // without that panel is simply skipped.
    if (QWidget *panel = copyPanel(*view, kind))
        panel->addAction(this);
}

void ActionCopyTableToClipboard::disconnectDataView(DataView *view)
{
    // Undoes connectDataView in reverse order, so the old panel no longer holds the action when
    // the base lets go of the view.
    if (QWidget *panel = copyPanel(*view, kind))
        panel->removeAction(this);
    ActionSelectedDataInteraction::disconnectDataView(view);
}

void ActionCopyTableToClipboard::onTriggered()
{
    // The table is fetched at each trigger rather than stored, so no pointer outlives a change of
    // view.
    if (DataView *view = dataView())
        if (CopyableTableView *table = panelTable(*view, kind))
            table->copySelectionToClipboard();
}

} // namespace Zv::Plot
