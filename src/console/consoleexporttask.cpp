/*
 * Pairs input files with loaded datasets, hands the resulting commands to the exporter and turns
 * its signals into console lines and an exit code. run() either ends the task itself, when there
 * is nothing to export, or starts the exporter and leaves the exit code to onExportFinished(). In
 * between, each file has a start, status reports and an end, which redraw one progress line from
 * the last stored status. A Ctrl-C arrives on another thread and leaves only an atomic flag and an
 * abort request; the slots write the note about it.
 */
#include "console/consoleexporttask.h"

#include "base/app/commandlinearguments.h"
#include "base/util/log.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"
#include "plot/types/nodeids.h"

#include <QFileInfo>

#include <set>

namespace Zv::Plot {

namespace {

// The file a path names, for comparison: canonical when it exists.
QString comparablePath(const QString &path)
{
    // Resolving links and relative parts lets two spellings of one file compare equal.
    // canonicalFilePath() is empty for a file that does not exist, hence the fallback to the
    // absolute path.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

double percent(int64_t done, int64_t total)
{
    // A total of 0 gives 0 instead of dividing by zero; 50 of 200 gives 25.
    return total == 0 ? 0.0 : double(done) / double(total) * 100.0;
}

} // namespace

ConsoleExportTask::ConsoleExportTask(Base::App::CommandLineArguments *arguments, int verbosity,
                                     System *system, const QStringList &inputFiles,
                                     const QStringList &exportFiles)
    : ConsoleChildTask(arguments, verbosity, system)
    , m_inputFiles(inputFiles)
    , m_exportFiles(exportFiles)
{
    // Without a system there is nothing to connect to; run() then finds no exporter and reports 1
    // itself.
    if (!system)
        return;
    connect(system, &System::exportFinished, this, &ConsoleExportTask::onExportFinished);
    connect(system, &System::exportStarted, this, &ConsoleExportTask::onExportStarted);
    connect(system, &System::exportStatusChanged, this, &ConsoleExportTask::onExportStatusChanged);
    connect(system, &System::exportCommandStarted, this,
            &ConsoleExportTask::onExportCommandStarted);
    connect(system, &System::exportCommandFinished, this,
            &ConsoleExportTask::onExportCommandFinished);
}

ConsoleExportTask::~ConsoleExportTask()
{
    // The base destructor unregisters too, but by then this class's requestAbort() and its atomic
    // flag are gone. Unregistering here stops signals from being routed to the task before that.
    unregisterFromSignalHandler();
}

CSVExportSettings ConsoleExportTask::exportSettings()
{
    // Nothing is read from the project or the command line, so export options cannot change the
    // format. The '.' decimal point keeps a number such as 1.5 from clashing with the ',' between
    // columns.
    CSVExportSettings settings;
    settings.textEncoding = Types::TextEncoding::Utf8;
    settings.dateFormat = Types::CSVColumnDateFormat::MDY;
    settings.timestampFormat = Types::TimestampFormat::Auto;
    settings.columnSeparator = ',';
    settings.headerColumnSeparator = ',';
    settings.decimalPoint = '.';
    settings.writeTagDescriptions = true;
    settings.combineNameAndDescription = false;
    settings.infToNan = false;
    settings.skipInfLines = false;
    settings.skipNanLines = false;
    return settings;
}

QStringList ConsoleExportTask::ignoredExportOptions() const
{
    QStringList names;
    const ProjectModel *model = system() ? system()->projectModel() : nullptr;
    const ProjectNode *exportGroup = model && model->rootNode()
            ? model->rootNode()->findNode(Types::NodeIds::ExportGroup, true)
            : nullptr;
    const Base::App::CommandLineArguments *arguments = commandLineArguments();
    if (!exportGroup || !arguments)
        return names;
    // Only direct children of the export group are looked at. The name is looked up in one form,
    // optionName(false), and listed for the user in the other, optionName(true).
    for (int row = 0; row < exportGroup->childCount(); ++row) {
        const ProjectNodeArgument &argument = exportGroup->childAt(row)->argument();
        if (argument.hasOption() && arguments->isSet(argument.optionName(false)))
            names << argument.optionName(true);
    }
    return names;
}

QList<ExportCommand> ConsoleExportTask::buildCommands(QStringList &missingInputs) const
{
    QList<ExportCommand> commands;
    // A file given twice was loaded twice: each input takes the next dataset
    // of its file.
    std::set<Types::DataSetIdxType> taken;
    const TagDataSets *dataSets
            = system() && system()->tagStorage() ? &system()->tagStorage()->dataSets() : nullptr;
    // Files are paired by position and the longer list's surplus is ignored. With inputs a, b, a
    // and datasets 0 = a, 1 = a, 2 = b, the commands take datasets 0, 2 and 1: the second a skips
    // dataset 0 because it is in taken.
    for (int i = 0; i < m_exportFiles.size() && i < m_inputFiles.size(); ++i) {
        const QString input = comparablePath(m_inputFiles.at(i));
        const TagDataSet *found = nullptr;
        Types::DataSetIdxType foundIndex = 0;
        for (int d = 0; dataSets && d < dataSets->size(); ++d) {
            const TagDataSet *dataSet = dataSets->dataSet(Types::DataSetIdxType(d));
            if (dataSet && taken.count(Types::DataSetIdxType(d)) == 0
                && comparablePath(dataSet->sourceName()) == input) {
                found = dataSet;
                foundIndex = Types::DataSetIdxType(d);
                break;
            }
        }
        if (!found) {
            missingInputs << m_inputFiles.at(i);
            continue;
        }
        taken.insert(foundIndex);
        ExportCommand command;
        command.dataSetIdx = foundIndex;
        command.outputFile = m_exportFiles.at(i);
        const quint32 timestamps = found->timestampCount();
        // A dataset without timestamps gets no time range. The check also guards the unsigned
        // timestamps - 1, which would wrap to 4294967295 for 0.
        if (timestamps > 0) {
            command.hasTimeRange = true;
            command.firstTimestamp = found->timestamp(0);
            command.lastTimestamp = found->timestamp(timestamps - 1);
        }
        for (quint32 tag = 0; tag < found->tagCount(); ++tag)
            command.tags.insert(Types::TagIdxType(tag));
        commands << command;
    }
    return commands;
}

void ConsoleExportTask::run()
{
    if (m_inputFiles.isEmpty()) {
        printError(QStringLiteral("No input files to export."));
        emit exitTaskRequested(1);
        return;
    }
    const QStringList ignored = ignoredExportOptions();
    if (!ignored.isEmpty()) {
        const QString warning
                = QStringLiteral("WARNING: The console exports with fixed settings and does not "
                                 "apply the export options given: %1. They apply to the GUI's "
                                 "exports only.")
                          .arg(ignored.join(QStringLiteral(", ")));
        Base::Util::appLog().writeLogLine(warning);
        printError(warning);
    }
    for (int i = 0; i < m_exportFiles.size() && i < m_inputFiles.size(); ++i) {
        print(3, QStringLiteral("Input file %1: '%2'").arg(i + 1).arg(m_inputFiles.at(i)), true);
        print(3, QStringLiteral("Export file %1: '%2'").arg(i + 1).arg(m_exportFiles.at(i)), true);
    }
    QStringList missing;
    const QList<ExportCommand> commands = buildCommands(missing);
    // A missing input does not stop the other exports, but it is remembered so that the final exit
    // code is 1 even if they all succeed.
    for (const QString &input : qAsConst(missing)) {
        m_missingInput = true;
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: No dataset to export for input file: '%1'").arg(input));
        printError(QStringLiteral("ERROR: No dataset to export for input file: '%1'.").arg(input));
    }
    Exporter *exporter = system() ? system()->exporter() : nullptr;
    if (commands.isEmpty() || !exporter) {
        emit exitTaskRequested(1);
        return;
    }
    exporter->runExport(commands, exportSettings());
}

void ConsoleExportTask::requestAbort()
{
    // Runs on the signal handler's thread, so the flag is atomic and nothing is printed. The flag
    // is stored before abort() is called: if the exporter is only just starting and clears its own
    // flag, onExportStarted() can still see this one and repeat the abort.
    m_abortRequested.store(true);
    if (Exporter *exporter = system() ? system()->exporter() : nullptr)
        exporter->abort();
}

void ConsoleExportTask::terminate()
{ }

void ConsoleExportTask::showAborting()
{
    m_abortShown = true;
    clearProgressLine();
    printHead();
    print(3, QStringLiteral("Aborting..."), false);
}

void ConsoleExportTask::printHead()
{
    print(2, QStringLiteral("Exporting file: %1... ").arg(m_currentExportFile), false);
}

void ConsoleExportTask::printFigures()
{
    const ExportProgress &current = m_exportStatus.current;
    const ExportProgress &total = m_exportStatus.total;
    const double c = percent(current.progressValue, current.progressMax);
    const double a = percent(total.progressValue, total.progressMax);
    // The overall figure is shown only when the current file is a part of a larger total. With 50
    // of 100 in the file and 50 of 400 overall the text is "(Cur:50.00%, All:12.50%)"; when both
    // maxima are equal it is "(50.00%)".
    if (current.progressMax < total.progressMax) {
        print(2, QStringLiteral("(Cur:%1%, All:%2%)").arg(c, 0, 'f', 2).arg(a, 0, 'f', 2), false);
    } else {
        print(2, QStringLiteral("(%1%)").arg(c, 0, 'f', 2), false);
    }
}

void ConsoleExportTask::onExportStarted(int)
{
    print(3, QStringLiteral("Exporting files..."), true);
    // The exporter clears its abort flag when a run starts; a Ctrl-C that came before still
    // stops this run.
    if (m_abortRequested.load()) {
        if (Exporter *exporter = system() ? system()->exporter() : nullptr)
            exporter->abort();
    }
}

void ConsoleExportTask::onExportCommandStarted(const ExportCommand &command)
{
    m_currentExportFile
            = command.outputFile.isEmpty() ? QStringLiteral("<error>") : command.outputFile;
    m_fileRunning = true;
    printHead();
}

void ConsoleExportTask::onExportStatusChanged(const ExportStatus &status)
{
    // Stored before the early return because onExportCommandFinished() takes the error text from
    // it, also when no progress is shown.
    m_exportStatus = status;
    if (!showProgress() || !m_fileRunning)
        return;
    // The abort arrives on the signal thread; its note is written here, on
    // the main thread, at the exporter's next report.
    if (m_abortRequested.load() && !m_abortShown) {
        showAborting();
        return;
    }
    // The old line has to be erased first, while m_lineLength still holds its length. The head and
    // figures are then written without a line end, so their bytes add up for the next erase.
    clearProgressLine();
    printHead();
    printFigures();
}

void ConsoleExportTask::onExportCommandFinished(const ExportCommand &, ExportResult result)
{
    // The note of a Ctrl-C comes before the word that ends the file, also when no status
    // arrived between them.
    if (result == ExportResult::Aborted && m_abortRequested.load() && !m_abortShown
        && showProgress())
        showAborting();
    // Set even if no note was drawn, so files aborted later in the run end with their word alone.
    if (result == ExportResult::Aborted)
        m_abortShown = true;
    m_fileRunning = false;
    // Takes the figures or the abort note off the line so that the word follows the head, as in
    // "Exporting file: out.csv... Done." Without progress the head from onExportCommandStarted()
    // still stands there and is not repeated.
    if (showProgress()) {
        clearProgressLine();
        printHead();
    }
    QString word;
    switch (result) {
    case ExportResult::Success:
        word = QStringLiteral("Done");
        break;
    case ExportResult::Failed:
        word = QStringLiteral("Failed");
        break;
    case ExportResult::Aborted:
        word = QStringLiteral("Aborted");
        break;
    case ExportResult::OpenFailed:
        word = QStringLiteral("IOError");
        break;
    default:
        word = QStringLiteral("Error");
        break;
    }
    print(2, QStringLiteral("%1.").arg(word), true);
    QString reason = m_exportStatus.current.errorText;
    // Some reasons carry the prefix already.
    const QString prefix = QStringLiteral("ERROR: ");
    // The prefix is removed because it is added again below: "ERROR: Disk full" is printed as
    // "ERROR: Disk full." and not with a double prefix.
    if (reason.startsWith(prefix))
        reason = reason.mid(prefix.size());
    if (result != ExportResult::Success && result != ExportResult::Aborted && !reason.isEmpty())
        printError(QStringLiteral("ERROR: %1.").arg(reason));
}

void ConsoleExportTask::onExportFinished(const ExportStatus &, ExportResult result)
{
    if (showProgress())
        clearProgressLine();
    QString text;
    switch (result) {
    case ExportResult::Success:
        text = QStringLiteral("No Errors");
        break;
    case ExportResult::Aborted:
        text = QStringLiteral("Aborted");
        break;
    default:
        text = QStringLiteral("One or more errors");
        break;
    }
    print(3, QStringLiteral("Exporting files finished. (%1)").arg(text), true);
    // The exporter's result covers only the commands it was given. With three inputs of which one
    // has no dataset, two successful exports still end with code 1.
    emit exitTaskRequested(result == ExportResult::Success && !m_missingInput ? 0 : 1);
}

} // namespace Zv::Plot

#include "moc_consoleexporttask.cpp"
