#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot::Types {

// One step of panning the plot of a data view.
enum class PanDirection : qint32 { Left = 0, Right = 1, Up = 2, Down = 3 };

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::PanDirection)
