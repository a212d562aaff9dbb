// The main window's command catalogue: one factory per command of the menus. A factory makes the
// command of its class with the command's identifier, the main window (as the window it works on
// and as its parent) and its kind values, then gives it what the catalogue adds on top: check
// box, shortcut context and, for a few, text, status tip, key sequence, icon and connections.
// The factories neither register nor place a command; the menu builders do
// (mainwindowmenus.cpp). The catalogue is compiled with the commands, whose classes it makes.

#include "plot/mainwindow/mainwindow.h"

#include "base/app/widgets/actionseparator.h"
#include "plot/actions/actionabortdatasetload.h"
#include "plot/actions/actionaddnotemarker.h"
#include "plot/actions/actioncatalogue.h"
#include "plot/actions/actioncleartagerrors.h"
#include "plot/actions/actioncloseproject.h"
#include "plot/actions/actionconfigureactions.h"
#include "plot/actions/actioncontextsensitivedelete.h"
#include "plot/actions/actioncreatereport.h"
#include "plot/actions/actiondeletedataset.h"
#include "plot/actions/actioneditnotemarker.h"
#include "plot/actions/actionexportsettings.h"
#include "plot/actions/actiongraphshowhidelegend.h"
#include "plot/actions/actionimportsettings.h"
#include "plot/actions/actionnewdataview.h"
#include "plot/actions/actionnewproject.h"
#include "plot/actions/actionnewtagerrorview.h"
#include "plot/actions/actionnormalizefileheader.h"
#include "plot/actions/actionprojectinfo.h"
#include "plot/actions/actionsetaxisname.h"
#include "plot/actions/actionsethighlightplotfillalpha.h"
#include "plot/actions/actionsethighlightplotlinewidth.h"
#include "plot/actions/actionsetmarkerpos.h"
#include "plot/actions/actionsetplottablesettingwithdialogint.h"
#include "plot/actions/actionsetrange.h"
#include "plot/actions/actionsettings.h"
#include "plot/actions/actiontogglemaximizeupdateratemode.h"
#include "plot/actions/actiontoggleviewproject.h"
#include "plot/actions/menurecentfiles.h"
#include "plot/data/system.h"
#include "plot/types/icons.h"
#include "plot/types/nodeids.h"

#include <QIcon>
#include <QKeySequence>
#include <QVariant>

#include <utility>

