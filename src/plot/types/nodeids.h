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

} // namespace Zv::Plot::Types::NodeIds
