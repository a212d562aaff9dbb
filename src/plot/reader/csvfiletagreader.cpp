/*
 * Runs the stream reader over a file on disk. Detection and the run each open the file anew with
 * openFile, hand the stream to the base class, and detach and close it afterwards. When the file
 * cannot be opened, openFile stores a reason and the base class run is still called, without a
 * stream. produce turns an exception into an emitted error and a FatalError result instead of
 * passing it on.
 */
#include "plot/reader/csvfiletagreader.h"

#include "plot/reader/readerstatusfactory.h"

#include "base/util/log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <exception>

namespace Zv::Plot {

CSVFileTagReader::CSVFileTagReader(const CSVReaderSettings &settings, QObject *parent)
    : CSVStreamTagReader(settings, parent)
    , m_path(settings.path)
    , m_keepPlace(settings.keepPlaceWhenRefused)
{
    const QFileInfo info(m_path);
    setSourceName(info.fileName());
    setInputPath(m_path);
    // Without an existing file or a valid modification time, the reference time of the base class
    // stays as it is.
    if (info.exists()) {
        const QDateTime modified = info.lastModified();
        if (modified.isValid())
            setReferenceTime(modified.toMSecsSinceEpoch());
    }
}

CSVFileTagReader::~CSVFileTagReader() = default;

bool CSVFileTagReader::openFile()
{
    // Drops the streams and error flags of an earlier pass, since one reader may open the file for
    // detection and again for the run.
    closeFile();
    QString reason;
    const QFileInfo info(m_path);
    // Tested before opening, as on some platforms a folder opens as a stream and only reading it
    // fails.
    if (info.isDir()) {
        reason = QStringLiteral("it is a folder");
    } else if (info.exists() && !info.isFile()) {
        reason = QStringLiteral("it is not a regular file");
    } else {
        // Binary mode: CR LF is turned into LF by the read buffer, and Ctrl-Z is no end mark.
        errno = 0;
        m_file.open(QFile::encodeName(m_path).toStdString(), std::ios::in | std::ios::binary);
        // Saved at once, because later calls may change errno. It was set to zero before the open,
        // so an old error is not taken for this one.
        const int openError = errno;
        if (m_file.is_open()) {
            // UTF-16 text starts with its byte order mark; its bytes would read as garbage.
            char bom[2] = {0, 0};
            m_file.read(bom, 2);
            // A file of fewer than two bytes cannot match. FF FE marks little-endian text and FE
            // FF big-endian text.
            const bool utf16 = m_file.gcount() == 2
                    && ((bom[0] == '\xFF' && bom[1] == '\xFE')
                        || (bom[0] == '\xFE' && bom[1] == '\xFF'));
            // Reading two bytes from a shorter file sets the eof and fail bits; left set, they
            // would make a one-byte file count as unreadable below.
            m_file.clear();
            m_file.seekg(0, std::ios::beg);
            if (utf16)
                reason = QStringLiteral("the text encoding UTF-16 is not supported");
            else if (m_file.good()) {
                // Without it the stream alone reads the file.
                if (m_ranges.open(m_path))
                    setRandomAccessFile(&m_ranges);
                return true;
            }
            else
                reason = QStringLiteral("it cannot be read");
            m_file.close();
        } else if (openError != 0 && info.exists()) {
            reason = QString::fromLocal8Bit(std::strerror(openError));
        }
    }
    // The reason is empty when the file does not exist or the failed open left no error code.
    setOpenFailureReason(reason);
    m_file.setstate(std::ios::failbit);
    return false;
}

void CSVFileTagReader::closeFile()
{
    // Detached before it is closed, so the base class does not keep a pointer to a closed file.
    setRandomAccessFile(nullptr);
    m_ranges.close();
    if (m_file.is_open())
        m_file.close();
    // This also removes the fail bit that openFile sets when it gives up.
    m_file.clear();
}

bool CSVFileTagReader::autoDetect(qint32 budgetMs)
{
    // An input that cannot be opened is reported by the run itself.
    if (!openFile()) {
        closeFile();
        return true;
    }
    bool detected = false;
    try {
        setStream(&m_file);
        fillBuffer();
        // A binary file is refused by the run; there is nothing to detect in it.
        detected = !notTextReason().isEmpty() || CSVStreamTagReader::autoDetect(budgetMs);
    } catch (...) {
        // An exception counts as a failed detection, and the stream is still detached and closed
        // below.
        detected = false;
    }
    setStream(nullptr);
    closeFile();
    if (!detected) {
        TagError error(TagErrorCode::AutoDetectFailed, sourceName());
        emitError(error);
    }
    return detected;
}

TagProducerResult CSVFileTagReader::produce()
{
    TagProducerResult result = TagProducerResult::FatalError;
    try {
        // The result is not looked at: the run goes on after a failed detection, whose error
        // autoDetect has emitted itself.
        if (m_autoDetect)
            autoDetect(m_autoDetectBudgetMs);
        if (openFile()) {
            m_file.seekg(0, std::ios::end);
            const auto end = m_file.tellg();
            // tellg gives -1 when the end could not be reached, and the total is then 0.
            m_bytesTotal = end >= 0 ? qint64(end) : 0;
            // A file that cannot seek to its end (size unknown) is still read.
            m_file.clear();
            m_file.seekg(0, std::ios::beg);
            setStream(&m_file);
            fillBuffer();
        } else {
            // The base class must not read a stream left from before; its run below starts without
            // one.
            setStream(nullptr);
        }
        result = CSVStreamTagReader::produce();
    } catch (const std::exception &e) {
        result = TagProducerResult::FatalError;
        Base::Util::appLog().writeLogLine(QStringLiteral("ERROR: Reading %1 failed: %2")
                                                  .arg(m_path, QString::fromLocal8Bit(e.what())));
        TagError error(TagErrorCode::FatalError, sourceName());
        error.message = QString::fromLocal8Bit(e.what());
        emitError(error);
    } catch (...) {
        result = TagProducerResult::FatalError;
        TagError error(TagErrorCode::FatalError, sourceName());
        error.message = QStringLiteral("Unknown Fatal Error");
        emitError(error);
    }
    // Reached after an exception too, so the file does not stay open and the base class keeps no
    // pointer to the closed stream.
    setStream(nullptr);
    closeFile();
    // Every run ends with one produceFinished, also when an exception cut it short.
    if (!finishNotified())
        notifyProduceFinished(result);
    setLastResult(result);
    return result;
}

Types::TagProduceInfo CSVFileTagReader::produceInfo() const
{
    const quint32 flags = Types::TagProduceInfo::SourceIsFile
            | (m_keepPlace ? Types::TagProduceInfo::KeepsPlace : 0U);
    return Types::TagProduceInfo(m_path, flags, lastResult());
}

ByteCountType CSVFileTagReader::bytesTotal() const
{
    return ByteCountType::of(m_bytesTotal);
}

std::shared_ptr<QWidget> CSVFileTagReader::createStatusWidget()
{
    ReaderStatusFactory *factory = ReaderStatusFactory::installed();
    // With no factory installed the reader has no panel and the caller gets a null pointer.
    return factory ? factory->createStatus(*this) : nullptr;
}

} // namespace Zv::Plot

#include "moc_csvfiletagreader.cpp"
