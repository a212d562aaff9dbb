#pragma once

#include "plot/types/projectnodeid.h"

// The fixed identifiers of project and settings nodes, by name. Every table row, tree builder
// and reader of a setting names its node through these constants, never by a bare number.
// Sections follow the settings groups and project trees; each constant appears once.
namespace Zv::Plot::Types::NodeIds {

// Display group: the name formats of sources and plots, and the timestamp text formats.
constexpr ProjectNodeID timestampFormatMultiLine = 296;
constexpr ProjectNodeID timestampFormat = 297;
constexpr ProjectNodeID dataWindowTimestampFormat = 298;
constexpr ProjectNodeID dataWindowDateFormat = 299;
constexpr ProjectNodeID dataWindowTimeFormat = 300;
constexpr ProjectNodeID variableTimestampFormatYear = 301;
constexpr ProjectNodeID variableTimestampFormatMonth = 302;
constexpr ProjectNodeID variableTimestampFormatDay = 303;
constexpr ProjectNodeID variableTimestampFormatHour = 304;
constexpr ProjectNodeID variableTimestampFormatMinutes = 305;
constexpr ProjectNodeID variableTimestampFormatSeconds = 306;
constexpr ProjectNodeID variableTimestampFormatMilliseconds = 307;
constexpr ProjectNodeID dataSourceDisplayFormat = 308;
constexpr ProjectNodeID timeSourceDisplayFormat = 309;
constexpr ProjectNodeID plotDisplayFormat = 310;
// Settings editors: the group of the global configuration, below which settings can be
// exported from the settings dialog.
constexpr ProjectNodeID GlobalConfiguration = 221;

// Performance group: update rates of the drawing surface and its rate-limited timings.
constexpr ProjectNodeID fpsMinPlot = 315;
constexpr ProjectNodeID fpsMaxPlot = 316;
constexpr ProjectNodeID fpsMinMarker = 317;
constexpr ProjectNodeID fpsMaxMarker = 318;
constexpr ProjectNodeID fpsMinMouse = 319;
constexpr ProjectNodeID fpsMaxMouse = 320;
constexpr ProjectNodeID fpsMinResize = 321;
constexpr ProjectNodeID fpsMaxResize = 322;
constexpr ProjectNodeID fpsInvalidTime = 323;
constexpr ProjectNodeID fpsMaximizeDelay = 324;
constexpr ProjectNodeID fpsMaximizeEnable = 325;

// Axes: binary detection and the rounding of the data-axis scalers.
constexpr ProjectNodeID detectBinaryAxes = 382;
constexpr ProjectNodeID binaryAxisLower = 383;
constexpr ProjectNodeID binaryAxisUpper = 384;
constexpr ProjectNodeID expScaleBase = 385;
constexpr ProjectNodeID linearScaleStep = 386;

// ---- Workspace tree: the project part that project files store ----
constexpr ProjectNodeID Workspace = 1;
constexpr ProjectNodeID ProjectInfo = 2;
constexpr ProjectNodeID MainWindow = 3;
constexpr ProjectNodeID Datasets = 4;
constexpr ProjectNodeID DataViews = 5;
constexpr ProjectNodeID MainWindowPosX = 66;
constexpr ProjectNodeID MainWindowPosY = 67;
constexpr ProjectNodeID MainWindowWidth = 68;
constexpr ProjectNodeID MainWindowHeight = 69;
constexpr ProjectNodeID MainWindowState = 70;
constexpr ProjectNodeID MainWindowTabbedMode = 71;
constexpr ProjectNodeID MainWindowTabPosition = 72;
constexpr ProjectNodeID ActiveDataViewId = 73;
constexpr ProjectNodeID MainWindowProjectVisible = 74;
constexpr ProjectNodeID MainWindowProjectRight = 75;
constexpr ProjectNodeID MainWindowProjectWidth = 76;
constexpr ProjectNodeID ProjectFileName = 77;
constexpr ProjectNodeID ProjectPath = 78;
constexpr ProjectNodeID ProjectModified = 79;
constexpr ProjectNodeID ProjectTitle = 80;
constexpr ProjectNodeID ProjectDescription = 81;
constexpr ProjectNodeID ProjectLogo = 82;

// ---- Data-view tree: one element of the data-views group and its fixed descendants ----
constexpr ProjectNodeID DataViewGeometry = 6;
constexpr ProjectNodeID DataViewSubWindowVisibility = 7;
constexpr ProjectNodeID DataViewLayout = 8;
constexpr ProjectNodeID DataViewViewWindow = 9;
constexpr ProjectNodeID DataViewDatasetsWindow = 10;
constexpr ProjectNodeID DataViewTagsWindow = 12;
constexpr ProjectNodeID TagFilterSettings = 13;
constexpr ProjectNodeID DataViewStatistics = 14;
constexpr ProjectNodeID DataViewAxes = 15;
constexpr ProjectNodeID DataViewPlotGroups = 16;
constexpr ProjectNodeID AxisAssignedSources = 17;
constexpr ProjectNodeID DataViewPlots = 18;
constexpr ProjectNodeID HorizontalAxes = 19;
constexpr ProjectNodeID VerticalAxes = 20;
constexpr ProjectNodeID DataViewMarkerItems = 21;
constexpr ProjectNodeID DataViewInfo = 22;
constexpr ProjectNodeID NoteMarkers = 23;
constexpr ProjectNodeID DeltaMarkers = 24;
constexpr ProjectNodeID HorizontalDataAxes = 25;
constexpr ProjectNodeID HorizontalTimeAxes = 26;
constexpr ProjectNodeID VerticalDataAxes = 27;
constexpr ProjectNodeID VerticalTimeAxes = 28;
constexpr ProjectNodeID PlotMarkers = 29;
constexpr ProjectNodeID LockedAxesGroups = 33;
constexpr ProjectNodeID LockedAxesGroupMembers = 34;
constexpr ProjectNodeID LockedAxes = 35;
constexpr ProjectNodeID DataView = 46;
constexpr ProjectNodeID DatasetSortColumn = 85;
constexpr ProjectNodeID DatasetSortAscending = 86;
constexpr ProjectNodeID ActiveSubWindow = 87;
constexpr ProjectNodeID DataViewShowDataPoints = 88;
constexpr ProjectNodeID DataViewPosX = 89;
constexpr ProjectNodeID DataViewPosY = 90;
constexpr ProjectNodeID DataViewWidth = 91;
constexpr ProjectNodeID DataViewHeight = 92;
constexpr ProjectNodeID DataViewWindowState = 93;
constexpr ProjectNodeID DataViewDatasetsVisible = 94;
constexpr ProjectNodeID DataViewTagsVisible = 95;
constexpr ProjectNodeID DataViewViewVisible = 96;
constexpr ProjectNodeID DataViewMarkersVisible = 97;
constexpr ProjectNodeID DataViewStatisticsVisible = 98;
constexpr ProjectNodeID DataViewDataVisible = 99;
constexpr ProjectNodeID DataViewPlotsVisible = 100;
constexpr ProjectNodeID DataViewAxesVisible = 101;
constexpr ProjectNodeID DataViewDatasetsHeight = 102;
constexpr ProjectNodeID DataViewTagsHeight = 103;
constexpr ProjectNodeID DataViewDataHeight = 104;
constexpr ProjectNodeID DataViewViewHeight = 105;
constexpr ProjectNodeID DataViewPlotsHeight = 106;
constexpr ProjectNodeID DataViewAxesHeight = 107;
constexpr ProjectNodeID DataViewMarkersWidth = 108;
constexpr ProjectNodeID DataViewStatisticsWidth = 109;
constexpr ProjectNodeID DataViewLeftWidth = 110;
constexpr ProjectNodeID DataViewCenterWidth = 111;
constexpr ProjectNodeID DataViewRightWidth = 112;
constexpr ProjectNodeID DataViewCenterMiddleHeight = 113;
constexpr ProjectNodeID DataViewLegendVisible = 114;
constexpr ProjectNodeID DataViewBackgroundColor = 115;
constexpr ProjectNodeID DataViewCurrentDataset = 120;
constexpr ProjectNodeID DataViewTitle = 121;
constexpr ProjectNodeID DataViewDescription = 122;
constexpr ProjectNodeID DatasetsCol0Width = 123;
constexpr ProjectNodeID DatasetsCol1Width = 124;
constexpr ProjectNodeID DatasetsCol2Width = 125;

// ---- Elements of the data-view groups and their children ----
constexpr ProjectNodeID ElementApplyState = 43;
constexpr ProjectNodeID ElementUniqueId = 44;
constexpr ProjectNodeID ElementReferencesDataset = 45;
constexpr ProjectNodeID TagSettingsElement = 47;
constexpr ProjectNodeID StatisticElement = 48;
constexpr ProjectNodeID AxisElement = 49;
constexpr ProjectNodeID PlotGroupElement = 50;
constexpr ProjectNodeID AssignedSourceElement = 51;
constexpr ProjectNodeID PlotElement = 52;
constexpr ProjectNodeID LockedAxesGroupElement = 56;
constexpr ProjectNodeID LockedAxesGroupMemberElement = 57;
constexpr ProjectNodeID LockedAxisElement = 58;
constexpr ProjectNodeID MarkerElement = 63;
constexpr ProjectNodeID NoteMarkerElement = 64;
constexpr ProjectNodeID DeltaMarkerElement = 65;
constexpr ProjectNodeID StatisticAlgorithm = 116;
constexpr ProjectNodeID StatisticStartMarker = 117;
constexpr ProjectNodeID StatisticStopMarker = 118;
constexpr ProjectNodeID StatisticVisualizationsEnabled = 119;
constexpr ProjectNodeID TagsCol0Width = 126;
constexpr ProjectNodeID TagsCol1Width = 127;
constexpr ProjectNodeID TagsCol2Width = 128;
constexpr ProjectNodeID TagsCol3Width = 129;
constexpr ProjectNodeID TagSortColumn = 130;
constexpr ProjectNodeID TagSortAscending = 131;
constexpr ProjectNodeID TagFilterPattern = 132;
constexpr ProjectNodeID TagFilterEnabled = 133;
constexpr ProjectNodeID TagFilterColumn = 134;
constexpr ProjectNodeID TagFilterSyntax = 135;
constexpr ProjectNodeID TagFilterCaseSensitive = 136;
constexpr ProjectNodeID PlotGroupXAxis = 137;
constexpr ProjectNodeID PlotGroupYAxis = 138;
constexpr ProjectNodeID AxisRange = 139;
constexpr ProjectNodeID AxisColor = 140;
constexpr ProjectNodeID AxisGridColor = 141;
constexpr ProjectNodeID AxisName = 142;
constexpr ProjectNodeID AxisVisible = 143;
constexpr ProjectNodeID AxisSelected = 144;
constexpr ProjectNodeID AxisGridShowMode = 145;
constexpr ProjectNodeID PlotVisible = 146;
constexpr ProjectNodeID PlotHighlightFill = 147;
constexpr ProjectNodeID PlotHighlightLine = 148;
constexpr ProjectNodeID PlotHighlightSamples = 149;
constexpr ProjectNodeID PlotMarkerWindowRow = 150;
constexpr ProjectNodeID PlotColor = 151;
constexpr ProjectNodeID MarkerPosition = 152;
constexpr ProjectNodeID MarkerType = 153;
constexpr ProjectNodeID MarkerPositionType = 154;
constexpr ProjectNodeID MarkerSelected = 155;
constexpr ProjectNodeID LockedAxisGroupId = 172;
constexpr ProjectNodeID ConnectedMarkerId0 = 173;
constexpr ProjectNodeID ConnectedMarkerId1 = 174;
constexpr ProjectNodeID ConnectedMarkerGroupId = 175;
constexpr ProjectNodeID ConnectedMarkerHorDatasetIdx = 176;
constexpr ProjectNodeID ConnectedMarkerHorTagIdx = 177;
constexpr ProjectNodeID ConnectedMarkerVerDatasetIdx = 178;
constexpr ProjectNodeID ConnectedMarkerVerTagIdx = 179;
constexpr ProjectNodeID ConnectedMarkerMarkerId = 180;
constexpr ProjectNodeID ConnectedMarkerSelected = 181;
constexpr ProjectNodeID NoteMarkerText = 182;
constexpr ProjectNodeID DeltaMarkerType = 183;
constexpr ProjectNodeID NoteMarkerPosition = 184;

// ---- Settings group 212 "default-data-view": the defaults of new data views ----
constexpr ProjectNodeID DefaultDataView = 212;
constexpr ProjectNodeID DefaultDatasetsVisible = 395;
constexpr ProjectNodeID DefaultTagsVisible = 396;
constexpr ProjectNodeID DefaultViewVisible = 397;
constexpr ProjectNodeID DefaultMarkersVisible = 398;
constexpr ProjectNodeID DefaultStatisticsVisible = 399;
constexpr ProjectNodeID DefaultDataVisible = 400;
constexpr ProjectNodeID DefaultPlotsVisible = 401;
constexpr ProjectNodeID DefaultAxesVisible = 402;
constexpr ProjectNodeID DefaultShowDataPoints = 403;
constexpr ProjectNodeID DefaultLegendVisible = 404;
constexpr ProjectNodeID DefaultBackgroundColor = 405;
constexpr ProjectNodeID DefaultAxisColor = 406;
constexpr ProjectNodeID DefaultAxisGridColor = 407;
constexpr ProjectNodeID DefaultAxisGridShowMode = 408;
constexpr ProjectNodeID DefaultStatistics = 409;

// Ids of the settings tree that the data-view tree reads (report defaults of the data view).
constexpr ProjectNodeID DefaultDataViewInfoTitle = 353;
constexpr ProjectNodeID DefaultDataViewInfoDescription = 354;

// ---- Global configuration: tool bars and shortcuts ----
constexpr ProjectNodeID Toolbars = 30;
constexpr ProjectNodeID ToolbarActions = 31;
constexpr ProjectNodeID Shortcuts = 32;
constexpr ProjectNodeID ToolbarElement = 53;
constexpr ProjectNodeID ToolbarActionElement = 54;
constexpr ProjectNodeID ShortcutElement = 55;
constexpr ProjectNodeID ToolbarVisible = 156;
constexpr ProjectNodeID ToolbarBreak = 157;
constexpr ProjectNodeID ToolbarName = 158;
constexpr ProjectNodeID ToolbarPosition = 159;
constexpr ProjectNodeID ToolbarActionId = 160;
constexpr ProjectNodeID ToolbarActionName = 161;
constexpr ProjectNodeID ToolbarActionAlias = 162;
constexpr ProjectNodeID ShortcutActionName = 163;
constexpr ProjectNodeID ShortcutKeySequence = 164;

} // namespace Zv::Plot::Types::NodeIds
