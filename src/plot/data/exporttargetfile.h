#pragma once

#include "base/platform/replacementfile.h"

namespace Zv::Plot {

// The file an export writes: a temporary file beside the target, put in its place only when
// every byte was written; an export removes the temporary files that killed exports left.
using ExportTargetFile = Base::Platform::ReplacementFile;

} // namespace Zv::Plot