namespace Zv::Plot {

using Base::App::MenuItemPtr;
using Base::App::MenuItems;

// ---- factories with arguments ----

MenuItemPtr MainWindow::createSeparator(int id)
{
    // Returned as made, without Catalogue::finish(); the two recent-file menus are the other
    // factories that skip it.
    return std::make_unique<Base::App::ActionSeparator>(id, this);
}

MenuItemPtr MainWindow::createActionOpenFile(int variant)
{
    // Only the variant is passed on, so the command's identifier is not chosen here, unlike in
    // createActionExport().
    return Catalogue::finish(Catalogue::openFileAction(*this, variant));
}

MenuItemPtr MainWindow::createActionOpenProject(int variant)
{
    return Catalogue::finish(Catalogue::openProjectAction(*this, variant));
}

MenuItemPtr MainWindow::createActionExport(int id, int kind)
{
    auto action = Catalogue::exportAction(*this, id, kind);
    // The icon is set while action still owns the command. After the std::move below, action must
    // not be used again.
    action->setIcon(Icons::exportIcon());
    return Catalogue::finish(std::move(action));
}

// The identifier and both values come from the caller and are passed on unchecked, so the caller
// must keep them matched.
MenuItemPtr MainWindow::createActionCreateMarker(int id, int position, int line)
{
    return Catalogue::finish(Catalogue::createMarkerAction(*this, id, position, line));
}

MenuItemPtr MainWindow::createActionAddDeltaMarker(int id, int kind)
{
    return Catalogue::finish(Catalogue::deltaMarkerAction(*this, id, kind));
}

MenuItemPtr MainWindow::createActionAlignMarkers(bool equalize)
{
    // The flag picks the identifier as well as the behaviour: true gives 5262, false gives 5263.
    // The 0 separates both from createActionMoveMarkersToMarker(), which passes 1 to the same
    // catalogue function.
    return Catalogue::finish(
            Catalogue::alignMarkersAction(*this, equalize ? 5262 : 5263, 0, equalize));
}

MenuItemPtr MainWindow::createActionShowDataPoints(int value)
{
    // The identifiers run down while the value runs up: 0 never, 1 always, 2 automatically.
    Q_ASSERT(value >= 0 && value <= 2);
    // For example, value 2 gives 5330 - 2 = 5328. The assertion above disappears in release
    // builds, where a value of 3 would yield 5327.
    return Catalogue::finish(
            Catalogue::dataViewSettingAction(*this, 5330 - value, 0, QVariant(value)));
}

// ---- list factories ----

MenuItems MainWindow::createPanActions()
{
    MenuItems items;
    // Kinds 0 to 3 get the identifiers 5221 to 5224. The run cannot grow by a fifth kind, since
    // 5225 is the first identifier of the zoom commands.
    for (int kind = 0; kind < 4; ++kind)
        items.push_back(Catalogue::finish(Catalogue::panAction(*this, 5221 + kind, kind)));
    return items;
}

MenuItems MainWindow::createZoomActions()
{
    MenuItems items;
    // Kinds 0 to 3 get the identifiers 5225 to 5228; the next one, 5229, belongs to
    // createActionSelectAllAxes().
    for (int kind = 0; kind < 4; ++kind)
        items.push_back(Catalogue::finish(Catalogue::zoomAction(*this, 5225 + kind, kind)));
    return items;
}

// ---- the recent-file menus ----

MenuItemPtr MainWindow::createRecentDatasetsMenu()
{
    // The maximum is handed over at construction, so it is in place before the menu is filled. The
    // nodes for the maximum and for the list are different ones and must both be those of the
    // datasets.
    auto menu = std::make_unique<MenuRecentDatasets>(
            storedRecentFilesMaximum(*this, Types::NodeIds::MaxRecentDatasets, 15), this);
    // Filling works on a reference while the unique_ptr here still owns the menu; ownership passes
    // to the caller with the return.
    fillRecentFilesMenu(*menu, Types::NodeIds::RecentDatasets);
    return menu;
}

MenuItemPtr MainWindow::createRecentProjectsMenu()
{
    // Same steps as for the datasets, with the project nodes and 10 in place of 15.
    auto menu = std::make_unique<MenuRecentProjects>(
            storedRecentFilesMaximum(*this, Types::NodeIds::MaxRecentProjects, 10), this);
    fillRecentFilesMenu(*menu, Types::NodeIds::RecentProjects);
    return menu;
}

MenuItems MainWindow::createMouseMarkerModeActions()
{
    MenuItems items;
    // The modes 3, 2 and 4 do not rise with the identifiers, so the pairs are spelled out; an
    // offset, as in the pan and zoom loops, would give wrong modes.
    for (const auto &[id, mode] : {std::pair(5235, 3), std::pair(5236, 2), std::pair(5237, 4)})
        items.push_back(Catalogue::finish(Catalogue::mouseMarkerModeAction(*this, id, mode)));
    return items;
}

// ---- factories of single commands ----

MenuItemPtr MainWindow::createActionSaveProject()
{
    // Both save commands come from the same catalogue function: 0 is the plain save, 1 is "save
    // as".
    return Catalogue::finish(Catalogue::saveProjectAction(*this, 0));
}

MenuItemPtr MainWindow::createActionSaveProjectAs()
{
    return Catalogue::finish(Catalogue::saveProjectAction(*this, 1));
}

// Here the constructor takes just the window, so no identifier appears in the factory.
MenuItemPtr MainWindow::createActionCloseProject()
{
    return Catalogue::finish(std::make_unique<ActionCloseProject>(this));
}

MenuItemPtr MainWindow::createActionNewProject()
{
    return Catalogue::finish(std::make_unique<ActionNewProject>(this));
}

// The class brings its own identifier, 5170, and its constructor connects to the window's
// visibility signal, so nothing has to be wired here.
MenuItemPtr MainWindow::createActionToggleViewProject()
{
    return Catalogue::finish(std::make_unique<ActionToggleViewProject>(this));
}

// In contrast to its neighbours, this class takes its identifier from the factory.
MenuItemPtr MainWindow::createActionCreateReport()
{
    return Catalogue::finish(std::make_unique<ActionCreateReport>(5172, this));
}

MenuItemPtr MainWindow::createActionImportSettings()
{
    return Catalogue::finish(std::make_unique<ActionImportSettings>(this));
}

MenuItemPtr MainWindow::createActionExportSettings()
{
    return Catalogue::finish(std::make_unique<ActionExportSettings>(this));
}

MenuItemPtr MainWindow::createActionNormalizeFileHeader()
{
    return Catalogue::finish(std::make_unique<ActionNormalizeFileHeader>(this));
}

// The identifier 5175 is a constant of ActionSettings. The project's settings group is looked up
// at each trigger, so the command can be made before a project is open.
MenuItemPtr MainWindow::createActionSettings()
{
    return Catalogue::finish(std::make_unique<ActionSettings>(this));
}

MenuItemPtr MainWindow::createActionConfigureActions()
{
    return Catalogue::finish(std::make_unique<ActionConfigureActions>(this));
}

// The factory in datafileroadactions.cpp makes the same class, so a change to its constructor
// touches both places.
MenuItemPtr MainWindow::createActionNewDataView()
{
    return Catalogue::finish(std::make_unique<ActionNewDataView>(this));
}

MenuItemPtr MainWindow::createActionNewTagErrorView()
{
    return Catalogue::finish(std::make_unique<ActionNewTagErrorView>(this));
}

// The show commands of the eight windows form a run: the last value is the window's number from 0
// to 7 and the identifier is 5202 plus that number. Statistics, for example, is 5202 + 7 = 5209.
MenuItemPtr MainWindow::createActionShowDatasetsWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5202, 0, 0));
}

