#pragma once

#include "plot/reader/csvcolumncontext.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/reader/tagdatabatchpool.h"
#include "plot/reader/textstreamtagreader.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <array>
#include <functional>
#include <memory>

namespace Zv::Plot {

class CSVBatchAssembler;
class RandomAccessFile;
struct CSVChunk;
struct CSVChunkSnapshot;

// Column types of the leading timestamp columns of a file whose header declares none.
QVector<qint32> defaultTimestampColumns(Types::TimestampFormat format, qint32 dateOrder);

// The parser of data files: reads header, comment and data lines from its stream, declares the
// tags of the file, turns fields into samples and reports problems as TagError values.
// Its sources by concern: csvstreamtagreader.cpp (errors, batches, the line loops, data lines),
// csvstreamtagreaderfields.cpp (the text of data fields: quotes, field ends, skipped text),
// csvstreamtagreaderheader.cpp (header lines and column declarations),
// csvstreamtagreadertimestamps.cpp (timestamp, date and time fields),
// csvstreamtagreaderdetection.cpp (separator and decimal point detection) and
// csvstreamtagreaderranges.cpp (chunks that the workers read from the file themselves).
class CSVStreamTagReader : public TextStreamTagReader
{
    Q_OBJECT

public:
    // A file declares at most this many columns.
    static constexpr qint32 maxColumns = 100000;
    // Largest Single Number Timestamp still taken as seconds.
    static constexpr quint64 relativeSecondsLimit = 31576176000ULL;
    // An input with a NUL byte this close to its start is no text.
    static constexpr qint64 textProbeBytes = 524288;
    // An input of which more than a tenth of the first bytes are not text in the chosen
    // encoding (invalid there, or control characters) is no text either: random bytes are
    // refused, a few Latin-1 bytes in a UTF-8 file are not. A short input needs more than a
    // few such bytes: in a header of 20 bytes two Latin-1 characters are a tenth.
    static constexpr qint64 textShareProbeBytes = 65536;
    static constexpr qint64 fewNonTextBytes = 16;

    // About this many bytes of input make one chunk for a worker. Each chunk in the ring holds
    // its text and then its samples until it is delivered in order: with workers that read
    // their own bytes the ring stays full, and smaller chunks keep that memory small.
    static constexpr qint64 defaultChunkBytes = 128 << 10;

    explicit CSVStreamTagReader(const CSVReaderSettings &settings, QObject *parent = nullptr);
    ~CSVStreamTagReader() override;

    // The length of the date-time in ISO layout (YYYY-MM-DD hh:mm[:ss[.f...]], with a blank or
    // "T" between date and time, and an optional zone: Z, +hh:mm, +hhmm or +hh, also with "-")
    // at the start of text, or 0.
    static qint64 isoDateTimeLength(const char *text, qint64 size);

    // Data lines after the first one are parsed by workerCount threads in chunks of about
    // chunkBytes (cut at line starts) and delivered in file order, exactly as the reader on
    // its own would deliver them. From a regular file the workers read their chunks' bytes
    // themselves; the reader only finds where the chunks end. workerCount below 2 parses
    // everything on the reader's thread. By default as many workers as the machine has cores.
    void setParallelParsing(int workerCount, qint64 chunkBytes = defaultChunkBytes);
    int parallelWorkerCount() const { return m_parallelWorkers; }

    ByteCountType bytesRead() const override;

    ByteCountType bytesSkipped() const override;
    void reportSkippedDigits(const QByteArray &skipped, qint64 count) override;
    void reportInfinity(TagErrorCode code) override;
    void reportInfinityReplaced() override;
    void completeError(TagError &error) const override;

    // Adds count to the skipped-byte total; kept holds the first keptCount of those bytes.
    virtual void addSkippedBytes(qint32 line, qint32 column, const char *kept, int keptCount,
                                 qint64 count);
    // Looks at the beginning of the input and chooses column separator, decimal point and
    // header column separator. Consumes the input.
    virtual bool autoDetect(qint32 budgetMs);

    // Header half.
    bool readHeaderLine();
    bool readHeaderEntry(TagInfo &record);
    // Tells once per file that a header line held bytes the text encoding cannot read.
    void warnOfUndecodableText();
    bool handleQuote(unsigned char byte);
    void declareColumn(TagInfo &record);
    // The date order a meta tag names at the end of its name, else at the end of its
    // description, else the settings' order.
    Types::CSVColumnDateFormat dateOrderOfMetaTag(const QString &name,
                                                  const QString &description = QString()) const;
    void inferColumnKind(qint32 column, Types::CSVColumnType type);
    // The file's date-times name their zone: its date and time columns hold instants, which
    // the dataset then tells (TagInfo::zoned) and the local time zone does not move.
    void markTimestampColumnsZoned();

