#pragma once

class QCPPainter;

namespace Zv::Plot {

// Whether the painter draws the screen's pixels of a chart: a raster device, no export (vector
// output or a picture saved at any scale) and no scaling. Drawing that may trade exactness for
// speed where the eye cannot tell does so only then.
bool paintsScreenPixels(const QCPPainter &painter);

} // namespace Zv::Plot
