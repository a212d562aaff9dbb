#pragma once

#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/data/exportstatus.h"

#include <QMetaObject>

#include <vector>

namespace Zv::Plot {

class ExportRequest;
struct CSVExportSettings;
struct ExportCommand;

// The export commands (5331 to 5337, told apart by kind): all datasets, the selected datasets,
// the plots, the selected plots, all tags or all tags of the selected datasets between two
// selected markers, or the selected cells of the data table. The current data view's plot (or
// its data table) fills an export request, each of its datasets becomes one export command
// whose file the exporter names after the dataset's file, the export dialog gives the format,
// and the main window runs the export on its thread. A run that does not succeed ends with
// "Export operation failed" and, as details, each failed file with its reason.
//
// Disabled while the System is busy (a dataset still being read would be written truncated,
// and an export runs alone). GUI thread only.
class ActionExport : public ActionSelectedDataInteraction
{
    Q_OBJECT

public:
    static constexpr int kindCount = 7;

    ActionExport(int id, Base::App::MainWindow *window);

    // The variant (0 to 6); set by the factory right after construction.
    qint32 kind = 0;

    // The identifier of each kind, in kind order.
    static int idOfKind(int kind);
    // The format an export starts from before the dialog overwrites it.
    static CSVExportSettings builtInFormat();
    // The export commands of a request: one per dataset, ascending, the file left to the
    // exporter.
    static QList<ExportCommand> commandsOf(const ExportRequest &request);
    // "Export operation failed" with each failed file and its reason as details.
    static QString failureDetails(const ExportStatus &status);

    // Runs the command: true when an export was started.
    bool execute();

    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;

protected:
    void onTriggered() override;
    void initialize() override;
    void disconnectDataView(DataView *view) override;
    void connectDataView(DataView *view) override;

private:
    // Fills the request from the current data view; false when it could not be filled, with
    // problem saying what in the selection stops it, when known.
    bool fillRequest(ExportRequest &request, QString &problem) const;
    // The reason of this kind's rule when it fails; empty when it holds.
    QString selectionProblem() const;
    bool hasTwoMarkerIds() const;
    bool hasDataSelection() const;
    bool isSystemBusy() const;
    // "Could not perform export.", with what in the selection stops it when known.
    void showSelectionError(const QString &problem = QString());
    void showFailure(const QString &details);
    void onExportDone(const ExportStatus &status, ExportResult result);

    std::vector<QMetaObject::Connection> m_tableConnections;
};

} // namespace Zv::Plot
