// The main window's menus: the hidden shared menu that makes the items several menus show, the
// menu bar from "&File" to "&Help" with the eight panel menus (which the panels of every data
// view also show as their context menus), and the File and Help additions. Each menu is built
// once, in an order that makes every item before another menu refers to it by identifier.

#include "plot/mainwindow/mainwindow.h"

#include "base/app/widgets/menu.h"
#include "plot/mainwindow/menulabelaction.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <initializer_list>

namespace Zv::Plot {

using Base::App::MenuItemPtr;
using Base::App::MenuItems;

namespace {

// Fills one new menu in order: items made earlier are added by identifier (nothing when none
// has it), new items are registered with the main window and appended.
class MenuAssembly
{
public:
    // The menu belongs to this object until take() hands it on; the window is only referred to and
    // has to outlive the assembly.
    MenuAssembly(MainWindow &window, int id, const QString &title)
        : m_window(window)
        , m_menu(std::make_unique<Base::App::Menu>(id, title, &window))
    { }

    // The panel menus begin with the panel's name; the label is the menu's own, not registered.
    MenuAssembly &label(const QString &caption)
    {
        // addAction takes no ownership of the action, so the label is created with the window and
        // not left to the menu.
        m_menu->addAction(new MenuLabelAction(caption, &m_window));
        return *this;
    }
    // Registered actions (separators among them).
    MenuAssembly &actions(std::initializer_list<int> ids)
    {
        // One action can sit in many menus, so its text, shortcut and enabled state are the same
        // wherever it shows. The order of the identifiers is the order on screen.
        for (const int id : ids)
            m_window.addRegisteredActionToWidget(id, m_menu.get());
        return *this;
    }
    // Registered menus, as submenus.
    MenuAssembly &menus(std::initializer_list<int> ids)
    {
        for (const int id : ids)
            m_window.addRegisteredMenuToMenu(id, m_menu.get());
        return *this;
    }
    // For items made at the point of use. Once this has run, other menus can show the item through
    // actions() or menus() by its identifier; making it a second time would register two items
    // under one identifier.
    MenuAssembly &add(MenuItemPtr item)
    {
        m_window.addMenuItem(std::move(item), m_menu.get());
        return *this;
    }
    MenuAssembly &add(MenuItems items)
    {
        m_window.addMenuItems(std::move(items), m_menu.get());
        return *this;
    }
    // Has to be the last call, as it leaves the assembly without a menu. The chained calls return
    // references to a temporary, so the chain must end with take() within the same expression.
    MenuItemPtr take() { return std::move(m_menu); }

private:
    MainWindow &m_window;
    std::unique_ptr<Base::App::Menu> m_menu;
};

} // namespace

// ---- the shared menu ----

std::unique_ptr<Base::App::Menu> MainWindow::createSharedMenu()
{
    // Owned by the caller on return. It must be built before the menu bar, whose panel menus name
    // its actions, separators and submenus by identifier.
    auto shared = std::make_unique<Base::App::Menu>(4, tr("shared"), this);
    Base::App::Menu *menu = shared.get();
    // Six separators, 5177 to 5182, serve all menus that ask for them. Adding an action to a
    // widget that already has it only moves it, so one menu may use each of them once and takes
    // the next number for its next gap. createMenuMarkers uses all six; a seventh group there
    // needs another separator here.
    for (int id = 5177; id <= 5182; ++id)
        addMenuItem(createSeparator(id), menu);

    // The plain actions come first because the submenus further down, and later the panel menus,
    // show them by identifier. An action moved below a menu that names it would be missing from
    // that menu without any message.
    addMenuItem(createActionAssignSource(), menu);
    addMenuItem(createActionUnassignSource(), menu);
    addMenuItem(createActionAddAxis(), menu);
    addMenuItem(createActionRemoveAxis(), menu);
    addMenuItem(createActionAddGroup(), menu);
    addMenuItem(createActionRemoveGroup(), menu);
    addMenuItem(createActionAssignAxis(), menu);
    addMenuItem(createActionUnassignAxis(), menu);
    addMenuItem(createActionRemovePlot(), menu);
    addMenuItem(createActionHidePlot(), menu);
    addMenuItem(createActionShowPlot(), menu);
    addMenuItem(createActionTogglePlotVisibility(), menu);
    addMenuItem(createActionUnhighlightPlot(), menu);
    addMenuItem(createActionTogglePlotHighlight(), menu);
    addMenuItem(createActionHighlightPlotFill(), menu);
    addMenuItem(createActionHighlightPlotLine(), menu);
    addMenuItem(createActionHighlightPlotSamples(), menu);
    addMenuItem(createActionMovePlot(), menu);
    addMenuItem(createActionDuplicatePlot(), menu);
    addMenuItem(createActionResetRange(), menu);
    addMenuItem(createActionResetRangeToBestFit(), menu);
    addMenuItem(createActionSetRange(), menu);
    addMenuItem(createActionPlotOnMatchingAxes(), menu);
    addMenuItem(createActionDuplicateSourceToAxes(), menu);
    addMenuItem(createActionMoveSourceToAxes(), menu);
    addMenuItem(createActionZoomToMarkers(), menu);
    addMenuItem(createActionCenterOnMarker(), menu);
    addMenuItem(createActionContextSensitiveDelete(), menu);
    // No menu shows it; it is reached through the tool bars and key sequences.
    addMenuItem(createActionNormalizeFileHeader(), menu);

    // Each submenu refers only to items made above it.
    addMenuItem(createMenuMarkerItems(), menu);
    // Assign (21), Unassign (22), Add (19) and Remove (20) come before createMenuPlot, which
    // builds Manual Plot out of these four.
    addMenuItem(createMenuAssign(), menu);
    addMenuItem(createMenuUnassign(), menu);
    addMenuItem(createMenuAdd(), menu);
    addMenuItem(createMenuRemove(), menu);
    addMenuItem(createMenuFocus(), menu);
    addMenuItem(createMenuShowWindow(), menu);
    // Pan (16) and Zoom (18) go into Range/Zoom (37), and that one into Axes (33), so these four
    // calls cannot be reordered freely.
    addMenuItem(createMenuPan(), menu);
    addMenuItem(createMenuZoom(), menu);
    addMenuItem(createMenuRangeZoom(), menu);
    addMenuItem(createMenuAxes(), menu);
    addMenuItem(createMenuColor(), menu);
    addMenuItem(createMenuPlotVisibility(), menu);
    addMenuItem(createMenuPlotHighlight(), menu);
    // Markers (34) shows this menu (41) as well as Marker Items (35), so both are made before it.
    // Empty Plot (24) and Plot (23) depend on each other in the same way.
    addMenuItem(createMenuExportBetweenMarkers(), menu);
    addMenuItem(createMenuMarkers(), menu);
    addMenuItem(createMenuEmptyPlot(), menu);
    addMenuItem(createMenuPlot(), menu);
    return shared;
}

// ---- the menu bar ----

MenuItems MainWindow::menuBarMenus()
{
    // File, Window and Help come built; the panel menus and Settings go between File and
    // Window. Each is built before the next, which may refer to its items.
    MenuItems items = Base::App::MainWindow::menuBarMenus();
    // The second argument is the identifier of the item to follow. Datasets goes after File (0)
    // and shows items that fileMenuItems makes, such as 5162 and the export menu 40, so File has
    // to be built already.
    insertMenuItemAfter(createMenuDatasets(), 0, items);
    insertMenuItemAfter(createMenuTags(), 7, items);
    insertMenuItemAfter(createMenuView(), 8, items);
    // Data (9) follows View (10), so the bar does not run in the order of the identifiers: 0, 7,
    // 8, 10, 9, 11, 12, 13, 14, 15, and then the menus of the base class. Each call names the item
    // placed just before it, so a reordering has to change both calls around the gap.
    insertMenuItemAfter(createMenuData(), 10, items);
    insertMenuItemAfter(createMenuPlots(), 9, items);
    insertMenuItemAfter(createMenuAxesPanel(), 11, items);
    insertMenuItemAfter(createMenuMarkersPanel(), 12, items);
    insertMenuItemAfter(createMenuStatistics(), 13, items);
    insertMenuItemAfter(createMenuSettings(), 14, items);
    return items;
}

// Works in two steps: every item is first made into a list of its own and then moved by identifier
// to its place among the base class's items. The order of creation therefore says nothing about
// the order on screen.
MenuItems MainWindow::fileMenuItems()
{
    MenuItems items = Base::App::MainWindow::fileMenuItems();
    MenuItems made;
    // The File menu has separators of its own, 5186 to 5191, each of them placed once in the list
    // below.
    for (int id = 5186; id <= 5191; ++id)
        made.push_back(createSeparator(id));
    made.push_back(createActionNewDataView());
    made.push_back(createActionProjectInfo());
    made.push_back(createActionOpenFile(0));
    made.push_back(createActionOpenFile(1));
    made.push_back(createActionNewProject());
    made.push_back(createActionSaveProject());
    made.push_back(createActionSaveProjectAs());
    made.push_back(createActionCloseProject());
    made.push_back(createActionOpenProject(0));
    made.push_back(createActionOpenProject(1));
    made.push_back(createActionUnloadDataset());
    made.push_back(createActionAbortLoad());
    made.push_back(createMenuExportDatasets());
    made.push_back(createActionNewTagErrorView());
    made.push_back(createActionClearTagErrors());
    made.push_back(createActionCreateReport());
    made.push_back(createRecentDatasetsMenu());
    made.push_back(createRecentProjectsMenu());

    // Moves the item out and leaves an empty pointer in its slot, which is why the loop tests the
    // pointer before asking for an identifier. An unknown identifier, or one taken before, gives
    // an empty result.
    const auto take = [&made](int id) {
        for (MenuItemPtr &item : made) {
            if (item && item->id() == id)
                return std::move(item);
        }
        return MenuItemPtr();
    };
    // "New Data View" heads the menu; every other item follows the one placed before it: the
    // recent-datasets menu (45) after "Abort Load", the recent-projects menu (46) after "Close
    // Project".
    insertMenuItemBefore(take(5200), 2, items);
    // The item placed last; each new one goes directly behind it.
    int previous = 5200;
    // This list alone sets the order. Whatever stays in "made" is destroyed on return, so a new
    // File item has to be created above and also named here.
    for (const int id : {5186, 5162, 5163, 5277, 5278, 45,   5187, 5169, 5166, 5167, 5164, 5165,
                         5168, 46,   5188, 5346, 5172, 5189, 40,   5190, 5201, 5279, 5191}) {
        // A missing item is passed over and "previous" stays: without 45, separator 5187 would
        // follow 5278 and the rest of the menu would keep its order.
        if (MenuItemPtr item = take(id)) {
            insertMenuItemAfter(std::move(item), previous, items);
            previous = id;
        }
    }
    return items;
}

MenuItems MainWindow::helpMenuItems()
{
    MenuItems items = Base::App::MainWindow::helpMenuItems();
    // The setting is read while the menu is built, so a later change of the node does not alter a
    // Help menu that exists. A missing root, a missing value and false all give the plain menu.
    bool enabled = false;
    const ProjectNode *root = projectModel().rootNode();
    if (!root || !root->getValue<bool>(Types::NodeIds::EnableTestGui, enabled) || !enabled)
        return items;
    // Without a self-test menu the function leaves before the separators are made, so no empty
    // group appears.
    MenuItemPtr selfTest = createSelfTestMenu();
    if (!selfTest)
        return items;
    // After "Version History" (25): a separator, "Self Test", a separator.
    insertMenuItemAfter(createSeparator(5199), 25, items);
    // All three calls insert directly behind 25, so the last one ends up first. The menu grows
    // from 25, 5199 to 25, Self Test, 5199 and then to 25, 5198, Self Test, 5199.
    insertMenuItemAfter(std::move(selfTest), 25, items);
    insertMenuItemAfter(createSeparator(5198), 25, items);
    return items;
}

// ---- the panel menus and Settings ----

MenuItemPtr MainWindow::createMenuDatasets()
{
    // The copy action is the one new item; the others are shown by identifier. Menus 5 and 6, Show
    // Window and Focus, appear in all eight panel menus and are the same two objects each time.
    return MenuAssembly(*this, 7, tr("Data&sets"))
            .label(tr("Datasets"))
            .actions({5202, 5177, 5162, 5163, 5277, 5278, 5178})
            .menus({40})
            .actions({5179})
            .menus({5, 6})
            .actions({5180})
            .add(createActionCopyDatasets())
            .take();
}

MenuItemPtr MainWindow::createMenuTags()
{
    // The filter and copy actions are made here. The whole Plot menu (23) is a submenu, so its
    // changes show up here and in the other panels that name it.
    return MenuAssembly(*this, 8, tr("&Tags"))
            .label(tr("Tags"))
            .actions({5203, 5177, 5312})
            .menus({23})
            .actions({5178})
            .add(createActionFilterTags())
            .actions({5179})
            .menus({5, 6})
            .actions({5180})
            .add(createActionCopyTags())
            .take();
}

MenuItemPtr MainWindow::createMenuView()
{
    // Marker Items (35) is offered directly and also inside Markers (34), which stands beside it.
    // The submenu for data points and the legend action are made here, so a menu built before this
    // one cannot name them.
    return MenuAssembly(*this, 10, tr("&View"))
            .label(tr("View"))
            .actions({5205, 5177})
            .menus({23, 34, 35, 33})
            .actions({5178, 5242, 5304, 5306, 5301, 5257, 5179})
            .menus({37, 48, 47, 42})
            .actions({5180})
            .add(createMenuShowDataPoints())
            .add(createActionShowHideLegend())
            .actions({5181})
            .menus({5, 6})
            .take();
}

MenuItemPtr MainWindow::createMenuData()
{
    // The first argument of createActionExport is the action's identifier. The second is different
    // for each of the seven exports in these menus, 0 to 6, so a further export needs a new value
    // for both.
    return MenuAssembly(*this, 9, tr("&Data"))
            .label(tr("Data"))
            .actions({5204, 5177})
            .add(createActionExport(5337, 6))
            .actions({5178})
            .menus({5, 6})
            .actions({5179})
            .add(createActionCopyData())
            .take();
}

MenuItemPtr MainWindow::createMenuPlots()
{
    // Makes no item of its own besides the label: everything here has to be registered before, by
    // the shared menu.
    return MenuAssembly(*this, 11, tr("&Plots"))
            .label(tr("Plots"))
            .actions({5206, 5177, 5242, 5304, 5306, 5301, 5178, 5260, 5261, 5258, 5259, 5179})
            .menus({23, 34, 48, 47, 42, 33})
            .actions({5180})
            .menus({5, 6})
            .take();
}

MenuItemPtr MainWindow::createMenuAxesPanel()
{
    // The panel menu (12), not the submenu of the same title (33), which it shows among its
    // entries. The two identifiers must not be mixed up: only 12 is switched with the current data
    // view.
    return MenuAssembly(*this, 12, tr("&Axes"))
            .label(tr("Axes"))
            .actions({5207, 5177, 5254, 5255, 5256, 5257, 5252, 5253, 5178})
            .menus({23, 33, 48, 47, 42})
            .actions({5179})
            .menus({5, 6})
            .take();
}

MenuItemPtr MainWindow::createMenuMarkersPanel()
{
    // Here too the panel menu (13) contains the submenu of the same title (34). It takes five
    // separators, 5177 to 5181; the copy action behind the last one is its only new entry.
    return MenuAssembly(*this, 13, tr("&Markers"))
            .label(tr("Markers"))
            .actions({5208, 5177})
            .menus({34, 23})
            .actions({5178, 5242, 5304, 5306, 5301, 5179})
            .menus({48, 47, 42})
            .actions({5180})
            .menus({5, 6})
            .actions({5181})
            .add(createActionCopyMarkers())
            .take();
}

MenuItemPtr MainWindow::createMenuStatistics()
{
    // Adding, removing and copying statistics are made here and not in the shared menu, so a menu
    // that is to show them must be built after this one.
    return MenuAssembly(*this, 14, tr("&Statistics"))
            .label(tr("Statistics"))
            .actions({5209, 5177})
            .add(createActionAddStatistic())
            .add(createActionRemoveStatistic())
            .actions({5178, 5179})
            .menus({5, 6})
            .actions({5180})
            .add(createActionCopyStatistics())
            .take();
}

MenuItemPtr MainWindow::createMenuSettings()
{
    // No label, because this is not the menu of a panel. All its actions are made here; only the
    // separator comes from the shared menu.
    return MenuAssembly(*this, 15, tr("Settin&gs"))
            .add(createActionSettings())
            .add(createActionConfigureActions())
            .add(createActionImportSettings())
            .add(createActionExportSettings())
            .add(createActionToggleViewProject())
            .actions({5177})
            .add(createActionToggleMaximizeUpdateRateMode())
            .take();
}

// ---- shared submenus ----

MenuItemPtr MainWindow::createMenuShowWindow()
{
    // Two actions for all windows, a separator, and one action for each of the eight panels. A new
    // panel needs an entry here and in createMenuFocus.
    return MenuAssembly(*this, 5, tr("&Show Window"))
            .add(createActionHideOtherWindows())
            .add(createActionShowAllWindows())
            .actions({5177})
            .add(createActionShowDatasetsWindow())
            .add(createActionShowTagsWindow())
            .add(createActionShowDataWindow())
            .add(createActionShowViewWindow())
            .add(createActionShowPlotsWindow())
            .add(createActionShowAxesWindow())
            .add(createActionShowMarkersWindow())
            .add(createActionShowStatisticsWindow())
            .take();
}

MenuItemPtr MainWindow::createMenuFocus()
{
    // Lists the panels in the sequence of Show Window, with Data before View, while the menu bar
    // has View before Data.
    return MenuAssembly(*this, 6, tr("&Focus"))
            .add(createActionFocusNextWindow())
            .actions({5177})
            .add(createActionFocusDatasets())
            .add(createActionFocusTags())
            .add(createActionFocusData())
            .add(createActionFocusView())
            .add(createActionFocusPlots())
            .add(createActionFocusAxes())
            .add(createActionFocusMarkers())
            .add(createActionFocusStatistics())
            .take();
}

MenuItemPtr MainWindow::createMenuPan()
{
    // createPanActions returns a whole list, which the second form of add() registers and appends
    // in its order. Zoom is built in the same way.
    return MenuAssembly(*this, 16, tr("&Pan")).add(createPanActions()).take();
}

MenuItemPtr MainWindow::createMenuZoom()
{
    return MenuAssembly(*this, 18, tr("&Zoom")).add(createZoomActions()).take();
}

MenuItemPtr MainWindow::createMenuAdd()
{
    // Add, Remove, Assign and Unassign make no actions: they group shared ones that panel menus
    // also show directly, as Axes does with 5256 and Plots with 5258.
    return MenuAssembly(*this, 19, tr("&Add")).actions({5256, 5258}).take();
}

MenuItemPtr MainWindow::createMenuRemove()
{
    return MenuAssembly(*this, 20, tr("&Remove")).actions({5257, 5259, 5301}).take();
}

MenuItemPtr MainWindow::createMenuAssign()
{
    return MenuAssembly(*this, 21, tr("A&ssign")).actions({5252, 5260}).take();
}

MenuItemPtr MainWindow::createMenuUnassign()
{
    return MenuAssembly(*this, 22, tr("&Unassign")).actions({5253, 5261}).take();
}

MenuItemPtr MainWindow::createMenuPlot()
{
    // Submenus 25 to 29 are made in this chain because no other menu names them. Empty Plot (24)
    // is fetched by identifier and must exist by now, as must the four menus that Manual Plot
    // collects.
    return MenuAssembly(*this, 23, tr("&Plot"))
            .actions({5312, 5242, 5177})
            .add(createMenuPlotOnSelectedAxes())
            .add(createMenuPlotOnSingleNewAxis())
            .add(createMenuPlotOnMultipleNewAxes())
            .actions({5178})
            .add(createMenuScatterPlot())
            .menus({24})
            .actions({5179})
            .add(createMenuManualPlot())
            .actions({5180, 5301, 5243})
            .take();
}

MenuItemPtr MainWindow::createMenuEmptyPlot()
{
    // Made by createSharedMenu just before the Plot menu, which shows it between Scatter Plot and
    // Manual Plot.
    return MenuAssembly(*this, 24, tr("&Empty Plot"))
            .add(createActionEmptyPlotOnNewY())
            .add(createActionEmptyPlotOnNewX())
            .add(createActionEmptyPlotOnNewXY())
            .add(createActionEmptyScatterPlot())
            .take();
}

MenuItemPtr MainWindow::createMenuPlotOnSelectedAxes()
{
    // This menu and the two after it offer the same choice of Y, X or both, for selected axes, one
    // new axis and several new axes. An addition to one of them usually concerns all three.
    return MenuAssembly(*this, 25, tr("&Plot on Selected Axes"))
            .add(createActionPlotOnSelectedYAxes())
            .add(createActionPlotOnSelectedXAxes())
            .add(createActionPlotOnSelectedXYAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuPlotOnSingleNewAxis()
{
    return MenuAssembly(*this, 26, tr("&Plot on Single New Axis"))
            .add(createActionPlotOnSingleNewYAxis())
            .add(createActionPlotOnSingleNewXAxis())
            .add(createActionPlotOnSingleNewXYAxis())
            .take();
}

MenuItemPtr MainWindow::createMenuPlotOnMultipleNewAxes()
{
    return MenuAssembly(*this, 27, tr("&Plot on Multiple New Axes"))
            .add(createActionPlotOnMultipleNewYAxes())
            .add(createActionPlotOnMultipleNewXAxes())
            .add(createActionPlotOnMultipleNewXYAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuScatterPlot()
{
    return MenuAssembly(*this, 28, tr("&Scatter Plot"))
            .add(createActionScatterPlotOnMatchingAxes())
            .add(createActionScatterPlotOnSelectedAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuManualPlot()
{
    // Holds only menus made earlier, Assign and Unassign above the separator and Add and Remove
    // below. If this were built before them, the submenu would open with little more than its
    // separator.
    return MenuAssembly(*this, 29, tr("&Manual Plot"))
            .menus({21, 22})
            .actions({5177})
            .menus({19, 20})
            .take();
}

MenuItemPtr MainWindow::createMenuShowHideAxes()
{
    // Built from within createMenuAxes, like the grid and selection menus below; none of the three
    // is created in createSharedMenu, where a second call would make their actions again.
    return MenuAssembly(*this, 30, tr("&Show/Hide Axes"))
            .add(createActionHideAxes())
            .add(createActionShowAxes())
            .add(createActionHideOtherAxes())
            .add(createActionShowOtherAxes())
            .add(createActionShowAllAxes())
            .add(createActionHideAllAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuSelectAxes()
{
    return MenuAssembly(*this, 31, tr("Select &Axes"))
            .add(createActionSelectAllAxes())
            .add(createActionSelectHorizontalAxes())
            .add(createActionSelectVerticalAxes())
            .add(createActionDeselectAllAxes())
            .add(createActionDeselectHorizontalAxes())
            .add(createActionDeselectVerticalAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuGridShowMode()
{
    return MenuAssembly(*this, 32, tr("&Grid Show Mode"))
            .add(createActionGridShowWhenSelected())
            .add(createActionGridShowAlways())
            .add(createActionGridShowNever())
            .take();
}

MenuItemPtr MainWindow::createMenuAxes()
{
    // Range/Zoom (37) leads the menu and must be registered first. The actions 5256 and 5257 are
    // the ones Add and Remove show, so their state agrees in all places.
    return MenuAssembly(*this, 33, tr("&Axes"))
            .menus({37})
            .add(createActionSetAxisName())
            .actions({5256, 5257})
            .add(createActionLockAxes())
            .add(createActionUnlockAxes())
            .actions({5177})
            .add(createMenuShowHideAxes())
            .add(createMenuGridShowMode())
            .add(createMenuSelectAxes())
            .take();
}

MenuItemPtr MainWindow::createMenuMarkers()
{
    // The actions of createActionCreateMarker differ in their numbers alone. 5281 and 5282 share
    // the middle value 0 and differ in the last one, 1 and 0; 5282 is the one with 0 there and
    // stands in a group of its own.
    return MenuAssembly(*this, 34, tr("&Markers"))
            .add(createActionSetMarkerPos())
            .add(createActionMoveMarkersToMarker())
            .actions({5177})
            .add(createActionCreateMarker(5287, 3, 1))
            .add(createActionCreateMarker(5283, 1, 1))
            .add(createActionCreateMarker(5285, 2, 1))
            .add(createActionCreateMarker(5281, 0, 1))
            .actions({5178})
            .add(createActionCreateMarker(5282, 0, 0))
            .actions({5179})
            .menus({35})
            .actions({5180, 5293, 5294, 5181})
            .menus({41})
            .actions({5182})
            .add(createActionDeleteMarker())
            .add(createActionDeleteOtherMarkers())
            .take();
}

MenuItemPtr MainWindow::createMenuMarkerItems()
{
    // The order on screen is set by the calls, not by the numbers: 5338, 5340, 5341, 5339 with the
    // second arguments 3, 0, 1, 2. Made as the first of the submenus, since Markers and the View
    // panel both show it.
    return MenuAssembly(*this, 35, tr("Marker &Items"))
            .add(createActionAddNote())
            .add(createActionEditNote())
            .actions({5177})
            .add(createActionAddDeltaMarker(5338, 3))
            .add(createActionAddDeltaMarker(5340, 0))
            .add(createActionAddDeltaMarker(5341, 1))
            .add(createActionAddDeltaMarker(5339, 2))
            .actions({5178})
            .add(createActionDeleteMarkerItems())
            .add(createActionDeleteOtherMarkerItems())
            .take();
}

MenuItemPtr MainWindow::createMenuRangeZoom()
{
    // The two align actions come from one factory and differ by its argument. Actions 5293 and
    // 5294 appear again in Markers, and Pan and Zoom close the menu as its submenus.
    return MenuAssembly(*this, 37, tr("&Range/Zoom"))
            .actions({5241, 5177})
            .add(createActionAlignMarkers(true))
            .add(createActionAlignMarkers(false))
            .actions({5178, 5293, 5294, 5179, 5239, 5240, 5180})
            .menus({16, 18})
            .take();
}

MenuItemPtr MainWindow::createMenuShowDataPoints()
{
    // Called by createMenuView alone, after the shared menu is complete. The choices are listed
    // from 2 down to 0.
    return MenuAssembly(*this, 39, tr("Show &Data Points"))
            .add(createActionShowDataPoints(2))
            .add(createActionShowDataPoints(1))
            .add(createActionShowDataPoints(0))
            .take();
}

MenuItemPtr MainWindow::createMenuExportDatasets()
{
    // Called by fileMenuItems, not by createSharedMenu. File places it by its identifier 40, and
    // the Datasets panel menu then shows the same object.
    return MenuAssembly(*this, 40, tr("E&xport Datasets"))
            .add(createActionExport(5331, 1))
            .add(createActionExport(5332, 0))
            .take();
}

MenuItemPtr MainWindow::createMenuExportBetweenMarkers()
{
    return MenuAssembly(*this, 41, tr("E&xport between Markers"))
            .add(createActionExport(5334, 4))
            .add(createActionExport(5333, 2))
            .add(createActionExport(5335, 3))
            .add(createActionExport(5336, 5))
            .take();
}

MenuItemPtr MainWindow::createMenuColor()
{
    // Plot, background, axis and grid each have a set and a reset action between separators; the
    // last group holds the one that resets them all.
    return MenuAssembly(*this, 42, tr("&Color"))
            .add(createActionSetPlotColor())
            .add(createActionResetPlotColor())
            .actions({5177})
            .add(createActionSetBackgroundColor())
            .add(createActionResetBackgroundColor())
            .actions({5178})
            .add(createActionSetAxisColor())
            .add(createActionResetAxisColor())
            .actions({5179})
            .add(createActionSetGridColor())
            .add(createActionResetGridColor())
            .actions({5180})
            .add(createActionResetAllColors())
            .take();
}

MenuItemPtr MainWindow::createMenuPlotHighlight()
{
    // Actions 5305 to 5309 come from the shared menu; only the settings for fill and line width
    // are made here. 5306 is also offered directly by the View, Plots and Markers panels.
    return MenuAssembly(*this, 47, tr("Plot &Highlight"))
            .actions({5305, 5306, 5307, 5308, 5309, 5177})
            .add(createActionSetHighlightPlotFillAlpha())
            .add(createActionSetHighlightPlotLineWidth())
            .take();
}

MenuItemPtr MainWindow::createMenuPlotVisibility()
{
    // Shows three shared actions and makes none. 5304 stands directly in three panel menus as
    // well, so it must stay a shared action and not be made here.
    return MenuAssembly(*this, 48, tr("Plot &Visibility")).actions({5303, 5302, 5304}).take();
}

} // namespace Zv::Plot
