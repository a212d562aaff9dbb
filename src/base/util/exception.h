#pragma once

#include <memory>
#include <stdexcept>
#include <string>

class QString;

namespace Zv::Base::App {
class VersionInfo;
}

namespace Zv::Base::Util {

// Base of the exceptions that end start-up or reveal a programming error.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string &message);
    explicit Exception(const char *message);
    explicit Exception(const QString &message);
};

// An identifier registered twice. The message is "Duplicate ID".
class DuplicateIdException : public Exception
{
public:
    explicit DuplicateIdException(int id);
    int id() const { return m_id; }

private:
    int m_id;
};

// An operation called in a state that does not allow it.
class InvalidOperationException : public Exception
{
public:
    explicit InvalidOperationException(const std::string &message);
    explicit InvalidOperationException(const char *message);
    explicit InvalidOperationException(const QString &message);
};

// The program's version information could not be read. The message is
// "Invalid version". Constructor and version() are defined with VersionInfo
// (curvalo_base_app).
class InvalidVersionException : public Exception
{
public:
    explicit InvalidVersionException(const App::VersionInfo &version);
    const App::VersionInfo &version() const;

private:
    std::shared_ptr<const App::VersionInfo> m_version;
};

} // namespace Zv::Base::Util
