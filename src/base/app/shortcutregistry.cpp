/*
 * Defines the default key sequences and remembers which of them are fixed. During static
 * initialisation each constant passes its text through registerShortcut, which hands the same
 * pointer back and, for a fixed sequence, also stores the lower-cased text in a set.
 * isFixedShortcut later looks a text up in that set. The constants and the set are therefore
 * filled by the same calls, and a sequence becomes fixed simply by being initialised through
 * fixedShortcut.
 */
#include "base/app/shortcutregistry.h"

#include <set>

namespace Zv::Base::App {

namespace {

// Lower-cased texts of the fixed key sequences. A function-local static, so that constants
// of any translation unit may register during static initialisation.
std::set<QString> &fixedShortcuts()
{
    static std::set<QString> texts;
    return texts;
}

} // namespace

const char *registerShortcut(const char *text, bool fixed)
{
    // A null text is never stored, even when marked fixed, and comes back as null.
    if (fixed && text)
        fixedShortcuts().insert(QString::fromLatin1(text).toLower());
    // The pointer itself is returned, not a copy, so the text must live as long as the constant
    // that holds it; string literals do.
    return text;
}

bool isFixedShortcut(const QString &text)
{
    // Whole texts are compared and only letter case is levelled: "DEL" matches the registered
    // "Del", but "Delete" does not.
    return fixedShortcuts().count(text.toLower()) > 0;
}

namespace DefaultShortcuts {

namespace {
const char *shortcut(const char *text)
{
    return registerShortcut(text, false);
}
const char *fixedShortcut(const char *text)
{
    return registerShortcut(text, true);
}
} // namespace

// These are set by function calls at start-up, so a static initialiser in another source file may
// still read them as null.
const char *const exitApplication = shortcut("Alt+F4");
const char *const closeSubWindow = shortcut("Ctrl+F4");
const char *const nextSubWindow = shortcut("Ctrl+=");
const char *const previousSubWindow = shortcut("Ctrl+-");

const char *const loadFile = shortcut("Ctrl+L");
const char *const loadFileCustom = shortcut("Ctrl+Shift+L");
const char *const saveProject = shortcut("Ctrl+S");
const char *const saveProjectAs = shortcut("Ctrl+Shift+S");
const char *const openProject = shortcut("Ctrl+O");
const char *const openProjectCustom = shortcut("Ctrl+Shift+O");
const char *const closeProject = shortcut("Ctrl+Shift+C");
const char *const newProject = shortcut("Ctrl+N");
const char *const createReport = shortcut("Ctrl+P");
const char *const toggleViewProject = shortcut("Ctrl+Alt+Shift+P");
const char *const newDataView = shortcut("Ctrl+V");
const char *const newTagErrorView = shortcut("Ctrl+E");
const char *const projectInfo = shortcut("Ctrl+I");
const char *const toggleMaximizeUpdateRate = shortcut("Ctrl+Alt+U");

const char *const showPanel[8]
        = {shortcut("Ctrl+F5"), shortcut("Ctrl+F6"),  shortcut("Ctrl+F8"),  shortcut("Ctrl+F7"),
           shortcut("Ctrl+F9"), shortcut("Ctrl+F10"), shortcut("Ctrl+F11"), shortcut("Ctrl+F12")};
const char *const hideOtherPanels = shortcut("Ctrl+Alt+F5");
const char *const showAllPanels = shortcut("Ctrl+Alt+F6");
// The index follows the panel order given in the header, so focusPanel[4], the Plots panel, is F9.
const char *const focusPanel[8]
        = {shortcut("F5"), shortcut("F6"),  shortcut("F7"),  shortcut("F8"),
           shortcut("F9"), shortcut("F10"), shortcut("F11"), shortcut("F12")};
const char *const focusNextPanel = shortcut("Ctrl+Tab");

const char *const panLeft = shortcut("Alt+Left");
const char *const panRight = shortcut("Alt+Right");
const char *const panUp = shortcut("Alt+Up");
const char *const panDown = shortcut("Alt+Down");
const char *const zoomInHorizontal = shortcut("Ctrl+Right");
const char *const zoomOutHorizontal = shortcut("Ctrl+Left");
const char *const zoomInVertical = shortcut("Ctrl+Up");
const char *const zoomOutVertical = shortcut("Ctrl+Down");
// The last three repeat the keys of the first three with Shift added: index 1 is "Ctrl+,", index 4
// is "Ctrl+Shift+,".
const char *const selectAxes[6]
        = {shortcut("Ctrl+/"),       shortcut("Ctrl+,"),       shortcut("Ctrl+."),
           shortcut("Ctrl+Shift+/"), shortcut("Ctrl+Shift+,"), shortcut("Ctrl+Shift+.")};
const char *const resetVisibleRange[2] = {shortcut("Ctrl+R"), shortcut("Ctrl+Shift+R")};
const char *const setRange = shortcut("Ctrl+Alt+R");
const char *const duplicateGraph = shortcut("Ctrl+M");
const char *const plot[2] = {shortcut("Ctrl+T"), shortcut("Ctrl+H")};
const char *const lockAxis = shortcut("Ctrl+[");
const char *const unlockAxis = shortcut("Ctrl+]");
const char *const filterTable = shortcut("Ctrl+Alt+F");

// Fixing "M" and "Shift+M" leaves the other sequences with that letter changeable, such as
// "Ctrl+Shift+M" below, because the set holds complete sequences.
const char *const createMarker = fixedShortcut("M");
const char *const createMarkerAlternative = fixedShortcut("Shift+M");
const char *const createMarkerAtMouse = shortcut("Ctrl+Shift+M");
const char *const setMarkerPosition = shortcut("Ctrl+Alt+M");
const char *const zoomToMarker[2] = {shortcut("Ctrl+Alt+Z"), shortcut("Ctrl+Alt+C")};
const char *const alignMarkers[3]
        = {shortcut("Ctrl+A"), shortcut("Ctrl+Alt+A"), shortcut("Ctrl+Shift+A")};

// All ten register the same text, which the set keeps once as "del".
const char *const deleteItem[10]
        = {fixedShortcut("Del"), fixedShortcut("Del"), fixedShortcut("Del"), fixedShortcut("Del"),
           fixedShortcut("Del"), fixedShortcut("Del"), fixedShortcut("Del"), fixedShortcut("Del"),
           fixedShortcut("Del"), fixedShortcut("Del")};
const char *const copyTable = fixedShortcut("Ctrl+C");

} // namespace DefaultShortcuts

} // namespace Zv::Base::App
