/*
 * Fills the inherited credit fields with fixed texts for the icon set. The constructor sets only
 * the resource path of the licence text and leaves licenseText itself for the About box to load.
 */
#include "base/app/widgets/licenseitemicons8.h"

namespace Zv::Base::App {

LicenseItemIcons8::LicenseItemIcons8()
{
    name = QStringLiteral("Tango Icon Library");
    description = QStringLiteral("Tango desktop icon set (Debian package tango-icon-theme)");
    version = QStringLiteral("0.8.90");
    licenseShortName = QStringLiteral("Public Domain");
    licenseName = QStringLiteral("Public Domain Dedication");
    homepage = QStringLiteral("http://tango.freedesktop.org/Tango_Icon_Library");
    licensePage = QStringLiteral("https://creativecommons.org/licenses/publicdomain/");
    licenseTextResource = QStringLiteral(":/license/Licenses/License_Icons8.txt");
}

} // namespace Zv::Base::App
