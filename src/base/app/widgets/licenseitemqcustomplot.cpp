/*
 * Fills the inherited credit fields for the plotting library. The version comes from a macro that
 * must expand to a string literal, because QStringLiteral accepts nothing else; the other fields
 * are fixed.
 */
#include "base/app/widgets/licenseitemqcustomplot.h"

namespace Zv::Base::App {

LicenseItemQCustomPlot::LicenseItemQCustomPlot()
{
    name = QStringLiteral("QCustomPlot");
    description = QStringLiteral("Qt C++ widget for plotting and data visualization");
    version = QStringLiteral(CURVALO_QCUSTOMPLOT_VERSION);
    licenseShortName = QStringLiteral("GPLv3");
    licenseName = QStringLiteral("GNU General Public License v.3");
    homepage = QStringLiteral("https://www.qcustomplot.com");
    licensePage = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");
    licenseTextResource = QStringLiteral(":/license/Licenses/License_QCustomPlot.txt");
}

} // namespace Zv::Base::App
