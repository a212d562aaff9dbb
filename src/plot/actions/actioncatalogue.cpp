/*
 * Holds the fixed table of the main window's commands and builds command objects that go with it.
 * A factory makes one object of a concrete class, gives it its kind values through the constructor
 * or through a field, and hands it over as a pointer to the base class. finish then looks the
 * object up in the table by its identifier and applies the two flags found there. The factories
 * neither read the table nor check that an identifier and a kind belong together, so the caller
 * has to pass a matching pair.
 */
#include "plot/actions/actioncatalogue.h"

#include "plot/actions/actionadddeltamarker.h"
#include "plot/actions/actionaddorremoveaxis.h"
#include "plot/actions/actionaddorremovegroup.h"
#include "plot/actions/actionaddorremovestatistic.h"
#include "plot/actions/actionalignmarkers.h"
#include "plot/actions/actionassignaxis.h"
#include "plot/actions/actionassignsource.h"
#include "plot/actions/actioncopytabletoclipboard.h"
#include "plot/actions/actioncreatemarker.h"
#include "plot/actions/actiondataviewfocusview.h"
#include "plot/actions/actiondataviewshowview.h"
#include "plot/actions/actiondeleteconnectedmarker.h"
#include "plot/actions/actiondeletemarker.h"
#include "plot/actions/actionduplicategraph.h"
#include "plot/actions/actionduplicatesourceassignment.h"
#include "plot/actions/actionexport.h"
#include "plot/actions/actionfiltertable.h"
#include "plot/actions/actiongraphpan.h"
#include "plot/actions/actiongraphresetvisiblerange.h"
#include "plot/actions/actiongraphselectaxes.h"
#include "plot/actions/actiongraphzoom.h"
#include "plot/actions/actiongridshowmode.h"
#include "plot/actions/actionlockorunlockaxis.h"
#include "plot/actions/actionmousemarkermode.h"
#include "plot/actions/actionopenfile.h"
#include "plot/actions/actionopenproject.h"
#include "plot/actions/actionplot.h"
#include "plot/actions/actionsaveproject.h"
#include "plot/actions/actionsetcolor.h"
#include "plot/actions/actionsetdataviewsetting.h"
#include "plot/actions/actionshowhideaxes.h"
#include "plot/actions/actionzoomtomarker.h"
#include "plot/mainwindow/mainwindow.h"

#include <QIcon>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace Zv::Plot::Catalogue {

