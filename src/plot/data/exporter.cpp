#include "plot/data/exporter.h"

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
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace Zv::Plot {

namespace Types {

double meanUpdate(double mean, uint64_t n, double value)
{
    if (n == 0)
        return mean;
    const double count = double(n);
    return ((count - 1.0) / count) * mean + value / count;
}

} // namespace Types

namespace {

constexpr int statusIntervalMs = 100;
constexpr int32_t progressLimit = std::numeric_limits<int32_t>::max();
constexpr char lineEnd = '\n';

int32_t scaled(uint64_t count, double scale)
{
    const double value = double(count) * scale;
    return value >= double(progressLimit) ? progressLimit : int32_t(value);
}

bool isTimeColumn(Types::TagColumnKind kind)
{
    return int(kind) >= int(Types::TagColumnKind::Time);
}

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

bool isSpecialName(const QByteArray &text)
{
    for (const char c : text) {
        if (c == ' ' || c == '"' || c == '\'' || c == '\\')
            return true;
    }
    return false;
}

bool isSpecialDescription(const QByteArray &text)
{
    for (const char c : text) {
        if (c == '"' || c == '\'' || c == '\\')
            return true;
    }
    return false;
}

bool needsQuotes(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    if (isSpecialName(name))
        return true;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return true;
    }
    return false;
}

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
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, size_t(result.ptr - buffer));
}

void appendTwoDigits(std::string &out, int value)
{
    out.push_back(char('0' + value / 10));
    out.push_back(char('0' + value % 10));
}

// Seconds with exactly three decimals and a full stop, from milliseconds.
void appendSeconds(std::string &out, uint64_t ms)
{
    appendUnsigned(out, ms / 1000);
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
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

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
            m_separator = settings.columnSeparator;
            break;
        }
    }

    void append(std::string &out, uint64_t timestamp)
    {
        const int64_t t = int64_t(std::min<uint64_t>(timestamp, uint64_t(maxSupportedMs)));
        const int64_t minute = floorDiv(t, 60000);
        if (!m_offsetValid || minute != m_offsetMinute) {
            m_offsetMinute = minute;
            m_offsetMs = int64_t(QDateTime::fromMSecsSinceEpoch(minute * 60000).offsetFromUtc())
                    * 1000;
            m_offsetValid = true;
        }
        const int64_t local = t + m_offsetMs;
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
    QString m_dateFormat;
    char m_separator = ',';
    bool m_timeFirst = false;
    bool m_offsetValid = false;
    int64_t m_offsetMinute = 0;
    int64_t m_offsetMs = 0;
    bool m_dateValid = false;
    int64_t m_day = 0;
    std::string m_dateText;
};

Exporter::Exporter(ProjectModel *projectModel, TagStorage *tagStorage, QObject *parent)
    : QObject(parent)
    , m_projectModel(projectModel)
    , m_tagStorage(tagStorage)
{ }

Exporter::~Exporter() = default;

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

void Exporter::abort()
{
    m_abort = true;
}

TagDataSet *Exporter::dataSetAt(uint32_t index) const
{
    return m_tagStorage ? m_tagStorage->dataSets().dataSet(index) : nullptr;
}

uint32_t Exporter::countRows(const ExportCommand &command) const
{
    const TagDataSet *dataSet = dataSetAt(command.dataSetIdx);
    if (!dataSet || command.lastTimestamp < command.firstTimestamp)
        return 0;
    const TimestampRef first = dataSet->findTimestampAtOrAfter(command.firstTimestamp);
    const TimestampRef last = dataSet->findTimestampAtOrBefore(command.lastTimestamp);
    if (!first.valid || !last.valid || first.index > last.index)
        return 0;
    return last.index - first.index + 1;
}

bool Exporter::parseBack(const char *text, int length, float &value)
{
    if (!m_converter)
        return false;
    return m_converter->convert(text, size_t(length), value);
}

