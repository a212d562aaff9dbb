#pragma once

#include <QtGlobal>

namespace Zv::Plot {

struct UniqueSourceID;

// Times read without a zone are local wall-clock times, stored as the instants they name in
// the local time zone; the same file read under another zone gives other instants. A project
// keeps marker positions and axis ranges as instants (seconds since the epoch), each with the
// local UTC offset it had when it was written, so that it can be put back on the same
// wall-clock time, where the data read again under the current zone lie.

// The local time zone's offset from UTC, in seconds, at an instant.
int localUtcOffsetAt(qint64 msSinceEpoch);

// The instant at which the local clock shows the wall-clock time that msSinceEpoch had at
// savedOffset seconds east of UTC. An instant whose local offset is savedOffset stays as it
// is. A wall-clock time that the local clock shows twice (the hour repeated when the clocks go
// back) gives its first instant; one it skips (the clocks went forward) is read with the offset
// before the change, as the clocks would show it had they not changed.
qint64 instantAtWallClock(qint64 msSinceEpoch, int savedOffset);

// The UTC offset to save beside a time coordinate (seconds since the epoch): the local offset
// at that time; 0 for a coordinate that is no time.
double utcOffsetToSave(double coordinate, bool isTime);

// The coordinate that shows in the current zone the wall-clock time a saved time coordinate
// had under its saved offset. The coordinate itself when the offset is not a finite whole
// number of seconds (none was saved) or the coordinate lies outside years 1970 to 9999.
double coordinateAtSavedWallClock(double coordinate, double savedOffset);

// Whether a source's coordinates are local wall-clock times: the timestamps of a dataset whose
// timestamps are no instants (TagDataSet::timestampsAreInstants).
bool isLocalTimeSource(const UniqueSourceID &source);

} // namespace Zv::Plot
