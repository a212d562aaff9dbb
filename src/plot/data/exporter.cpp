/*
 * Writes selected tags of loaded datasets to delimited text files, one file per command. runExport
 * adds up the expected work, then for each command picks and vets a path, has writeDataSet write
 * the header and the rows, and puts the file in place if no abort was requested. The header step
 * fills m_writtenColumns, which the row step reads, so their order matters. Rows are formatted in
 * blocks, by several threads when there is enough work, while the thread that called runExport
 * does the file writes and emits the signals. Progress gathers in m_status, for the current
 * command and for the whole run.
 */
#include "plot/data/exporter.h"

#include "base/platform/processorcores.h"
#include "base/util/fileutils.h"
#include "base/util/log.h"
#include "plot/data/exporttargetfile.h"
#include "plot/data/floattextformatter.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/reader/textencoding.h"
#include "plot/reader/texttofloatingpointconverter.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace Zv::Plot {

namespace Types {

// Running mean where n already counts the new value: mean 2 with n = 3 and value 5 gives 2/3 * 2 +
// 5/3 = 3. With n = 0 there is nothing to average and the old mean comes back.
double meanUpdate(double mean, uint64_t n, double value)
{
    if (n == 0)
        return mean;
    const double count = double(n);
    // Scaling the old mean down, rather than rebuilding a sum from it, keeps the intermediate
    // results near the size of the values.
    return ((count - 1.0) / count) * mean + value / count;
}

} // namespace Types

