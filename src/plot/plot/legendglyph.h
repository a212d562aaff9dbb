#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QPen;

namespace Zv::Plot {

// The size, in pixels, at which a plot's legend picture is shown.
inline constexpr QSize legendGlyphSize(32, 14);

// A plot's line with its data-point shape (a QCPScatterStyle::ScatterShape) in the middle, as
// the chart's legend draws them, drawn at scale times legendGlyphSize on a clear background.
QImage legendGlyphImage(const QPen &pen, int scatterShape, qreal scale = 1);
// That picture as an HTML image shown at legendGlyphSize: a PNG data URL drawn four times as
// large, so that it stays sharp in print and needs neither a file nor a font with a symbol
// for the shape.
QString legendGlyphHtml(const QPen &pen, int scatterShape);

} // namespace Zv::Plot