bool Exporter::formatValue(float value, const CSVExportSettings &settings, char *out, int &length,
                           int &digits)
{
    digits = 9;
    length = FloatTextFormatter::formatFloat(value, digits, out);
    bool exact = false;
    float parsed = 0;
    if (parseBack(out, length, parsed)) {
        if (parsed == value) {
            exact = true;
        } else if (std::isnan(value) && std::isnan(parsed)) {
            exact = true;
        } else if (std::isinf(value) && settings.infToNan && std::isnan(parsed)) {
            length = FloatTextFormatter::formatG(double(std::numeric_limits<float>::quiet_NaN()), 9,
                                                 out);
            exact = true;
        } else {
            // Fewer digits: a text that parses back to itself, and then to the value, counts.
            char candidate[FloatTextFormatter::BufferSize];
            while (digits >= 6) {
                --digits;
                const int candidateLength
                        = FloatTextFormatter::formatG(double(value), digits, candidate);
                float y = 0;
                if (!parseBack(candidate, candidateLength, y))
                    continue;
                length = FloatTextFormatter::formatG(double(y), digits, out);
                float z = 0;
                if (!parseBack(out, length, z) || z != y)
                    continue;
                // Only a text that reads back as the value itself is exact.
                exact = z == value || (std::isnan(value) && std::isnan(z));
                break;
            }
        }
    }
    if (settings.decimalPoint != '.') {
        for (int i = 0; i < length; ++i) {
            if (out[i] == '.' || out[i] == ',') {
                out[i] = settings.decimalPoint;
                break;
            }
        }
    }
    return exact;
}

void Exporter::createConverter(bool infToNan)
{
    CSVBufferReaderSettings converterSettings; // the reader's built-in defaults
    converterSettings.decimalPoint = '.';
    converterSettings.infToNan = infToNan;
    m_converter = std::make_unique<TextToFloatingPointConverter>(converterSettings);
    m_converterInfToNan = infToNan;
}

bool Exporter::floatToText(float value, const CSVExportSettings &settings, QByteArray &text,
                           int &digits)
{
    // Called on its own (the self tests do), the check needs a converter that follows the
    // given settings, also before the first run.
    if (!m_converter || m_converterInfToNan != settings.infToNan)
        createConverter(settings.infToNan);
    char buffer[FloatTextFormatter::BufferSize];
    int length = 0;
    const bool exact = formatValue(value, settings, buffer, length, digits);
    text = QByteArray(buffer, length);
    return exact;
}

QString Exporter::outputPathFor(const ExportCommand &command, int commandNumber, int commandCount,
                                const TagDataSet &dataSet, QString &refusal) const
{
    QString path = command.outputFile;
    const QString source = dataSet.produceInfo().sourceName;
    if (path.isEmpty()) {
        const QFileInfo sourceInfo(source);
        if (source.isEmpty() || !sourceInfo.exists() || !sourceInfo.isFile())
            return {};
        const QString tag = commandCount == 1 ? QStringLiteral("-export")
                                              : QStringLiteral("-%1-export").arg(commandNumber);
        try {
            path = QString::fromLocal8Bit(Base::Util::uniqueFileName(source, tag));
        } catch (const std::exception &e) {
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Cannot choose an export file name for %1: %2")
                            .arg(source, QString::fromLocal8Bit(e.what())));
            return {};
        }
    }
    // Never overwrite the input of the dataset or a file this run has written already, under
    // any name (hard and symbolic links included).
    const QString targetPath = comparablePath(path);
    const auto sameFile = [&](const QString &other) {
        return comparablePath(other) == targetPath || ExportTargetFile::isSameFile(other, path);
    };
    if (!source.isEmpty() && QFileInfo::exists(source) && sameFile(source))
        refusal = QStringLiteral("ERROR: Export refused: '%1' is the input file of the dataset")
                          .arg(path);
    for (const QString &written : m_status.outputFiles) {
        if (sameFile(written))
            refusal = QStringLiteral("ERROR: Export refused: '%1' was written earlier in this "
                                     "export")
                              .arg(path);
    }
    return path;
}

