/*
 * Converts report settings, held as plain ints, to text, back from text and into a QVariant;
 * orientation uses its EnumTraits table, while page sizes and composition modes use the lookup
 * maps of typenames.h.
 */
#include "plot/types/reporttexts.h"

#include "plot/types/typenames.h"

#include <QVariant>

namespace Zv::Plot::Types {

QString pageOrientationToText(int orientation)
{
    return enumLabel<QPageLayout::Orientation>(orientation);
}

bool pageOrientationFromText(const QString &text, int &out)
{
    return parseEnumKeyword<QPageLayout::Orientation>(text, out);
}

bool pageOrientationToVariant(const int &orientation, QVariant &out)
{
    out = QVariant(pageOrientationToText(orientation));
    return true;
}

QString pageSizeToText(int id)
{
    return pageSizeNames().value(id);
}

bool pageSizeFromText(const QString &text, int &out)
{
    const QString lower = text.toLower();
    const QMap<QString, int> &byName = pageSizesByName();
    // Each key is lower-cased as well, so case is ignored on both sides, which a direct lookup in
    // the map would not do.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.key().toLower() == lower) {
            out = it.value();
            return true;
        }
    }
    return false;
}

bool pageSizeToVariant(const int &id, QVariant &out)
{
    out = QVariant(pageSizeToText(id));
    return true;
}

QString compositionModeToText(int mode)
{
    return compositionModeNames().value(static_cast<QPainter::CompositionMode>(mode),
                                        QStringLiteral("error"));
}

bool compositionModeFromText(const QString &text, int &out)
{
    const auto &byName = compositionModesByName();
    // Only the searched text is lower-cased here, so a key of this map must itself be lower case
    // to be found.
    const auto it = byName.constFind(text.toLower());
    if (it == byName.cend())
        return false;
    out = static_cast<int>(it.value());
    return true;
}

bool compositionModeToVariant(const int &mode, QVariant &out)
{
    out = QVariant(compositionModeToText(mode));
    return true;
}

} // namespace Zv::Plot::Types
