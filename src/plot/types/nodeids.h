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

} // namespace Zv::Plot::Types::NodeIds
