#pragma once

#include "plot/project/settingsfileerror.h"

namespace Zv::Plot {

// The settings file exists but could not be read (not XML, syntax errors, not readable).
class ParseSettingsFileError : public SettingsFileError
{
public:
    ParseSettingsFileError(const QString &fileName, const std::list<QString> &errors)
        : SettingsFileError("Open SettingsFile Error", fileName, errors)
    { }
};

} // namespace Zv::Plot