namespace {

// Minimum spacing of the timed status signals. Reaching a values total is signalled without
// waiting for it.
constexpr int statusIntervalMs = 100;
// Progress is published as int32_t, while row counts are 64 bits wide; scaled() maps the one onto
// the other.
constexpr int32_t progressLimit = std::numeric_limits<int32_t>::max();
constexpr char lineEnd = '\n';

// Converts a row count to progress units, dropping the fraction. The clamp comes before the cast
// because converting a double beyond the int32_t range is undefined.
int32_t scaled(uint64_t count, double scale)
{
    const double value = double(count) * scale;
    return value >= double(progressLimit) ? progressLimit : int32_t(value);
}

// Relies on the order of the enumeration: Time and the kinds declared after it count as time
// columns. A data kind added behind Time would silently vanish from exports.
bool isTimeColumn(Types::TagColumnKind kind)
{
    return int(kind) >= int(Types::TagColumnKind::Time);
}

// Header suffix that names the order of the date parts. It has to stay in step with
// Exporter::datePartFormat, which formats the dates below that header; both fall back to month,
// day, year.
const char *dateOrderSuffix(Types::CSVColumnDateFormat order)
{
    switch (order) {
    case Types::CSVColumnDateFormat::YMD:
        return "_YMD";
    case Types::CSVColumnDateFormat::YDM:
        return "_YDM";
    case Types::CSVColumnDateFormat::MYD:
        return "_MYD";
    case Types::CSVColumnDateFormat::MDY:
        return "_MDY";
    case Types::CSVColumnDateFormat::DYM:
        return "_DYM";
    case Types::CSVColumnDateFormat::DMY:
        return "_DMY";
    }
    return "_MDY";
}

// True if a name holds a character that must be escaped. Unlike in descriptions, a space counts
// here.
bool isSpecialName(const QByteArray &text)
{
    for (const char c : text) {
        if (c == ' ' || c == '"' || c == '\'' || c == '\\')
            return true;
    }
    return false;
}

// A space alone does not make a description special, so "main pump" stays as it is. Once a quote
// or backslash does, appendEscaped escapes the spaces as well.
bool isSpecialDescription(const QByteArray &text)
{
    for (const char c : text) {
        if (c == '"' || c == '\'' || c == '\\')
            return true;
    }
    return false;
}

// Wider test than isSpecialName: whatever is not an ASCII letter, digit or underscore asks for
// quotes. "TAG_01" stays bare and "T-1" is quoted without escapes, while "Pump 1" gets both quotes
// and an escape.
bool needsQuotes(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    if (isSpecialName(name))
        return true;
    for (const char c : name) {
        // The comparisons are spelled out so that the result does not depend on the locale. Bytes
        // of encoded non-ASCII letters fall outside these ranges and lead to quotes.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return true;
    }
    return false;
}

// The caller decides through special whether escaping applies, since names and descriptions use
// different tests. When it applies, the same four characters are escaped for both.
void appendEscaped(std::string &out, const QByteArray &text, bool special)
{
    for (const char c : text) {
        if (special && (c == ' ' || c == '"' || c == '\'' || c == '\\'))
            out.push_back('\\');
        out.push_back(c);
    }
}

void appendUnsigned(std::string &out, uint64_t value)
{
    // The largest uint64_t has 20 digits, so to_chars cannot run out of room and its error code
    // needs no check. It writes no terminator, hence the length taken from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, size_t(result.ptr - buffer));
}

// Expects 0 to 99; a larger value would give a first character that is not a digit.
void appendTwoDigits(std::string &out, int value)
{
    out.push_back(char('0' + value / 10));
    out.push_back(char('0' + value % 10));
}

// Seconds with exactly three decimals and a full stop, from milliseconds.
void appendSeconds(std::string &out, uint64_t ms)
{
    appendUnsigned(out, ms / 1000);
    // The remainder is padded by hand: 61005 ms splits into 61 and 5 and becomes "61.005", not
    // "61.5".
    const int fraction = int(ms % 1000);
    out.push_back('.');
    out.push_back(char('0' + fraction / 100));
    out.push_back(char('0' + fraction / 10 % 10));
    out.push_back(char('0' + fraction % 10));
}

// The path under which two names of one file compare equal: canonical for an existing file,
// absolute otherwise.
QString comparablePath(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath() is empty for a missing file, so without the fallback two different files
    // that do not exist yet would compare equal.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Division rounding towards minus infinity, for a positive divisor. Plain division would put -1 ms
// into minute 0; here it gives minute -1, which leaves a remainder that is not negative.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

// Local date and time texts of row timestamps. The offset from UTC is looked up once per UTC
// minute and the date text once per local day, so consecutive rows cost a few divisions.
class Exporter::TimeTextCache
{
public:
    explicit TimeTextCache(const CSVExportSettings &settings)
        : m_format(settings.timestampFormat)
    {
        Types::CSVColumnDateFormat order = settings.dateFormat;
        // ISO 8601 fixes the order of the date parts, so the configured order is ignored.
        // writeExportHeader makes the same exception for the suffix.
        if (m_format == Types::TimestampFormat::ISO8601)
            order = Types::CSVColumnDateFormat::YMD;
        m_dateFormat = Exporter::datePartFormat(order);
        switch (m_format) {
        case Types::TimestampFormat::DateTime1Column:
            m_separator = ' ';
            break;
        case Types::TimestampFormat::TimeDate1Column:
            m_separator = ' ';
            m_timeFirst = true;
            break;
        case Types::TimestampFormat::ISO8601:
            m_separator = 'T';
            break;
        default:
            // Date and time are two columns in this case, so the ordinary column separator stands
            // between them, matching the two header fields.
            m_separator = settings.columnSeparator;
            break;
        }
    }

    // Appends date and time in the configured order. The clamp comes before the cast to a signed
    // type, so huge timestamps end up at the upper limit instead of turning negative.
    void append(std::string &out, uint64_t timestamp)
    {
        const int64_t t = int64_t(std::min<uint64_t>(timestamp, uint64_t(maxSupportedMs)));
        const int64_t minute = floorDiv(t, 60000);
        // The valid flag is needed besides the comparison because minute 0 is a real minute, equal
        // to the initial m_offsetMinute.
        if (!m_offsetValid || minute != m_offsetMinute) {
            m_offsetMinute = minute;
            // The offset is that of the start of the minute and serves the whole minute. Qt
            // returns it in seconds, hence the factor 1000.
            m_offsetMs = int64_t(QDateTime::fromMSecsSinceEpoch(minute * 60000).offsetFromUtc())
                    * 1000;
            m_offsetValid = true;
        }
        const int64_t local = t + m_offsetMs;
        // Local time can lie before 1970: timestamp 0 at an offset of -5 hours gives local =
        // -18000000, day -1 and msOfDay 68400000, which is 19:00 on 1969-12-31. Truncating
        // division would give a negative time of day.
        const int64_t day = floorDiv(local, 86400000);
        const int64_t msOfDay = local - day * 86400000;
        if (!m_dateValid || day != m_day) {
            m_day = day;
            // 1970-01-01 is Julian day 2440588.
            const QByteArray text
                    = QDate::fromJulianDay(2440588 + day).toString(m_dateFormat).toLatin1();
            m_dateText.assign(text.constData(), size_t(text.size()));
            m_dateValid = true;
        }
        if (m_timeFirst) {
            appendTime(out, msOfDay);
            out.push_back(m_separator);
            out.append(m_dateText);
        } else {
            out.append(m_dateText);
            out.push_back(m_separator);
            appendTime(out, msOfDay);
        }
    }

private:
    // Year 9999 and beyond is not written by QDate's format; timestamps are clamped before it.
    static constexpr int64_t maxSupportedMs = 253402300799999;

    // Expects milliseconds since local midnight, 0 to 86399999, which floorDiv in append()
    // guarantees; the hours then stay within two digits.
    static void appendTime(std::string &out, int64_t msOfDay)
    {
        const int ms = int(msOfDay % 1000);
        const int64_t seconds = msOfDay / 1000;
        appendTwoDigits(out, int(seconds / 3600));
        out.push_back(':');
        appendTwoDigits(out, int(seconds / 60 % 60));
        out.push_back(':');
        appendTwoDigits(out, int(seconds % 60));
        out.push_back('.');
        out.push_back(char('0' + ms / 100));
        out.push_back(char('0' + ms / 10 % 10));
        out.push_back(char('0' + ms % 10));
    }

    Types::TimestampFormat m_format;
    // Fixed at construction, which is why the cached date text depends on the day alone.
    QString m_dateFormat;
    char m_separator = ',';
    bool m_timeFirst = false;
    bool m_offsetValid = false;
    // UTC minute for which m_offsetMs holds; meaningful only once m_offsetValid is set.
    int64_t m_offsetMinute = 0;
    int64_t m_offsetMs = 0;
    bool m_dateValid = false;
    // Local day, counted from 1970-01-01, whose text is in m_dateText. It can change without a new
    // UTC day, so it has its own check.
    int64_t m_day = 0;
    std::string m_dateText;
};

// Values below 1 become 1, which makes writeRows format on the calling thread. The count is read
// when the rows of a command start, not while they are being written.
void Exporter::setWorkerCount(int count)
{
    m_workerCount = std::max(1, count);
}

Exporter::Exporter(ProjectModel *projectModel, TagStorage *tagStorage, QObject *parent)
    : QObject(parent)
    , m_projectModel(projectModel)
    , m_tagStorage(tagStorage)
    , m_workerCount(Base::Platform::ProcessorCores::usable())
{ }

Exporter::~Exporter() = default;

// QDate pattern for the date part, hyphens between the parts in each order. For example, DMY
// writes the last day of 1999 as 31-12-1999.
QString Exporter::datePartFormat(Types::CSVColumnDateFormat dateOrder)
{
    switch (dateOrder) {
    case Types::CSVColumnDateFormat::YMD:
        return QStringLiteral("yyyy-MM-dd");
    case Types::CSVColumnDateFormat::YDM:
        return QStringLiteral("yyyy-dd-MM");
    case Types::CSVColumnDateFormat::MYD:
        return QStringLiteral("MM-yyyy-dd");
    case Types::CSVColumnDateFormat::MDY:
        return QStringLiteral("MM-dd-yyyy");
    case Types::CSVColumnDateFormat::DYM:
        return QStringLiteral("dd-yyyy-MM");
    case Types::CSVColumnDateFormat::DMY:
        return QStringLiteral("dd-MM-yyyy");
    }
    return QStringLiteral("MM-dd-yyyy");
}

// Only raises a flag. The header loop looks at it per tag and the row loops per block, so the
// block in progress is still finished. runExport then discards the unfinished file.
void Exporter::abort()
{
    m_abort = true;
}

// Returns null without a tag storage; callers also treat a null result as a dataset that is gone.
TagDataSet *Exporter::dataSetAt(uint32_t index) const
{
    return m_tagStorage ? m_tagStorage->dataSets().dataSet(index) : nullptr;
}

// Counts the rows in the closed range by locating its two ends. With rows at 10, 20 and 30 ms, the
// range 15 to 30 gives indexes 1 and 2, so two rows.
uint32_t Exporter::countRows(const ExportCommand &command) const
{
    const TagDataSet *dataSet = dataSetAt(command.dataSetIdx);
    if (!dataSet || command.lastTimestamp < command.firstTimestamp)
        return 0;
    const TimestampRef first = dataSet->findTimestampAtOrAfter(command.firstTimestamp);
    const TimestampRef last = dataSet->findTimestampAtOrBefore(command.lastTimestamp);
    // A range that falls between two rows makes the ends cross: 11 to 19 ms in that example finds
    // index 1 as first and 0 as last. Without this test the unsigned subtraction below would wrap.
    if (!first.valid || !last.valid || first.index > last.index)
        return 0;
    return last.index - first.index + 1;
}

// Chooses the target path and vets it against the loaded inputs and the files of this run. It
// creates nothing itself and reads m_status.outputFiles, so runExport has to record each path
// before the next command.
QString Exporter::outputPathFor(const ExportCommand &command, int commandNumber, int commandCount,
                                const TagDataSet &dataSet, QString &refusal) const
{
    // An empty path comes with the reason in refusal; a path with a refusal must not be written.
    QString path = command.outputFile;
    const QString source = dataSet.produceInfo().sourceName;
    if (path.isEmpty()) {
        const QFileInfo sourceInfo(source);
        if (source.isEmpty()) {
            refusal = QStringLiteral("the dataset has no input file to name the export file "
                                     "after");
            return {};
        }
        if (!sourceInfo.exists() || !sourceInfo.isFile()) {
            refusal = QStringLiteral("the input file no longer exists, so no export file name "
                                     "can be derived from it");
            return {};
        }
        // A single command gets "-export"; with several, the number keeps files from the same
        // input apart, such as "-2-export" for the second command.
        const QString tag = commandCount == 1 ? QStringLiteral("-export")
                                              : QStringLiteral("-%1-export").arg(commandNumber);
        // A failure to find a free name is turned into a refusal here, so that it is reported
        // against the input file and the run goes on with the next command.
        try {
            path = QString::fromLocal8Bit(Base::Util::uniqueFileName(source, tag));
        } catch (const std::exception &e) {
            refusal = QStringLiteral("Cannot choose an export file name: %1")
                              .arg(QString::fromLocal8Bit(e.what()));
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Cannot choose an export file name for %1: %2")
                            .arg(source, QString::fromLocal8Bit(e.what())));
            return {};
        }
    }
    // Never overwrite the input of any loaded dataset or a file this run has written already,
    // under any name (hard and symbolic links included).
    const QString targetPath = comparablePath(path);
    // Two tests because neither covers the other: the path comparison also works for files that do
    // not exist yet, while isSameFile catches different names of one existing file.
    const auto sameFile = [&](const QString &other) {
        return comparablePath(other) == targetPath || ExportTargetFile::isSameFile(other, path);
    };
    // Datasets without a source file, or whose file is gone, have nothing to protect and are
    // passed over.
    const auto isInput = [&](const QString &input) {
        return !input.isEmpty() && QFileInfo::exists(input) && sameFile(input);
    };
    bool overwritesInput = isInput(source);
    const uint32_t dataSetCount = m_tagStorage ? uint32_t(m_tagStorage->dataSets().size()) : 0;
    for (uint32_t d = 0; d < dataSetCount && !overwritesInput; ++d) {
        if (const TagDataSet *other = dataSetAt(d))
            overwritesInput = isInput(other->produceInfo().sourceName);
    }
    if (overwritesInput)
        refusal = QStringLiteral("is the input file of the dataset");
    for (const QString &written : m_status.outputFiles) {
        if (sameFile(written))
            refusal = QStringLiteral("was written earlier in this export");
    }
    return path;
}

// Runs the commands in order on the calling thread. A failed command does not stop the others but
// makes the run Failed; an abort ends it. The outcome travels in exportFinished, as the return
// value is true for failed and aborted runs too.
bool Exporter::runExport(const QList<ExportCommand> &commands, const CSVExportSettings &settings)
{
    createConverter(settings.infToNan);

    uint64_t totalRows = 0;
    uint64_t totalValues = 0;
    for (const ExportCommand &command : commands) {
        // Held in 64 bits so that rows * columns below is not computed in 32 bits.
        const uint64_t rows = countRows(command);
        totalRows += rows;
        const TagDataSet *dataSet = dataSetAt(command.dataSetIdx);
        if (!dataSet)
            continue;
        uint64_t columns = 0;
        for (const uint32_t tag : command.tags) {
            // Time columns are left out just as writeExportHeader leaves them out; otherwise
            // valuesDone could not reach this total.
            if (!isTimeColumn(dataSet->tagColumnType(tag)))
                ++columns;
        }
        totalValues += rows * columns;
    }

    m_progressScale = 1.0;
    // Shrinks the scale until the total fits the progress range. 5,000,000,000 rows do not fit at
    // scale 1, so the scale becomes 0.001 and the maximum 5,000,000. Commands share this scale,
    // which keeps their bars comparable with the total.
    while (double(totalRows) * m_progressScale > double(progressLimit))
        m_progressScale *= 0.001;

    m_status.current.reset();
    m_status.total.reset();
    m_status.outputFiles.clear();
    m_status.writtenFiles.clear();
    m_status.failures.clear();
    ExportProgress &total = m_status.total;
    total.progressValue = 0;
    total.progressMax = scaled(totalRows, m_progressScale);
    total.rowsTotal = totalRows;
    total.valuesTotal = totalValues;
    // The two limits start crossed over so that the first values replace them: blocks with 7 and 8
    // digits leave fewest at 7 and most at 8.
    total.fewestDigits = 9.0;
    total.mostDigits = 6.0;
    // A request made before this point is forgotten; abort() acts only on a run that has got past
    // here.
    m_abort = false;
    m_currentReachedSignalled = false;
    m_totalReachedSignalled = false;
    m_statusTimer.start();

    emit exportStarted(total.progressMax);
    emitStatus();

    // With the same character in both roles, a value such as 1,5 would read as two columns. The
    // test covers the header separator too and applies to the whole run, yet each command reports
    // it separately.
    const bool decimalPointClashes = settings.decimalPoint == settings.columnSeparator
            || settings.decimalPoint == settings.headerColumnSeparator;
    ExportResult runResult = ExportResult::Success;
    int commandNumber = 0;
    for (const ExportCommand &command : commands) {
        ++commandNumber;
        emit exportCommandStarted(command);
        m_status.current.progressValue = 0;
        m_status.current.progressMax = scaled(countRows(command), m_progressScale);
        m_status.current.errorText.clear();
        ExportResult result = ExportResult::Failed;
        QString errorText;
        ExportFailure failure;
        // A file put in place is reported as written, also when an abort comes after that.
        bool committed = false;

        try {
            if (TagDataSet *dataSet = dataSetAt(command.dataSetIdx)) {
                QString refusal;
                const QString path = outputPathFor(command, commandNumber, int(commands.size()),
                                                   *dataSet, refusal);
                if (!path.isEmpty() && decimalPointClashes) {
                    // Replaces a refusal that outputPathFor may have given, so the clash is the
                    // reason reported when both apply.
                    refusal = QStringLiteral("the decimal point '%1' is also a column separator")
                                      .arg(QChar::fromLatin1(settings.decimalPoint));
                }
                if (path.isEmpty()) {
                    // No file to write: the command failed; the file named is its input.
                    failure.file = dataSet->produceInfo().sourceName;
                    failure.reason = refusal;
                } else if (!refusal.isEmpty()) {
                    // The clash text does not speak about a file, so the path is put in front only
                    // for refusals that continue the phrase "the file ...".
                    const bool namesPath = !path.isEmpty() && !decimalPointClashes;
                    const QString logged = namesPath
                            ? QStringLiteral("ERROR: Export refused: '%1' %2").arg(path, refusal)
                            : QStringLiteral("ERROR: Export refused: %1").arg(refusal);
                    Base::Util::appLog().writeLogLine(logged);
                    // Cuts the log prefix up to the first ": ", so "ERROR: Export refused: ..." is
                    // shown as "Export refused: ...".
                    errorText = logged.mid(logged.indexOf(QLatin1String(": ")) + 2);
                    failure.file = path;
                    failure.reason = namesPath
                            ? QStringLiteral("Export refused: the file %1").arg(refusal)
                            : QStringLiteral("Export refused: %1").arg(refusal);
                    result = ExportResult::OpenFailed;
                } else {
                    // Recorded before the file is opened, so that a later command aimed at the
                    // same file is refused. writtenFiles, in contrast, receives only files that
                    // were put in place.
                    m_status.outputFiles.insert(path);
                    // Written beside the target and put in place only when complete.
                    ExportTargetFile target(path);
                    if (target.open()) {
                        total.outputFileName = QFileInfo(path).fileName();
                        writeDataSet(target.file(), command, *dataSet, settings);
                        // Must be tested before commit(): after an abort the file holds only part
                        // of the rows and may not replace an existing target.
                        if (m_abort.load()) {
                            target.discard();
                        } else if (!target.commit()) {
                            errorText = QStringLiteral("Cannot write '%1': %2")
                                                .arg(path, target.errorString());
                            // The reason leaves out the path because failure.file carries it;
                            // errorText is shown and logged alone and so includes it.
                            failure.reason = QStringLiteral("Cannot write: %1")
                                                     .arg(target.errorString());
                            result = ExportResult::OpenFailed;
                        } else {
                            committed = true;
                            m_status.writtenFiles.insert(path);
                            const uint64_t inexact = m_status.current.inexactValues;
                            // Values that do not read back exactly mark the command as failed, but
                            // the complete file stays in place and remains listed in writtenFiles.
                            result = inexact > 0 ? ExportResult::Failed : ExportResult::Success;
                            if (inexact > 0)
                                failure.reason = QStringLiteral("%1 values do not read back "
                                                                "exactly")
                                                         .arg(inexact);
                        }
                    } else {
                        errorText = QStringLiteral("Cannot write '%1': %2")
                                            .arg(path, target.errorString());
                        failure.reason = QStringLiteral("Cannot write: %1")
                                                 .arg(target.errorString());
                        result = ExportResult::OpenFailed;
                    }
                    failure.file = path;
                    if (!errorText.isEmpty())
                        Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: Export failed: %1")
                                                                  .arg(errorText));
                }
            }
        } catch (const std::exception &e) {
            errorText = QString::fromLocal8Bit(e.what());
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Export failed: %1").arg(errorText));
            failure.reason = errorText;
            result = ExportResult::Failed;
        }

        const bool aborted = m_abort.load() && !committed;
        if (aborted) {
            result = ExportResult::Aborted;
        } else if (result != ExportResult::Success) {
            // Still empty when dataSetAt found nothing, because the block above was then skipped.
            if (failure.reason.isEmpty())
                failure.reason = errorText.isEmpty() ? QStringLiteral("the dataset no longer exists")
                                                     : errorText;
            m_status.failures.push_back(failure);
        }
        // errorText is copied to the status only now, since writeDataSet resets m_status.current
        // along the way.
        if (!aborted && !errorText.isEmpty()) {
            m_status.current.errorText = errorText;
            emitStatus();
        }
        emit exportCommandFinished(command, result);
        if (result != ExportResult::Success)
            runResult = ExportResult::Failed;
        if (aborted) {
            runResult = ExportResult::Aborted;
            break;
        }
    }

