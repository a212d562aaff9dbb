/*
 * Hands each message to std::runtime_error, which keeps its own copy. A QString is stored as
 * UTF-8, so what() must be decoded as UTF-8. DuplicateIdException carries the ID in a member,
 * since the message does not contain it.
 */
#include "base/util/exception.h"

#include <QString>

namespace Zv::Base::Util {

Exception::Exception(const std::string &message)
    : std::runtime_error(message)
{ }

Exception::Exception(const char *message)
    : std::runtime_error(message)
{ }

Exception::Exception(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

DuplicateIdException::DuplicateIdException(int id)
    : Exception("Duplicate ID")
    , m_id(id)
{ }

InvalidOperationException::InvalidOperationException(const std::string &message)
    : Exception(message)
{ }

InvalidOperationException::InvalidOperationException(const char *message)
    : Exception(message)
{ }

InvalidOperationException::InvalidOperationException(const QString &message)
    : Exception(message)
{ }

} // namespace Zv::Base::Util
