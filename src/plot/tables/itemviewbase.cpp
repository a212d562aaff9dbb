/*
 * Keeps the destructor of the shared base out of line.
 */
#include "plot/tables/itemviewbase.h"

namespace Zv::Plot {

ItemViewBase::~ItemViewBase() = default;

} // namespace Zv::Plot
