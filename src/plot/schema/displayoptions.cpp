/*
 * Appends the specs of the text options for displayed names and timestamps to the caller's list.
 * appendDisplayOptions is the way in and runs one helper per family of formats. The helpers build
 * each spec through textOption, which fixes the kind to a string. Name formats are put together
 * from the shared markers, while timestamp formats have literal defaults and end their long
 * description with one common list of expressions. No format is expanded here.
 */
#include "plot/schema/settingsoptiontables.h"
#include "plot/types/displayformatmarkers.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

using K = SettingsOptionKind;

constexpr ProjectNodeID displayGroup = NodeIds::DisplayGroup;
constexpr ProjectNodeID dateTimeGroup = NodeIds::DateTimeGroup;
constexpr ProjectNodeID dateTimeVariableGroup = NodeIds::DateTimeVariableGroup;
constexpr ProjectNodeID dateTimeDataGroup = NodeIds::DateTimeDataGroup;

// The variable markers of the name formats, shared with the code that expands them.
const QString &markerName = Types::DisplayFormatMarkers::name;
const QString &markerDataset = Types::DisplayFormatMarkers::dataset;
// Stands for the tag index in data source names but for the direction, X or Y, in axis names.
const QString &markerTag = Types::DisplayFormatMarkers::tag;
const QString &markerHorizontal = Types::DisplayFormatMarkers::horizontal;
const QString &markerVertical = Types::DisplayFormatMarkers::vertical;
const QString &markerGroup = Types::DisplayFormatMarkers::group;
const QString &markerIndex = Types::DisplayFormatMarkers::index;
const QString &markerPlural = Types::DisplayFormatMarkers::plural;

// The expressions of Qt's date and time text formats, appended to every timestamp format's
// long description.
const QString &timestampExpressions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The leading space is part of the text and follows the blank line that is put in front
    // of it.
    static const QString text = QStringLiteral(
            " These expressions may be used for the date:\n"
            "d\tthe day as number without a leading zero (1 to 31)\n"
            "dd\tthe day as number with a leading zero (01 to 31)\n"
            "ddd\tthe abbreviated localized day name (e.g. 'Mon' to 'Sun').\n"
            "dddd\tthe long localized day name (e.g. 'Monday' to 'Sunday').\n"
            "M\tthe month as number without a leading zero (1 to 12)\n"
            "MM\tthe month as number with a leading zero (01 to 12)\n"
            "MMM\tthe abbreviated localized month name (e.g. 'Jan' to 'Dec').\n"
            "MMMM\tthe long localized month name (e.g. 'January' to 'December').\n"
            "yy\tthe year as two digit number (00 to 99)\n"
            "yyyy\tthe year as four digit number.\n"
            "\n"
            "These expressions may be used for the time:\n"
            "h\tthe hour without a leading zero (0 to 23 or 1 to 12 if AM/PM display)\n"
            "hh\tthe hour with a leading zero (00 to 23 or 01 to 12 if AM/PM display)\n"
            "H\tthe hour without a leading zero (0 to 23, even with AM/PM display)\n"
            "HH\tthe hour with a leading zero (00 to 23, even with AM/PM display)\n"
            "m\tthe minute without a leading zero (0 to 59)\n"
            "mm\tthe minute with a leading zero (00 to 59)\n"
            "s\tthe whole second without a leading zero (0 to 59)\n"
            "ss\tthe whole second with a leading zero where applicable (00 to 59)\n"
            "z\tthe fractional part of the second, to go after a decimal point, without "
            "trailing zeroes (0 to 999).\n"
            "zzz\tthe fractional part of the second, to millisecond precision, including "
            "trailing zeroes where applicable (000 to 999).\n"
            "AP or A\tuse AM/PM display. A/AP will be replaced by either \"AM\" or \"PM\".\n"
            "ap or a\tuse am/pm display. a/ap will be replaced by either \"am\" or \"pm\".\n"
            "t\tthe timezone (for example \"CEST\")\n"
            "\n"
            "Any sequence of characters enclosed in single quotes will be included verbatim in "
            "the output string (stripped of the quotes), even if it contains formatting "
            "characters. Two consecutive single quotes (\"''\") are replaced by a single quote in "
            "the output. All other characters in the format string are included verbatim in the "
            "output string. Formats without separators (e.g. \"HHmm\") are not supported.");
    return text;
}

