#pragma once

namespace Zv::Plot {

class FPSPlot;

// Holds the redraws of every drawing surface while it lives; holds may nest. A surface asked to
// redraw meanwhile, fully or one marker layer, is noted instead, and redrawn once through its
// throttle when the last hold ends. Meant for long batches of changes, such as restoring a
// project, where every change would otherwise pay a full redraw of its plot.
//
// GUI thread only.
class RedrawHold
{
public:
    RedrawHold();
    ~RedrawHold();
    RedrawHold(const RedrawHold &) = delete;
    RedrawHold &operator=(const RedrawHold &) = delete;

    static bool isActive();
    // Notes the surface when a hold is active; false (nothing noted) otherwise.
    static bool note(FPSPlot &surface);
    // Forgets a surface that goes away.
    static void forget(FPSPlot &surface);
    // Redraws every noted surface now and forgets them; the hold stays.
    static void redrawNoted();
    // Redraws the noted surfaces that show some of themselves on screen now and forgets them;
    // hidden and covered ones stay noted. The hold stays.
    static void redrawNotedShown();
    static int notedCount();
};

} // namespace Zv::Plot
