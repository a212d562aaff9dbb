/*
 * Turns the current selection into an export and hands it to the main window to run. The kind
 * number ties everything together: it picks the row of texts, the rule in selectionProblem and the
 * way fillRequest works. execute leads from the request through commandsOf and the format dialog
 * to startExport, whose callback later reaches onExportDone. The signals connected in initialize
 * and connectDataView ask for the enabled state to be evaluated again when the store or the
 * table's cell selection changes.
 */
#include "plot/actions/actionexport.h"

#include "base/app/widgets/actionmainwindow.h"
#include "base/util/commandscope.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exportrequest.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/exportcsvconfigdialog.h"
#include "plot/mainwindow/exportreport.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/settingsfile.h"
#include "plot/tables/datasettable.h"

#include <QCoreApplication>
#include <QPointer>

#include <set>

namespace Zv::Plot {

namespace {

// The texts are untranslated literals; exportText translates them when they are used.
struct ExportVariant
{
    int id;
    const char *text;
    const char *description;
    const char *reason;
};

// By kind: identifier, texts and the reason while the kind's rule fails.
const ExportVariant &exportVariant(int kind)
{
    // A row's position is its kind, so the order must match the cases of selectionProblem. The
    // identifiers do not follow that order: kind 0 is 5332 and kind 1 is 5331.
    static const ExportVariant variants[ActionExport::kindCount] = {
            {5332, QT_TRANSLATE_NOOP("ActionExport", "Export &All"),
             QT_TRANSLATE_NOOP("ActionExport", "Exports all datasets to file"),
             QT_TRANSLATE_NOOP("ActionExport", "No datasets loaded")},
            {5331, QT_TRANSLATE_NOOP("ActionExport", "Export &Selected Datasets"),
             QT_TRANSLATE_NOOP("ActionExport", "Exports selected datasets to file"),
             QT_TRANSLATE_NOOP("ActionExport", "No dataset selected")},
            {5333, QT_TRANSLATE_NOOP("ActionExport", "Export &Plots between Markers"),
             QT_TRANSLATE_NOOP("ActionExport", "Exports data of all plots between markers to file"),
             QT_TRANSLATE_NOOP("ActionExport",
                               "Exactly two different selected line markers required")},
            {5335, QT_TRANSLATE_NOOP("ActionExport", "Export &Selected Plots between Markers"),
             QT_TRANSLATE_NOOP("ActionExport",
                               "Exports data of selected plots between markers to file"),
             QT_TRANSLATE_NOOP("ActionExport", "Exactly two different selected line markers and "
                                               "a plot selection required")},
            {5334, QT_TRANSLATE_NOOP("ActionExport", "Export &All Tags between Markers"),
             QT_TRANSLATE_NOOP("ActionExport", "Exports data of al tags between markers to file"),
             QT_TRANSLATE_NOOP("ActionExport",
                               "Exactly two different selected line markers required")},
            {5336,
             QT_TRANSLATE_NOOP("ActionExport",
                               "Export &All Tags of Selected Datasets between Markers"),
             QT_TRANSLATE_NOOP("ActionExport",
                               "Exports data of al tags of selected datasets between markers to "
                               "file"),
             QT_TRANSLATE_NOOP("ActionExport", "Exactly two different selected line markers and "
                                               "a dataset selection required")},
            {5337, QT_TRANSLATE_NOOP("ActionExport", "Export &Selected Data"),
             QT_TRANSLATE_NOOP("ActionExport", "Exports selected data to file"),
             QT_TRANSLATE_NOOP("ActionExport", "Data selection required")},
    };
    // Stands in for a kind outside 0 to 6, so that -1 or 7 yields identifier 0 and empty texts
    // instead of reading beyond the table.
    static const ExportVariant none{0, "", "", ""};
    return kind >= 0 && kind < ActionExport::kindCount ? variants[kind] : none;
}

// The context must be the one the table's entries are marked with, or their translations are not
// found. Translating at each call rather than once lets the static table be built before a
// translator is installed.
QString exportText(const char *text)
{
    return QCoreApplication::translate("ActionExport", text);
}

} // namespace

ActionExport::ActionExport(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

int ActionExport::idOfKind(int kind)
{
    return exportVariant(kind).id;
}

CSVExportSettings ActionExport::builtInFormat()
{
    CSVExportSettings format;
    format.textEncoding = Types::TextEncoding::Utf8;
    format.dateFormat = Types::CSVColumnDateFormat::MDY;
    format.timestampFormat = Types::TimestampFormat::Auto;
    format.columnSeparator = ',';
    format.headerColumnSeparator = ',';
    format.decimalPoint = '.';
    format.writeTagDescriptions = true;
    format.combineNameAndDescription = false;
    format.infToNan = false;
    format.skipInfLines = false;
    format.skipNanLines = false;
    return format;
}

// Copies each entry of the request, keyed by dataset index, into a command of its own. An empty
// request gives an empty list, which execute reports as a selection error.
QList<ExportCommand> ActionExport::commandsOf(const ExportRequest &request)
{
    QList<ExportCommand> commands;
    for (const auto &[index, entry] : request.entries()) {
        ExportCommand command;
        command.hasTimeRange = entry.hasTimeRange;
        command.dataSetIdx = index;
        command.firstTimestamp = entry.firstTimestamp;
        command.lastTimestamp = entry.lastTimestamp;
        command.tags = entry.tags;
        commands << command;
    }
    return commands;
}

// Puts each failure on a line of its own, in the order of the status; without failures the text is
// empty.
QString ActionExport::failureDetails(const ExportStatus &status)
{
    QStringList lines;
    for (const ExportFailure &failure : status.failures)
        lines << ExportReport::failureText(failure);
    return lines.join(QLatin1Char('\n'));
}

QString ActionExport::text() const
{
    return exportText(exportVariant(kind).text);
}

QString ActionExport::description() const
{
    return exportText(exportVariant(kind).description);
}

QKeySequence ActionExport::defaultShortcut() const
{
    return QKeySequence();
}

QIcon ActionExport::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-export-32.png"));
}

bool ActionExport::isSystemBusy() const
{
    const MainWindow *window = mainWindow();
    return window && window->system().isBusyProcessing();
}

// Gathers distinct marker identifiers and stops at the third. Points with the identifiers 4, 4 and
// 9 leave {4, 9} and pass; 4 and 4 leave one and fail; 4, 9 and 12 fail as soon as 12 is added.
bool ActionExport::hasTwoMarkerIds() const
{
    // Several selected points of one marker count once.
    std::set<Types::MarkerID> ids;
    for (const UniqueMarkerID &marker : markerSelection()) {
        ids.insert(marker.markerId);
        if (ids.size() > 2)
            return false;
    }
    return ids.size() == 2;
}

// A missing view, panel or table counts as no selection, so the kind that exports cells stays
// disabled until a table exists.
bool ActionExport::hasDataSelection() const
{
    const DataView *view = dataView();
    const DataSetDisplay *panel = view ? view->dataSetDisplay() : nullptr;
    const DataSetTable *table = panel ? panel->table() : nullptr;
    return table && table->hasSelectedCells();
}

// checkEnabled tests this text for being empty and determineEnableOrDisabledReason shows it, so
// the rule and its explanation come from one place and cannot drift apart.
QString ActionExport::selectionProblem() const
{
    const QString reason = exportText(exportVariant(kind).reason);
    switch (kind) {
    // Depends on what the store holds and not on a selection; a missing window or store counts as
    // nothing loaded.
    case 0: {
        const MainWindow *window = mainWindow();
        const TagStorage *storage = window ? window->system().tagStorage() : nullptr;
        return storage && storage->dataSets().size() > 0 ? QString() : reason;
    }
    case 1:
        return datasetSelection().empty() ? reason : QString();
    // These two kinds need only the pair of markers. Kinds 3 and 5 below need a selected plot or a
    // selected dataset as well.
    case 2:
    case 4:
        return hasTwoMarkerIds() ? QString() : reason;
    case 3:
        return hasTwoMarkerIds() && !plottableSelection().empty() ? QString() : reason;
    case 5:
        return hasTwoMarkerIds() && !datasetSelection().empty() ? QString() : reason;
    case 6:
        return hasDataSelection() ? QString() : reason;
    default:
        return reason;
    }
}

bool ActionExport::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && !isSystemBusy()
            && selectionProblem().isEmpty();
}