// Takes the common fields from option() and sets the two it is not given. The spec is returned by
// value, so a caller can still adjust it before adding it to the list. longDescription is stored
// as passed, with its placeholders already filled in.
SettingsOptionSpec textOption(ProjectNodeID id, ProjectNodeID group, const char *key,
                              const QString &defaultValue, const char *name,
                              const char *shortDescription, const QString &longDescription,
                              bool requiresRestart)
{
    SettingsOptionSpec spec
            = option(id, group, K::String, key, defaultValue, name, shortDescription);
    spec.longDescription = longDescription;
    spec.requiresRestart = requiresRestart;
    return spec;
}

// The opening is read as Latin-1, so it has to stay within that character set.
QString timestampDescription(const char *opening)
{
    return QString::fromLatin1(opening) + QStringLiteral("\n\n") + timestampExpressions();
}

// The last argument of each call is the restart flag: it is set for the source and plot names and
// clear for the four axis formats.
void appendDisplayGroupOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = displayGroup;
    const QString &n = markerName, &d = markerDataset, &t = markerTag, &h = markerHorizontal,
                  &v = markerVertical, &gr = markerGroup, &i = markerIndex, &s = markerPlural;
    // The markers are passed twice to the description: %1 to %3 fill the list of variables, %4 to
    // %6 rebuild the default as the example. arg() with several strings substitutes in one pass,
    // so marker text that looks like a placeholder is left alone; chained single calls would not
    // ensure that. Tag TAG01 with dataset index 1 and tag index 4 reads TAG01 [1.4].
    specs.push_back(textOption(
            NodeIds::DatasrcFmt, g, "datasrc-fmt", QStringLiteral("%1 [%2.%3]").arg(n, d, t),
            "Data Source Display Fmt", "Display format for data sources e.g. TAG01 [1.4]",
            QStringLiteral("This setting allows configuring the display format for data sources "
                           "(usually vertical axes).\nThe following variable names are "
                           "supported:\n%1 = Tag Name\n%2 = Dataset Index\n%3 = Tag "
                           "Index\nExample: \"%4 [%5.%6]\" = TAG01 [1.4]")
                    .arg(n, d, t, n, d, t),
            true));
    specs.push_back(textOption(
            NodeIds::TimesrcFmt, g, "timesrc-fmt", QStringLiteral("Time [%1]").arg(d),
            "Time Source Display Fmt", "Display format for time sources e.g. Time [1]",
            QStringLiteral("This setting allows configuring the display format for time sources "
                           "(usually horizontal axes).\nThe following variable names are "
                           "supported:\n%1 = Dataset Index\nExample: \"Time [%2]\" = Time [1]")
                    .arg(d, d),
            true));
    // The horizontal and vertical markers stand for complete source names, not for indexes: Time
    // [1] and TAG01 [1.4] in group 1 give Time [1], TAG01 [1.4] (1).
    specs.push_back(textOption(
            NodeIds::PlotFmt, g, "plot-fmt", QStringLiteral("%1, %2 (%3)").arg(h, v, gr),
            "Plot Name Display Fmt", "Display format for plot names e.g. Time [1], TAG01 [1.4] (1)",
            QStringLiteral("This setting allows configuring the display format for plot "
                           "names.\nThe following variable names are supported:\n%1 = Horizontal "
                           "source display\n%2 = Vertical source display\n%3 = Plot group "
                           "index\nExample: \"%4, %5 (%6)\" = Time [1], TAG01 [1.4] (1)")
                    .arg(h, v, gr, h, v, gr),
            true));
    // The description lists the index before the type, but its example shows the type first, hence
    // the order i, t, t, i: %1 and %4 get the index, %2 and %3 the type. The default is numbered
    // on its own, with the type as %1 and the index as %2, so Y and 1 give Data Y-Axis #1.
    specs.push_back(textOption(
            NodeIds::DataAxisFmt, g, "data-axis-fmt", QStringLiteral("Data %1-Axis #%2").arg(t, i),
            "Data Axis Default Name Display Fmt",
            "Display format for default name of a data axis e.g. Data Y-Axis #1",
            QStringLiteral("This setting allows configuring the display format for default data "
                           "axes (usually vertical).\nThe following variable names are "
                           "supported:\n%1 = Axis Index\n%2 = Type: Direction (X or "
                           "Y)\nExample: \"Data %3-Axis #%4\" = Data Y-Axis #2")
                    .arg(i, t, t, i),
            false));
    specs.push_back(textOption(
            NodeIds::DataAxisFmtBinary, g, "data-axis-fmt-binary",
            QStringLiteral("Binary %1-Axis #%2").arg(t, i), "Binary Axis Default Name Display Fmt",
            "Display format for default name of a binary data axis e.g. Binary Y-Axis #1",
            QStringLiteral("This setting allows configuring the default display format for "
                           "binary data axes (usually vertical).\nThe following variable names "
                           "are supported:\n%1 = Axis Index\n%2 = Type: Direction (X or "
                           "Y)\nExample: \"Binary %3-Axis #%4\" = Binary Y-Axis #2")
                    .arg(i, t, t, i),
            false));
    specs.push_back(textOption(
            NodeIds::TimeAxisFmt, g, "time-axis-fmt", QStringLiteral("Time %1-Axis #%2").arg(t, i),
            "Time Axis Default Name Display Fmt",
            "Display format for default name of a time axis e.g. Time X-Axis #1",
            QStringLiteral("This setting allows configuring the display format for default time "
                           "axes (usually horizontal).\nThe following variable names are "
                           "supported:\n%1 = Axis Index\n%2 = Type: Direction (X or "
                           "Y)\nExample: \"Time %3-Axis #%4\" = Time Y-Axis #2")
                    .arg(i, t, t, i),
            false));
    // The name marker carries the number of sources here, not a tag name. The plural marker sits
    // directly behind the word: 3 gives (3 Sources), 1 gives (1 Source). The default's leading
    // space is part of the value and sets it off from text in front of it.
    specs.push_back(textOption(
            NodeIds::AxisSrcFmt, g, "axis-src-fmt", QStringLiteral(" (%1 Source%2)").arg(n, s),
            "Axis Source Count Display Fmt",
            "Display format for the source count display of an axis e.g. (3 Sources)",
            QStringLiteral("This setting allows configuring the display format for The source "
                           "count. Note: This may be empty (then the source count is not "
                           "displayed).\nThe following variable names are supported:\n%1 = "
                           "Source Count\n%2 = Plural 's': 's' when source count != 1, <empty> "
                           "otherwise\nExample: \"(%3 Source%4)\" = (3 Sources)")
                    .arg(n, s, n, s),
            false));
}

void appendDateTimeOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = dateTimeGroup;
    SettingsOptionSpec multiLine = textOption(
            NodeIds::TimestampFmtNl, g, "timestamp-fmt-nl",
            QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"), "Timestamp Text Format Multi Line",
            "Text format for (full) timestamps used in a multiline context",
            timestampDescription(
                    "This is the text format for multiline full (date and time) timestamps. Used "
                    "in, for example, the timestamps for x-axes and the detailed timestamp in the "
                    "mouse marker. The timestamp may be multi line so a newline can be used in "
                    "the timestamp format."),
            true);
    // Two lines match the default, which holds a time and a date parted by a newline. push_back
    // copies the spec, so this has to be set first.
    multiLine.multiLineEditorLines = 2;
    specs.push_back(multiLine);
    specs.push_back(textOption(
            NodeIds::TimestampFmt, g, "timestamp-fmt", QStringLiteral("yyyy-MMM-dd HH:mm:ss.zzz"),
            "Timestamp Text Format Single Line",
            "Text format for (full) timestamps used in a single line context",
            timestampDescription(
                    "This is the text format for single line full (date and time) timestamps. "
                    "Used in, for example, the timestamps on the status bar. The timestamp may "
                    "not be multi line so a newline should not be used in the timestamp format."),
            true));
}

