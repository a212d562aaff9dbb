/*
 * Gives each named node of the project tree and of the settings a compile-time number. Roughly,
 * tree nodes take 0 to 185, settings groups 186 to 222 and settings options 224 to 416, but the
 * sections within these ranges are interleaved, so neither the place in the list nor a range
 * proves what a node belongs to. The compiler accepts two constants with the same number without
 * complaint. A new constant therefore has to be checked against the whole list, whose highest
 * number is 417.
 */
#pragma once

#include "plot/types/projectnodeid.h"

// The fixed identifiers of project and settings nodes, by name. Every table row, tree builder
// and reader of a setting names its node through these constants, never by a bare number.
// Sections follow the settings groups and project trees; each constant appears once.
namespace Zv::Plot::Types::NodeIds {

// Project tree: the root and the groups above the settings.
constexpr ProjectNodeID ProjectRoot = 0;
constexpr ProjectNodeID Workspace = 1;
constexpr ProjectNodeID Datasets = 4; // the loaded data files
// This is the group node. A single data view inside it is a DataView element (46), so the plural
// and singular names are not interchangeable.
constexpr ProjectNodeID DataViews = 5;
constexpr ProjectNodeID Toolbars = 30;
constexpr ProjectNodeID Shortcuts = 32;
constexpr ProjectNodeID RecentDatasets = 39;
constexpr ProjectNodeID RecentProjects = 40;
constexpr ProjectNodeID RecentFiles = 41; // "recent-files" below "other"
constexpr ProjectNodeID ProjectFileName = 77;
constexpr ProjectNodeID ProjectPath = 78;
constexpr ProjectNodeID ProjectModified = 79;
// Global (221) and Other (223) stand above the settings although their numbers fall among those of
// the settings groups, so a range test for 186 to 223 would catch them too.
constexpr ProjectNodeID Global = 221; // "global"
constexpr ProjectNodeID Other = 223; 
// Project tree: dynamic-group elements, their kinds and their fixed children.
constexpr ProjectNodeID DatasetKind = 42; // an element of Datasets
constexpr ProjectNodeID ElementApplyState = 43; // every element
// The kind constant is the same for all elements of one kind, so this id is what tells two of them
// apart. For a data view it is the DataViewID in decimal (dataviewid.h).
constexpr ProjectNodeID ElementUniqueId = 44; // every element
constexpr ProjectNodeID DatasetReferencesDataset = 45; // an element referring to a dataset
constexpr ProjectNodeID RecentDatasetKind = 61;
constexpr ProjectNodeID RecentProjectKind = 62;
constexpr ProjectNodeID DatasetFileName = 83;
constexpr ProjectNodeID DatasetPath = 84;
constexpr ProjectNodeID RecentFileName = 170;
constexpr ProjectNodeID RecentFileTimestamp = 171;

// Settings: the groups ("settings" and every group below it).
constexpr ProjectNodeID SettingsGroup = 186;
constexpr ProjectNodeID FileFormatGroup = 187; // "file-format"
constexpr ProjectNodeID LoadGroup = 188; // "load"
constexpr ProjectNodeID ExportGroup = 189; // "export"
constexpr ProjectNodeID ErrorHandlingGroup = 190; // "error-handling"
constexpr ProjectNodeID CopyToCsvFormatGroup = 191; // "copy-to-csv-format"
constexpr ProjectNodeID AutoActionsGroup = 197; // "auto-actions"
constexpr ProjectNodeID AutoPlotGroup = 198; // "auto-plot"
constexpr ProjectNodeID DefaultDataViewGroup = 212; // "default-data-view"
constexpr ProjectNodeID BehaviourGroup = 192; // "behaviour"
constexpr ProjectNodeID PlotHighlightingGroup = 199; // "plot-highlighting"
constexpr ProjectNodeID PlotVisibilityGroup = 200; // "plot-visibility"
constexpr ProjectNodeID AxisScalingGroup = 201; // "axis-scaling"
constexpr ProjectNodeID AxisDragZoomGroup = 202; // "axis-drag-zoom"
constexpr ProjectNodeID MarkersGroup = 203; // "markers"
constexpr ProjectNodeID HandlesGroup = 204; // "handles"
constexpr ProjectNodeID ValuesGroup = 205; // "values"
constexpr ProjectNodeID MouseMarkerGroup = 206; // "mouse-marker"
constexpr ProjectNodeID StatisticsGroup = 207; // "statistics"
constexpr ProjectNodeID SampleIntervalStabilityGroup = 208; // "sample-interval-stability"
constexpr ProjectNodeID SampleIntervalGapsGroup = 209; // "sample-interval-gaps"
// Not to be confused with RecentFiles (41), which has the same keyword but lies below "other".
// This one is the settings group that holds the two MaxRecent limits.
constexpr ProjectNodeID RecentFilesGroup = 222; // "recent-files"
constexpr ProjectNodeID DisplayGroup = 193; // "display"
constexpr ProjectNodeID DateTimeGroup = 194; // "date-time"
constexpr ProjectNodeID DateTimeVariableGroup = 195; // "date-time-variable"
constexpr ProjectNodeID DateTimeDataGroup = 196; // "date-time-data"
constexpr ProjectNodeID ReportGenerationGroup = 213; // "report-generation"
constexpr ProjectNodeID ReportGenerationMarkersGroup = 215; // "report-generation-markers"
constexpr ProjectNodeID ReportGenerationStatisticsGroup = 216; // "report-generation-statistics"
constexpr ProjectNodeID ReportGenerationLogoGroup = 217; // "report-generation-logo"
constexpr ProjectNodeID ReportGenerationPageSetupGroup = 214; // "report-generation-page-setup"
// No option section below carries this group's keyword; the default report information is listed
// under groups 219 and 220 instead.
constexpr ProjectNodeID ReportGenerationInfoGroup = 218; // "report-generation-info"
constexpr ProjectNodeID ReportGenerationProjectInfoGroup = 219; // "report-generation-project-info"
constexpr ProjectNodeID ReportGenerationDataViewInfoGroup
        = 220; // "report-generation-data-view-info"
constexpr ProjectNodeID PerformanceGroup = 210; 
// Settings group "load".
constexpr ProjectNodeID LoadAutoDetect = 226;
// The numbers do not follow the lines here: LoadAutoDetect above is 226, while this constant and
// the next are 224 and 225.
constexpr ProjectNodeID LoadTagDescs = 224;
constexpr ProjectNodeID LoadCombineTagDesc = 225;
constexpr ProjectNodeID LoadColSep = 227;
constexpr ProjectNodeID LoadHdrColSep = 228;
constexpr ProjectNodeID LoadDecPt = 229;
constexpr ProjectNodeID LoadTextEnc = 230;
constexpr ProjectNodeID LoadDateFmt = 231;
constexpr ProjectNodeID LoadTimestampFmt = 232;
constexpr ProjectNodeID LoadInfToNan = 233;

// Settings group "export".
constexpr ProjectNodeID ExportTagDescs = 234;
constexpr ProjectNodeID ExportCombineTagDesc = 235;
// An export option cannot be computed from its load counterpart with one offset. The first two lie
// 10 apart (224 and 234, 225 and 235), but from the column separator on the distance is 9 (227 and
// 236), because LoadAutoDetect takes 226 and has no export counterpart.
constexpr ProjectNodeID ExportColSep = 236;
constexpr ProjectNodeID ExportHdrColSep = 237;
constexpr ProjectNodeID ExportDecPt = 238;
constexpr ProjectNodeID ExportTextEnc = 239;
constexpr ProjectNodeID ExportDateFmt = 240;
constexpr ProjectNodeID ExportTimestampFmt = 241;
constexpr ProjectNodeID ExportInfToNan = 242;
// This pair is listed against its numeric order: skipping Inf is 244 and skipping Nan is 243.
constexpr ProjectNodeID ExportSkipInf = 244;
constexpr ProjectNodeID ExportSkipNan = 243;

// Settings group "error-handling".
constexpr ProjectNodeID MaxErrorCount = 245;
constexpr ProjectNodeID MaxErrorTypeCount = 246;
// The option that disables error code c (3 ... 24) is FirstDisableError + (c - 3).
constexpr ProjectNodeID FirstDisableError = 247;
// Code 24 gives 247 + (24 - 3) = 268, so the block covers 22 options that have no names of their
// own. It must move together with the range of codes. A code 25 would land on 269, which no
// constant here uses, but a code 26 would land on 270 and collide with AutoDeleteAxes.
constexpr ProjectNodeID LastDisableError = 268;

// Settings group "copy-to-csv-format".
constexpr ProjectNodeID CopyCsvSeparator = 391;
constexpr ProjectNodeID CopyCsvHHeader = 392;
constexpr ProjectNodeID CopyCsvVHeader = 393;

// Settings group "auto-plot".
constexpr ProjectNodeID AutoPlotFirstTags = 274;
constexpr ProjectNodeID AutoPlotTag = 275;
// The group fills 274 to 280 without a gap, though its lines are not sorted by number.
constexpr ProjectNodeID AutoPlotTrigger = 279;
constexpr ProjectNodeID AutoPlotUseRegEx = 276;
constexpr ProjectNodeID AutoPlotStopAtFirst = 280;
constexpr ProjectNodeID AutoPlotCaseSensitive = 277;
constexpr ProjectNodeID AutoPlotPatternSyntax = 278;

// Settings group "behaviour".
constexpr ProjectNodeID AutoSelectAxesForPlot = 394;
// The options of this group are scattered over 270 to 273, 281, 295, 357 and 394, with other
// groups in between, so membership cannot be tested by a range.
constexpr ProjectNodeID AutoDeleteAxes = 270;
constexpr ProjectNodeID AutoDeleteGroups = 271;
constexpr ProjectNodeID AutoDeletePlots = 272;
constexpr ProjectNodeID MarkerWindowAddPos = 295;
constexpr ProjectNodeID MaximizeFirstDataview = 357;
constexpr ProjectNodeID AutoSaveToNewProject = 273;
constexpr ProjectNodeID EnableTestGui = 281;

// Settings group "plot-highlighting".
constexpr ProjectNodeID PlotHighlightDefault = 287;
constexpr ProjectNodeID PlotHighlightFillAlpha = 288;
constexpr ProjectNodeID PlotHighlightLineWidth = 289;

// Settings group "plot-visibility".
constexpr ProjectNodeID HidePointMarkersWhenPlotHidden = 282;
constexpr ProjectNodeID DisableMouseMarkersWhenPlotHidden = 283;
constexpr ProjectNodeID DisableInfoAboutHiddenPlots = 284;
constexpr ProjectNodeID HideMarkerItemWhenAnyPlotHidden = 285;
constexpr ProjectNodeID HideMarkerItemWhenAllPlotsHidden = 286;

// Settings group "axis-scaling".
constexpr ProjectNodeID DetectBinaryAxes = 382;
constexpr ProjectNodeID BinaryAxisLower = 383;
constexpr ProjectNodeID BinaryAxisUpper = 384;
// The group consists of two separate runs, 382 to 386 and 290 to 294. The next number, 295,
// already belongs to "behaviour".
constexpr ProjectNodeID ScaleDataAxisDefault = 292;
constexpr ProjectNodeID ScaleTimeAxisDefault = 293;
constexpr ProjectNodeID ScalePlotAdd = 290;
constexpr ProjectNodeID ScalePlotRemove = 291;
constexpr ProjectNodeID ScalePlotMove = 294;
constexpr ProjectNodeID ExpScaleBase = 385;
constexpr ProjectNodeID LinearScaleStep = 386;

// Settings group "axis-drag-zoom".
constexpr ProjectNodeID ZoomSelectedOnly = 387;
constexpr ProjectNodeID DragSelectedOnly = 388;
constexpr ProjectNodeID DragNoneSelected = 389;
constexpr ProjectNodeID ZoomNoneSelected = 390;

// Settings group "markers".
constexpr ProjectNodeID MarkerCollisionX = 378;
constexpr ProjectNodeID MarkerCollisionY = 379;
constexpr ProjectNodeID MarkerRadius = 380;
constexpr ProjectNodeID ConnectedMarkerRadius = 381;

// Settings group "handles".
constexpr ProjectNodeID MarkerHandleDefaultPos = 358;
constexpr ProjectNodeID MarkerHandleAltPos = 359;
// The handle options come in pairs, a default place followed by its alternative, in the order of
// the display state that MarkerHandlePosition uses (focused + 2 x selected). The default place of
// a state is 358 + 2 x state and the alternative is one more: a marker that is selected but not
// focused has state 2, which gives 362 and 363.
constexpr ProjectNodeID MarkerHandleDefaultPosFocused = 360;
constexpr ProjectNodeID MarkerHandleAltPosFocused = 361;
constexpr ProjectNodeID MarkerHandleDefaultPosSelected = 362;
constexpr ProjectNodeID MarkerHandleAltPosSelected = 363;
constexpr ProjectNodeID MarkerHandleDefaultPosFocusSelected = 364;
// Although the name lacks the "Alt" of its siblings, this number takes the alternative slot of
// state 3: 359 + 2 x 3 = 365.
constexpr ProjectNodeID MarkerHandlePosFocusSelected = 365;

// Settings group "values".
constexpr ProjectNodeID MarkerValueDefaultPos = 366;
// The "values" options repeat the layout of the "handles" options exactly 8 higher: 358 becomes
// 366 and 365 becomes 373. Inserting a number into either block would break that correspondence.
constexpr ProjectNodeID MarkerValueAltPos = 367;
constexpr ProjectNodeID MarkerValueDefaultPosFocused = 368;
constexpr ProjectNodeID MarkerValueAltPosFocused = 369;
constexpr ProjectNodeID MarkerValueDefaultPosSelected = 370;
constexpr ProjectNodeID MarkerValueAltPosSelected = 371;
constexpr ProjectNodeID MarkerValueDefaultPosFocusSelected = 372;
constexpr ProjectNodeID MarkerValueAltPosFocusSelected = 373;

// Settings group "mouse-marker".
constexpr ProjectNodeID MouseMarkerXDefaultPos = 374;
constexpr ProjectNodeID MouseMarkerXAltPos = 375;
// A mouse marker has no places per display state, just one default and one alternative for each
// direction, so the step of 2 leads from X (374) to Y (376) here and not to another state.
constexpr ProjectNodeID MouseMarkerYDefaultPos = 376;
constexpr ProjectNodeID MouseMarkerYAltPos = 377;

// Settings group "statistics".
constexpr ProjectNodeID StatisticPopOrSample = 414;
constexpr ProjectNodeID StatisticNumDeviationLines = 413;

// Settings group "sample-interval-stability".
constexpr ProjectNodeID SampleIntervalStabilitySensitivity = 410;
// In spite of its prefix this option belongs to "sample-interval-stability" and not to
// "statistics", whose numbers are 413 and 414.
constexpr ProjectNodeID StatisticDeviationCircleMaxSize = 411;

// Settings group "sample-interval-gaps".
constexpr ProjectNodeID SampleIntervalGapThreshold = 412;

// Settings group "recent-files".
constexpr ProjectNodeID MaxRecentDatasets = 415;
// The limits are settings, while the lists they are named after are the project tree nodes
// RecentDatasets (39) and RecentProjects (40).
constexpr ProjectNodeID MaxRecentProjects = 416;

// Settings group "display".
constexpr ProjectNodeID DatasrcFmt = 308;
constexpr ProjectNodeID TimesrcFmt = 309;
constexpr ProjectNodeID PlotFmt = 310;
constexpr ProjectNodeID DataAxisFmt = 312;
constexpr ProjectNodeID DataAxisFmtBinary = 313;
// Numbered 311, below the two data axis formats that are listed before it.
constexpr ProjectNodeID TimeAxisFmt = 311;
constexpr ProjectNodeID AxisSrcFmt = 314;

// Settings group "date-time".
constexpr ProjectNodeID TimestampFmtNl = 296;
// This group and the two after it share one unbroken run: 296 and 297 here, 298 to 300 for
// "date-time-data" and 301 to 307 for "date-time-variable". The variable group is listed before
// the data group although its numbers are higher.
constexpr ProjectNodeID TimestampFmt = 297;

// Settings group "date-time-variable".
constexpr ProjectNodeID TimestampFmtVarYear = 301;
constexpr ProjectNodeID TimestampFmtVarMonth = 302;
constexpr ProjectNodeID TimestampFmtVarDay = 303;
constexpr ProjectNodeID TimestampFmtVarHour = 304;
constexpr ProjectNodeID TimestampFmtVarMin = 305;
constexpr ProjectNodeID TimestampFmtVarSec = 306;
constexpr ProjectNodeID TimestampFmtVarMs = 307;

// Settings group "date-time-data".
constexpr ProjectNodeID TimestampFmtDw = 298;
constexpr ProjectNodeID TimestampFmtDwDate = 299;
constexpr ProjectNodeID TimestampFmtDwTime = 300;

// Settings group "report-generation".
constexpr ProjectNodeID ReportGenIncludeProjectTitle = 327;
constexpr ProjectNodeID ReportGenIncludeProjectDescription = 328;
constexpr ProjectNodeID ReportGenIncludeDataviewTitle = 329;
constexpr ProjectNodeID ReportGenIncludeDataviewDescription = 330;
constexpr ProjectNodeID ReportGenIncludePlotsTables = 331;
constexpr ProjectNodeID ReportGenIncludePlotScreenshots = 332;
// The jump from 332 to 334 is intended to be kept: 333 is ReportGenAddLogoToScreenshot in the logo
// group.
constexpr ProjectNodeID ReportGenResizePlots = 334;

// Settings group "report-generation-markers".
constexpr ProjectNodeID ReportGenIncludeMarkerTables = 335;
// Marker and statistics options alternate in 335 to 340, so each statistics number is one above
// its marker counterpart: 335 and 336 include the tables, 337 and 338 equalize them, 339 and 340
// limit their size.
constexpr ProjectNodeID ReportGenMaxMarkersPerTable = 339;
constexpr ProjectNodeID ReportGenEqualizeMarkerTables = 337;

// Settings group "report-generation-statistics".
constexpr ProjectNodeID ReportGenIncludeStatisticTables = 336;
constexpr ProjectNodeID ReportGenMaxStatsPerTable = 340;
constexpr ProjectNodeID ReportGenEqualizeStatisticsTables = 338;

// Settings group "report-generation-logo".
constexpr ProjectNodeID ReportGenIncludeLogo = 326;
constexpr ProjectNodeID ReportGenLogoScale = 347;
constexpr ProjectNodeID ReportGenAddLogoToScreenshot = 333;
// The logo options are spread over 326, 333 and 347 to 349, around the numbers of the other report
// groups.
constexpr ProjectNodeID ReportGenCompositionMode = 349;
constexpr ProjectNodeID ReportGenLogoScaleSs = 348;

// Settings group "report-generation-page-setup".
constexpr ProjectNodeID ReportGenMarginLeft = 341;
constexpr ProjectNodeID ReportGenMarginTop = 342;
constexpr ProjectNodeID ReportGenMarginRight = 343;
constexpr ProjectNodeID ReportGenMarginBottom = 344;
constexpr ProjectNodeID ReportGenPageOrientation = 345;
constexpr ProjectNodeID ReportGenPageSize = 346;

// Settings group "report-generation-project-info".
constexpr ProjectNodeID DefaultProjectInfoLogo = 350;
constexpr ProjectNodeID DefaultProjectInfoTitle = 351;
constexpr ProjectNodeID DefaultProjectInfoDesc = 352;

// Settings group "report-generation-data-view-info".
constexpr ProjectNodeID DefaultProjectInfoDvTitle = 353;
// The prefix is that of the project information, but the two "Dv" options belong to group 220, not
// to group 219.
constexpr ProjectNodeID DefaultProjectInfoDvDescription = 354;

// Settings group "performance".
constexpr ProjectNodeID FpsMaximizeEnable = 325;
constexpr ProjectNodeID FpsMinPlot = 315;
// From 315 to 322 the options form pairs in which the maximum is the minimum plus one. The pattern
// ends at 323, so a loop over the pairs must stop after 321 and 322.
constexpr ProjectNodeID FpsMaxPlot = 316;
constexpr ProjectNodeID FpsMinMarker = 317;
constexpr ProjectNodeID FpsMaxMarker = 318;
constexpr ProjectNodeID FpsMinMouse = 319;
constexpr ProjectNodeID FpsMaxMouse = 320;
constexpr ProjectNodeID FpsMinResize = 321;
constexpr ProjectNodeID FpsMaxResize = 322;
constexpr ProjectNodeID FpsInvalidTime = 323;
constexpr ProjectNodeID FpsMaximizeDelay = 324;

// ---- Workspace tree: the project part that project files store ----
constexpr ProjectNodeID ProjectInfo = 2;
constexpr ProjectNodeID MainWindow = 3;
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
// The numbers jump from 76 to 80 because 77 to 79, the project's file name, path and modified
// state, are listed in the first section, apart from the tree that project files store.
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
// The heights do not mirror the visibility flags. Markers and statistics have widths instead (108
// and 109), and data comes before view, so the datasets window has 94 and 102, which is 8 apart,
// but the view window has 96 and 105, which is 9 apart.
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
constexpr ProjectNodeID TagSettingsElement = 47;
constexpr ProjectNodeID StatisticElement = 48;
// One element kind serves the four axis groups 25 to 28, so the number alone does not tell a
// horizontal from a vertical axis or a data from a time axis; the group above it does. The
// direction matters because an AxisID is unique only within its direction (id1.h).
constexpr ProjectNodeID AxisElement = 49;
// Element kinds have no fixed distance from their groups: 50 to 52 are 34 above the groups 16 to
// 18, while 56 to 58 are 23 above the groups 33 to 35. Each pair has to be looked up by name.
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
// The tags list has four column widths, 126 to 129, directly after the three of the datasets list,
// 123 to 125, so a loop that runs one column too far over the datasets reaches this node.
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
// AxisRangeUtcOffset (165) records the UTC offsets that belong to these bounds, so code that
// writes a new range has to keep both nodes in step.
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
// Its counterpart for UTC offsets is MarkerPositionUtcOffset (185), far from here in number; the
// two describe the same coordinates and have to be written together.
constexpr ProjectNodeID MarkerPosition = 152;
constexpr ProjectNodeID MarkerType = 153;
// Inside this namespace the plain name means this number and hides the enumeration
// MarkerPositionType of the enclosing namespace.
constexpr ProjectNodeID MarkerPositionType = 154;
constexpr ProjectNodeID MarkerSelected = 155;
// The local UTC offsets the axis range's bounds had when written (localwallclock.h).
constexpr ProjectNodeID AxisRangeUtcOffset = 165;
constexpr ProjectNodeID LockedAxisGroupId = 172;
constexpr ProjectNodeID ConnectedMarkerId0 = 173;
constexpr ProjectNodeID ConnectedMarkerId1 = 174;
// From here to ConnectedMarkerMarkerId (180) the numbers list the parts of one marker's identity:
// group, horizontal dataset and tag, vertical dataset and tag, marker number. That is also the
// sequence in which markerselection.h orders markers. All six are needed, because the marker
// number comes last in that order and does not stand for the marker by itself.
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
// The local UTC offsets the marker position's coordinates had when written.
constexpr ProjectNodeID MarkerPositionUtcOffset = 185;
// The highest number in the list. It is a child of a tree element, although it directly follows
// the settings options, which end at 416.
constexpr ProjectNodeID AssignedSourceTagName = 417;

// ---- Settings group 212 "default-data-view": the defaults of new data views ----
constexpr ProjectNodeID DefaultDatasetsVisible = 395;
// The eight visibility defaults, 395 to 402, lie 301 above the flags of a data view in the same
// sequence: 94 + 301 = 395 and 101 + 301 = 402.
constexpr ProjectNodeID DefaultTagsVisible = 396;
constexpr ProjectNodeID DefaultViewVisible = 397;
constexpr ProjectNodeID DefaultMarkersVisible = 398;
constexpr ProjectNodeID DefaultStatisticsVisible = 399;
constexpr ProjectNodeID DefaultDataVisible = 400;
constexpr ProjectNodeID DefaultPlotsVisible = 401;
constexpr ProjectNodeID DefaultAxesVisible = 402;
// The offset of 301 ends before this line: the data points flag of a data view is 88, not 102, so
// this default and those after it have to be matched by name.
constexpr ProjectNodeID DefaultShowDataPoints = 403;
constexpr ProjectNodeID DefaultLegendVisible = 404;
constexpr ProjectNodeID DefaultBackgroundColor = 405;
constexpr ProjectNodeID DefaultAxisColor = 406;
constexpr ProjectNodeID DefaultAxisGridColor = 407;
constexpr ProjectNodeID DefaultAxisGridShowMode = 408;
constexpr ProjectNodeID DefaultStatistics = 409;

// ---- Global configuration: tool bars and shortcuts ----
constexpr ProjectNodeID ToolbarActions = 31;
// The three element kinds 53 to 55 lie 23 above their groups: 30 for tool bars, 31 for the actions
// of a tool bar and 32 for shortcuts.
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
// Shortcuts have their own action name node, separate from ToolbarActionName (161), so a reader of
// one element kind must not look for the other's child.
constexpr ProjectNodeID ShortcutActionName = 163;
constexpr ProjectNodeID ShortcutKeySequence = 164;
} // namespace Zv::Plot::Types::NodeIds
