/*
 * Queues the given CSV files in the data store and then follows its signals: while a file is read
 * and consumed, the slots print its head, the progress figures, its errors and a closing word.
 * m_state carries the phase between the slots, from Idle to Loading when a file starts and back
 * once it is consumed, or through Aborting to Aborted. The flags for refused, unreadable and empty
 * files gather over the whole run and settle the exit code when the store stops being busy.
 * m_state and m_abortRequested are atomic because requestAbort comes in on the signal thread.
 */
#include "console/consolefileloadtask.h"

#include "base/util/log.h"
#include "base/util/timespan.h"
#include "console/consoletagerrorhandler.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/types/tagerrorcode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

namespace Zv::Plot {

namespace {

// Widens to 64 bits before negating, since the lowest int32_t has no positive counterpart in 32
// bits. For -90 the span gets 90000 and the negative flag.
QString shortTime(int32_t seconds)
{
    const bool negative = seconds < 0;
    const quint64 magnitude = quint64(negative ? -qint64(seconds) : qint64(seconds));
    return Base::Util::TimeSpan(magnitude * 1000, negative).toShortString();
}

} // namespace

ConsoleFileLoadTask::ConsoleFileLoadTask(Base::App::CommandLineArguments *arguments, int verbosity,
                                         System *system, const QStringList &inputFiles)
    : ConsoleChildTask(arguments, verbosity, system)
    , m_inputFiles(inputFiles)
    , m_errorHandler(
              std::make_unique<ConsoleTagErrorHandler>(system ? system->tagErrorModel() : nullptr))
{
    connect(m_errorHandler.get(), &ConsoleTagErrorHandler::newError, this,
            &ConsoleFileLoadTask::onNewError);
    // Without a system there is nothing to listen to; run() then reports 1 if files were given.
    if (!system)
        return;
    connect(system, &System::queuedProducerStarted, this,
            &ConsoleFileLoadTask::onQueuedProducerStarted);
    connect(system, &System::queuedProducerFinished, this,
            &ConsoleFileLoadTask::onQueuedProducerFinished);
    connect(system, &System::queuedProducerProgress, this,
            &ConsoleFileLoadTask::onQueudProducerProgress);
    connect(system, &System::statisticsChanged, this, &ConsoleFileLoadTask::onStatisticsChanged);
    connect(system, &System::queueProgress, this, &ConsoleFileLoadTask::onQueueProgress);
    connect(system, &System::abortDatasetLoadStarted, this,
            &ConsoleFileLoadTask::onAbortDatasetLoadStarted);
    connect(system, &System::abortDatasetLoadCompleted, this,
            &ConsoleFileLoadTask::onAbortDatasetLoadCompleted);
    connect(system, &System::subConsumeStarted, this, &ConsoleFileLoadTask::onSubConsumeStarted);
    connect(system, &System::subConsumeFinished, this, &ConsoleFileLoadTask::onSubConsumeFinished);
    connect(system, &System::isBusyProcessingChanged, this,
            &ConsoleFileLoadTask::onFileOpenBusyChanged);
    connect(system, &System::loadRefused, this, &ConsoleFileLoadTask::onLoadRefused);
}

ConsoleFileLoadTask::~ConsoleFileLoadTask()
{
    // Must come before the members are destroyed, as requestAbort reads them from the signal
    // thread.
    unregisterFromSignalHandler();
}

void ConsoleFileLoadTask::run()
{
    if (m_inputFiles.isEmpty() || !system()) {
        // No files counts as success even without a system; files without a system are a failure.
        report(m_inputFiles.isEmpty() ? 0 : 1);
        return;
    }
    int queued = 0;
    for (const QString &file : qAsConst(m_inputFiles)) {
        const CSVReaderSettings settings = system()->loadSettingsFor(file);
        if (system()->queueCsvFile(settings, true)) {
            ++queued;
        } else {
            // One refused file does not stop the others, but it turns the final code into 1: with
            // three files and one refused, two are loaded and the run still fails.
            m_refusedFile = true;
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Unable to queue file: '%1'").arg(file));
            printError(QStringLiteral("ERROR: Unable to load file: '%1'.").arg(file));
        }
    }
    // Nothing queued: the data store will never become busy, so report now.
    if (queued == 0)
        report(1);
}

void ConsoleFileLoadTask::requestAbort()
{
    // Before a file has started, the abort waits for it.
    m_abortRequested.store(true);
    // The flag is stored before the state is read, while onQueuedProducerStarted stores the state
    // before it reads the flag. Whichever side comes second therefore sees the other's write, and
    // a Ctrl-C just as a file starts is not lost.
    if (m_state.load() != State::Loading)
        return;
    // The data store lives on the main thread; the abort runs there.
    QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because the load may have ended, or begun to abort, between the
                // posting and this call.
                if (m_state.load() == State::Loading && system())
                    system()->abortDatasetLoad();
            },
            Qt::QueuedConnection);
}