    // Date and time fields of the current line (into the column context).
    bool readDate(Types::CSVColumnType type);
    bool readTime();
    // An optional zone designator right after a time; false when one begins but is invalid.
    bool readZoneDesignator();
    bool readDateTime(Types::CSVColumnType type);
    bool readTimeDate(Types::CSVColumnType type);

    char columnSeparator() const { return m_columnSeparator; }
    char headerColumnSeparator() const { return m_headerColumnSeparator; }
    void setSeparators(char columnSeparator, char headerColumnSeparator, char decimalPoint);
    qint64 referenceTime() const { return m_referenceTime; }
    void setReferenceTime(qint64 ms) { m_referenceTime = ms; }
    // The input as the open error names it (the file path).
    QString inputPath() const { return m_inputPath; }
    void setInputPath(const QString &path) { m_inputPath = path; }
    QString sourceName() const { return m_sourceName; }
    void setSourceName(const QString &name) { m_sourceName = name; }
    // The clock that gives "today" for the two-digit year rule.
    void setTodayFunction(std::function<QDate()> today) { m_today = std::move(today); }
    const CSVColumnContext &columnContext() const { return m_context; }
    qint32 columnErrorCount() const { return m_columnErrors; }
    // Whether the last run has signalled its end.
    bool finishNotified() const { return m_finishNotified; }
    // The latest timestamp a line may carry (9999-12-31T23:59:59.999, local time or UTC,
    // whichever comes first): later times cannot be shown or written back.
    qint64 latestValidTimestamp() const { return m_latestValidMs; }

public slots:
    TagProducerResult produce() override;

signals:
    void columnsCountedProgress(Zv::Plot::ColumnCountType value);
    void columnErrorsProgress(Zv::Plot::ColumnCountType value);

protected:
    void reportLevelProgress() override;
    bool problemsInProgress() const override;

    void skipByteOrderMark();
    enum class LineLoopExit { End, Aborted, Parallel };
    // The line loop from the current position; with mayGoParallel it returns Parallel at a
    // line start where the rest of the input may be parsed in chunks.
    LineLoopExit readLines(bool &failed, bool mayGoParallel);
    // Parses the rest of the input in chunks on worker threads and delivers what they produce
    // in order. Returns Aborted or End.
    LineLoopExit readChunked(bool &failed);
    // Reads the next chunk from the input; false when there is nothing left.
    bool fillChunk(CSVChunk &chunk, std::vector<unsigned char> &carry, bool &inputDone,
                   qint64 &inputOffset);
    // The file the stream reads, for workers that read their chunks' bytes themselves; null
    // when the stream is the only way to the input. Not owned.
    void setRandomAccessFile(const RandomAccessFile *file) { m_rangeFile = file; }
    // From the input offset rawStart, where the stream stands, up to the last line end of the
    // file, the chunks become ranges of the file that their workers read.
    void startRanges(qint64 rawStart);
    // Hands out the next range, behind the bytes of carry. False when the ranges are done: the
    // stream then stands after them (or has failed), and inputDone and inputOffset say so.
    bool fillRangeChunk(CSVChunk &chunk, std::vector<unsigned char> &carry, bool &inputDone,
                        qint64 &inputOffset);
    // The first line start at or after offset within the ranges (the end of the ranges when
    // there is none); -1 when the file cannot be read there.
    qint64 rangeLineStart(qint64 offset) const;
    void deliverChunk(CSVChunk &chunk, bool &failed, CSVBatchAssembler &assembler);
    // Appends a chunk's samples and emits its errors between them, in order.
    void appendChunkSamples(CSVChunk &chunk);
    std::shared_ptr<const CSVChunkSnapshot> takeSnapshot() const;
    // Appends samples to the TagData batch, delivering it whenever it is full before a sample
    // is appended, as appendSample does.
    void appendSamples(const TagData *samples, qint32 count);
    // Whether the line at the position is a data line (an empty line too): it starts with a
    // digit, a sign, or a double quote before one.
    bool atDataLine();
    bool readDataLine();
    // An abort inside a data line: the rows a reader hands on are whole. Takes the line's samples
    // back when none of them has been handed on, or finds the line's samples complete (no field
    // after column c can give one); true when the reader may stop here. Otherwise the line is
    // read on to its end.
    bool mayStopInLine(qint32 column);
    // Reads the data field of column, a declared and named data column, and the fields after it
    // as long as each is a short number (readShortFloat) behind a lone separator, in the
    // column after the last, and the countdown of readDataLine stays above one. Leaves column
    // and the position on the last field read and counts down for the fields after the first,
    // as readDataLine's loop would have. False, having read nothing, when the first field is
    // no short number.
    bool readDataRun(qint32 &column, qint64 &countdown);
    bool readTimestampColumn(qint32 column, Types::CSVColumnType type);
    bool composeTimestamp(qint32 column);
    // Refuses the line's timestamp: reports error 3 with the message and skips the line. With
    // adviseFormat the message names the field and how to choose the timestamp format.
    void refuseTimestamp(qint32 column, const QString &message, bool adviseFormat = false);
    void refuseNumericTimestamp(qint32 column, Types::CSVColumnType type);
    // "Expected Format: ..." for a timestamp column and the one before it.
    QString expectedFormatMessage(qint32 column) const;
    QString timestampFormatAdvice(const QByteArray &field) const;
    // Why the input could not be opened, for the open error; empty when unknown.
    void setOpenFailureReason(const QString &reason) { m_openFailureReason = reason; }
    bool readUndeclaredColumn(qint32 column);
    // Whether a named column beyond the timestamp columns has been declared.
    bool declaresDataTag() const;
    // Why the input is no text (a NUL byte near its start, or too many bytes near its start
    // that are not text in the encoding); empty when it is text.
    QString notTextReason();
    // With timestamp format Auto and no timestamp in the header, the first data line whose time
    // can be read decides: a leading ISO date-time makes column 0 a DateTime YMD column; any
    // other leading field is read as a number, and one that is none is refused with how to
    // choose the format, leaving the decision to the next line.
    void decideLeadingTimestamp();
    bool readNumericTimestamp(qint32 column, Types::CSVColumnType type);
    // Steps over the text between the two parts of a combined date and time; false when the
    // field holds no second part.
    bool skipToSecondPart();
    void setColumnType(qint32 column, Types::CSVColumnType type);
    void resetContext();