MenuItemPtr MainWindow::createActionShowTagsWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5203, 0, 1));
}

MenuItemPtr MainWindow::createActionShowDataWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5204, 0, 2));
}

MenuItemPtr MainWindow::createActionShowViewWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5205, 0, 3));
}

MenuItemPtr MainWindow::createActionShowPlotsWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5206, 0, 4));
}

MenuItemPtr MainWindow::createActionShowAxesWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5207, 0, 5));
}

MenuItemPtr MainWindow::createActionShowMarkersWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5208, 0, 6));
}

MenuItemPtr MainWindow::createActionShowStatisticsWindow()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5209, 0, 7));
}

// The middle value leaves 0 here: 1 hides the other windows and 2, in the next factory, shows all.
// The trailing 5 is not part of the 5202 run, so it must not be derived from the identifier.
MenuItemPtr MainWindow::createActionHideOtherWindows()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5210, 1, 5));
}

MenuItemPtr MainWindow::createActionShowAllWindows()
{
    return Catalogue::finish(Catalogue::showViewAction(*this, 5211, 2, 5));
}

// The flag is what sets this command apart: it passes 0 just as createActionFocusDatasets() does,
// but with true instead of false.
MenuItemPtr MainWindow::createActionFocusNextWindow()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5212, 0, true));
}

// From here the window number is the identifier minus 5213, with the same numbering as in the show
// commands: tags are 1 in both, and markers are 6 in both.
MenuItemPtr MainWindow::createActionFocusDatasets()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5213, 0, false));
}

MenuItemPtr MainWindow::createActionFocusTags()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5214, 1, false));
}

MenuItemPtr MainWindow::createActionFocusData()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5215, 2, false));
}

MenuItemPtr MainWindow::createActionFocusView()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5216, 3, false));
}

MenuItemPtr MainWindow::createActionFocusPlots()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5217, 4, false));
}

MenuItemPtr MainWindow::createActionFocusAxes()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5218, 5, false));
}

MenuItemPtr MainWindow::createActionFocusMarkers()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5219, 6, false));
}

// Number 7 ends the run at 5220, directly before the first pan command, 5221.
MenuItemPtr MainWindow::createActionFocusStatistics()
{
    return Catalogue::finish(Catalogue::focusViewAction(*this, 5220, 7, false));
}

// Six commands share one class, with the identifier being 5229 plus the value. Values 0 to 2
// select all, horizontal and vertical axes.
MenuItemPtr MainWindow::createActionSelectAllAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5229, 0));
}

MenuItemPtr MainWindow::createActionSelectHorizontalAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5230, 1));
}

MenuItemPtr MainWindow::createActionSelectVerticalAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5231, 2));
}