namespace {

// In identifier order.
constexpr Entry catalogueEntries[] = {
        {5162, "&Load Dataset", "Ctrl+L", false, false},
        {5163, "Load Dataset &Custom...", "Ctrl+Shift+L", false, false},
        {5164, "&Save Project", "Ctrl+S", false, false},
        {5165, "&Save Project As...", "Ctrl+Shift+S", false, false},
        {5166, "&Open Project", "Ctrl+O", false, false},
        {5167, "Open &Project Custom...", "Ctrl+Shift+O", false, false},
        {5168, "&Close Project", "Ctrl+Shift+C", false, false},
        {5169, "&New Project", "Ctrl+N", false, false},
        {5170, "&Project View", "Ctrl+Alt+Shift+P", false, true},
        {5171, "&Normalize File Header", "", false, false},
        {5172, "&Create Project Report...", "Ctrl+P", false, false},
        {5173, "&Import Settings...", "", false, false},
        {5174, "&Export Settings...", "", false, false},
        {5175, "&Settings...", "", false, false},
        {5176, "Configure &Shortcuts and Toolbars...", "", false, false},
        {5200, "New &Data View", "Ctrl+V", false, false},
        {5201, "New Tag &Error View", "Ctrl+E", false, false},
        {5202, "Show Data&sets Window", "Ctrl+F5", false, true},
        {5203, "Show &Tags Window", "Ctrl+F6", false, true},
        {5204, "Show &Data Window", "Ctrl+F8", false, true},
        {5205, "Show &View Window", "Ctrl+F7", false, true},
        {5206, "Show &Plots Window", "Ctrl+F9", false, true},
        {5207, "Show &Axes Window", "Ctrl+F10", false, true},
        {5208, "Show &Markers Window", "Ctrl+F11", false, true},
        {5209, "Show &Statistics Window", "Ctrl+F12", false, true},
        {5210, "Hide Other Windows", "Ctrl+Alt+F5", false, false},
        {5211, "Show All Windows", "Ctrl+Alt+F6", false, false},
        {5212, "Focus Next Window", "Ctrl+Tab", false, true},
        {5213, "Focus Data&sets", "F5", false, true},
        {5214, "Focus &Tags", "F6", false, true},
        {5215, "Focus &Data", "F7", false, true},
        {5216, "Focus &View", "F8", false, true},
        {5217, "Focus &Plots", "F9", false, true},
        {5218, "Focus &Axes", "F10", false, true},
        {5219, "Focus &Markers", "F11", false, true},
        {5220, "Focus &Statistics", "F12", false, true},
        {5221, "Pan &Left", "Alt+Left", false, false},
        {5222, "Pan &Right", "Alt+Right", false, false},
        {5223, "Pan &Up", "Alt+Up", false, false},
        {5224, "Pan &Down", "Alt+Down", false, false},
        {5225, "Zoom In &Horizontal", "Ctrl+Right", false, false},
        {5226, "Zoom Out H&orizontal", "Ctrl+Left", false, false},
        {5227, "Zoom In &Vertical", "Ctrl+Up", false, false},
        {5228, "Zoom Out V&ertical", "Ctrl+Down", false, false},
        {5229, "Select &All Axes", "Ctrl+/", false, false},
        {5230, "Select all &Horizontal Axes", "Ctrl+,", false, false},
        {5231, "Select all &Vertical Axes", "Ctrl+.", false, false},
        {5232, "Deselect &All Axes", "Ctrl+Shift+/", false, false},
        {5233, "Deselect all &Horizontal Axes", "Ctrl+Shift+,", false, false},
        {5234, "Deselect all &Vertical Axes", "Ctrl+Shift+.", false, false},
        {5235, "Enable Mouse &Single Marker", "", false, true},
        {5236, "Enable Mouse &Multi Marker", "", false, true},
        {5237, "Enable Mouse &Near Marker", "", false, true},
        {5238, "Show &Legend", "", false, true},
        {5239, "&Reset Range/Zoom", "Ctrl+R", false, false},
        {5240, "&Reset Range/Zoom to Best Fit", "Ctrl+Shift+R", false, false},
        {5241, "&Set Range", "Ctrl+Alt+R", false, false},
        {5242, "&Move Plot", "Ctrl+M", false, false},
        {5243, "&Duplicate Plot", "", false, false},
        {5244, "&Filter...", "Ctrl+Alt+F", false, false},
        {5246, "&Hide Axes", "", false, false},
        {5247, "&Show Axes", "", false, false},
        {5248, "Hide &Other Axes", "", false, false},
        {5249, "Show &All Axes", "", false, false},
        {5250, "Show O&ther Axes", "", false, false},
        {5251, "Hide A&ll Axes", "", false, false},
        {5252, "&Assign Data Source to Axis", "", false, false},
        {5253, "&Unassign Data Source from Axis", "Del", true, false},
        {5254, "&Move Source to Axes", "", false, false},
        {5255, "&Duplicate Source to Axes", "", false, false},
        {5256, "&Add Axis", "", false, false},
        {5257, "&Remove Axis", "Del", true, false},
        {5258, "&Add Group", "", false, false},
        {5259, "&Remove Group", "Del", true, false},
        {5260, "&Assign Axis to Group", "", false, false},
        {5261, "&Unassign Axis from Group", "Del", true, false},
        {5262, "&Align Markers and Equalize Range", "Ctrl+A", false, false},
        {5263, "Align Markers but &Keep Range", "Ctrl+Alt+A", false, false},
        {5264, "&Move Markers to Marker", "Ctrl+Shift+A", false, false},
        {5265, "Set &Plot Color", "", false, false},
        {5266, "Reset Plot &Color", "", false, false},
        {5267, "Set &Axis Color", "", false, false},
        {5268, "Reset Axis &Color", "", false, false},
        {5269, "Set &Grid Color", "", false, false},
        {5270, "Reset Grid &Color", "", false, false},
        {5271, "Set &Background Color", "", false, false},
        {5272, "Reset &Background Color", "", false, false},
        {5273, "Reset All Colors", "", false, false},
        {5274, "&Show when Selected", "", false, false},
        {5275, "Show &Always", "", false, false},
        {5276, "Show &Never", "", false, false},
        {5277, "&Unload Dataset", "Del", true, false},
        {5278, "&Abort Load", "", false, false},
        {5279, "&Clear Tag Errors", "", false, false},
        {5280, "Set &Name", "", false, false},
        {5281, "Add &Line Marker at Mouse Pos", "M", false, false},
        {5282, "Add &Point Marker at Mouse Pos", "Shift+M", false, false},
        {5283, "Add &Line Marker at Begin", "", false, false},
        {5285, "Add &Line Marker at End", "", false, false},
        {5287, "Add &Line Marker at Center", "Ctrl+Shift+M", false, false},
        {5289, "&Delete Marker", "Del", true, false},
        {5290, "Delete &Other Markers", "", false, false},
        {5291, "&Delete Marker Items", "Del", true, false},
        {5292, "Delete &Other Marker Items", "", true, false},
        {5293, "&Zoom to Markers", "Ctrl+Alt+Z", false, false},
        {5294, "&Center on Marker", "Ctrl+Alt+C", false, false},
        {5295, "&Add Statistic", "", false, false},
        {5296, "&Remove Statistic", "Del", true, false},
        {5297, "&Empty Plot on New Y", "", false, false},
        {5298, "&Empty Plot on New X", "", false, false},
        {5299, "&Empty Plot on New X/Y", "", false, false},
        {5300, "&Empty Scatter Plot on New X/Y", "", false, false},
        {5301, "&Remove Plot", "Del", true, false},
        {5302, "&Hide Plot", "", false, false},
        {5303, "&Show Plot", "", false, false},
        {5304, "&Toggle Plot Visibility", "Ctrl+T", false, false},
        {5305, "&Unhighlight Plot", "", false, false},
        {5306, "&Toggle Plot Highlight", "Ctrl+H", false, false},
        {5307, "Highlight Plot &Fill", "", false, false},
        {5308, "Highlight Plot &Line", "", false, false},
        {5309, "Highlight Plot &Samples", "", false, false},
        {5310, "Set Fill Highlight Transparency", "", false, false},
        {5311, "Set Line Highlight Width", "", false, false},
        {5312, "Plot on &Matching Axes", "", false, false},
        {5313, "Scatter Plot on &Matching Axes", "", false, false},
        {5314, "Plot on &Selected Y Axes", "", false, false},
        {5315, "Plot on &Selected X Axes", "", false, false},
        {5316, "Plot on &Selected X and Y Axes", "", false, false},
        {5317, "Scatter Plot on &Selected Axes", "", false, false},
        {5318, "Plot on &Multiple New Y Axes", "", false, false},
        {5319, "Plot on &Multiple New X Axes", "", false, false},
        {5320, "Plot on &Multiple New X and New Y Axes", "", false, false},
        {5321, "Plot on &Single New Y Axis", "", false, false},
        {5322, "Plot on &Single New X Axis", "", false, false},
        {5323, "Plot on a &Single New X and Y Axis", "", false, false},
        {5328, "Auto", "", false, true},
        {5329, "Always Show", "", false, true},
        {5330, "Never Show", "", false, true},
        {5331, "Export &Selected Datasets", "", false, false},
        {5332, "Export &All", "", false, false},
        {5333, "Export &Plots between Markers", "", false, false},
        {5334, "Export &All Tags between Markers", "", false, false},
        {5335, "Export &Selected Plots between Markers", "", false, false},
        {5336, "Export &All Tags of Selected Datasets between Markers", "", false, false},
        {5337, "Export &Selected Data", "", false, false},
        {5338, "Add Dy/Dx &Rectangle", "", false, false},
        {5339, "Add Dy/Dx &Line", "", false, false},
        {5340, "Add D&y Line", "", false, false},
        {5341, "Add D&x Line", "", false, false},
        {5342, "Add Note", "", false, false},
        {5343, "Edit Note", "", false, false},
        {5344, "", "", false, false},
        {5345, "Maximize Update Rate Mode", "Ctrl+Alt+U", false, true},
        {5346, "Edit Project &Info...", "Ctrl+I", false, false},
        {5347, "Set Marker &Pos", "Ctrl+Alt+M", false, false},
        {5348, "&Lock Axes", "Ctrl+[", false, false},
        {5349, "&Unlock Axes", "Ctrl+]", false, false},
        {5350, "&Copy", "Ctrl+C", true, false},
        {5351, "&Copy", "Ctrl+C", true, false},
        {5352, "&Copy", "Ctrl+C", true, false},
        {5353, "&Copy", "Ctrl+C", true, false},
        {5354, "&Copy", "Ctrl+C", true, false},
};

} // namespace

