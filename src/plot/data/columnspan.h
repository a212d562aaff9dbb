#pragma once

#include <cstddef>

namespace Zv::Plot {

// A stored column of a dataset read in place: the first value and the number of values stored.
// A view: it stays valid until the dataset changes (values appended, storage compacted), so a
// reader asks for it again each time it starts reading. Empty (null, 0) where nothing is stored.
template<typename T>
struct ColumnSpan
{
    const T *data = nullptr;
    std::size_t size = 0;
};

} // namespace Zv::Plot