// The deselecting values are the selecting ones plus 3, in the same order: all is 0 and 3,
// horizontal 1 and 4, vertical 2 and 5.
MenuItemPtr MainWindow::createActionDeselectAllAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5232, 3));
}

MenuItemPtr MainWindow::createActionDeselectHorizontalAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5233, 4));
}

MenuItemPtr MainWindow::createActionDeselectVerticalAxes()
{
    return Catalogue::finish(Catalogue::selectAxesAction(*this, 5234, 5));
}

MenuItemPtr MainWindow::createActionShowHideLegend()
{
    return Catalogue::finish(std::make_unique<ActionGraphShowHideLegend>(5238, this));
}

// The value tells the two reset commands apart: 0 for the plain reset, 1 for the best fit.
MenuItemPtr MainWindow::createActionResetRange()
{
    return Catalogue::finish(Catalogue::resetRangeAction(*this, 5239, 0));
}

MenuItemPtr MainWindow::createActionResetRangeToBestFit()
{
    return Catalogue::finish(Catalogue::resetRangeAction(*this, 5240, 1));
}

MenuItemPtr MainWindow::createActionSetRange()
{
    return Catalogue::finish(std::make_unique<ActionSetRange>(5241, this));
}

// Moving and duplicating are one class; 0 moves the plot and 1 duplicates it.
MenuItemPtr MainWindow::createActionMovePlot()
{
    return Catalogue::finish(Catalogue::duplicateGraphAction(*this, 5242, 0));
}

MenuItemPtr MainWindow::createActionDuplicatePlot()
{
    return Catalogue::finish(Catalogue::duplicateGraphAction(*this, 5243, 1));
}

// The value is 1, not 0, although this is the single filter command in the catalogue.
MenuItemPtr MainWindow::createActionFilterTags()
{
    return Catalogue::finish(Catalogue::filterTableAction(*this, 5244, 1));
}

// For the six show and hide commands the kind does not follow the identifier: 5246 to 5251 carry
// 0, 2, 1, 4, 3 and 5. The kind indexes the text table of ActionShowHideAxes, so computing it as
// identifier minus 5246 would label 5247 "Hide &Other Axes" instead of "&Show Axes".
MenuItemPtr MainWindow::createActionHideAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5246, 0));
}

MenuItemPtr MainWindow::createActionShowAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5247, 2));
}

MenuItemPtr MainWindow::createActionHideOtherAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5248, 1));
}

// Kind 4 is enabled by hidden axes alone; it needs no axis selection and skips the base class's
// check.
MenuItemPtr MainWindow::createActionShowAllAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5249, 4));
}

// Kind 3 needs a selection, although it changes the axes outside it.
MenuItemPtr MainWindow::createActionShowOtherAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5250, 3));
}

// Kind 5 ignores the axis selection and needs at least one axis that is not hidden yet.
MenuItemPtr MainWindow::createActionHideAllAxes()
{
    return Catalogue::finish(Catalogue::showHideAxesAction(*this, 5251, 5));
}

MenuItemPtr MainWindow::createActionAssignSource()
{
    return Catalogue::finish(Catalogue::assignSourceAction(*this, 5252, 0));
}

MenuItemPtr MainWindow::createActionUnassignSource()
{
    return Catalogue::finish(Catalogue::assignSourceAction(*this, 5253, 1));
}

// The values follow the same convention as for plots: 0 moves, 1 duplicates.
MenuItemPtr MainWindow::createActionMoveSourceToAxes()
{
    return Catalogue::finish(Catalogue::duplicateSourceAssignmentAction(*this, 5254, 0));
}

MenuItemPtr MainWindow::createActionDuplicateSourceToAxes()
{
    return Catalogue::finish(Catalogue::duplicateSourceAssignmentAction(*this, 5255, 1));
}

// In the pairs for axes, groups and statistics, 0 adds and 1 removes; swapping them would turn an
// "add" entry into its opposite.
MenuItemPtr MainWindow::createActionAddAxis()
{
    return Catalogue::finish(Catalogue::addOrRemoveAxisAction(*this, 5256, 0));
}

MenuItemPtr MainWindow::createActionRemoveAxis()
{
    return Catalogue::finish(Catalogue::addOrRemoveAxisAction(*this, 5257, 1));
}

MenuItemPtr MainWindow::createActionAddGroup()
{
    return Catalogue::finish(Catalogue::addOrRemoveGroupAction(*this, 5258, 0));
}

