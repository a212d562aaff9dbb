#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot::Types {

// One step of zooming the plot of a data view.
enum class ZoomDirection : qint32 {
    InHorizontal = 0,
    OutHorizontal = 1,
    InVertical = 2,
    OutVertical = 3
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::ZoomDirection)
