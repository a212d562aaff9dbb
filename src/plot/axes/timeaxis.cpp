#include "plot/axes/timeaxis.h"

#include "base/util/timespan.h"
#include "plot/axes/axistimesource.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <cfloat>
#include <cmath>

namespace Zv::Plot {

TimeAxis::TimeAxis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
                   Types::AxisDirection direction, const QString &dateTimeFormat)
    : Axis(context, axisRect, layers, id, SourceType::time(), direction)
    , m_dateTimeFormat(dateTimeFormat)
{
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(m_dateTimeFormat);
    setOwnTicker(ticker);
    setTickCount(6);
    resetDefaultScaler();
}

TimeAxis::~TimeAxis() = default;

bool TimeAxis::addSource(const UniqueSourceID &id)
{
    const UniqueSourceID timeId(id.dataSet, Types::timestampTagIdx);
    if (hasSource(timeId))
        return false;
    return insertSource(createSource(timeId));
}

bool TimeAxis::insertSource(std::unique_ptr<AxisSource> source)
{
    return insertSourceShared(std::move(source));
}

std::unique_ptr<AxisSource> TimeAxis::createSource(const UniqueSourceID &id)
{
    if (!id.dataSet)
        return nullptr;
    return std::make_unique<AxisTimeSource>(*id.dataSet);
}

bool TimeAxis::hasSource(const UniqueSourceID &id) const
{
    return sourceIds().count(UniqueSourceID(id.dataSet, Types::timestampTagIdx)) > 0;
}

namespace {

// Whole milliseconds of a raw time value; negative times count as 0.
quint64 wholeMilliseconds(double raw)
{
    if (!(raw > 0))
        return 0;
    if (raw >= 18446744073709549568.0)
        return std::numeric_limits<quint64>::max();
    return quint64(raw);
}

} // namespace

QString TimeAxis::rangeWidthText(const Range &range) const
{
    if (!range.valid)
        return QStringLiteral("---");
    const Types::DoubleValue lower = firstSourceValue(range.lower);
    const Types::DoubleValue upper = firstSourceValue(range.upper);
    if (!lower.valid || !upper.valid)
        return QStringLiteral("---");
    const quint64 a = wholeMilliseconds(lower.value);
    const quint64 b = wholeMilliseconds(upper.value);
    const bool negative = b < a;
    return Base::Util::TimeSpan(negative ? a - b : b - a, negative).toString();
}

Range TimeAxis::rangeWidthLimit() const
{
    return Range(0.001, DBL_MAX);
}

void TimeAxis::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    Axis::onOptionChanged(id, node);
    if (id == Types::NodeIds::scaleTimeAxisDefault)
        resetDefaultScaler();
}

} // namespace Zv::Plot