    // Rows of refused, failed or aborted commands were never counted, so the bar is moved to its
    // end explicitly.
    total.progressValue = total.progressMax;
    emitStatus();
    emit exportFinished(m_status, runResult);
    return true;
}

// Writes one complete file: header, line end, rows. Write errors are not returned from here; they
// surface when the caller commits the target.
void Exporter::writeDataSet(QIODevice &file, const ExportCommand &command,
                            const TagDataSet &dataSet, const CSVExportSettings &settings)
{
    ExportProgress &current = m_status.current;
    // runExport has already set the progress range for this command, so both values are carried
    // across the reset.
    const int32_t value = current.progressValue;
    const int32_t max = current.progressMax;
    current.reset();
    current.progressValue = value;
    current.progressMax = max;
    m_currentReachedSignalled = false;
    m_writtenColumns.clear();
    // A dataset without tags produces an empty file, without even the time header.
    if (dataSet.tagCount() == 0)
        return;

    current.outputFileName = m_status.total.outputFileName;
    current.rowsTotal = countRows(command);
    current.fewestDigits = 9.0;
    current.mostDigits = 6.0;
    current.statusText = QStringLiteral("Exporting...");

    std::string line;
    line.reserve(4096);
    writeExportHeader(file, command, dataSet, settings, line);
    // Only now is the number of data columns known, because the header step collected them.
    current.valuesTotal = current.rowsTotal * m_writtenColumns.size();
    // During the header the values total was not set yet, so checkStatus may have signalled it as
    // reached. Clearing the flag lets the real end of the rows be signalled.
    m_currentReachedSignalled = false;
    file.write(&lineEnd, 1);

    // A reversed or empty range is no error: the file then consists of the header line.
    if (command.lastTimestamp >= command.firstTimestamp) {
        const TimestampRef first = dataSet.findTimestampAtOrAfter(command.firstTimestamp);
        const TimestampRef last = dataSet.findTimestampAtOrBefore(command.lastTimestamp);
        if (first.valid && last.valid && first.index <= last.index) {
            writeRows(file, first.index, last.index, dataSet, settings);
        }
    }
    updateByteCounts(file);
    // Covers commands without rows, for which no block has triggered a check.
    checkStatus();
}

