#pragma once

#include <QString>

#include <list>
#include <stdexcept>

namespace Zv::Plot {

// The settings file exists but could not be read (not XML, syntax errors, not readable).
class ParseSettingsFileError : public std::runtime_error
{
public:
    ParseSettingsFileError(const QString &fileName, const std::list<QString> &errors)
        : std::runtime_error("Open SettingsFile Error")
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
