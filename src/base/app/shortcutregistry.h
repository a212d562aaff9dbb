#pragma once

#include <QString>

namespace Zv::Base::App {

// Registers the text of a default key sequence and answers it unchanged, so that a constant
// can be initialised through it. A fixed sequence can neither be changed by the user nor given
// to another action; texts are compared without regard to case.
const char *registerShortcut(const char *text, bool fixed);

// Whether the key sequence text (in any letter case) was registered as fixed.
bool isFixedShortcut(const QString &text);

// The default key sequences of the program's commands, registered before main runs.
namespace DefaultShortcuts {

// Framework commands.
extern const char *const exitApplication;
extern const char *const closeSubWindow;
extern const char *const nextSubWindow;
extern const char *const previousSubWindow;

// File and project commands.
extern const char *const loadFile;
extern const char *const loadFileCustom;
extern const char *const saveProject;
extern const char *const saveProjectAs;
extern const char *const openProject;
extern const char *const openProjectCustom;
extern const char *const closeProject;
extern const char *const newProject;
extern const char *const createReport;
extern const char *const toggleViewProject;
extern const char *const newDataView;
extern const char *const newTagErrorView;
extern const char *const projectInfo;
extern const char *const toggleMaximizeUpdateRate;

// Data-view panels, in the order Datasets, Tags, Data, View, Plots, Axes, Markers, Statistics.
extern const char *const showPanel[8];
extern const char *const hideOtherPanels;
extern const char *const showAllPanels;
extern const char *const focusPanel[8];
extern const char *const focusNextPanel;

// Plot interaction.
extern const char *const panLeft;
extern const char *const panRight;
extern const char *const panUp;
extern const char *const panDown;
extern const char *const zoomInHorizontal;
extern const char *const zoomOutHorizontal;
extern const char *const zoomInVertical;
extern const char *const zoomOutVertical;
extern const char *const selectAxes[6];
extern const char *const resetVisibleRange[2];
extern const char *const setRange;
extern const char *const duplicateGraph;
extern const char *const plot[2];
extern const char *const lockAxis;
extern const char *const unlockAxis;
extern const char *const filterTable;

// Markers.
extern const char *const createMarker;
extern const char *const createMarkerAlternative;
extern const char *const createMarkerAtMouse;
extern const char *const setMarkerPosition;
extern const char *const zoomToMarker[2];
extern const char *const alignMarkers[3];

// Fixed sequences: deleting (ten commands share it) and copying a table.
extern const char *const deleteItem[10];
extern const char *const copyTable;

} // namespace DefaultShortcuts

} // namespace Zv::Base::App
