/*
 * Supplies display names for date orders, page sizes and painter composition modes, with lookups
 * from name back to value for the last two. The maps are function-local statics, built on the
 * first call and then handed out by const reference. In each pair one map is made by inverting the
 * other: pageSizeNames reads pageSizesByName, and compositionModesByName reads
 * compositionModeNames. A change to a source map therefore shows up in both directions.
 */
#include "plot/types/typenames.h"

#include <QPageSize>

namespace Zv::Plot::Types {

namespace {

constexpr int lastPageSizeId = 118;

} // namespace

QString csvColumnDateFormatName(CSVColumnDateFormat format)
{
    // The position is the numeric value of the format, so reordering the enum would give wrong
    // names without a compile error.
    static const char *const names[]
            = {"Date YMD", "Date YDM", "Date MYD", "Date MDY", "Date DYM", "Date DMY"};
    const int value = static_cast<int>(format);
    // The bound is the last index of the table and has to grow with it: 5 gives "Date DMY", 6
    // gives "Error".
    if (value < 0 || value > 5)
        return QStringLiteral("Error");
    return QString::fromLatin1(names[value]);
}

const QMap<QString, int> &pageSizesByName()
{
    static const QMap<QString, int> map = [] {
        QMap<QString, int> result;
        // Ascending order decides which id keeps a shared name, because each assignment overwrites
        // the entry of a lower id.
        for (int id = 0; id <= lastPageSizeId; ++id)
            result[QPageSize::name(static_cast<QPageSize::PageSizeId>(id))] = id;
        return result;
    }();
    return map;
}

const QMap<int, QString> &pageSizeNames()
{
    static const QMap<int, QString> map = [] {
        QMap<int, QString> result;
        const QMap<QString, int> &byName = pageSizesByName();
        // Each id was stored under one name, so nothing is overwritten while inverting.
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            result[it.value()] = it.key();
        return result;
    }();
    return map;
}

const QMap<QPainter::CompositionMode, QString> &compositionModeNames()
{
    static const QMap<QPainter::CompositionMode, QString> map = [] {
        // The position is the numeric value of Qt's enumerator, for example 0 for SourceOver, 12
        // for Plus and 37 for NotDestination. A name inserted in the middle would shift all those
        // behind it.
        static const char *const names[] = {"SourceOver",
                                            "DestinationOver",
                                            "Clear",
                                            "Source",
                                            "Destination",
                                            "SourceIn",
                                            "DestinationIn",
                                            "SourceOut",
                                            "DestinationOut",
                                            "SourceAtop",
                                            "DestinationAtop",
                                            "Xor",
                                            "Plus",
                                            "Multiply",
                                            "Screen",
                                            "Overlay",
                                            "Darken",
                                            "Lighten",
                                            "ColorDodge",
                                            "ColorBurn",
                                            "HardLight",
                                            "SoftLight",
                                            "Difference",
                                            "Exclusion",
                                            "SourceOrDestination",
                                            "SourceAndDestination",
                                            "SourceXorDestination",
                                            "NotSourceAndNotDestination",
                                            "NotSourceOrNotDestination",
                                            "NotSourceXorDestination",
                                            "NotSource",
                                            "NotSourceAndDestination",
                                            "SourceAndNotDestination",
                                            "NotSourceOrDestination",
                                            "SourceOrNotDestination",
                                            "ClearDestination",
                                            "SetDestination",
                                            "NotDestination"};
        QMap<QPainter::CompositionMode, QString> result;
        // The count comes from the table itself, so an appended name is picked up without touching
        // the loop.
        for (int mode = 0; mode < int(sizeof(names) / sizeof(names[0])); ++mode)
            result[static_cast<QPainter::CompositionMode>(mode)] = QString::fromLatin1(names[mode]);
        return result;
    }();
    return map;
}

const QMap<QString, QPainter::CompositionMode> &compositionModesByName()
{
    static const QMap<QString, QPainter::CompositionMode> map = [] {
        QMap<QString, QPainter::CompositionMode> result;
        const auto &names = compositionModeNames();
        // Only the keys are folded to lower case, so callers have to fold their text too:
        // "sourceover" is found, "SourceOver" is not. No two names differ by case alone, so no
        // mode is lost.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            result[it.value().toLower()] = it.key();
        return result;
    }();
    return map;
}

} // namespace Zv::Plot::Types
