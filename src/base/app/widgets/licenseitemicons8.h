#pragma once

#include "base/app/widgets/licenseitem.h"

namespace Zv::Base::App {

// Credits the icon set the program ships: the public-domain Tango icons.
class LicenseItemIcons8 : public LicenseItem
{
public:
    LicenseItemIcons8();
};

} // namespace Zv::Base::App