// Writes the time column header, then one field per data tag, and collects those tags in
// m_writtenColumns. The rows follow that list, so header and values line up. line is a scratch
// buffer whose old content is dropped.
void Exporter::writeExportHeader(QIODevice &file, const ExportCommand &command,
                                 const TagDataSet &dataSet, const CSVExportSettings &settings,
                                 std::string &line)
{
    const Types::TimestampFormat format = settings.timestampFormat;
    const char *suffix = format == Types::TimestampFormat::ISO8601
            ? "_YMD"
            : dateOrderSuffix(settings.dateFormat);
    line.clear();
    switch (format) {
    case Types::TimestampFormat::DateTime1Column:
    case Types::TimestampFormat::ISO8601:
        line.append("$DateTime").append(suffix);
        break;
    case Types::TimestampFormat::TimeDate1Column:
        line.append("$TimeDate").append(suffix);
        break;
    case Types::TimestampFormat::AbsoluteMs:
        line.append("$AbsoluteMs");
        break;
    case Types::TimestampFormat::RelativeMs:
        line.append("$RelativeMs");
        break;
    case Types::TimestampFormat::AbsoluteSec:
        line.append("$AbsoluteSec");
        break;
    case Types::TimestampFormat::RelativeSec:
        line.append("$RelativeSec");
        break;
    default:
        // Two header fields, matching the date and time that TimeTextCache joins with the column
        // separator.
        line.append("$Date").append(suffix);
        line.push_back(settings.headerColumnSeparator);
        line.append("$Time");
        break;
    }
    file.write(line.data(), qint64(line.size()));

    int examined = 0;
    for (const uint32_t tag : command.tags) {
        // Leaves a partial header and column list behind; the flag stays set, so the caller
        // discards the file.
        if (m_abort.load())
            break;
        if (!isTimeColumn(dataSet.tagColumnType(tag))) {
            m_writtenColumns.push_back(tag);
            QByteArray name = encodeText(dataSet.tagName(tag), settings.textEncoding);
            QByteArray description = encodeText(dataSet.tagDescription(tag), settings.textEncoding);
            if (settings.writeTagDescriptions && !description.isEmpty()
                && settings.combineNameAndDescription) {
                name = name + ' ' + description;
                description.clear();
            }
            const bool hasDescription = settings.writeTagDescriptions && !description.isEmpty();
            const bool nameSpecial = isSpecialName(name);
            const bool quoted = needsQuotes(name);
            const bool descriptionSpecial = isSpecialDescription(description);
            const char quote = hasDescription ? '\'' : '"';

            line.clear();
            line.push_back(settings.headerColumnSeparator);
            if (hasDescription)
                line.push_back('"');
            if (quoted)
                line.push_back(quote);
            appendEscaped(line, name, nameSpecial);
            if (quoted)
                line.push_back(quote);
            if (hasDescription) {
                line.push_back(' ');
                if (descriptionSpecial)
                    line.push_back('\'');
                appendEscaped(line, description, descriptionSpecial);
                if (descriptionSpecial)
                    line.push_back('\'');
                line.push_back('"');
            }
            file.write(line.data(), qint64(line.size()));
        }
        updateByteCounts(file);
        // Runs for tag 0, 1000, 2000 and so on, skipped time columns included, to keep the status
        // alive through a very wide header.
        if (examined++ % 1000 == 0)
            checkStatus();
    }
}

