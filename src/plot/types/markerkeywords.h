#pragma once

#include "plot/types/markergrouptype.h"
#include "plot/types/markerpositiontype.h"
#include "plot/types/settingenums.h"

#include <QString>

namespace Zv::Plot::Types {

// The keywords under which markers are stored in project files, settings and on the command
// line: "point" and "line"; "ondata", "oninterpolateddata" and "anywhere"; "dyonly", "dxonly",
// "dydxonly" and "full" (parseDeltaMarkerType, settingenums.h). Each parse function compares the
// text, in any letter case but otherwise exactly, with its keywords; on a match it stores the
// value and answers true, else it answers false and leaves out as it was.
bool parseMarkerGroupType(const QString &text, MarkerGroupType &out);
bool parseMarkerPositionType(const QString &text, MarkerPositionType &out);

} // namespace Zv::Plot::Types