void appendVariableTimestampOptions(std::vector<SettingsOptionSpec> &specs)
{
    // Holds what differs between the variable length options; the group and the restart flag are
    // the same for each and are given in the loop.
    struct Row
    {
        ProjectNodeID id;
        const char *key;
        // Drops the larger units step by step: the year row has the full date, month leaves out
        // the year, day keeps only the weekday name, and from hour down the time stands alone, so
        // the last four rows share one default. Without an AM/PM expression hh runs from 00 to 23;
        // adding AP would make it 01 to 12.
        const char *defaultValue;
        // Goes only into the opening sentence of the long description, so it is text for the user
        // and not a lookup key.
        const char *unit;
        const char *name;
        const char *shortDescription;
    };
    // The values are matched to the fields by position, and five of the six are char pointers, so
    // two swapped texts would still compile.
    static const Row rows[] = {
            {NodeIds::TimestampFmtVarYear, "timestamp-fmt-var-year", "yyyy-MMM-dd hh:mm:ss.zzz",
             "year", "Variable Length Timestamp upto Year",
             "Text format for variable length timestamps upto year"},
            {NodeIds::TimestampFmtVarMonth, "timestamp-fmt-var-month", "MMM-dd hh:mm:ss.zzz",
             "month", "Variable Length Timestamp upto Month",
             "Text format for variable length timestamps upto month"},
            {NodeIds::TimestampFmtVarDay, "timestamp-fmt-var-day", "ddd hh:mm:ss.zzz", "day",
             "Variable Length Timestamp upto Day",
             "Text format for variable length timestamps upto day"},
            {NodeIds::TimestampFmtVarHour, "timestamp-fmt-var-hour", "hh:mm:ss.zzz", "hour",
             "Variable Length Timestamp upto Hour",
             "Text format for variable length timestamps upto hour"},
            {NodeIds::TimestampFmtVarMin, "timestamp-fmt-var-min", "hh:mm:ss.zzz", "minutes",
             "Variable Length Timestamp upto Minutes",
             "Text format for variable length timestamps upto minutes"},
            {NodeIds::TimestampFmtVarSec, "timestamp-fmt-var-sec", "hh:mm:ss.zzz", "seconds",
             "Variable Length Timestamp upto Seconds",
             "Text format for variable length timestamps upto seconds"},
            {NodeIds::TimestampFmtVarMs, "timestamp-fmt-var-ms", "hh:mm:ss.zzz", "milliseconds",
             "Variable Length Timestamp upto Milliseconds",
             "Text format for variable length timestamps upto milliseconds"},
    };
    for (const Row &row : rows) {
        // The first row gives "timestamps upto year". The result is a QString, which
        // timestampDescription does not take, so the blank line and the expression list are added
        // below in the same way.
        const QString opening = QStringLiteral("This is the text format that is used in variable "
                                               "length timestamps upto %1. These are used in "
                                               "e.g. Markers and Statistics")
                                        .arg(QLatin1String(row.unit));
        specs.push_back(
                textOption(row.id, dateTimeVariableGroup, row.key,
                           QString::fromLatin1(row.defaultValue), row.name, row.shortDescription,
                           opening + QStringLiteral("\n\n") + timestampExpressions(), true));
    }
}

// Unlike the other timestamp options, these are added with the restart flag clear.
void appendDataWindowTimestampOptions(std::vector<SettingsOptionSpec> &specs)
{
    const ProjectNodeID g = dateTimeDataGroup;
    // The capital T is not among the listed expressions, so it is output as it stands, while a
    // small t would insert the timezone. ss and zzz pad with zeroes: 9 seconds and 50 milliseconds
    // end in 09.050.
    specs.push_back(textOption(NodeIds::TimestampFmtDw, g, "timestamp-fmt-dw",
                               QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
                               "Data Window Timestamp Text Format",
                               "Text format for timestamps used in the data sub-window",
                               timestampDescription("This is the text format that is used for "
                                                    "the timestamps in the timestamp column in "
                                                    "the data sub-window."),
                               false));
    // The single d has no leading zero, so the fifth of a month is shown as 5, not 05.
    specs.push_back(textOption(NodeIds::TimestampFmtDwDate, g, "timestamp-fmt-dw-date",
                               QStringLiteral("ddd MMM d yyyy"),
                               "Data Window Date Only Text Format",
                               "Text format for date only entries in the data sub-window",
                               timestampDescription("This is the text format that is used in "
                                                    "date only columns in the data sub-window."),
                               false));
    // HH stays on 24 hours even if AM/PM is added to the format: two in the afternoon is 14, where
    // hh would then give 02.
    specs.push_back(textOption(NodeIds::TimestampFmtDwTime, g, "timestamp-fmt-dw-time",
                               QStringLiteral("HH:mm:ss.zzz"), "Data Window Time Only Text Format",
                               "Text format for time only entries in the data sub-window",
                               timestampDescription("This is the text format that is used in "
                                                    "time only columns in the data sub-window."),
                               false));
}

} // namespace

// Entries already in the list are kept, and a second call on the same list would add each option
// again. The order of the calls is the order of the specs.
void appendDisplayOptions(std::vector<SettingsOptionSpec> &specs)
{
    appendDisplayGroupOptions(specs);
    appendDateTimeOptions(specs);
    appendVariableTimestampOptions(specs);
    appendDataWindowTimestampOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
