#pragma once

#include <QString>

namespace Zv::Base::App {

// One outside component credited in the About box.
class LicenseItem
{
public:
    virtual ~LicenseItem() = default;

    QString name;
    QString description;
    QString version;
    QString versionDetails;
    QString licenseShortName;
    QString licenseName;
    QString homepage;
    QString licensePage;
    QString licenseTextResource;
    // Filled by the About box from licenseTextResource.
    QString licenseText;
};

} // namespace Zv::Base::App
