#pragma once

#include "plot/types/projectnodeid.h"

// The fixed identifiers of project and settings nodes, by name. Every table row, tree builder
// and reader of a setting names its node through these constants, never by a bare number.
// Sections follow the settings groups and project trees; each constant appears once.
namespace Zv::Plot::Types::NodeIds {

// Settings editors: the group of the global configuration, below which settings can be
// exported from the settings dialog.
constexpr ProjectNodeID GlobalConfiguration = 221;

} // namespace Zv::Plot::Types::NodeIds
