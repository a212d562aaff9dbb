#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// Numeric identifier of a project node. Ids below firstRuntimeProjectNodeId are fixed by the
// tree builders and name a node kind; the project model hands out the ids from there on to
// elements of dynamic groups.
using ProjectNodeID = qint32;

constexpr ProjectNodeID firstRuntimeProjectNodeId = 418;

} // namespace Zv::Plot::Types