bool Exporter::runExport(const QList<ExportCommand> &commands, const CSVExportSettings &settings)
{
    createConverter(settings.infToNan);

    uint64_t totalRows = 0;
    uint64_t totalValues = 0;
    for (const ExportCommand &command : commands) {
        const uint64_t rows = countRows(command);
        totalRows += rows;
        const TagDataSet *dataSet = dataSetAt(command.dataSetIdx);
        if (!dataSet)
            continue;
        uint64_t columns = 0;
        for (const uint32_t tag : command.tags) {
            if (!isTimeColumn(dataSet->tagColumnType(tag)))
                ++columns;
        }
        totalValues += rows * columns;
    }

    m_progressScale = 1.0;
    while (double(totalRows) * m_progressScale > double(progressLimit))
        m_progressScale *= 0.001;

    m_status.current.reset();
    m_status.total.reset();
    m_status.outputFiles.clear();
    ExportProgress &total = m_status.total;
    total.progressValue = 0;
    total.progressMax = scaled(totalRows, m_progressScale);
    total.rowsTotal = totalRows;
    total.valuesTotal = totalValues;
    total.fewestDigits = 9.0;
    total.mostDigits = 6.0;
    m_abort = false;
    m_currentReachedSignalled = false;
    m_totalReachedSignalled = false;
    m_statusTimer.start();

    emit exportStarted(total.progressMax);
    emitStatus();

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

        try {
            if (TagDataSet *dataSet = dataSetAt(command.dataSetIdx)) {
                QString refusal;
                const QString path = outputPathFor(command, commandNumber, int(commands.size()),
                                                   *dataSet, refusal);
                if (!path.isEmpty() && decimalPointClashes) {
                    refusal = QStringLiteral("ERROR: Export refused: the decimal point '%1' is "
                                             "also a column separator")
                                      .arg(QChar::fromLatin1(settings.decimalPoint));
                }
                if (path.isEmpty()) {
                    // No file to write: the command failed.
                } else if (!refusal.isEmpty()) {
                    Base::Util::appLog().writeLogLine(refusal);
                    errorText = refusal.mid(refusal.indexOf(QLatin1String(": ")) + 2);
                    result = ExportResult::OpenFailed;
                } else {
                    m_status.outputFiles.insert(path);
                    // Written beside the target and put in place only when complete.
                    ExportTargetFile target(path);
                    if (target.open()) {
                        total.outputFileName = QFileInfo(path).fileName();
                        writeDataSet(target.file(), command, *dataSet, settings);
                        if (m_abort.load()) {
                            target.discard();
                        } else if (!target.commit()) {
                            errorText = QStringLiteral("Cannot write '%1': %2")
                                                .arg(path, target.errorString());
                            result = ExportResult::OpenFailed;
                        } else {
                            result = m_status.current.inexactValues > 0 ? ExportResult::Failed
                                                                        : ExportResult::Success;
                        }
                    } else {
                        errorText = QStringLiteral("Cannot write '%1': %2")
                                            .arg(path, target.errorString());
                        result = ExportResult::OpenFailed;
                    }
                    if (!errorText.isEmpty())
                        Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: Export failed: %1")
                                                                  .arg(errorText));
                }
            }
        } catch (const std::exception &e) {
            errorText = QString::fromLocal8Bit(e.what());
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Export failed: %1").arg(errorText));
            result = ExportResult::Failed;
        }

        const bool aborted = m_abort.load();
        if (aborted)
            result = ExportResult::Aborted;
        else if (!errorText.isEmpty()) {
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

    total.progressValue = total.progressMax;
    emitStatus();
    emit exportFinished(m_status, runResult);
    return true;
}

void Exporter::writeDataSet(QFile &file, const ExportCommand &command, const TagDataSet &dataSet,
                            const CSVExportSettings &settings)
{
    ExportProgress &current = m_status.current;
    const int32_t value = current.progressValue;
    const int32_t max = current.progressMax;
    current.reset();
    current.progressValue = value;
    current.progressMax = max;
    m_currentReachedSignalled = false;
    m_writtenColumns.clear();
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
    current.valuesTotal = current.rowsTotal * m_writtenColumns.size();
    m_currentReachedSignalled = false;
    file.write(&lineEnd, 1);

    if (command.lastTimestamp >= command.firstTimestamp) {
        const TimestampRef first = dataSet.findTimestampAtOrAfter(command.firstTimestamp);
        const TimestampRef last = dataSet.findTimestampAtOrBefore(command.lastTimestamp);
        if (first.valid && last.valid && first.index <= last.index) {
            const uint64_t reference = dataSet.timestamp(first.index);
            TimeTextCache timeText(settings);
            for (uint32_t row = first.index;
                 row <= last.index && !m_abort.load(std::memory_order_relaxed); ++row) {
                if (!writeRow(row, reference, dataSet, settings, timeText, line))
                    file.write(line.data(), qint64(line.size()));
                updateByteCounts(file);
                checkStatus();
                if (row == std::numeric_limits<uint32_t>::max())
                    break;
            }
        }
    }
    updateByteCounts(file);
    checkStatus();
}