// Binary search, so the table must stay sorted by identifier with no identifier twice; an entry
// out of order could be missed though it is there. The pointer refers to the constant table
// itself, stays valid for the whole run and must not be deleted.
const Entry *findEntry(int id)
{
    const auto *entry = std::lower_bound(
            std::begin(catalogueEntries), std::end(catalogueEntries), id,
            [](const Entry &candidate, int wanted) { return candidate.id < wanted; });
    // lower_bound gives the first entry not below the wanted identifier, which need not be a
    // match: 5245 is not in the table, so the search stops at 5246 and the comparison turns that
    // into null. A number above 5354 gives the end, which must be ruled out before the entry is
    // read.
    return entry != std::end(catalogueEntries) && entry->id == id ? entry : nullptr;
}

// The set-up every entry gets whatever its class: check box and shortcut context.
Base::App::MenuItemPtr finish(std::unique_ptr<Base::App::Action> action)
{
    // An identifier outside the table leaves the command as its class made it. The action itself
    // must not be null, as its identifier is read first.
    if (const Entry *entry = findEntry(action->id())) {
        // The flags only switch things on; a false flag leaves whatever the class has set. For
        // 5170 this adds a check box and leaves the shortcut context alone.
        if (entry->checkable)
            action->setCheckable(true);
        // Several commands share Del, and five share Ctrl+C. With Qt's default window-wide context
        // such keys would be ambiguous within one window and none of the commands would run; the
        // widget context limits each to the widget it was added to.
        if (entry->widgetShortcut)
            action->setShortcutContext(Qt::WidgetShortcut);
    }
    // Ownership passes on to the returned pointer; the caller gave up its own when it moved the
    // action in.
    return action;
}

