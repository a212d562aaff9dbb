#pragma once

#include "plot/axes/timeaxislocationeditor.h"
#include "plot/markers/markerlocationeditor.h"

#include <memory>
#include <set>

namespace Zv::Plot {

class MarkerLocationEditorImpl;
class PlottableMarker;

// The horizontal position of plottable markers on a time axis: a free-location editor whose
// target is the markers. It shows the first marker's position and follows it; applying moves
// every marker there through its plottable.
class TimeMarkerLocationEditor : public TimeAxisLocationEditor, public MarkerLocationEditor
{
    Q_OBJECT
    Q_INTERFACES(Zv::Plot::MarkerLocationEditor)

public:
    TimeMarkerLocationEditor(Axis &axis, const std::set<PlottableMarker *> &markers,
                          QWidget *parent = nullptr);
    ~TimeMarkerLocationEditor() override;

    MarkerLocationEditorImpl &impl() const { return *m_impl; }

    int markersPositionType() const override;
    bool keepPosition() const override;
    void setKeepPosition(bool keep) override;
    void notifyObjectChanged() override;

public slots:
    void onMarkerChanged(Zv::Plot::PlottableMarker &marker);

protected:
    void applyLocation(const Types::DoubleValue &location) override;
    bool differsFromTarget(const Types::DoubleValue &location) const override;

private:
    std::unique_ptr<MarkerLocationEditorImpl> m_impl;
};

} // namespace Zv::Plot
