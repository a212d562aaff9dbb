/*
 * Converts a vector of indices to dotted text and back, with "-" for noIndex both ways: 3,
 * noIndex, 12 is written as "3.-.12".
 */
#include "plot/project/indexpath.h"

#include <QStringRef>
#include <QVector>

namespace Zv::Plot {

bool parseIndexPath(const QString &text, std::vector<unsigned> &out)
{
    out.clear();
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    for (const QStringRef &part : parts) {
        if (part == QLatin1String("-")) {
            out.push_back(noIndex);
            continue;
        }
        bool ok = false;
        const unsigned value = part.toUInt(&ok, 10);
        // An empty part is no number, so "", "1." and "1..2" are all refused.
        if (!ok)
            return false;
        out.push_back(value);
    }
    return !out.empty();
}

QString indexPathToText(const std::vector<unsigned> &indices)
{
    // This case does not survive a round trip: "0" parses to a path with the one index 0.
    if (indices.empty())
        return QStringLiteral("0");
    QString text;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('.');
        if (indices[i] == noIndex)
            text += QLatin1Char('-');
        else
            text += QString::number(indices[i]);
    }
    return text;
}

} // namespace Zv::Plot
