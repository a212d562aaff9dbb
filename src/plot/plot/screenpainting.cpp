#include "plot/plot/screenpainting.h"

#include <qcustomplot.h>

#include <QPaintEngine>

namespace Zv::Plot {

bool paintsScreenPixels(const QCPPainter &painter)
{
    const QCPPainter::PainterModes modes = painter.modes();
    if (modes.testFlag(QCPPainter::pmVectorized) || modes.testFlag(QCPPainter::pmNoCaching)
        || modes.testFlag(QCPPainter::pmNonCosmetic))
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster
            && painter.deviceTransform().type() <= QTransform::TxTranslate;
}

} // namespace Zv::Plot