void ConsoleFileLoadTask::terminate()
{ }

void ConsoleFileLoadTask::report(int code)
{
    // Both run() and the end of the busy phase can get here; the first code wins, so the main task
    // is told once.
    if (m_reported)
        return;
    m_reported = true;
    emit exitTaskRequested(code);
}

void ConsoleFileLoadTask::printHead()
{
    // While a file loads, its number is the one it started with: the queue
    // counts a file as finished once it is read, before it is consumed.
    const int32_t number = m_state.load() != State::Idle ? m_startedNumber : m_queuePosition;
    // The file name goes in last, so a "%1" within it is not taken for a place marker. The line
    // stays open for the figures or the closing word.
    print(2,
          QStringLiteral("Loading file (%1/%2): %3... ")
                  .arg(number)
                  .arg(m_queueCount)
                  .arg(m_currentFileName),
          false);
}

void ConsoleFileLoadTask::printFigures()
{
    print(2,
          QStringLiteral("(%1% - %2)").arg(m_percentage, 0, 'f', 2).arg(shortTime(m_operationTime)),
          false);
}

void ConsoleFileLoadTask::redraw()
{
    clearProgressLine();
    printHead();
    printFigures();
}

// Makes the model work off its queue, then handles the pending events, so that onNewError has run
// for the collected errors before the caller goes on. Other slots of this task may run inside this
// call, so read m_state after it, not before.
void ConsoleFileLoadTask::flushErrors()
{
    if (system() && system()->tagErrorModel())
        system()->tagErrorModel()->processQueueNow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 2147483647);
}

void ConsoleFileLoadTask::onFileOpenBusyChanged(bool busy)
{
    if (busy) {
        print(3, QStringLiteral("Loading files..."), true);
        return;
    }
    print(3, QStringLiteral("Loading files finished."), true);
    // This can set off the release of this task by the main task, so it stays the last step.
    report(m_state.load() == State::Aborted || m_refusedFile || m_unreadableFile || m_noDataFile
                   ? 1
                   : 0);
}

void ConsoleFileLoadTask::onLoadRefused(const Types::TagProduceInfo &,
                                        const QString &noDataReason)
{
    // A file that could not be read at all is reported when its reader finishes.
    if (noDataReason.isEmpty())
        return;
    // The flag lasts for the exit code, while the text waits for onSubConsumeFinished, which
    // prints it after the file's errors.
    m_noDataFile = true;
    m_noDataText = QStringLiteral("ERROR: %1.").arg(noDataReason);
}

void ConsoleFileLoadTask::onQueuedProducerStarted(const Types::TagProduceInfo &info)
{
    m_state.store(State::Loading);
    // The queue position counts the files already finished, so the first file starts at position 0
    // and is shown as 1.
    m_startedNumber = m_queuePosition + 1;
    const QFileInfo file(info.sourceName);
    // An existing file is shown without its directory, "/data/a.csv" as "a.csv"; any other source
    // keeps its full name.
    m_currentFileName = file.exists() ? file.fileName() : info.sourceName;
    m_percentage = 0.0;
    printHead();
    // Serves a Ctrl-C that came while no file was loading. The flag is not cleared, so a file that
    // starts later is aborted too.
    if (m_abortRequested.load() && system())
        system()->abortDatasetLoad();
}

void ConsoleFileLoadTask::onQueuedProducerFinished(const Types::TagProduceInfo &info)
{
    // Has to come first: the open or read error may still be queued, and onNewError fills
    // m_fatalMessage from it.
    flushErrors();
    if (info.result != TagProducerResult::FileNotFound
        && info.result != TagProducerResult::FatalError)
        return;
    m_unreadableFile = true;
    // The space belongs to the reason, so the text ends right after the full stop when there is
    // none.
    const QString reason = m_fatalMessage.isEmpty() ? QString() : QStringLiteral(" ") + m_fatalMessage;
    Base::Util::appLog().writeLogLine(
            QStringLiteral("ERROR: Unable to read file: '%1'.%2").arg(info.sourceName, reason));
    printError(QStringLiteral("ERROR: Unable to read file: '%1'.%2").arg(info.sourceName, reason));
    // Keeps this reason from turning up in the message for a later file.
    m_fatalMessage.clear();
}

void ConsoleFileLoadTask::onQueudProducerProgress(ProgressType done, ProgressType total)
{
    if (!done.valid || !total.valid)
        return;
    // An empty total gives 0 instead of a division by zero; 50 of 200 gives 25.0.
    m_percentage = total.count == 0 ? 0.0 : double(done.count) / double(total.count) * 100.0;
    // Drawing stops outside Loading, or a late progress signal would wipe out "Aborting..." or the
    // closing word.
    if (showProgress() && m_state.load() == State::Loading)
        redraw();
}

void ConsoleFileLoadTask::onStatisticsChanged(const TagStorageStatistics &statistics)
{
    // Stored even when no progress is shown, because the closing word prints it.
    m_operationTime = statistics.operationTime.value;
    if (showProgress() && m_state.load() == State::Loading)
        redraw();
}

