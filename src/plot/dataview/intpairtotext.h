#pragma once

#include <QString>

namespace Zv::Plot {

// The two numbers as an index path, "a.b", with -1 written as "-": (3, 7) gives "3.7" and
// (-1, 2) gives "-.2". The key of a source (dataset index, tag index) in a data view's project
// nodes.
QString intPairToText(int a, int b);

} // namespace Zv::Plot