// Rows formatted together: what a worker hands to the writing thread.
struct Exporter::RowBlock
{
    // What the block's values cost in digits and whether they read back exactly.
    struct Counts
    {
        uint64_t exactValues = 0;
        uint64_t inexactValues = 0;
        uint64_t digitSum = 0;
        // Crossed starting values again, so the first formatted value sets both limits unless it
        // needs the extreme number of digits.
        int fewestDigits = 9;
        int mostDigits = 6;
    };

    // Index of the block's first row in the dataset, not relative to the exported range.
    uint32_t first = 0;
    // Rows covered by the block, including those dropped for NaN or infinity, so text may hold
    // fewer lines.
    uint32_t count = 0;
    std::string text;
    Counts counts;
};

// Formats rows into blocks. One per thread: it holds the date-time cache and the converter
// that checks values by reading them back.
class Exporter::RowFormatter
{
public:
    // Settings, dataset and columns are kept by reference and the converter by pointer, so they
    // must outlive the formatter. m_writtenColumns may not change while rows are being formatted.
    RowFormatter(const CSVExportSettings &settings, const TagDataSet &dataSet,
                 const std::vector<uint32_t> &columns, uint64_t referenceTime,
                 TextToFloatingPointConverter *converter)
        : m_settings(settings)
        , m_dataSet(dataSet)
        , m_columns(columns)
        , m_referenceTime(referenceTime)
        , m_timeText(settings)
        , m_converter(converter)
    { }