void ConsoleFileLoadTask::onQueueProgress(int position, int count)
{
    m_queuePosition = position;
    m_queueCount = count;
}

void ConsoleFileLoadTask::onAbortDatasetLoadStarted()
{
    // Drawn before the state changes, since the condition asks for Loading.
    if (showProgress() && m_state.load() == State::Loading) {
        clearProgressLine();
        printHead();
        print(2, QStringLiteral("Aborting..."), false);
    }
    m_state.store(State::Aborting);
}

void ConsoleFileLoadTask::onAbortDatasetLoadCompleted(bool)
{
    // Without progress lines the head printed at the start still stands, and "Aborted." simply
    // follows it. With them the line is drawn anew to drop the figures.
    if (showProgress()) {
        clearProgressLine();
        printHead();
    }
    m_state.store(State::Aborted);
    print(2, QStringLiteral("Aborted."), true);
}

void ConsoleFileLoadTask::onSubConsumeStarted(const Types::TagProduceInfo &)
{ }

void ConsoleFileLoadTask::onSubConsumeFinished()
{
    flushErrors();
    if (!m_noDataText.isEmpty()) {
        if (lineLength() > 0)
            printError(QString());
        printError(m_noDataText);
        m_noDataText.clear();
    }
    // An aborted load gets its closing word from onAbortDatasetLoadCompleted, and its state must
    // survive for the exit code.
    if (m_state.load() != State::Loading)
        return;
    // Set before printHead, which then takes the number from the queue position; by now that
    // counts this file as well.
    m_state.store(State::Idle);
    if (showProgress()) {
        clearProgressLine();
        printHead();
    }
    const TagErrorModel *model = system() ? system()->tagErrorModel() : nullptr;
    const uint64_t rows = model ? model->errorCount() : 0;
    // errorCount() covers errors and warnings together. The cap keeps the unsigned subtraction
    // below from wrapping: 5 rows with 2 warnings leave 3 errors, and 6 warnings would be cut to 5
    // and leave 0.
    const uint64_t warnings = model ? std::min(model->warningCount(), rows) : 0;
    const uint64_t errors = rows - warnings;
    const QString time = shortTime(m_operationTime);
    if (errors > 0)
        print(2, QStringLiteral("Done with Errors (%1). (%2)").arg(errors).arg(time), true);
    else if (warnings > 0)
        print(2, QStringLiteral("Done with Warnings (%1). (%2)").arg(warnings).arg(time), true);
    else
        print(2, QStringLiteral("Done. (%1)").arg(time), true);
}

void ConsoleFileLoadTask::onNewError(uint64_t errorsBefore, const TagError &error)
{
    // Kept for onQueuedProducerFinished, which adds it to its "Unable to read file" message.
    if (error.code == TagErrorCode::StreamNotOpen || error.code == TagErrorCode::FatalError)
        m_fatalMessage = error.message;
    // Ends a head or progress line that is still open, so the error starts on its own line.
    if (lineLength() > 0)
        printError(QString());
    // A warning tells how the file was read (the window's error view lists it too); nothing of
    // it was lost.
    const QString prefix
            = QStringLiteral("%1 %2: ")
                      .arg(error.warning ? QStringLiteral("WARNING") : QStringLiteral("ERROR"))
                      .arg(errorsBefore + 1);
    print(2, prefix + Types::tagErrorCodeName(error.code), false);
    if (!error.source.isEmpty()) {
        print(2,
              QStringLiteral(", File: %1(%2%3)")
                      .arg(error.source, QChar::fromLatin1(error.columnSeparator),
                           QChar::fromLatin1(error.decimalPoint)),
              false);
    }
    if (error.line >= 0)
        print(2, QStringLiteral(", Line: %1").arg(error.line), false);
    // Only -1 means no time; 0 is a valid time, the start of the epoch.
    if (error.timestamp != -1) {
        print(2,
              QStringLiteral(", Time: %1")
                      .arg(QDateTime::fromMSecsSinceEpoch(error.timestamp)
                                   .toString(Qt::ISODateWithMs)),
              false);
    }
    if (error.column != -1)
        print(2, QStringLiteral(", Tag: %1 (%2)").arg(error.column).arg(error.name), false);
    printError(QString());
    // Lines the details up under the text after the prefix: "ERROR 1: " has 9 characters, so they
    // are indented by 9 spaces.
    const QString indent(prefix.size(), QLatin1Char(' '));
    if (!error.message.isEmpty())
        print(2, QStringLiteral("%1Additional Info: %2").arg(indent, error.message), true);
    if (!error.skippedData.isEmpty()) {
        print(2,
              QStringLiteral("%1Skipped Data: '%2'")
                      .arg(indent, QString::fromLocal8Bit(error.skippedData)),
              true);
    }
}

} // namespace Zv::Plot

#include "moc_consolefileloadtask.cpp"
