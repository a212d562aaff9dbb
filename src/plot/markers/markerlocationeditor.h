#pragma once

#include "plot/axes/doublevalue.h"

#include <QtPlugin>

#include <memory>
#include <set>

class QWidget;

namespace Zv::Plot {

class Axis;
class AxisLocationEditor;
class PlottableMarker;

// What the marker position dialog asks of a marker location editor besides its axis editor
// interface: the position type most of its markers have, and whether applying a location keeps
// the markers where they are put (or snaps them onto the data).
class MarkerLocationEditor
{
public:
    // The most frequent Types::MarkerPositionType among the markers; Anywhere without markers.
    virtual int markersPositionType() const = 0;
    virtual bool keepPosition() const = 0;
    // A changed flag places every marker again with it.
    virtual void setKeepPosition(bool keep) = 0;
    // Emits the editor's objectChanged.
    virtual void notifyObjectChanged() = 0;

protected:
    ~MarkerLocationEditor() = default;
};

// The editor of the horizontal position of markers on axis (their plottables' horizontal axis):
// a time or data marker location editor, initialized at once with initial. The axis creates
// its other editors itself; this one lives with the markers.
std::unique_ptr<AxisLocationEditor> createMarkerLocationEditor(
        Axis &axis, QWidget *parent, const std::set<PlottableMarker *> &markers,
        const Types::DoubleValue &initial);

} // namespace Zv::Plot

Q_DECLARE_INTERFACE(Zv::Plot::MarkerLocationEditor, "MarkerLocationEditor")
