#include "plot/project/indexpath.h"

#include <QStringRef>
#include <QVector>

namespace Zv::Plot {

bool parseIndexPath(const QString &text, std::vector<unsigned> &out)
{
    std::vector<unsigned> result;
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    for (const QStringRef &part : parts) {
        if (part == QLatin1String("-")) {
            result.push_back(noIndex);
            continue;
        }
        bool ok = false;
        const unsigned value = part.toUInt(&ok, 10);
        if (!ok)
            return false;
        result.push_back(value);
    }
    if (result.empty())
        return false;
    out = std::move(result);
    return true;
}

QString indexPathText(const std::vector<unsigned> &indices)
{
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
