/*
 * Fills the inherited credit fields for Qt. qVersion() reports the library loaded at run time,
 * which can be newer than the one the program was compiled against.
 */
#include "base/app/widgets/licenseitemqt.h"

#include <QtGlobal>

namespace Zv::Base::App {

LicenseItemQt::LicenseItemQt()
{
    name = QStringLiteral("Qt");
    description = QStringLiteral("Cross-platform application development framework");
    version = QString::fromLatin1(qVersion());
    licenseShortName = QStringLiteral("LGPLv3");
    licenseName = QStringLiteral("GNU Lesser General Public License v.3");
    homepage = QStringLiteral("https://www.qt.io");
    licensePage = QStringLiteral("https://www.gnu.org/licenses/lgpl-3.0.html");
    licenseTextResource = QStringLiteral(":/license/Licenses/License_Qt.txt");
}

} // namespace Zv::Base::App
