#pragma once

namespace Zv::Plot {

// Registers the plot's value types under the names that signals use, so that signal spies and
// queued connections can carry them. Safe to call repeatedly.
void registerAxisMetaTypes();

} // namespace Zv::Plot