QString ActionExport::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The reasons are tried in the order in which checkEnabled tests them: base rule, busy store,
    // selection. The text shown therefore belongs to the first condition that fails.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    if (isSystemBusy()) {
        // The store is busy with a load, an export or the self tests: the main window says which.
        const MainWindow *window = mainWindow();
        const QString reason = window ? window->systemBusyReason() : QString();
        return reason.isEmpty() ? tr("At least one dataset is being processed") : reason;
    }
    return selectionProblem();
}

// These signals come from the store and not from a data view, so they are connected here, outside
// the connect and disconnect pair that follows the current view. Kind 0 needs them: loading or
// removing datasets changes its rule even when no selection changes.
void ActionExport::initialize()
{
    if (MainWindow *window = mainWindow()) {
        System *system = &window->system();
        connect(system, &System::isBusyProcessingChanged, this,
                &ActionExport::handleEnabledCheckerUpdateRequired);
        connect(system, &System::datasetsAdded, this,
                &ActionExport::handleEnabledCheckerUpdateRequired);
        if (TagStorage *storage = system->tagStorage())
            connect(storage, &TagStorage::dataSetsRemoved, this,
                    &ActionExport::handleEnabledCheckerUpdateRequired);
    }
    ActionSelectedDataInteraction::initialize();
}

// The connection to the table is kept in m_tableConnections for disconnectDataView to undo.
// Without that, cell selections in a view that is no longer current would go on triggering
// evaluations.
void ActionExport::connectDataView(DataView *view)
{
    ActionSelectedDataInteraction::connectDataView(view);
    const DataSetDisplay *panel = view ? view->dataSetDisplay() : nullptr;
    if (DataSetTable *table = panel ? panel->table() : nullptr) {
        m_tableConnections.push_back(connect(table, &DataSetTable::cellSelectionChanged, this,
                                             &ActionExport::handleEnabledCheckerUpdateRequired));
    }
}

