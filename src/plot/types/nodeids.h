#pragma once

#include "plot/types/projectnodeid.h"

// The fixed identifiers of project and settings nodes, by name. Every table row, tree builder
// and reader of a setting names its node through these constants, never by a bare number.
// Sections follow the settings groups and project trees; each constant appears once.
namespace Zv::Plot::Types::NodeIds {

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

// Axes: auto-scale modes of the scalers.
constexpr ProjectNodeID scalePlotAdd = 290;
constexpr ProjectNodeID scalePlotRemove = 291;
constexpr ProjectNodeID scaleDataAxisDefault = 292;
constexpr ProjectNodeID scaleTimeAxisDefault = 293;
constexpr ProjectNodeID scalePlotMove = 294;

// Axes: name formats of the axis labels.
constexpr ProjectNodeID timeAxisFormat = 311;
constexpr ProjectNodeID dataAxisFormat = 312;
constexpr ProjectNodeID dataAxisFormatBinary = 313;
constexpr ProjectNodeID axisSourceCountFormat = 314;

// Axes: default colours and grid mode of new axes.
constexpr ProjectNodeID defaultAxisColor = 406;
constexpr ProjectNodeID defaultAxisGridColor = 407;
constexpr ProjectNodeID defaultGridShowMode = 408;

} // namespace Zv::Plot::Types::NodeIds
