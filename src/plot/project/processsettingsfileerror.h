#pragma once

#include <QString>

#include <list>
#include <stdexcept>

namespace Zv::Plot {

// The settings file was read but its tree could not be loaded into the node tree.
class ProcessSettingsFileError : public std::runtime_error
{
public:
    ProcessSettingsFileError(const QString &fileName, const std::list<QString> &errors)
        : std::runtime_error("Process SettingsFile Error")
        , m_fileName(fileName)
        , m_errors(errors)
    { }

    const QString &fileName() const { return m_fileName; }
    const std::list<QString> &errors() const { return m_errors; }

private:
    QString m_fileName;
    std::list<QString> m_errors;
};

} // namespace Zv::Plot
