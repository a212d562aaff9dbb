/*
 * Writes timestamped lines to a log file and holds them in memory while none is open. writeLogLine
 * writes a line or queues it, up to maxPendingLines; beyond that, lines are just counted.
 * openLogFile finds an unused name, then writes the queued lines in order and, if lines were
 * dropped, their number. m_enabled is true exactly when m_file is set, and the mutex guards both.
 */
#include "base/util/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <unistd.h>

namespace Zv::Base::Util {

namespace {

const char lineEnd = '\n';

// Upper bound of "_N" suffixes tried when log names are taken.
constexpr int maxNameAttempts = 1000;

QString logFileName(const QDateTime &time, int attempt)
{
    QString name
            = QStringLiteral("log_") + time.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_zzz"));
    if (attempt > 1)
        name += QLatin1Char('_') + QString::number(attempt);
    return name + QStringLiteral(".log");
}

} // namespace

Log::Log() = default;

Log::~Log()
{
    closeLogFile();
}

qint64 Log::currentThreadId()
{
    return static_cast<qint64>(::gettid());
}

QByteArray Log::formatLine(const QDateTime &time, qint64 threadId, const QString &text)
{
    QByteArray line = time.toString(Qt::ISODateWithMs).toLatin1();
    line += " : [";
    line += QByteArray::number(threadId);
    line += "] : ";
    line += text.toUtf8();
    return line;
}

bool Log::openLogFile(const QString &logDirectory)
{
    // An invalid time makes the other overload use the current one.
    return openLogFile(logDirectory, QDateTime());
}

bool Log::openLogFile(const QString &logDirectory, const QDateTime &openingTime)
{
    QMutexLocker locker(&m_mutex);
    // The old file is closed before a new one is tried; if that fails, lines are queued again.
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_enabled = false;
    m_directory = QDir(logDirectory).absolutePath();
    QDir().mkpath(m_directory);

    const QDateTime now = openingTime.isValid() ? openingTime : QDateTime::currentDateTime();
    // Set ahead of the search so that filePath() still names the first candidate when all the
    // names are taken.
    m_filePath = m_directory + QLatin1Char('/') + logFileName(now, 1);
    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        const QString candidate = m_directory + QLatin1Char('/') + logFileName(now, attempt);
        if (QFile::exists(candidate))
            continue;
        auto file = std::make_unique<QFile>(candidate);
        m_filePath = candidate;
        // NewOnly fails on an existing file, so two programs starting in the same millisecond
        // cannot share one. A failure that leaves no file there, as in an unwritable folder, ends
        // the search.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_file = std::move(file);
            m_enabled = true;
            break;
        }
        // Taken in the meantime by another run: try the next name.
        if (!QFile::exists(candidate))
            break;
    }

    if (m_enabled) {
        for (const QByteArray &line : qAsConst(m_pendingLines))
            writeToFile(line);
        if (m_droppedLines > 0) {
            writeToFile(formatLine(
                    QDateTime::currentDateTime(), currentThreadId(),
                    QStringLiteral("ERROR (NON FATAL): %1 earlier log lines were dropped.")
                            .arg(m_droppedLines)));
        }
        m_pendingLines.clear();
        m_droppedLines = 0;
    }
    return m_enabled;
}

void Log::closeLogFile()
{
    QMutexLocker locker(&m_mutex);
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_enabled = false;
}

void Log::writeLogLine(const QString &text)
{
    QMutexLocker locker(&m_mutex);
    // A line that would be dropped is counted without being formatted.
    if (!m_enabled && m_pendingLines.size() >= maxPendingLines) {
        ++m_droppedLines;
        return;
    }
    // The time is read under the lock, so lines are stored in the order in which their times were
    // taken.
    const QByteArray line = formatLine(QDateTime::currentDateTime(), currentThreadId(), text);
    if (m_enabled)
        writeToFile(line);
    else
        m_pendingLines.append(line);
}

// The caller must hold m_mutex and have m_file open. Flushing after each line hands it to the
// system, so it outlives a crash of the program.
void Log::writeToFile(const QByteArray &line)
{
    m_file->write(line);
    m_file->write(&lineEnd, 1);
    m_file->flush();
}

bool Log::isEnabled() const
{
    QMutexLocker locker(&m_mutex);
    return m_enabled;
}

QString Log::directory() const
{
    QMutexLocker locker(&m_mutex);
    return m_directory;
}

QString Log::filePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_filePath;
}

QList<QByteArray> Log::pendingLines() const
{
    QMutexLocker locker(&m_mutex);
    return m_pendingLines;
}

// Starts again from 0 once a file has opened and the count has been written to it.
int Log::droppedLineCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_droppedLines;
}

// Created on first use, which C++ makes thread-safe; its destructor closes the file at program
// end.
Log &appLog()
{
    static Log log;
    return log;
}

} // namespace Zv::Base::Util