    void format(RowBlock &block)
    {
        // clear() keeps the buffer, so a reused block soon stops allocating.
        block.text.clear();
        // The counts are kept here and stored once: added to the block's members value by value,
        // each addition would wait for the one before it to reach memory.
        RowBlock::Counts counts;
        for (uint32_t i = 0; i < block.count; ++i)
            formatRow(block.first + i, block.text, counts);
        block.counts = counts;
    }

private:
    // Appends one line, or nothing if the row is dropped. The start position is remembered because
    // the decision falls only after the values have been looked at.
    void formatRow(uint32_t timestampIndex, std::string &out, RowBlock::Counts &counts)
    {
        const size_t rowStart = out.size();
        const uint64_t t = m_dataSet.timestamp(timestampIndex);
        switch (m_settings.timestampFormat) {
        case Types::TimestampFormat::AbsoluteMs:
            appendUnsigned(out, t);
            break;
        case Types::TimestampFormat::RelativeMs:
            // The reference is the first row of the exported range, so that row reads 0. If it is
            // dropped for a NaN, the first line in the file starts above 0.
            appendUnsigned(out, t - m_referenceTime);
            break;
        case Types::TimestampFormat::AbsoluteSec:
            appendSeconds(out, t);
            break;
        case Types::TimestampFormat::RelativeSec:
            appendSeconds(out, t - m_referenceTime);
            break;
        default:
            m_timeText.append(out, t);
            break;
        }

        bool skip = false;
        char number[FloatTextFormatter::BufferSize];
        for (const uint32_t tag : m_columns) {
            const float value = m_dataSet.value(timestampIndex, tag);
            // The loop goes on after a hit, so the values of a dropped row still enter the counts
            // and valuesDone can reach valuesTotal.
            if ((std::isnan(value) && m_settings.skipNanLines)
                || (std::isinf(value) && m_settings.skipInfLines))
                skip = true;
            int length = 0;
            int digits = 9;
            const bool exact
                    = formatValue(value, m_settings, m_converter, number, length, digits);
            if (exact)
                ++counts.exactValues;
            else
                ++counts.inexactValues;
            counts.digitSum += uint64_t(digits);
            counts.fewestDigits = std::min(counts.fewestDigits, digits);
            counts.mostDigits = std::max(counts.mostDigits, digits);
            out.push_back(m_settings.columnSeparator);
            out.append(number, size_t(length));
        }
        if (skip)
            out.resize(rowStart);
        else
            out.push_back(lineEnd);
    }

