#pragma once

#include "base/app/widgets/licenseitem.h"

namespace Zv::Base::App {

// Credits the plotting library, as the program links it: QCustomPlot from Debian under the
// GNU General Public License version 3.
class LicenseItemQCustomPlot : public LicenseItem
{
public:
    LicenseItemQCustomPlot();
};

} // namespace Zv::Base::App
