#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot::Types {

// The per-plottable settings the plot writes into a plottable and reports with
// plottableSettingChanged: the alpha of the Fill highlight and the pen width of the Line highlight.
enum class PlottableSettingId : qint32 { FillAlpha = 0, LineWidth = 1 };

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::PlottableSettingId)