    // Reads the rest of the field (up to the column separator or the line end) into skipped,
    // after what the current token consumed.
    void skipRestOfField(SkippedText &skipped);
    // The same without the token: in a quoted field first up to its closing quote, so that
    // separators inside the quotes stay in the field.
    void skipFieldText(SkippedText &skipped);
    // A field in double quotes (as spreadsheets and the copies of tables write them) is read as
    // its content: steps over an opening quote and the blanks after it.
    void openQuotedField()
    {
        if (Q_UNLIKELY(current() == '"')) {
            step();
            skipDataBlanks();
            m_fieldQuoted = true;
        }
    }
    // Steps over the closing quote of a quoted field when only blanks stand before it; false,
    // having stepped over the blanks only, when something else does.
    bool closeQuotedField();
    // After readFloat: whether the number is the whole field, as far as quotes go. A quoted
    // field is one field up to its closing quote: one that holds more than a number ("1,5" in a
    // comma-separated file) is no number, and a separator inside it separates nothing.
    bool numberFillsQuotes() { return Q_LIKELY(!m_fieldQuoted) || closeQuotedField(); }
    // Whether the field just read ends here: only blanks (and the closing quote of a quoted
    // field, which it steps over with the blanks) stand before the column separator or the
    // line end.
    bool atFieldEnd();
    // Reads the rest of the line into skipped.
    void skipRestOfLine(SkippedText &skipped);
    void addSkipped(qint32 column, const SkippedText &skipped);
    // The column data report; true when an error was found.
    bool reportColumnData(qint32 column);
    void reportInvalidColumn(qint32 column);
    void reportMissingSeparator(qint32 column);
    // Emits a column problem: counts it, asks the inhibition, completes and emits the error.
    void reportColumnError(TagErrorCode code, qint32 column, const QByteArray &skipped,
                           qint64 skippedCount, const QString &message = QString());
    void reportColumnError(TagErrorCode code, qint32 column, const SkippedText &skipped,
                           const QString &message = QString());
    void emitColumnError(TagErrorCode code, qint32 column, const QByteArray &skipped,
                         qint64 skippedCount, const QString &message);
    TagError makeError(TagErrorCode code, qint32 column) const;
    void emitError(TagError &error);

    void appendSample(qint64 timestamp, qint32 column, float value)
    {
        if (Q_UNLIKELY(m_tagData.size() >= m_tagDataBatchSize))
            deliverTagDataBatch();
        m_tagData.append(TagData(quint64(timestamp), quint32(column), value));
    }
    void appendTagInfo(const TagInfo &record);
    // A chunk parser stops before a line that changes what the reader knows about the columns.
    void noteStateChange()
    {
        if (Q_UNLIKELY(m_chunkMode))
            m_chunkStop = true;
    }
    void deliverTagDataBatch();
    // Hands a full or final sample batch on and notes it for reuse.
    void handOnTagDataBatch(const QVector<TagData> &batch);
    void deliverTagInfoBatch();
    void skipDataBlanks()
    {
        while (m_dataBlank[current()])
            step();
    }
    // A line's kind is decided by its first byte after blanks, also when a blank separates
    // the columns.
    void skipLeadingBlanks()
    {
        while (current() == ' ' || current() == '\t')
            step();
    }
    void skipHeaderBlanks()
    {
        while (m_headerBlank[current()])
            step();
    }
    bool atLineEnd() const { return current() == '\n' || atEnd(); }
    QString decodeText(const QByteArray &bytes) const;
    void updateBlankTables();
    // Local milliseconds since the epoch of a date and time (cached per date). False when the
    // date-time does not exist (a clock change skipped it). A local time that occurs twice
    // takes its first occurrence unless that lies before the previous line's time.
    bool localMilliseconds(int year, int month, int day, qint64 msOfDay, qint64 &result);

