/*
 * Turns an exporter's status into the texts shown during and after an export. progressLabel serves
 * the running export; resultPrompt builds the closing box from fileList, fullPaths and
 * failureList. cutDatasetNotes and addNotes are a separate step, applied to a finished prompt. No
 * state is kept between calls, so each text reflects just the status passed in.
 */
#include "plot/mainwindow/exportreport.h"

#include "plot/data/exportcommand.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <set>

namespace Zv::Plot {

namespace {

// ExportReport is no QObject and has no tr() of its own, so the translation context is given by
// name.
QString reportText(const char *text)
{
    return QCoreApplication::translate("ExportReport", text);
}

// Both counts become double before the division, which would otherwise cut 1 of 4 to 0 instead of
// giving 25.
double percentOf(uint64_t done, uint64_t total)
{
    return total == 0 ? 0.0 : double(done) / double(total) * 100.0;
}

// The number is padded on the left to two characters, so " 9: " and "12: " line up. The text goes
// in last, so a percent sign in a path is not taken for a placeholder.
QString numbered(int number, const QString &text)
{
    return QStringLiteral("%1: %2").arg(number, 2).arg(text);
}

} // namespace

QString ExportReport::progressLabel(const ExportStatus &status)
{
    const QString file = status.total.outputFileName.isEmpty()
            ? reportText("Initializing...")
            : status.total.outputFileName;
    return reportText("Exporting...\nCurrent output File: %1\nProgress: Current: %2%, Total: %3%")
            .arg(file)
            .arg(percentOf(status.current.rowsDone, status.current.rowsTotal), 0, 'f', 2)
            .arg(percentOf(status.total.rowsDone, status.total.rowsTotal), 0, 'f', 2);
}

QString ExportReport::fileList(const ExportStatus &status)
{
    QString list = reportText("Exported Files:");
    int number = 0;
    // Both lines of a file carry the same number: "/data/run.csv" as the first file gives " 1:
    // /data" and " 1: run.csv".
    for (const QString &path : status.writtenFiles) {
        ++number;
        const QFileInfo info(path);
        list += QLatin1Char('\n') + numbered(number, info.absolutePath());
        list += QLatin1Char('\n') + numbered(number, info.fileName());
    }
    list += reportText("\n\nNote: files are placed in the same directory as the originals if "
                       "possible.");
    return list;
}

QString ExportReport::fullPaths(const ExportStatus &status)
{
    QString text = reportText("Full output paths:");
    int number = 0;
    for (const QString &path : status.writtenFiles)
        text += QLatin1Char('\n') + numbered(++number, path);
    return text;
}

QString ExportReport::failureText(const ExportFailure &failure)
{
    return failure.file.isEmpty() ? failure.reason
                                  : QStringLiteral("%1: %2").arg(failure.file, failure.reason);
}

QString ExportReport::failureList(const ExportStatus &status)
{
    // resultPrompt relies on the empty string to leave out the whole section, heading included.
    if (status.failures.empty())
        return QString();
    QString text = reportText("Errors:");
    int number = 0;
    for (const ExportFailure &failure : status.failures)
        text += QLatin1Char('\n') + numbered(++number, failureText(failure));
    return text;
}

MessagePrompt ExportReport::resultPrompt(const ExportStatus &status, ExportResult result)
{
    // An abort is kept apart from errors: it adds no error of its own, and its text wins even when
    // commands failed before it. For a failed run, errorCount() 0 becomes 1 and errorCount() 3
    // stays 3, so the box cannot report success.
    const bool aborted = result == ExportResult::Aborted;
    // A run whose result is not a success had a command that did not succeed, also when the
    // failure could not be attributed to a file.
    const uint64_t errors = std::max<uint64_t>(
            status.errorCount(), !aborted && result != ExportResult::Success ? 1 : 0);
    MessagePrompt prompt;
    prompt.buttons = QMessageBox::Ok;
    prompt.icon = aborted || errors > 0 ? QMessageBox::Warning : QMessageBox::Information;
    const QString text = aborted  ? reportText("Export aborted.")
            : errors > 0          ? reportText("Export finished with errors.")
                                  : reportText("Export finished.");
    prompt.text = text.leftJustified(100, QLatin1Char(' '));
    const QString list = fileList(status);
    // After an abort the count is left out even if there were errors; their reasons still appear
    // in the details below.
    prompt.informativeText = !aborted && errors > 0
            ? reportText("Number of errors:\n%1\n%2").arg(errors).arg(list)
            : list;
    // The reasons go with the paths: a run that wrote nothing would otherwise show no more than
    // its count of errors.
    const QString failures = failureList(status);
    prompt.detailedText = failures.isEmpty()
            ? fullPaths(status)
            : fullPaths(status) + QStringLiteral("\n\n") + failures;
    return prompt;
}

QStringList ExportReport::cutDatasetNotes(const QList<ExportCommand> &commands,
                                          const TagDataSets &dataSets)
{
    QStringList notes;
    std::set<Types::DataSetIdxType> named;
    for (const ExportCommand &command : commands) {
        const TagDataSet *dataSet = dataSets.dataSet(command.dataSetIdx);
        // The insert comes last and so records only datasets that get a note; it fails for one
        // already named. Commands for datasets 2, 2 and 5, all cut short, give two notes, in
        // command order.
        if (!dataSet || !dataSet->wasLoadAborted() || !named.insert(command.dataSetIdx).second)
            continue;
        // %L2 writes the row count with the locale's digit grouping.
        notes << reportText("The load of '%1' was aborted: the dataset, and so its export, "
                            "holds only the first %L2 rows of the file.")
                         .arg(QFileInfo(dataSet->sourceName()).fileName())
                         .arg(dataSet->timestampCount());
    }
    return notes;
}

void ExportReport::addNotes(MessagePrompt &prompt, const ExportStatus &status,
                            const QStringList &notes)
{
    // Needs a prompt already filled by resultPrompt, since the notes go before its informative
    // text and a later resultPrompt would drop them. Without a written file there is no export the
    // notes could qualify, and the prompt stays as it is.
    if (notes.isEmpty() || status.writtenFiles.empty())
        return;
    prompt.icon = QMessageBox::Warning;
    prompt.informativeText
            = notes.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + prompt.informativeText;
}

} // namespace Zv::Plot