    const CSVExportSettings &m_settings;
    const TagDataSet &m_dataSet;
    const std::vector<uint32_t> &m_columns;
    const uint64_t m_referenceTime;
    TimeTextCache m_timeText;
    TextToFloatingPointConverter *m_converter;
};

// Formats the rows first to last, both included, and writes them in order. Small jobs run on the
// calling thread; larger ones use workers that fill a ring of blocks for this thread to write.
void Exporter::writeRows(QIODevice &file, uint32_t first, uint32_t last, const TagDataSet &dataSet,
                         const CSVExportSettings &settings)
{
    const uint64_t reference = dataSet.timestamp(first);
    // Widened before the subtraction so that adding 1 cannot overflow 32 bits.
    const uint64_t rowCount = uint64_t(last) - first + 1;
    // About 16k values per block: large enough to keep the threads apart, small enough for
    // frequent progress and a quick stop on abort.
    const uint64_t blockRows = std::max<uint64_t>(1, 16384 / (m_writtenColumns.size() + 1));
    // Rounded up. With 3 columns a block has 16384 / 4 = 4096 rows, so 10000 rows need 3 blocks
    // and blockAt gives the last one 1808. Beyond 16383 columns the quotient is 0 and the minimum
    // of one row applies.
    const uint64_t blockCount = (rowCount + blockRows - 1) / blockRows;
    auto blockAt = [&](uint64_t index, RowBlock &block) {
        block.first = uint32_t(first + index * blockRows);
        block.count = uint32_t(std::min(blockRows, rowCount - index * blockRows));
    };
    // More workers than blocks would only wait, and a single block goes down the path without
    // threads.
    const int workers = int(std::min<uint64_t>(uint64_t(m_workerCount), blockCount));

    if (workers < 2) {
        RowFormatter formatter(settings, dataSet, m_writtenColumns, reference, m_converter.get());
        RowBlock block;
        for (uint64_t index = 0; index < blockCount && !m_abort.load(); ++index) {
            blockAt(index, block);
            formatter.format(block);
            if (!writeBlock(file, block))
                break;
        }
        return;
    }

    // Workers format the blocks ahead of the writer, at most `ring` blocks ahead; the writer
    // takes them in order.
    const uint64_t ring = uint64_t(workers) * 4;
    // Block i lives in slot i % ring. A slot belongs to the worker that claimed its block until
    // ready is set, then to the writer until ready is cleared; that handover is why the text is
    // accessed without the lock.
    std::vector<RowBlock> blocks(static_cast<size_t>(ring));
    std::vector<char> ready(static_cast<size_t>(ring), 0);
    std::mutex mutex;
    std::condition_variable changed;
    // This, written, ready, stop and failure are shared and guarded by mutex while the workers
    // run.
    uint64_t nextToFormat = 0;
    uint64_t written = 0;
    bool stop = false;
    std::exception_ptr failure;

    auto work = [&] {
        // An exception leaving a thread's function would terminate the program, so it is caught
        // here and carried to the writing thread.
        try {
            // Each worker makes its own converter instead of sharing m_converter between threads.
            const std::unique_ptr<TextToFloatingPointConverter> converter
                    = makeConverter(settings.infToNan);
            RowFormatter formatter(settings, dataSet, m_writtenColumns, reference,
                                   converter.get());
            for (;;) {
                uint64_t index = 0;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] {
                        // Keeps a worker out of a slot not yet written: with 4 workers the ring is
                        // 16, and block 16 waits until written is 1. When no blocks are left to
                        // claim, workers sleep here until stop is set.
                        return stop || (nextToFormat < blockCount && nextToFormat < written + ring);
                    });
                    if (stop)
                        return;
                    // Claimed under the lock, so no two workers format the same block.
                    index = nextToFormat++;
                }
                RowBlock &block = blocks[size_t(index % ring)];
                blockAt(index, block);
                formatter.format(block);
                {
                    // Setting the flag under the lock also makes the formatted text visible to the
                    // writer that sees it.
                    std::lock_guard<std::mutex> lock(mutex);
                    ready[size_t(index % ring)] = 1;
                }
                changed.notify_all();
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            // Only the first exception is kept; stop then sends the other workers home.
            if (!failure)
                failure = std::current_exception();
            stop = true;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    // Must run before this function is left: the workers hold references to its locals, and
    // destroying a thread that has not been joined terminates the program.
    auto finish = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread &thread : threads)
            thread.join();
        threads.clear();
    };

    try {
        // Starting a thread can throw; the handler below then joins those already running.
        for (int i = 0; i < workers; ++i)
            threads.emplace_back(work);
        for (uint64_t index = 0; index < blockCount && !m_abort.load(); ++index) {
            const size_t slot = size_t(index % ring);
            {
                std::unique_lock<std::mutex> lock(mutex);
                // Waits for this very block even if later ones are ready, which keeps the rows in
                // order. The failure test prevents an endless wait for a block whose worker has
                // given up.
                changed.wait(lock, [&] { return ready[slot] != 0 || failure; });
                if (failure)
                    break;
            }
            if (!writeBlock(file, blocks[slot]))
                break;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The flag is cleared in the same locked step that frees the slot. Otherwise the
                // writer could later take the old text for block index + ring.
                ready[slot] = 0;
                written = index + 1;
            }
            changed.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Read without the lock because finish() has joined the workers. runExport catches the
    // exception and reports the command as failed.
    if (failure)
        std::rethrow_exception(failure);
}

