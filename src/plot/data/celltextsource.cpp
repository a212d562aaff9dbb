/*
 * Anchors the interface by defining its virtual destructor out of line.
 */
#include "plot/data/celltextsource.h"

namespace Zv::Plot {

CellTextSource::~CellTextSource() = default;

} // namespace Zv::Plot