// Made at the first call and then shared by all callers, so the reference stays valid. A global
// object would be built before the application object exists, which is too early for Qt images.
const QIcon &lockIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-lock-32.png"));
    return icon;
}

// Built on first use for the same reason as lockIcon, but from a different picture, so the two are
// not interchangeable.
const QIcon &padlockIcon()
{
    static const QIcon icon(QStringLiteral(":/images/Resources/icons8-padlock-32.png"));
    return icon;
}

// ---- the commands of the classes with kind values ----

std::unique_ptr<Base::App::Action> openFileAction(MainWindow &window, int variant)
{
    // Takes no identifier, so the class has to supply its own, which finish later reads. Variant 1
    // becomes true and any other number false.
    return std::make_unique<ActionOpenFile>(variant == 1, &window);
}

// Same mapping as openFileAction: 1 gives true, while 0, 2 or -1 give false without any complaint
// about an unexpected number.
std::unique_ptr<Base::App::Action> saveProjectAction(MainWindow &window, int variant)
{
    return std::make_unique<ActionSaveProject>(variant == 1, &window);
}

std::unique_ptr<Base::App::Action> openProjectAction(MainWindow &window, int variant)
{
    return std::make_unique<ActionOpenProject>(variant == 1, &window);
}

// mode 0 shows one panel, 1 hides the others, 2 shows all.
std::unique_ptr<Base::App::Action> showViewAction(MainWindow &window, int id, int mode,
                                                  int panel)
{
    // The plain panel number is converted here without a range check, so the caller must pass one
    // that stands for a panel. The mode is handed on unchanged.
    return std::make_unique<ActionDataViewShowView>(id, mode, Types::DataViewViewId(panel),
                                                    &window);
}

// Panel and next both go to the class, so a panel number is converted even when next is true and
// the caller has to pass one in either case.
std::unique_ptr<Base::App::Action> focusViewAction(MainWindow &window, int id, int panel,
                                                   bool next)
{
    return std::make_unique<ActionDataViewFocusView>(id, Types::DataViewViewId(panel), next,
                                                     &window);
}

