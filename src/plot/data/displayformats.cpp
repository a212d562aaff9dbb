/*
 * Keeps one shared list of display format strings and builds source names by filling placeholders
 * in its first two entries, so an edit to the list shows in the next name built.
 */
#include "plot/data/displayformats.h"

namespace Zv::Plot {

namespace {

// Entries are found by position, so a new one must not shift those before it.
QStringList defaultDisplayFormats()
{
    const QString time = QStringLiteral("hh:mm:ss.zzz");
    // The arguments are placeholders themselves: this yields "%n [%d.%t]", filled in per source
    // later.
    return {QStringLiteral("%1 [%2.%3]").arg(QStringLiteral("%n"), QStringLiteral("%d"),
                                              QStringLiteral("%t")),
            QStringLiteral("Time [%1]").arg(QStringLiteral("%d")),
            QStringLiteral("%1, %2 (%3)").arg(QStringLiteral("%h"), QStringLiteral("%v"),
                                              QStringLiteral("%g")),
            QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"),
            QStringLiteral("yyyy-MMM-dd HH:mm:ss.zzz"),
            QStringLiteral("yyyy-MMM-dd hh:mm:ss.zzz"),
            QStringLiteral("MMM-dd hh:mm:ss.zzz"),
            QStringLiteral("ddd hh:mm:ss.zzz"),
            time,
            time,
            time,
            time};
}

} // namespace

// Callers can write through the reference, but must keep at least two entries for the at() calls
// below.
QStringList &displayFormats()
{
    static QStringList formats = defaultDisplayFormats();
    return formats;
}

QString sourceDisplayName(const QString &tagName, unsigned dataSetIndex, unsigned tagIndex)
{
    // With the default format, "speed", 2 and 5 give "speed [2.5]".
    QString text = displayFormats().at(0);
    text.replace(QLatin1String("%n"), tagName);
    text.replace(QLatin1String("%d"), QString::number(dataSetIndex));
    text.replace(QLatin1String("%t"), QString::number(tagIndex));
    return text;
}

QString timeSourceDisplayName(unsigned dataSetIndex)
{
    QString text = displayFormats().at(1);
    text.replace(QLatin1String("%d"), QString::number(dataSetIndex));
    return text;
}

} // namespace Zv::Plot
