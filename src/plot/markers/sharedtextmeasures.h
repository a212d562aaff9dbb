#pragma once

#include <Qt>

class QFont;
class QFontMetrics;
class QRect;
class QString;

namespace Zv::Plot {

// The rectangle of the text in the flags as the metrics give it for drawing at (0, 0), from a
// store shared by all measured text items: many of them show the same text in the same font
// (the marker labels of every plot read "M0", "M1" and their values, with an arrow when the value
// lies off the range), and an item that changes its text would otherwise lay the new text out
// again, item by item. GUI thread only.
QRect sharedTextRect(const QFont &font, const QFontMetrics &metrics, int dpiX, int dpiY, int flags,
                     const QString &text);

} // namespace Zv::Plot
