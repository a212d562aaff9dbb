/*
 * Takes over the framework's licence items, appends one for QCustomPlot and moves the list back to
 * the caller.
 */
#include "plot/app/widgets/programlicenseitems.h"

#include "base/app/widgets/licenseitemqcustomplot.h"

namespace Zv::Plot {

std::vector<std::unique_ptr<Base::App::LicenseItem>>
programLicenseItems(std::vector<std::unique_ptr<Base::App::LicenseItem>> frameworkItems)
{
    frameworkItems.push_back(std::make_unique<Base::App::LicenseItemQCustomPlot>());
    return frameworkItems;
}

} // namespace Zv::Plot
