/*
 * Defines the interface's virtual destructor out of line, in this one place.
 */
#include "plot/data/orderedcolumntexts.h"

namespace Zv::Plot {

OrderedColumnTexts::~OrderedColumnTexts() = default;

} // namespace Zv::Plot