std::unique_ptr<Base::App::Action> panAction(MainWindow &window, int id, int kind)
{
    // The local pointer keeps the concrete type because kind is a field of the class, not
    // reachable through the base pointer that is returned. The return moves ownership to the
    // caller.
    auto action = std::make_unique<ActionGraphPan>(id, &window);
    action->kind = kind;
    return action;
}

// The constructor runs before kind is set, so it cannot see the number chosen here. Anything that
// depends on kind belongs in code that runs later, as text() does in the assign actions.
std::unique_ptr<Base::App::Action> zoomAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionGraphZoom>(id, &window);
    action->kind = kind;
    return action;
}

// A kind has no common meaning across the factories: 1 is unassign in assignAxisAction but a dx
// line in deltaMarkerAction. Look the number up in the class concerned before passing it.
std::unique_ptr<Base::App::Action> selectAxesAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionGraphSelectAxes>(id, &window);
    action->kind = kind;
    return action;
}

std::unique_ptr<Base::App::Action> resetRangeAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionGraphResetVisibleRange>(id, &window);
    action->kind = kind;
    return action;
}

// Makes a new object at each call, so two calls with the same arguments give two separate commands
// with the same identifier.
std::unique_ptr<Base::App::Action> duplicateGraphAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionDuplicateGraph>(id, &window);
    action->kind = kind;
    return action;
}

// table 1 is the tags table.
std::unique_ptr<Base::App::Action> filterTableAction(MainWindow &window, int id, int table)
{
    // The table number goes in through the constructor, so unlike a kind set afterwards it is
    // known while the object is being built.
    return std::make_unique<ActionFilterTable>(id, table, &window);
}

// The number is stored before the pointer is returned, so no caller gets hold of the command
// without its kind.
std::unique_ptr<Base::App::Action> showHideAxesAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionShowHideAxes>(id, &window);
    action->kind = kind;
    return action;
}

// Kind 0 assigns and 1 unassigns, and the identifier has to fit. Passing 5252 with kind 1 would
// build an unassign command with its Del key, but finish would read the entry of 5252, which lacks
// the widget flag, and leave that key in its default context.
std::unique_ptr<Base::App::Action> assignSourceAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionAssignSource>(id, &window);
    action->kind = kind;
    return action;
}

// The identifier goes to the constructor and the kind to the field; neither is derived from the
// other.
std::unique_ptr<Base::App::Action> duplicateSourceAssignmentAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionDuplicateSourceAssignment>(id, &window);
    action->kind = kind;
    return action;
}

// A new command of this class also needs a table entry, placed in identifier order. Without one,
// finish silently skips the check box and the widget context.
std::unique_ptr<Base::App::Action> addOrRemoveAxisAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionAddOrRemoveAxis>(id, &window);
    action->kind = kind;
    return action;
}

std::unique_ptr<Base::App::Action> addOrRemoveGroupAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionAddOrRemoveGroup>(id, &window);
    action->kind = kind;
    return action;
}

// Kind 1 makes text() return the unassign title and defaultShortcut() a key; kind 0 gives the
// assign title and an empty key sequence. Both read kind at each call, so setting it after
// construction is enough.
std::unique_ptr<Base::App::Action> assignAxisAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionAssignAxis>(id, &window);
    action->kind = kind;
    return action;
}

// kind 0 aligns the markers (equalizing the range or keeping it), 1 moves them to a marker.
std::unique_ptr<Base::App::Action> alignMarkersAction(MainWindow &window, int id, int kind,
                                                      bool equalize)
{
    // "&Align Markers and Equalize Range" and "Align Markers but &Keep Range" are both kind 0 and
    // differ only in equalize, true for the first and false for the second; "&Move Markers to
    // Marker" is kind 1.
    return std::make_unique<ActionAlignMarkers>(id, kind, equalize, &window);
}

// Identifier and kind are neighbouring integers in the constructor call, so swapping them would
// still compile; keep the identifier first.
std::unique_ptr<Base::App::Action> setColorAction(MainWindow &window, int id, int kind)
{
    return std::make_unique<ActionSetColor>(id, kind, &window);
}

std::unique_ptr<Base::App::Action> gridShowModeAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionGridShowMode>(id, &window);
    action->kind = kind;
    return action;
}

