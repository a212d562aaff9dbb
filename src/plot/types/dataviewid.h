#pragma once

#include <QtGlobal>

namespace Zv::Plot::Types {

// A data view, unique among the open data views; its project element's unique id is this
// number written in decimal.
using DataViewID = quint32;

} // namespace Zv::Plot::Types