MenuItemPtr MainWindow::createActionRemoveGroup()
{
    return Catalogue::finish(Catalogue::addOrRemoveGroupAction(*this, 5259, 1));
}

MenuItemPtr MainWindow::createActionAssignAxis()
{
    return Catalogue::finish(Catalogue::assignAxisAction(*this, 5260, 0));
}

MenuItemPtr MainWindow::createActionUnassignAxis()
{
    return Catalogue::finish(Catalogue::assignAxisAction(*this, 5261, 1));
}

// Shares its catalogue function with createActionAlignMarkers(). The 1 selects this command; the
// flag is the one that carries equalize there, and it is false here.
MenuItemPtr MainWindow::createActionMoveMarkersToMarker()
{
    return Catalogue::finish(Catalogue::alignMarkersAction(*this, 5264, 1, false));
}

// The colour commands come in pairs: an even value sets a colour and the next odd one resets it,
// so plots use 0 and 1.
MenuItemPtr MainWindow::createActionSetPlotColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5265, 0));
}

MenuItemPtr MainWindow::createActionResetPlotColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5266, 1));
}

// The value jumps to 4 while the identifier goes on by one, because 2 and 3 belong to the
// background.
MenuItemPtr MainWindow::createActionSetAxisColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5267, 4));
}

MenuItemPtr MainWindow::createActionResetAxisColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5268, 5));
}

MenuItemPtr MainWindow::createActionSetGridColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5269, 6));
}

MenuItemPtr MainWindow::createActionResetGridColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5270, 7));
}

// Background colours have the values 2 and 3 but come after the grid in the identifiers. Counting
// on from 5265 would give 6, which is the grid.
MenuItemPtr MainWindow::createActionSetBackgroundColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5271, 2));
}

MenuItemPtr MainWindow::createActionResetBackgroundColor()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5272, 3));
}

// The value 8 stands outside the pairs: it resets all colours and has no setting counterpart.
MenuItemPtr MainWindow::createActionResetAllColors()
{
    return Catalogue::finish(Catalogue::setColorAction(*this, 5273, 8));
}

// The order is 0 when selected, 1 always, 2 never. It differs from createActionShowDataPoints(),
// where 0 means never, so the numbers cannot be carried over from one to the other.
MenuItemPtr MainWindow::createActionGridShowWhenSelected()
{
    return Catalogue::finish(Catalogue::gridShowModeAction(*this, 5274, 0));
}

MenuItemPtr MainWindow::createActionGridShowAlways()
{
    return Catalogue::finish(Catalogue::gridShowModeAction(*this, 5275, 1));
}

MenuItemPtr MainWindow::createActionGridShowNever()
{
    return Catalogue::finish(Catalogue::gridShowModeAction(*this, 5276, 2));
}

MenuItemPtr MainWindow::createActionUnloadDataset()
{
    auto action = std::make_unique<ActionDeleteDataset>(this);
    // The lambda needs a plain pointer, because the unique_ptr is given away below. The object
    // itself stays where it is, so the pointer remains valid after the move.
    ActionDeleteDataset *raw = action.get();
    // Passing raw as the context object ends the connection when the command is destroyed, so the
    // lambda cannot run on a deleted command.
    connect(&system(), &System::dataSetBeingProcessedChanged, raw,
            [raw] { raw->updateDatasetBusy(); });
    return Catalogue::finish(std::move(action));
}

MenuItemPtr MainWindow::createActionAbortLoad()
{
    return Catalogue::finish(std::make_unique<ActionAbortDataSetLoad>(this));
}

MenuItemPtr MainWindow::createActionClearTagErrors()
{
    auto action = std::make_unique<ActionClearTagErrors>(this);
    // Connected before the std::move, after which action.get() would no longer yield the command.
    // Qt drops the connection when either end is destroyed.
    connect(&system(), &System::errorCountChanged, action.get(),
            &ActionClearTagErrors::onErrorCountChanged);
    return Catalogue::finish(std::move(action));
}

MenuItemPtr MainWindow::createActionSetAxisName()
{
    return Catalogue::finish(std::make_unique<ActionSetAxisName>(5280, this));
}

// The values 0 and 1 separate the given markers from the others; the two factories for marker
// items use the same split with another catalogue function.
MenuItemPtr MainWindow::createActionDeleteMarker()
{
    return Catalogue::finish(Catalogue::deleteMarkerAction(*this, 5289, 0));
}

