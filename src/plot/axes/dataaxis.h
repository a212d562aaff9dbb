#pragma once

#include "plot/axes/axis.h"

namespace Zv::Plot {

// An axis of tag values, shown as numbers. The narrowest visible range is 0.0001. Counts as
// binary while binary detection is on and its data holds 0 and 1 only. GUI thread only.
class DataAxis : public Axis
{
    Q_OBJECT

public:
    DataAxis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
             const SourceType &sourceType, Types::AxisDirection direction);
    ~DataAxis() override;

    bool isTimeAxis() const override { return false; }
    bool addSource(const UniqueSourceID &id) override;
    bool insertSource(std::unique_ptr<AxisSource> source) override;
    std::unique_ptr<AxisSource> createSource(const UniqueSourceID &id) override;
    bool hasSource(const UniqueSourceID &id) const override;
    // The width as the first source writes a value; "---" for an invalid range.
    QString rangeWidthText(const Range &range) const override;
    std::unique_ptr<AxisLocationEditor>
    createLocationEditor(QWidget *parent, int mode, const Types::DoubleValue &initial) override;
    std::unique_ptr<AxisRangeEditor> createRangeEditor(QWidget *parent) override;
    double minimumResolution() const override { return 0.0001; }
    Range rangeWidthLimit() const override;
    // Tags only, and only those the dataset flags as plottable.
    bool acceptsSource(const UniqueSourceID &id) const override;
    bool isBinary() const override;

public slots:
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node) override;
};

} // namespace Zv::Plot
