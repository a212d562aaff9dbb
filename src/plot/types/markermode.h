#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// What a click on the plot does with markers, as the marker layer reads it; a new plot starts
// with mode 4.
using MarkerMode = qint32;

} // namespace Zv::Plot::Types
