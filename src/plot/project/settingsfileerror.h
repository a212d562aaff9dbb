#pragma once

#include <QString>

#include <list>
#include <stdexcept>

namespace Zv::Plot {

// A settings file that could not be used: its name and what went wrong with it.
class SettingsFileError : public std::runtime_error
{
public:
    const QString &fileName() const { return m_fileName; }
    const std::list<QString> &errors() const { return m_errors; }

protected:
    SettingsFileError(const char *what, const QString &fileName, const std::list<QString> &errors)
        : std::runtime_error(what)
        , m_fileName(fileName)
        , m_errors(errors)
    { }

private:
    QString m_fileName;
    std::list<QString> m_errors;
};

} // namespace Zv::Plot
