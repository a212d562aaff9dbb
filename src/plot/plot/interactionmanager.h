#pragma once

#include "plot/types/projectnodeid.h"

#include <QObject>
#include <QtGlobal>

namespace Zv::Plot {

class Config;
class FPSPlot;
class InteractionHost;
class ProjectNode;

// Decides what a left drag on the plot does and which cursor the plot shows. From the
// modifiers and the left-drag flag of the surface's mouse position, and from whether a marker
// is under the mouse, it chooses one of four states: normal (a drag pans), rectangle zoom
// (Shift), rectangle selection (Ctrl) and marker interaction (the plot neither pans nor
// selects, so that the marker can be handled). A gesture that started keeps its state while
// the mouse passes over a marker. The state switches the surface's range drag, its selection
// interactions and its selection-rectangle mode, and sets the plot's cursor.
//
// The plot widget creates and owns it (no parent) and calls updateInteractionState when the
// mouse enters or leaves, when the closest plottable changes and after every mouse position
// the marker manager has handled. GUI thread only.
class InteractionManager : public QObject
{
    Q_OBJECT

public:
    enum class State : qint32 {
        Normal = 0,
        RectZoom = 1,
        RectSelection = 2,
        MarkerInteraction = 3
    };

    // configuration may be null: the options keep their defaults (both on).
    InteractionManager(InteractionHost &host, FPSPlot &surface, Config *configuration);

    State state() const { return m_state; }
    bool isDragging() const { return m_drag; }
    bool isDragSelectedOnly() const { return m_dragSelectedOnly; }
    bool isDragNoneSelected() const { return m_dragNoneSelected; }

public slots:
    void updateInteractionState();
    void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    void applyState();
    void setSelectionInteractions(bool enabled);
    int normalCursorShape() const;
    void setCursorShape(int shape);

    InteractionHost &m_host;
    FPSPlot &m_surface;
    State m_state = State::Normal;
    bool m_drag = false;
    bool m_dragSelectedOnly = true;
    bool m_dragNoneSelected = true;
};

} // namespace Zv::Plot
