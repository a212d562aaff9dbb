#pragma once

#include <memory>
#include <vector>

namespace Zv::Base::App {
class LicenseItem;
}

namespace Zv::Plot {

// The outside components the GUI program credits in its About box: those of the window
// framework (Qt and the icon set), then the plotting library QCustomPlot, which the program
// links and whose licence text it bundles.
std::vector<std::unique_ptr<Base::App::LicenseItem>>
programLicenseItems(std::vector<std::unique_ptr<Base::App::LicenseItem>> frameworkItems);

} // namespace Zv::Plot