void Exporter::writeExportHeader(QFile &file, const ExportCommand &command,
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
        line.append("$Date").append(suffix);
        line.push_back(settings.headerColumnSeparator);
        line.append("$Time");
        break;
    }
    file.write(line.data(), qint64(line.size()));

    int examined = 0;
    for (const uint32_t tag : command.tags) {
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
        if (examined++ % 1000 == 0)
            checkStatus();
    }
}

bool Exporter::writeRow(uint32_t timestampIndex, uint64_t referenceTime, const TagDataSet &dataSet,
                        const CSVExportSettings &settings, TimeTextCache &timeText,
                        std::string &line)
{
    ExportProgress &current = m_status.current;
    ExportProgress &total = m_status.total;
    line.clear();
    const uint64_t t = dataSet.timestamp(timestampIndex);
    switch (settings.timestampFormat) {
    case Types::TimestampFormat::AbsoluteMs:
        appendUnsigned(line, t);
        break;
    case Types::TimestampFormat::RelativeMs:
        appendUnsigned(line, t - referenceTime);
        break;
    case Types::TimestampFormat::AbsoluteSec:
        appendSeconds(line, t);
        break;
    case Types::TimestampFormat::RelativeSec:
        appendSeconds(line, t - referenceTime);
        break;
    default:
        timeText.append(line, t);
        break;
    }

    bool skip = false;
    char number[FloatTextFormatter::BufferSize];
    int valuesInRow = 0;
    for (const uint32_t tag : m_writtenColumns) {
        const float value = dataSet.value(timestampIndex, tag);
        if ((std::isnan(value) && settings.skipNanLines)
            || (std::isinf(value) && settings.skipInfLines))
            skip = true;
        int length = 0;
        int digits = 9;
        const bool exact = formatValue(value, settings, number, length, digits);
        countValue(exact, digits);
        line.push_back(settings.columnSeparator);
        line.append(number, size_t(length));
        if (++valuesInRow % 1000 == 0)
            checkStatus();
    }

    ++current.rowsDone;
    ++total.rowsDone;
    current.progressValue = scaled(current.rowsDone, m_progressScale);
    total.progressValue = scaled(total.rowsDone, m_progressScale);
    line.push_back(lineEnd);
    return skip;
}

void Exporter::countValue(bool exact, int digits)
{
    for (ExportProgress *block : {&m_status.current, &m_status.total}) {
        if (exact)
            ++block->exactValues;
        else
            ++block->inexactValues;
        ++block->valuesDone;
        block->fewestDigits = std::min(block->fewestDigits, double(digits));
        block->mostDigits = std::max(block->mostDigits, double(digits));
        block->meanDigits = Types::meanUpdate(block->meanDigits, block->valuesDone, double(digits));
    }
}

void Exporter::updateByteCounts(const QFile &file)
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
    const bool currentReached
            = !m_currentReachedSignalled && current.valuesDone >= current.valuesTotal;
    const bool totalReached = !m_totalReachedSignalled && total.valuesDone >= total.valuesTotal;
    if (m_statusTimer.elapsed() > statusIntervalMs || currentReached || totalReached) {
        m_currentReachedSignalled = m_currentReachedSignalled || currentReached;
        m_totalReachedSignalled = m_totalReachedSignalled || totalReached;
        emitStatus();
    }
}

void Exporter::emitStatus()
{
    emit exportStatusChanged(m_status);
    m_statusTimer.restart();
}

} // namespace Zv::Plot
