#pragma once

#include <QMetaType>
#include <QString>

namespace Zv::Plot::Types {

// Horizontal axes are drawn below the plot area, vertical ones at its left.
enum class AxisDirection : qint32 { Horizontal = 0, Vertical = 1 };

// "X" for horizontal, "Y" for vertical.
QString axisDirectionText(AxisDirection direction);

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::AxisDirection)
