/*
 * Builds the option specs for loading files, exporting them, limiting load errors and copying to
 * CSV, and appends them to one vector owned by the caller. A single entry point runs one helper
 * per group, and each helper only pushes to the end, so specs already in the vector keep their
 * place. Specs from option() or enumOption() are adjusted before being pushed, while the switches
 * for single errors are filled in field by field in a loop. Wrapping a spec in notGuiOnly() opens
 * it to use outside the GUI.
 */
#include "plot/schema/settingsoptiontables.h"

#include "plot/types/csvoptiontexts.h"
#include "plot/types/tagerrorcode.h"

namespace Zv::Plot::SettingsOptionTables {

namespace {

// Each helper copies one of these ids into a local g and passes it as the group of its specs. As g
// has the same name in every helper, a spec pasted from one into another still compiles but lands
// in the other group.
constexpr ProjectNodeID loadGroup = NodeIds::LoadGroup;
constexpr ProjectNodeID exportGroup = NodeIds::ExportGroup;
constexpr ProjectNodeID errorHandlingGroup = NodeIds::ErrorHandlingGroup;
constexpr ProjectNodeID copyToCsvGroup = NodeIds::CopyToCsvFormatGroup;

void appendLoadOptions(std::vector<SettingsOptionSpec> &specs)
{
    using K = SettingsOptionKind;
    const ProjectNodeID g = loadGroup;
    // On by default, so by its own description the separator and decimal point options below give
    // way to detected values during a load. The text encoding and the date format are not
    // detected, so those two options count either way.
    specs.push_back(notGuiOnly(option(
            NodeIds::LoadAutoDetect, g, K::Bool, "load-auto-detect", true,
            "Attempt Auto Detect File Format",
            "Attempt to auto-detect the file format when loading files.",
            "If this setting on, an attempt is made to auto detect certain properties of an "
            "input file. This includes the various separator character and the decimal point "
            "character. Note that the date format and the text encoding is not automatically "
            "detected. These auto detected settings will then override the normal settings for "
            "this load only. If this setting is off, no such auto detection is attempted.")));
    SettingsOptionSpec tagDescs = option(
            NodeIds::LoadTagDescs, g, K::Bool, "load-tag-descs", true, "Load Tag Descriptions",
            "Whether or not to load tag descriptions.",
            "Input files may contain additional descriptions for tags. If this option is on, "
            "those additional descriptions will be loaded and the application will know about "
            "them. If this option is off, the additional descriptions will be ignored.");
    // The key stays load-tag-descs while the long option becomes load-tags-descs, with an extra s.
    // Treat them as two names: a search for the key's spelling will not match the long option.
    tagDescs.longOption = QStringLiteral("load-tags-descs");
    specs.push_back(notGuiOnly(std::move(tagDescs)));
    specs.push_back(notGuiOnly(
            option(NodeIds::LoadCombineTagDesc, g, K::Bool, "load-combine-tag-desc", false,
                   "Combine Tags with Descriptions",
                   "Whether or not to combine the tag name and description.",
                   "When this setting is on, the description will be appended to the tag name when "
                   "loading.")));
    // The explicit QChar matters. A bare ',' is a char, which QVariant takes through its int
    // constructor, so the default would hold the number 44 instead of a character and no longer
    // agree with K::Char. The same goes for the other separator and decimal point defaults.
    specs.push_back(notGuiOnly(option(NodeIds::LoadColSep, g, K::Char, "load-col-sep",
                                      QVariant(QChar(',')), "Column Separator",
                                      "The character used as column separator when loading "
                                      "files.")));
    specs.push_back(notGuiOnly(option(NodeIds::LoadHdrColSep, g, K::Char, "load-hdr-col-sep",
                                      QVariant(QChar(',')), "Header Column Separator",
                                      "The character used as header column separator when "
                                      "loading files.")));
    specs.push_back(notGuiOnly(option(NodeIds::LoadDecPt, g, K::Char, "load-dec-pt",
                                      QVariant(QChar('.')), "Decimal Point",
                                      "The character used as decimal point when loading "
                                      "files.")));
    // The default is cast from the number 2, and the export option uses the same cast. If the
    // enumerators are renumbered, both defaults change meaning without a compile error. The date
    // and timestamp formats are written the same way, from 3 and 0.
    SettingsOptionSpec textEnc = enumOption(
            NodeIds::LoadTextEnc, g, "load-text-enc", &Types::textEncodingToVariant,
            Types::TextEncoding(2), "Text Encoding", "The text encoding used when loading files.",
            "The text encoding of files e.g. UTF8 or ANSI is not auto detected. It can be "
            "configured using this setting. When loading a file, the configured text encoding "
            "is assumed.");
    // Has to be set before the move below, since the local spec can't be relied on afterwards. In
    // this group only the text encoding and the date format get a short option.
    textEnc.shortOption = QStringLiteral("e");
    specs.push_back(notGuiOnly(std::move(textEnc)));
    SettingsOptionSpec dateFmt = enumOption(
            NodeIds::LoadDateFmt, g, "load-date-fmt", &Types::csvColumnDateFormatToVariant,
            Types::CSVColumnDateFormat(3), "Date Format",
            "The date format (e.g. Month-Day-Year) used when loading files.",
            "When loading files, the date format can not be auto detected. The date format can "
            "be configured using this setting. All combinations of Month-Day-Year are "
            "supported.");
    dateFmt.shortOption = QStringLiteral("d");
    specs.push_back(notGuiOnly(std::move(dateFmt)));
    specs.push_back(notGuiOnly(enumOption(
            NodeIds::LoadTimestampFmt, g, "load-timestamp-fmt", &Types::timestampFormatToVariant,
            Types::TimestampFormat(0), "Timestamp Format",
            "The timestamp format used when loading files.",
            "The timestamp format used when loading files e.g. multi column, single column, "
            "seconds, milliseconds etc...")));
    // Pushed without notGuiOnly(), unlike the load options above, so it stays GUI-only. It is on
    // by default while its export counterpart is off: by the description, an infinity read from a
    // file is already held as NaN before any export.
    specs.push_back(option(NodeIds::LoadInfToNan, g, K::Bool, "load-inf-to-nan", true,
                           "Replace INFs by NaNs",
                           "Replace infinity values by NaN values when reading",
                           "When this option is enabled, all infinite values, read or "
                           "generated, will be stored internally as NaNs. This has the effect "
                           "that these numbers will cause 'holes' in the plot instead of "
                           "creating infinite axes."));
}

// Apart from the infinity handling, export options with a load counterpart start with the same
// default, so a file exported with the defaults uses the separators, encoding and formats that the
// load defaults expect. The keys are separate, so a change to a default on one side has to be
// repeated on the other to keep this.
void appendExportOptions(std::vector<SettingsOptionSpec> &specs)
{
    using K = SettingsOptionKind;
    const ProjectNodeID g = exportGroup;
    // Every export option is GUI-only: the console program exports with fixed settings
    // (ConsoleExportTask::exportSettings), which scripts rely on, and says which export options
    // it was given and did not apply.
    specs.push_back(option(
            NodeIds::ExportTagDescs, g, K::Bool, "export-tag-descs", true,
            "Export Tag Descriptions", "Whether or not to export tag descriptions.",
            "If this option is on, additional descriptions for tags will also be in exported "
            "files. If this option is off, the additional descriptions will not be exported."));
    specs.push_back(
            option(NodeIds::ExportCombineTagDesc, g, K::Bool, "export-combine-tag-desc", false,
                   "Combine Tags with Descriptions",
                   "Whether or not to combine the tag name and description.",
                   "When this setting is on, the description will be appended to the tag name when "
                   "exporting."));
    specs.push_back(option(NodeIds::ExportColSep, g, K::Char, "export-col-sep",
                           QVariant(QChar(',')), "Column Separator",
                           "The character used as column separator when exporting "
                           "files."));
    specs.push_back(option(NodeIds::ExportHdrColSep, g, K::Char, "export-hdr-col-sep",
                           QVariant(QChar(',')), "Header Column Separator",
                           "The character used as header column separator when "
                           "exporting files."));
    specs.push_back(option(NodeIds::ExportDecPt, g, K::Char, "export-dec-pt", QVariant(QChar('.')),
                           "Decimal Point",
                           "The character used as decimal point when exporting "
                           "files."));
    specs.push_back(enumOption(
            NodeIds::ExportTextEnc, g, "export-text-enc", &Types::textEncodingToVariant,
            Types::TextEncoding(2), "Text Encoding", "The text encoding used when exporting files.",
            "This setting determines the encoding of text e.g. UTF8 or ANSI in exported "
            "files."));
    specs.push_back(enumOption(
            NodeIds::ExportDateFmt, g, "export-date-fmt", &Types::csvColumnDateFormatToVariant,
            Types::CSVColumnDateFormat(3), "Date Format",
            "The date format (e.g. Month-Day-Year) used when exporting files.",
            "The format of dates in exported files can be configured using this setting. All "
            "combinations of Month-Day-Year are supported."));
    specs.push_back(enumOption(
            NodeIds::ExportTimestampFmt, g, "export-timestamp-fmt",
            &Types::timestampFormatToVariant, Types::TimestampFormat(0), "Timestamp Format",
            "The timestamp format used when exporting files.",
            "The timestamp format used when exporting files e.g. multi column, single column, "
            "seconds, milliseconds etc..."));
    // This flag and the two skip flags below are independent, and the specs rule out no
    // combination. With both this one and export-skip-nan on, the fate of a line holding an
    // infinity depends on which of the two the exporter applies first.
    specs.push_back(option(NodeIds::ExportInfToNan, g, K::Bool, "export-inf-to-nan", false,
                           "Replace INFs by NaNs",
                           "Replace infinity values by NaN values when exporting",
                           "When this option is enabled, all infinite values, will be exported "
                           "as NaNs."));
    specs.push_back(option(NodeIds::ExportSkipInf, g, K::Bool, "export-skip-inf", false,
                           "Skip Lines With INFs",
                           "Skip lines containing infinite values when exporting",
                           "When this option is enabled, all lines that contain an infinite "
                           "value, will be skipped."));
    specs.push_back(option(NodeIds::ExportSkipNan, g, K::Bool, "export-skip-nan", false,
                           "Skip Lines With NaNs",
                           "Skip lines containing NaN values when exporting",
                           "When this option is enabled, all lines that contain a NaN value, "
                           "will be skipped."));
}

void appendErrorHandlingOptions(std::vector<SettingsOptionSpec> &specs)
{
    using K = SettingsOptionKind;
    const ProjectNodeID g = errorHandlingGroup;
    SettingsOptionSpec maxErrors = option(
            NodeIds::MaxErrorCount, g, K::Int, "max-error-count", 1024, "Maximum Error Count",
            "The maximum number of errors that will be reported.",
            "When, during file loading, the number of detected errors has reached or exceeds "
            "this number, subsequent errors will be skipped and not displayed. Note: a very "
            "large number of errors will reduce performance during file loading.");
    // A minimum of 1 leaves no zero setting that could be taken for silence or for no limit. By
    // the description, the default reports 1024 errors and skips the next one.
    maxErrors.minimum = 1;
    specs.push_back(notGuiOnly(std::move(maxErrors)));
    SettingsOptionSpec maxTypeErrors = option(
            NodeIds::MaxErrorTypeCount, g, K::Int, "max-error-type-count", 10,
            "Maximum Error Count per Type",
            "The maximum number of errors of a specific type that will be reported.",
            "When, during file loading, the number of detected errors of a specific type has "
            "reached or exceeds this number, subsequent errors of this specific type will be "
            "skipped and not displayed. Errors of other types will still be displayed (if the "
            "number of those errors are also less than this number).  Note: a very large "
            "number of errors will reduce performance during file loading.");
    // This limit works beside the total. With the defaults of 10 and 1024, the eleventh error of
    // one type is skipped while other types can still be reported until the total is reached.
    maxTypeErrors.minimum = 1;
    specs.push_back(notGuiOnly(std::move(maxTypeErrors)));

    // Adds one switch per error that can be disabled; a count of zero adds none. The index is
    // first turned into an error code, and the code then gives the number and the name, so an
    // index must not be used where an error number is meant.
    for (int i = 0; i < Types::tagErrorDisableIndexCount; ++i) {
        const TagErrorCode code = Types::tagErrorCodeOfDisableIndex(i);
        const int number = Types::tagErrorNumber(code);
        const QString name = Types::tagErrorCodeName(code);
        SettingsOptionSpec spec;
        // The ids form an unbroken run: index 0 gets FirstDisableError, index 5 gets that plus 5.
        // No other node may use an id inside the run, and inserting an index shifts the ids after
        // it. The key doesn't shift, as it is built from the error number.
        spec.id = NodeIds::FirstDisableError + i;
        spec.group = g;
        spec.kind = K::Bool;
        spec.key = QStringLiteral("disable-error-%1").arg(number);
        spec.longOption = spec.key;
        // Chained arg() calls fill the lowest numbered placeholder left, so the name has to come
        // before the number. The number is padded to two digits here but not in the key: error 7
        // gives E07 and disable-error-7, while 123 would stay E123.
        spec.name = QStringLiteral("Disable %1 Error E%2")
                            .arg(name)
                            .arg(number, 2, 10, QLatin1Char('0'));
        spec.shortDescription = QStringLiteral("Check to disable error '%1'").arg(name);
        spec.longDescription = QStringLiteral("If this setting is checked, error '%1' will be "
                                              "disabled and ignored during file loading.")
                                       .arg(name);
        spec.defaultValue = false;
        // Does by hand what notGuiOnly() does for the two limits above, as this spec is not made
        // by option().
        spec.guiOnly = false;
        specs.push_back(std::move(spec));
    }
}

// Pushed without notGuiOnly(), like the export options. The separator has its own key, so it is
// set apart from export-col-sep although both start as a comma.
void appendCopyToCsvOptions(std::vector<SettingsOptionSpec> &specs)
{
    using K = SettingsOptionKind;
    const ProjectNodeID g = copyToCsvGroup;
    specs.push_back(option(NodeIds::CopyCsvSeparator, g, K::Char, "copy-csv-separator",
                           QVariant(QChar(',')), "Separator",
                           "The character that separates columns.",
                           "This setting determines the character that is used to separate "
                           "columns in the CSV output."));
    specs.push_back(option(NodeIds::CopyCsvHHeader, g, K::Bool, "copy-csv-hheader", true,
                           "Include Horizontal Header",
                           "Whether or not to include the horizontal header.",
                           "When this setting is true, the horizontal header is included in the "
                           "CSV output (if applicable). This includes any necessary "
                           "indentation."));
    specs.push_back(option(NodeIds::CopyCsvVHeader, g, K::Bool, "copy-csv-vheader", true,
                           "Include Vertical Header",
                           "Whether or not to include the vertical header.",
                           "When this setting is true, the vertical header is included in the "
                           "CSV output (if applicable). This includes any necessary "
                           "indentation."));
}

} // namespace

// The vector is not cleared and duplicates are not checked, so a second call on the same vector
// would add every id again. A new helper takes effect only once it is called from here.
void appendFileFormatOptions(std::vector<SettingsOptionSpec> &specs)
{
    appendLoadOptions(specs);
    appendExportOptions(specs);
    appendErrorHandlingOptions(specs);
    appendCopyToCsvOptions(specs);
}

} // namespace Zv::Plot::SettingsOptionTables
