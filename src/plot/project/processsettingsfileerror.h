#pragma once

#include "plot/project/settingsfileerror.h"

namespace Zv::Plot {

// The settings file was read but its tree could not be loaded into the node tree.
class ProcessSettingsFileError : public SettingsFileError
{
public:
    ProcessSettingsFileError(const QString &fileName, const std::list<QString> &errors)
        : SettingsFileError("Process SettingsFile Error", fileName, errors)
    { }
};

} // namespace Zv::Plot
