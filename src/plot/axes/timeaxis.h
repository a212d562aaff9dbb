#pragma once

#include "plot/axes/axis.h"

#include <functional>

namespace Zv::Plot {

// An axis of dataset timestamps, shown as local dates and times. Coordinates are seconds since
// the epoch; the narrowest visible range is one millisecond. Holds at most one source per
// dataset, whichever tag of the dataset it is asked for. Never binary. GUI thread only.
class TimeAxis : public Axis
{
    Q_OBJECT

public:
    // dateTimeFormat: the tick label format (QDateTime format, may hold a line break).
    TimeAxis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
             Types::AxisDirection direction, const QString &dateTimeFormat);
    ~TimeAxis() override;

    const QString &dateTimeFormat() const { return m_dateTimeFormat; }

    bool isTimeAxis() const override { return true; }
    bool addSource(const UniqueSourceID &id) override;
    bool insertSource(std::unique_ptr<AxisSource> source) override;
    std::unique_ptr<AxisSource> createSource(const UniqueSourceID &id) override;
    bool hasSource(const UniqueSourceID &id) const override;
    // The time span between the bounds, e.g. "00:01:30.000"; "---" without sources.
    QString rangeWidthText(const Range &range) const override;
    std::unique_ptr<AxisLocationEditor>
    createLocationEditor(QWidget *parent, int mode, const Types::DoubleValue &initial) override;
    std::unique_ptr<AxisRangeEditor> createRangeEditor(QWidget *parent) override;
    double minimumResolution() const override { return 0.001; }
    Range rangeWidthLimit() const override;
    bool isBinary() const override { return false; }

public slots:
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node) override;

private slots:
    void onChartRedrawn();

private:
    QString m_dateTimeFormat;
    std::function<bool()> m_ticksForAnotherLength;
};

} // namespace Zv::Plot
