#include "plot/data/localwallclock.h"

#include "plot/data/tagdataset.h"
#include "plot/types/uniquesourceid.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace Zv::Plot {

namespace {

constexpr qint64 wallClockDayMs = 86400000;
// The times the program reads: from the epoch to the end of year 9999, in seconds.
constexpr double latestWallClockSeconds = 253402300800.0;

bool isWallClockCoordinate(double coordinate)
{
    return std::isfinite(coordinate) && coordinate >= 0.0 && coordinate < latestWallClockSeconds;
}

} // namespace

int localUtcOffsetAt(qint64 msSinceEpoch)
{
    // The zone's rules are looked up again for every instant, which costs more than the rest of
    // a marker's project node; the instants asked repeat (every plot's markers sit on the first
    // and the last timestamp of the same data), so the last few answers are kept per thread, for
    // the zone they were given under.
    struct Answer
    {
        qint64 ms = 0;
        int offset = 0;
        bool known = false;
    };
    thread_local std::array<Answer, 4> answers;
    thread_local std::size_t next = 0;
    // The TZ variable the answers were given under; none while it is unset.
    thread_local std::optional<std::string> zone;
    const char *tz = std::getenv("TZ");
    if (tz ? zone != tz : zone.has_value()) {
        zone = tz ? std::optional<std::string>(tz) : std::nullopt;
        answers = {};
    }
    for (const Answer &answer : answers)
        if (answer.known && answer.ms == msSinceEpoch)
            return answer.offset;
    const int offset = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::LocalTime).offsetFromUtc();
    answers[next] = Answer{msSinceEpoch, offset, true};
    next = (next + 1) % answers.size();
    return offset;
}

qint64 instantAtWallClock(qint64 msSinceEpoch, int savedOffset)
{
    if (localUtcOffsetAt(msSinceEpoch) == savedOffset)
        return msSinceEpoch;
    const qint64 wall = msSinceEpoch + qint64(savedOffset) * 1000;
    // The wall-clock time exists once for each offset in force around it that maps back to
    // itself: never in a gap, twice in a fold.
    std::optional<qint64> first;
    for (const qint64 probe : {wall - wallClockDayMs, wall + wallClockDayMs}) {
        const qint64 offset = qint64(localUtcOffsetAt(probe)) * 1000;
        const qint64 instant = wall - offset;
        if (qint64(localUtcOffsetAt(instant)) * 1000 == offset && (!first || instant < *first))
            first = instant;
    }
    if (first)
        return *first;
    return wall - qint64(localUtcOffsetAt(wall - wallClockDayMs)) * 1000;
}

double utcOffsetToSave(double coordinate, bool isTime)
{
    if (!isTime || !isWallClockCoordinate(coordinate))
        return 0.0;
    return localUtcOffsetAt(std::llround(coordinate * 1000.0));
}

double coordinateAtSavedWallClock(double coordinate, double savedOffset)
{
    if (!isWallClockCoordinate(coordinate) || !std::isfinite(savedOffset)
        || std::fabs(savedOffset) >= double(wallClockDayMs / 1000)
        || savedOffset != std::trunc(savedOffset))
        return coordinate;
    const qint64 ms = std::llround(coordinate * 1000.0);
    const qint64 moved = instantAtWallClock(ms, int(savedOffset));
    return moved == ms ? coordinate : coordinate + double(moved - ms) / 1000.0;
}

bool isLocalTimeSource(const UniqueSourceID &source)
{
    return source.isTimeSource() && source.dataSet && !source.dataSet->timestampsAreInstants();
}

} // namespace Zv::Plot
