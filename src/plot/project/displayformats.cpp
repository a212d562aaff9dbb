/*
 * Keeps the table of format texts and builds source names from it. There is one shared table
 * behind displayFormats(): it starts with the built-in texts, and readDisplayFormats() writes the
 * texts of the node tree over them. The two name functions look their format up at each call, so a
 * name follows what the table holds at that moment.
 */
#include "plot/project/displayformats.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/displayformatmarkers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace {

namespace Markers = Types::DisplayFormatMarkers;

// Replaces the markers of the format in one left-to-right pass: text put in for one marker is
// never searched for another.
QString expandMarkers(const QString &format, const QString *const *markers,
                      const QString *replacements, int markerCount)
{
    QString result;
    result.reserve(format.size() + 16);
    int i = 0;
    while (i < format.size()) {
        bool replaced = false;
        for (int m = 0; m < markerCount; ++m) {
            const QString &marker = *markers[m];
            // Near the end of the text midRef() gives a shorter slice, so a marker that no longer
            // fits is unequal. The first match in array order wins. Markers must not be empty: an
            // empty one would match without moving i forward.
            if (format.midRef(i, marker.size()) == marker) {
                result += replacements[m];
                i += marker.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += format.at(i++);
    }
    return result;
}

} // namespace

DisplayFormats::DisplayFormats()
{
    // The order is that of the DisplayFormat values, which index the array. The arg() calls only
    // put the markers in place; expandMarkers() replaces them later.
    m_formats = {
            QStringLiteral("%1 [%2.%3]").arg(Markers::name, Markers::dataset, Markers::tag),
            QStringLiteral("Time [%1]").arg(Markers::dataset),
            QStringLiteral("%1, %2 (%3)")
                    .arg(Markers::horizontal, Markers::vertical, Markers::group),
            QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"),
            QStringLiteral("yyyy-MMM-dd HH:mm:ss.zzz"),
            QStringLiteral("yyyy-MMM-dd hh:mm:ss.zzz"),
            QStringLiteral("MMM-dd hh:mm:ss.zzz"),
            QStringLiteral("ddd hh:mm:ss.zzz"),
            QStringLiteral("hh:mm:ss.zzz"),
            QStringLiteral("hh:mm:ss.zzz"),
            QStringLiteral("hh:mm:ss.zzz"),
            QStringLiteral("hh:mm:ss.zzz"),
    };
}

DisplayFormats &displayFormats()
{
    // Initialised once, safely also when the first use comes from another thread.
    static DisplayFormats formats;
    return formats;
}

void readDisplayFormats(DisplayFormats &formats, const ProjectModel &model)
{
    namespace Ids = Types::NodeIds;
    // Parallel to DisplayFormat: sources[i] names the node whose text goes into entry i, so both
    // orders must change together.
    static constexpr Types::ProjectNodeID sources[DisplayFormats::count] = {
            Ids::DatasrcFmt,
            Ids::TimesrcFmt,
            Ids::PlotFmt,
            Ids::TimestampFmtNl,
            Ids::TimestampFmt,
            Ids::TimestampFmtVarYear,
            Ids::TimestampFmtVarMonth,
            Ids::TimestampFmtVarDay,
            Ids::TimestampFmtVarHour,
            Ids::TimestampFmtVarMin,
            Ids::TimestampFmtVarSec,
            Ids::TimestampFmtVarMs,
    };
    const ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (int i = 0; i < DisplayFormats::count; ++i) {
        if (!root->getValue<QString>(sources[i], formats[i]))
            return;
    }
}

QString sourceDisplayName(const QString &tagName, unsigned dataSetIndex, unsigned tagIndex)
{
    static const QString *const markers[] = {&Markers::name, &Markers::dataset, &Markers::tag};
    // Paired with markers by position. With the default format, tag "Speed" with tag index 7 in
    // dataset 2 becomes "Speed [2.7]".
    const QString replacements[]
            = {tagName, QString::number(dataSetIndex), QString::number(tagIndex)};
    return expandMarkers(displayFormats()[DisplayFormat::DataSourceName], markers, replacements, 3);
}

QString timeSourceDisplayName(unsigned dataSetIndex)
{
    static const QString *const markers[] = {&Markers::dataset};
    // Dataset 3 gives "Time [3]" with the default format; markers of other kinds would stay in the
    // text as written.
    const QString replacements[] = {QString::number(dataSetIndex)};
    return expandMarkers(displayFormats()[DisplayFormat::TimeSourceName], markers, replacements, 1);
}

} // namespace Zv::Plot
