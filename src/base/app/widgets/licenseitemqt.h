#pragma once

#include "base/app/widgets/licenseitem.h"

namespace Zv::Base::App {

// Credits the Qt framework, with the version the program runs on.
class LicenseItemQt : public LicenseItem
{
public:
    LicenseItemQt();
};

} // namespace Zv::Base::App