// Works from the stored handles alone and does not look up the view's table, so it does not matter
// whether the table still exists. Clearing the list keeps old handles from piling up with each
// change of view.
void ActionExport::disconnectDataView(DataView *view)
{
    for (const QMetaObject::Connection &connection : m_tableConnections)
        disconnect(connection);
    m_tableConnections.clear();
    ActionSelectedDataInteraction::disconnectDataView(view);
}

void ActionExport::onTriggered()
{
    execute();
}

// A missing view, plot or table returns false with problem left empty, and showSelectionError then
// falls back to its general text.
bool ActionExport::fillRequest(ExportRequest &request, QString &problem) const
{
    const DataView *view = dataView();
    if (!view)
        return false;
    // Selected cells are known to the data table alone, so this kind returns here and needs no
    // plot. The other kinds go on to hand the plot all three selections together with the kind.
    if (kind == 6) {
        const DataSetDisplay *panel = view->dataSetDisplay();
        const DataSetTable *table = panel ? panel->table() : nullptr;
        return table && table->configureExportOfSelection(request);
    }
    const Plot *plot = view->plot();
    const MainWindow *window = mainWindow();
    const TagStorage *storage = window ? window->system().tagStorage() : nullptr;
    if (!plot)
        return false;
    std::set<quint32> datasets;
    for (const int index : datasetSelection()) {
        // A negative index has to be dropped before the cast, as -1 would turn into 4294967295.
        // The set also removes duplicates.
        if (index >= 0)
            datasets.insert(quint32(index));
    }
    return plot->fillExportRequest(storage ? &storage->dataSets() : nullptr, datasets,
                                   markerSelection(), plottableSelection(), request, kind,
                                   &problem);
}

// Gathers everything that can fail or be cancelled before the export is started, so a false result
// means that no run is under way. Cancelling the dialog ends the command without a message.
bool ActionExport::execute()
{
    MainWindow *window = mainWindow();
    ExportRequest request;
    QString problem;
    if (!window || !fillRequest(request, problem)) {
        showSelectionError(problem);
        return false;
    }
    const QList<ExportCommand> commands = commandsOf(request);
    // A request can be filled successfully and still hold no dataset.
    if (commands.isEmpty()) {
        showSelectionError();
        return false;
    }
    ProjectNode *root = window->projectModel().rootNode();
    if (!root)
        return false;
    // The dialog is given these values to overwrite only after it was accepted.
    CSVExportSettings format = builtInFormat();
    {
        // The block limits the lifetime of the settings file and the dialog: both are gone before
        // the export starts.
        const SettingsFile settingsFile(*root);
        ExportCSVConfigDialog dialog(window, settingsFile);
        dialog.loadDefaults(settingsFile);
        // The ampersand marks the menu's access key and would be out of place in a title: "Export
        // &All" becomes "Export All".
        dialog.setWindowTitle(text().remove(QLatin1Char('&')));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.writeSettings(format);
    }
    // The callback may run when the action no longer exists. A captured this would dangle then,
    // whereas the guarded pointer turns null and the result is dropped.
    QPointer<ActionExport> self(this);
    const bool started = window->startExport(
            commands, format, [self](const ExportStatus &status, ExportResult result) {
                if (self)
                    self->onExportDone(status, result);
            });
    if (!started)
        showFailure(tr("The export could not be started: the data store is busy."));
    return started;
}

void ActionExport::onExportDone(const ExportStatus &status, ExportResult result)
{
    // The user asked for an abort: the report said so, and what was written stays.
    if (result == ExportResult::Success || result == ExportResult::Aborted)
        return;
    // The export ends after the command returned: its failure still names the command.
    const Base::Util::CommandScope command(text().remove(QLatin1Char('&')));
    showFailure(failureDetails(status));
}

void ActionExport::showSelectionError(const QString &problem)
{
    if (MainWindow *window = mainWindow()) {
        // The text is empty when fillRequest could not name a cause, and also when execute found a
        // request without datasets.
        const QString text = problem.isEmpty()
                ? tr("Could not perform export.\nPlease check data selection.")
                : tr("Could not perform export.\n%1").arg(problem);
        window->prompt({QMessageBox::Critical, QString(), text, QMessageBox::Ok, {}, false});
    }
}

void ActionExport::showFailure(const QString &details)
{
    if (MainWindow *window = mainWindow()) {
        // Padded like the export's closing box, which keeps the box wide enough for the paths
        // of its details.
        MessagePrompt box{QMessageBox::Critical, QString(),
                          tr("Export operation failed").leftJustified(100, QLatin1Char(' ')),
                          QMessageBox::Ok, {}, false};
        box.detailedText = details;
        window->prompt(box);
    }
}

} // namespace Zv::Plot

#include "moc_actionexport.cpp"