// Writes the text first and counts afterwards, so a failed or short write adds nothing to the
// progress. Returns false in that case, which ends the row loops.
bool Exporter::writeBlock(QIODevice &file, const RowBlock &block)
{
    // The file keeps the reason; the rest of the rows would not reach it either.
    if (!block.text.empty()
        && file.write(block.text.data(), qint64(block.text.size())) != qint64(block.text.size()))
        return false;
    const RowBlock::Counts &counts = block.counts;
    const uint64_t values = counts.exactValues + counts.inexactValues;
    for (ExportProgress *progress : {&m_status.current, &m_status.total}) {
        progress->rowsDone += block.count;
        progress->progressValue = scaled(progress->rowsDone, m_progressScale);
        // Without data columns only rows advance; the mean below would otherwise divide by zero.
        if (values == 0)
            continue;
        const uint64_t before = progress->valuesDone;
        progress->exactValues += counts.exactValues;
        progress->inexactValues += counts.inexactValues;
        progress->valuesDone += values;
        progress->fewestDigits = std::min(progress->fewestDigits, double(counts.fewestDigits));
        progress->mostDigits = std::max(progress->mostDigits, double(counts.mostDigits));
        // Mean weighted by the number of values: 10 values averaging 7 digits plus a block of 5
        // with 40 digits in all give (70 + 40) / 15, about 7.33. valuesDone already includes the
        // block, hence the saved count.
        progress->meanDigits = (progress->meanDigits * double(before) + double(counts.digitSum))
                / double(progress->valuesDone);
    }
    updateByteCounts(file);
    checkStatus();
    return true;
}

// Takes the file position as the current size and adds only the growth to the total: from 100 to
// 250 bytes adds 150. This relies on the current count starting from 0 for each file.
void Exporter::updateByteCounts(const QIODevice &file)
{
    const uint64_t position = uint64_t(std::max<qint64>(0, file.pos()));
    if (position > m_status.current.bytesWritten)
        m_status.total.bytesWritten += position - m_status.current.bytesWritten;
    m_status.current.bytesWritten = position;
}

void Exporter::checkStatus()
{
    // A block that has reached its values total is signalled once, not on every later check
    // (a command without data columns would otherwise signal every row).
    const ExportProgress &current = m_status.current;
    const ExportProgress &total = m_status.total;
    // A total of 0 counts as reached at once, so the flag is what limits it to one signal.
    const bool currentReached
            = !m_currentReachedSignalled && current.valuesDone >= current.valuesTotal;
    const bool totalReached = !m_totalReachedSignalled && total.valuesDone >= total.valuesTotal;
    if (m_statusTimer.elapsed() > statusIntervalMs || currentReached || totalReached) {
        // The flags are raised before emitting and are never lowered here; runExport and
        // writeDataSet clear them.
        m_currentReachedSignalled = m_currentReachedSignalled || currentReached;
        m_totalReachedSignalled = m_totalReachedSignalled || totalReached;
        emitStatus();
    }
}

// Restarts the interval as well, so a direct call also postpones the next timed signal.
void Exporter::emitStatus()
{
    emit exportStatusChanged(m_status);
    m_statusTimer.restart();
}

} // namespace Zv::Plot

#include "moc_exporter.cpp"