    // Settings.
    char m_columnSeparator = ',';
    char m_headerColumnSeparator = ',';
    char m_nameDescriptionSeparator = ' ';
    bool m_keepDescriptions = true;
    bool m_combineNameAndDescription = false;
    char m_metaPrefix = '$';
    bool m_autoDetect = true;
    qint32 m_autoDetectBudgetMs = 1000;
    qint32 m_dateOrder = 3;
    Types::TimestampFormat m_timestampFormat = Types::TimestampFormat::Auto;
    Types::TextEncoding m_textEncoding = Types::TextEncoding::Utf8;
    qint32 m_maxNameLength = 64;
    qint32 m_maxDescriptionLength = 128;
    qint32 m_tagInfoBatchSize = 16384;
    qint32 m_tagDataBatchSize = 16384;
    std::array<QString, 8> m_metaKeywords; // lower case, prefix included

    qint64 m_lineTimestamp = -1;
    qint32 m_column = 0;
    bool m_lineFailed = false;
    bool m_finishNotified = false;
    bool m_restOfLineSkipped = false;
    // The field being read opened with a double quote that has not been closed yet.
    bool m_fieldQuoted = false;
    // Data lines that were not empty (lines after the header that begin with a letter too), and
    // those of them that had a time and were stored.
    qint64 m_dataLines = 0;
    qint64 m_storedLines = 0;
    CSVColumnContext m_context;
    qint64 m_referenceTime = 0;
    qint64 m_skippedBytes = 0;
    qint32 m_columnErrors = 0;
    QString m_sourceName;
    QString m_inputPath;
    std::function<QDate()> m_today;

    QElapsedTimer m_pacingTimer;
    qint64 m_lineCheckInterval = 32;
    QElapsedTimer m_columnPacingTimer;
    qint64 m_columnCheckInterval = 32;

    QVector<TagData> m_tagData;
    // Where the samples of the data line being read begin in m_tagData; -1 once a batch with
    // some of them has been handed on.
    qint32 m_lineFirstSample = 0;
    TagDataBatchPool m_tagDataBatches;
    QVector<TagInfo> m_tagInfo;

    // Header entry scratch state.
    bool m_escape = false;
    unsigned char m_quoteStack[2] = {0, 0};
    int m_quoteDepth = -1;
    bool m_namePhase = true;
    QByteArray m_name;
    QByteArray m_description;

    std::array<bool, 256> m_dataBlank{};
    std::array<bool, 256> m_headerBlank{};

    // Parallel parsing.
    CSVReaderSettings m_settings;
    int m_parallelWorkers = 1;
    qint64 m_chunkBytes = defaultChunkBytes;
    bool m_parallelActive = false;
    qint64 m_parallelBytesDone = 0;
    quint64 m_stateGeneration = 0;
    bool m_chunkMode = false;
    bool m_chunkStop = false;
    const RandomAccessFile *m_rangeFile = nullptr;
    bool m_rangesActive = false;
    qint64 m_rangeNext = 0;
    qint64 m_rangeEnd = 0;

    // Local-time cache of the last composed date.
    int m_cacheYear = -1;
    int m_cacheMonth = -1;
    int m_cacheDay = -1;
    qint64 m_cacheMidnight = 0;
    bool m_cacheRegularDay = false;
    bool m_cacheValid = false;
    QString m_epochText;
    qint64 m_latestValidMs = 0;
    QString m_latestText;
    // The timestamp of the last line composed from a date and time; -1 before the first.
    qint64 m_previousComposed = -1;
    // Description of the header entry just read, also when descriptions are not kept.
    QString m_entryDescription;
    QString m_openFailureReason;
    // The first data line has yet to decide the leading timestamp column.
    bool m_leadingTimestampPending = false;
    // Whether the text of the header entry just read is valid in the text encoding.
    bool m_entryTextValid = true;
    // The text of a header line was not valid in the text encoding, and the user has been told.
    bool m_encodingWarned = false;
    // Why the input is refused as no text; empty while it reads as text.
    QString m_notTextReason;
};

} // namespace Zv::Plot
