/*
 * Answers the framework window's questions about the program: its names, logo, version, history
 * and credits. The logo and the history come from Qt resource paths.
 */
#include "programwindow.h"

#include "base/app/widgets/licenseitem.h"
#include "plot/app/widgets/programlicenseitems.h"

#include <QFile>
#include <QPixmap>

QString ProgramWindow::applicationName() const
{
    return QStringLiteral("Curvalo");
}

QString ProgramWindow::fullApplicationName() const
{
    return QStringLiteral("Curvalo");
}

QPixmap ProgramWindow::aboutLogo(int position) const
{
    // Position 2 alone has a picture; any other gets a null pixmap.
    if (position == 2)
        return QPixmap(QStringLiteral(":/images/Resources/Curvalo_Logo.png"));
    return QPixmap();
}

QString ProgramWindow::floatingPointDescription() const
{
    return QStringLiteral("%1-bit IEC 559/IEEE 754").arg(32);
}

void ProgramWindow::readVersionInfo(Zv::Base::App::VersionInfo &info) const
{
    // Clears what the caller's object held, so that no old value stays beside what is read next.
    info = Zv::Base::App::VersionInfo();
    info.readFromResources();
}

QString ProgramWindow::versionHistoryText() const
{
    // A history that cannot be opened shows as "<?>", not as an error.
    QFile file(QStringLiteral(":/version/version_history.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<?>");
    return QString::fromUtf8(file.readAll());
}

std::vector<std::unique_ptr<Zv::Base::App::LicenseItem>> ProgramWindow::thirdPartyLicenseItems() const
{
    return Zv::Plot::programLicenseItems(MainWindow::thirdPartyLicenseItems());
}
