#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace Bench {

// The lines a benchmark prints: one per figure, "<bench> <figure> <value> <unit>", with figure
// and unit single words (scripts/bench collects them over several runs), and the machine's
// load before and after ("# <bench> uptime start: ..."), so that each figure can be read
// against how busy the machine was. Other lines start with "#".
//
// A benchmark that runs parts of itself in child processes creates its Report in the parent
// only with the uptime lines (withUptime), and in each child without them.
class Report
{
public:
    explicit Report(const char *bench, bool withUptime = true)
        : m_bench(bench)
        , m_withUptime(withUptime)
    {
        if (m_withUptime)
            uptime("start");
    }
    ~Report()
    {
        if (m_withUptime)
            uptime("end");
        std::fflush(stdout);
    }
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    void figure(const QString &name, double value, const char *unit, int decimals = 1) const
    {
        std::printf("%s %s %.*f %s\n", m_bench.constData(), qPrintable(name), decimals, value,
                    unit);
        std::fflush(stdout);
    }

    // A line of context ("# <bench> <text>").
    void note(const QString &text) const
    {
        std::printf("# %s %s\n", m_bench.constData(), qPrintable(text));
        std::fflush(stdout);
    }

    // What `uptime` prints: the time, how long the machine is up, the load averages.
    static QByteArray uptimeText()
    {
        if (FILE *pipe = ::popen("uptime", "r")) {
            char line[256] = {};
            const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
            ::pclose(pipe);
            if (read)
                return QByteArray(line).trimmed();
        }
        QFile loads(QStringLiteral("/proc/loadavg"));
        return loads.open(QIODevice::ReadOnly) ? "load average: " + loads.readAll().trimmed()
                                               : QByteArray("unknown");
    }

private:
    void uptime(const char *when) const
    {
        std::printf("# %s uptime %s: %s\n", m_bench.constData(), when, uptimeText().constData());
        std::fflush(stdout);
    }

    QByteArray m_bench;
    bool m_withUptime;
};

} // namespace Bench
