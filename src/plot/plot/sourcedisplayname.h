#pragma once

#include "plot/types/uniquesourceid.h"

#include <QString>

namespace Zv::Plot {

// How the plot's messages name a source: the display name the settings' formats give it.
QString sourceDisplayName(const UniqueSourceID &source);

} // namespace Zv::Plot
