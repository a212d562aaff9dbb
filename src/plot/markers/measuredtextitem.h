#pragma once

class QCPAbstractItem;
class QCPItemText;
class QCPLayer;
class QCPLayerable;
class QCustomPlot;

namespace Zv::Plot {

class FPSPlot;

// Text items of the chart that measure their text once for as long as its text, font and
// alignment stay the same. The chart's own text item lays its text out twice whenever it is
// drawn (once to measure the box, once to draw the text) and once more whenever it is hit-tested
// or one of its anchors is asked for; with thousands of marker labels that layout is most of what
// drawing the labels costs. These items draw and answer exactly as the chart's own: the same box,
// the same text drawn by the same call. A measure taken for one resolution of a paint device is
// reused for that resolution only; a rotated text, and drawing that is not of the screen's pixels
// (an export, a scaled picture), is measured every time. The measures are shared by all items
// (many show the same texts), and on the screen items that look alike (the same text, font,
// box and place within a pixel) are copied from one picture of the look where that gives the
// same pixels.
//
// The functions make such an item where FPSPlot's functions of the same names make a chart item.
// GUI thread only, as every chart item.
QCPItemText *newMeasuredTextItem(QCustomPlot *plot);
QCPItemText *addMeasuredTextItemAt(FPSPlot &surface, QCPLayerable *place, QCPLayer *layer);
QCPItemText *addMeasuredTextItemAfter(FPSPlot &surface, QCPAbstractItem &previous);

} // namespace Zv::Plot
