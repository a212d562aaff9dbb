#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace TestCommon {

// The process's local time zone (TZ) for the life of the object; the zone before it comes back
// when it goes. Local times read, shown and converted after set() are in the new zone.
class LocalTimeZone
{
public:
    explicit LocalTimeZone(const char *zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        set(zone);
    }
    ~LocalTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone &) = delete;
    LocalTimeZone &operator=(const LocalTimeZone &) = delete;

    void set(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    const bool m_hadZone;
    const QByteArray m_before;
};

} // namespace TestCommon