MenuItemPtr MainWindow::createActionDeleteOtherMarkers()
{
    return Catalogue::finish(Catalogue::deleteMarkerAction(*this, 5290, 1));
}

MenuItemPtr MainWindow::createActionDeleteMarkerItems()
{
    return Catalogue::finish(Catalogue::deleteConnectedMarkerAction(*this, 5291, 0));
}

MenuItemPtr MainWindow::createActionDeleteOtherMarkerItems()
{
    return Catalogue::finish(Catalogue::deleteConnectedMarkerAction(*this, 5292, 1));
}

// The identifier and the kind must match the table in ActionZoomToMarker, which pairs 5293 with 0
// and 5294 with 1. Kind 0 asks for exactly two selected markers.
MenuItemPtr MainWindow::createActionZoomToMarkers()
{
    return Catalogue::finish(Catalogue::zoomToMarkerAction(*this, 5293, 0));
}

// Kind 1 asks for exactly one selected marker; with more, the command is still enabled and reports
// the failure when triggered.
MenuItemPtr MainWindow::createActionCenterOnMarker()
{
    return Catalogue::finish(Catalogue::zoomToMarkerAction(*this, 5294, 1));
}

MenuItemPtr MainWindow::createActionAddStatistic()
{
    return Catalogue::finish(Catalogue::addOrRemoveStatisticAction(*this, 5295, 0));
}

MenuItemPtr MainWindow::createActionRemoveStatistic()
{
    return Catalogue::finish(Catalogue::addOrRemoveStatisticAction(*this, 5296, 1));
}

// The plot commands use the kinds 0 to 24, once each, and the identifiers are not in the same
// order. Kind 0 is also made by the data-file road's factory, which gets its identifier from
// ActionPlot::idOfKind().
MenuItemPtr MainWindow::createActionPlotOnMatchingAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5312, 0));
}

// Kind 1 goes with 5314 and not 5313, which is the scatter plot of kind 10.
MenuItemPtr MainWindow::createActionPlotOnSelectedYAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5314, 1));
}

MenuItemPtr MainWindow::createActionPlotOnSelectedXAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5315, 2));
}

MenuItemPtr MainWindow::createActionPlotOnSelectedXYAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5316, 3));
}

// The identifier skips 5317, used by the scatter plot on selected axes. From here to kind 9 it is
// 5314 plus the kind, so kind 9 is 5323.
MenuItemPtr MainWindow::createActionPlotOnMultipleNewYAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5318, 4));
}

MenuItemPtr MainWindow::createActionPlotOnMultipleNewXAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5319, 5));
}

MenuItemPtr MainWindow::createActionPlotOnMultipleNewXYAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5320, 6));
}

MenuItemPtr MainWindow::createActionPlotOnSingleNewYAxis()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5321, 7));
}

MenuItemPtr MainWindow::createActionPlotOnSingleNewXAxis()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5322, 8));
}

MenuItemPtr MainWindow::createActionPlotOnSingleNewXYAxis()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5323, 9));
}

// The kinds go on with 10 and 11 while the identifiers fall back into the two gaps, 5313 and 5317.
MenuItemPtr MainWindow::createActionScatterPlotOnMatchingAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5313, 10));
}

MenuItemPtr MainWindow::createActionScatterPlotOnSelectedAxes()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5317, 11));
}

// The empty scatter plot has the lowest kind of the four empty plots, 12, but the highest
// identifier, 5300.
MenuItemPtr MainWindow::createActionEmptyScatterPlot()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5300, 12));
}

// Kinds 13 to 15 go with 5297 to 5299, for a new Y axis, a new X axis and both.
MenuItemPtr MainWindow::createActionEmptyPlotOnNewY()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5297, 13));
}

MenuItemPtr MainWindow::createActionEmptyPlotOnNewX()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5298, 14));
}

MenuItemPtr MainWindow::createActionEmptyPlotOnNewXY()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5299, 15));
}

// From here to kind 24 the kind is the identifier minus 5285: 5301 gives 16 and 5309 gives 24.
MenuItemPtr MainWindow::createActionRemovePlot()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5301, 16));
}

MenuItemPtr MainWindow::createActionHidePlot()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5302, 17));
}

