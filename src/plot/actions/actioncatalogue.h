#pragma once

#include "base/app/widgets/menuitem.h"

#include <memory>

class QIcon;
class QVariant;

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {
class MainWindow;
}

// What the main window's command factories share (mainwindowactions.cpp): the entries of the
// command catalogue, the set-up every entry gets, and one function per class with kind values
// that makes that class's command for an entry. GUI thread only.
namespace Zv::Plot::Catalogue {

// What the menus show of a command: its text, default key sequence, whether its key acts only
// while the panel table it was added to has the focus (Del and Ctrl+C mean something else in
// each panel), and whether it has a check box.
struct Entry
{
    int id;
    const char *text;
    const char *key;
    bool widgetShortcut;
    bool checkable;
};

// The entry of a command identifier; null for an identifier outside the catalogue.
const Entry *findEntry(int id);
// Gives the command the check box and shortcut context of its entry.
Base::App::MenuItemPtr finish(std::unique_ptr<Base::App::Action> action);

const QIcon &lockIcon();
const QIcon &padlockIcon();

// The commands of the classes with kind values: the identifier comes first, then the kind
// values as the class takes them.
std::unique_ptr<Base::App::Action> openFileAction(MainWindow &window, int variant);
std::unique_ptr<Base::App::Action> saveProjectAction(MainWindow &window, int variant);
std::unique_ptr<Base::App::Action> openProjectAction(MainWindow &window, int variant);
std::unique_ptr<Base::App::Action> showViewAction(MainWindow &window, int id, int mode, int panel);
std::unique_ptr<Base::App::Action> focusViewAction(MainWindow &window, int id, int panel,
                                                   bool next);
std::unique_ptr<Base::App::Action> panAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> zoomAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> selectAxesAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> resetRangeAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> duplicateGraphAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> filterTableAction(MainWindow &window, int id, int table);
std::unique_ptr<Base::App::Action> showHideAxesAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> assignSourceAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> duplicateSourceAssignmentAction(MainWindow &window, int id,
                                                                   int kind);
std::unique_ptr<Base::App::Action> addOrRemoveAxisAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> addOrRemoveGroupAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> assignAxisAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> alignMarkersAction(MainWindow &window, int id, int kind,
                                                      bool equalize);
std::unique_ptr<Base::App::Action> setColorAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> gridShowModeAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> createMarkerAction(MainWindow &window, int id, int position,
                                                      int line);
std::unique_ptr<Base::App::Action> deleteMarkerAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> deleteConnectedMarkerAction(MainWindow &window, int id,
                                                               int kind);
std::unique_ptr<Base::App::Action> zoomToMarkerAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> addOrRemoveStatisticAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> plotAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> dataViewSettingAction(MainWindow &window, int id, int setting,
                                                         const QVariant &value);
std::unique_ptr<Base::App::Action> exportAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> deltaMarkerAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> mouseMarkerModeAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> lockOrUnlockAxisAction(MainWindow &window, int id, int kind);
std::unique_ptr<Base::App::Action> copyTableAction(MainWindow &window, int id, int kind);

} // namespace Zv::Plot::Catalogue