// position 0 mouse position, 1 begin, 2 end, 3 center; line 1 a line marker, 0 a point marker.
std::unique_ptr<Base::App::Action> createMarkerAction(MainWindow &window, int id, int position,
                                                      int line)
{
    // Position and line are plain integers side by side, so a swap goes unnoticed by the compiler:
    // 3 and 1 ask for a line marker at the center, while 1 and 3 would ask for the begin with a
    // line value that is neither 0 nor 1.
    return std::make_unique<ActionCreateMarker>(id, position, line, &window);
}

// Of the entries 5289 and 5290 only the first has the widget flag. finish goes by the identifier
// and never looks at kind, so the right pairing decides how far the key reaches.
std::unique_ptr<Base::App::Action> deleteMarkerAction(MainWindow &window, int id, int kind)
{
    return std::make_unique<ActionDeleteMarker>(id, kind, &window);
}

// The entries 5291 and 5292 both carry the widget flag, though the second has no default key; its
// context matters only once a key is given to it.
std::unique_ptr<Base::App::Action> deleteConnectedMarkerAction(MainWindow &window, int id,
                                                               int kind)
{
    return std::make_unique<ActionDeleteConnectedMarker>(id, kind, &window);
}

std::unique_ptr<Base::App::Action> zoomToMarkerAction(MainWindow &window, int id, int kind)
{
    return std::make_unique<ActionZoomToMarker>(id, kind, &window);
}

std::unique_ptr<Base::App::Action> addOrRemoveStatisticAction(MainWindow &window, int id,
                                                              int kind)
{
    return std::make_unique<ActionAddOrRemoveStatistic>(id, kind, &window);
}

// The call names no data and no axes, only the window and a number, so the class itself has to
// find what to plot.
std::unique_ptr<Base::App::Action> plotAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionPlot>(id, &window);
    action->kind = kind;
    return action;
}

// setting 0 is the data-point mode; its values 0 never, 1 always, 2 automatically.
std::unique_ptr<Base::App::Action> dataViewSettingAction(MainWindow &window, int id,
                                                         int setting, const QVariant &value)
{
    // The value goes in twice: the constructor gives it to the command, and setData keeps it where
    // code that holds only the base pointer can read it back through data(). Both must stay the
    // same value, or such code would take the command for another choice.
    auto action = std::make_unique<ActionSetDataViewSetting>(id, setting, value, &window);
    action->setData(value);
    return action;
}

std::unique_ptr<Base::App::Action> exportAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionExport>(id, &window);
    action->kind = kind;
    return action;
}

// kind 0 a dy line, 1 a dx line, 2 a dy/dx line, 3 a dy/dx rectangle.
std::unique_ptr<Base::App::Action> deltaMarkerAction(MainWindow &window, int id, int kind)
{
    // The kinds do not follow the order of the catalogue: 5338 is the rectangle, kind 3, then come
    // kinds 2, 0 and 1 up to 5341. A kind therefore cannot be worked out from the identifier by
    // subtraction.
    return std::make_unique<ActionAddDeltaMarker>(id, kind, &window);
}

// kind is the marker mode: 2 multi, 3 single, 4 near.
std::unique_ptr<Base::App::Action> mouseMarkerModeAction(MainWindow &window, int id, int kind)
{
    // The numbers start at 2 and are not in catalogue order either: 5235, the single marker, is
    // kind 3 and 5236, the multi marker, is kind 2. The three entries are checkable, so finish
    // gives each command a check box.
    auto action = std::make_unique<ActionMouseMarkerMode>(id, &window);
    action->kind = kind;
    return action;
}

// The entries 5348 and 5349 have neither flag set, so finish hands these commands back unchanged.
std::unique_ptr<Base::App::Action> lockOrUnlockAxisAction(MainWindow &window, int id, int kind)
{
    auto action = std::make_unique<ActionLockOrUnlockAxis>(id, &window);
    action->kind = kind;
    return action;
}

// kind 0 datasets, 1 tags, 2 markers, 3 statistics, 4 data table.
std::unique_ptr<Base::App::Action> copyTableAction(MainWindow &window, int id, int kind)
{
    // The five copy entries, 5350 to 5354, have the same title and key, so only the identifier and
    // the kind tell them apart. A wrong kind would not show in the menu text of the catalogue; it
    // would show only in which table is copied.
    return std::make_unique<ActionCopyTableToClipboard>(id, kind, &window);
}

} // namespace Zv::Plot::Catalogue