MenuItemPtr MainWindow::createActionShowPlot()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5303, 18));
}

MenuItemPtr MainWindow::createActionTogglePlotVisibility()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5304, 19));
}

// Kind 20 takes the highlight away and 21 toggles it; 22 to 24 highlight the fill, the line and
// the samples.
MenuItemPtr MainWindow::createActionUnhighlightPlot()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5305, 20));
}

MenuItemPtr MainWindow::createActionTogglePlotHighlight()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5306, 21));
}

MenuItemPtr MainWindow::createActionHighlightPlotFill()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5307, 22));
}

MenuItemPtr MainWindow::createActionHighlightPlotLine()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5308, 23));
}

MenuItemPtr MainWindow::createActionHighlightPlotSamples()
{
    return Catalogue::finish(Catalogue::plotAction(*this, 5309, 24));
}

// The two commands that set highlight values are classes of their own, not kinds of the plot
// command, and their constructors take just the window.
MenuItemPtr MainWindow::createActionSetHighlightPlotFillAlpha()
{
    return Catalogue::finish(std::make_unique<ActionSetHighlightPlotFillAlpha>(this));
}

MenuItemPtr MainWindow::createActionSetHighlightPlotLineWidth()
{
    return Catalogue::finish(std::make_unique<ActionSetHighlightPlotLineWidth>(this));
}

MenuItemPtr MainWindow::createActionAddNote()
{
    return Catalogue::finish(std::make_unique<ActionAddNoteMarker>(this));
}

MenuItemPtr MainWindow::createActionEditNote()
{
    return Catalogue::finish(std::make_unique<ActionEditNoteMarker>(this));
}

MenuItemPtr MainWindow::createActionContextSensitiveDelete()
{
    return Catalogue::finish(std::make_unique<ActionContextSensitiveDelete>(this));
}

// The identifier 5345 comes from the class. The command connects to a data view in its own
// connectDataView(), so this factory adds no connection.
MenuItemPtr MainWindow::createActionToggleMaximizeUpdateRateMode()
{
    return Catalogue::finish(std::make_unique<ActionToggleMaximizeUpdateRateMode>(this));
}

MenuItemPtr MainWindow::createActionProjectInfo()
{
    return Catalogue::finish(std::make_unique<ActionProjectInfo>(this));
}

MenuItemPtr MainWindow::createActionSetMarkerPos()
{
    return Catalogue::finish(std::make_unique<ActionSetMarkerPos>(this));
}

MenuItemPtr MainWindow::createActionLockAxes()
{
    auto action = Catalogue::lockOrUnlockAxisAction(*this, 5348, 0);
    // Both lock commands share one catalogue function, so the icon that tells them apart is added
    // here, before the command is given to finish().
    action->setIcon(Catalogue::lockIcon());
    return Catalogue::finish(std::move(action));
}

MenuItemPtr MainWindow::createActionUnlockAxes()
{
    auto action = Catalogue::lockOrUnlockAxisAction(*this, 5349, 1);
    // Unlocking uses a different icon function from locking; the kind 1 above and this icon must
    // stay together.
    action->setIcon(Catalogue::padlockIcon());
    return Catalogue::finish(std::move(action));
}

// The copy commands count 5350 plus the kind: datasets 0, tags 1, markers 2, statistics 3, data 4.
// This is not the numbering of the show and focus commands, where markers are 6 and data is 2.
MenuItemPtr MainWindow::createActionCopyDatasets()
{
    return Catalogue::finish(Catalogue::copyTableAction(*this, 5350, 0));
}

MenuItemPtr MainWindow::createActionCopyTags()
{
    return Catalogue::finish(Catalogue::copyTableAction(*this, 5351, 1));
}

MenuItemPtr MainWindow::createActionCopyMarkers()
{
    return Catalogue::finish(Catalogue::copyTableAction(*this, 5352, 2));
}

MenuItemPtr MainWindow::createActionCopyStatistics()
{
    return Catalogue::finish(Catalogue::copyTableAction(*this, 5353, 3));
}

// Data is kind 4 here; the 2 it has among the window commands would copy the markers instead.
MenuItemPtr MainWindow::createActionCopyData()
{
    return Catalogue::finish(Catalogue::copyTableAction(*this, 5354, 4));
}

} // namespace Zv::Plot
