#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/report/reportconfig.h"
#include "plot/report/reportmaterial.h"
#include "plot/report/reportpagesetup.h"

#include <QDir>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QDialogButtonBox;
class QPrinter;
class QTemporaryDir;
class QTextDocument;

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class ActionsWidget;
class MainWindow;
class PageSetupWidget;
class ReportConfigWidget;
class RichTextEditorControlWidget;
class ReportDocumentBuilder;
class ReportPreparation;
class ReportProgressDialog;
class RichTextEditorWidget;

// "Create Project Report": builds an editable rich-text report of the project and its open
// data views once the dialog is on screen, and prints, previews or saves it as PDF or HTML
// (with an images folder beside it), or saves its images. OK ("Close and SAVE settings")
// writes the report options and page set-up into the settings; Cancel discards them. Enter and
// Return never close it. Outputs are written to a temporary file and put in place only when
// complete, so a failed write keeps the old file; a PDF file chosen in the print dialog is
// written the same way.
//
// A generation prepares the material one data view per turn of the event loop behind a
// progress dialog with "Abort", and builds the document from it once all is prepared; an
// aborted one leaves the report and its material as they were. The plot pictures the document
// shows are also kept as files in a temporary folder of the dialog's own, removed when it
// closes. GUI thread only.
class CreateReportDialog : public Base::Util::CenteredDialog,
                           public Base::Util::InstanceOf<CreateReportDialog>
{
    Q_OBJECT

public:
    // Asks for a file to save: (caption, MIME filter, default suffix, start directory,
    // preselected base name) to the chosen file, empty when cancelled. Asks for a folder:
    // (caption, start directory) to the chosen folder. Both default to the file dialogs.
    using FileNameChooser = std::function<QString(const QString &, const QString &,
                                                  const QString &, const QString &,
                                                  const QString &)>;
    using DirectoryChooser = std::function<QString(const QString &, const QString &)>;

    explicit CreateReportDialog(MainWindow *mainWindow);
    ~CreateReportDialog() override;

    FileNameChooser fileNameChooser;
    DirectoryChooser directoryChooser;

    QPrinter &printer() const { return *m_printer; }
    const ReportPageSetup &pageSetup() const { return m_pageSetup; }
    const ReportConfig &config() const { return m_config; }
    RichTextEditorWidget *editor() const { return m_editor; }
    ReportConfigWidget *configWidget() const { return m_configWidget; }
    PageSetupWidget *pageSetupWidget() const { return m_pageSetupWidget; }
    ActionsWidget *actionsWidget() const { return m_actionsWidget; }
    QDialogButtonBox *closeButtons() const { return m_closeButtons; }
    const std::map<QString, ReportSection> &sections() const { return m_material.sections; }
    const ReportSection &projectSection() const { return m_material.project; }
    QString logoPath() const { return m_material.logoPath; }
    // How many times the document was generated or refreshed.
    int generationCount() const { return m_generationCount; }
    // Whether a generation runs, and its progress dialog (null when none runs).
    bool isGenerating() const { return m_preparation != nullptr; }
    ReportProgressDialog *progressDialog() const;
    // The folder of the plot pictures the document shows; empty before the first generation
    // and after the dialog closed.
    QString pictureFolder() const;

    // The sections by window title; prepareContents fills them anew.
    std::map<QString, ReportSection> &sections() { return m_material.sections; }
    ReportSection &projectSection() { return m_material.project; }
    // Shows the options in the configuration box; the next generation reads them from there.
    void setConfig(const ReportConfig &config);

    void applyPageLayout();
    // Prepares the material at once, as a generation does one step at a time, and makes it the
    // report's.
    void prepareContents();
    // Builds the document from the prepared material and the options, after what it holds.
    void buildDocument();
    void takePageSetupFromPrinter();
    void rewriteImageTags(QString &html, const QString &imagesFolderName) const;
    // Saves the screenshots and the logo into directory, each complete or not at all; false at
    // the first that could not be saved, with the reason in failure.
    bool saveImages(const QDir &directory, bool screenshots, bool logo, QString *failure) const;
    // Writes the document as PDF (complete or not at all); false when it could not be written,
    // with the system's reason in failure.
    bool writePdf(const QString &fileName, QString *failure = nullptr);
    // The title of the written PDF: the project title as plain text, else the project file's
    // name, else empty.
    QString documentTitle() const;
    // Writes the document as HTML with the images folder's tags; false on a failed write, with
    // the system's reason in failure.
    bool writeHtml(const QString &fileName, const QString &imagesFolderName,
                   QString *failure = nullptr);

signals:
    // A generation ended: completed with the document built, or aborted.
    void generationFinished(bool completed);

public slots:
    void generateContentsLater();
    void refreshContentsLater();
    void accept() override;
    void reject() override;
    void done(int result) override;
    void onPrintClicked();
    void onPrintPreviewClicked();
    void onExportToPdfClicked();
    void onExportToHtmlClicked();
    void onPageSetupClicked();
    void onSaveImagesClicked();
    void onRegenerateReportClicked();
    void onEditProjectInfoClicked();
    // Start a generation (none while one runs); generationFinished tells its end.
    void generateContentsNow();
    void refreshContentsNow();
    void positionDialogAndGenerateContents();
    void positionDialogAndGenerateContentsLater();
    // Prints the document on the printer; a printer that writes a PDF file gets the file made
    // here and saved completely or not at all, with a message when that fails.
    void printOnPrinter(QPrinter *printer);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createCloseButtons();
    // Prints, previews or (with a file name) writes the PDF; false when the PDF was not written.
    bool printDocument(const QString &pdfFileName, bool preview);
    QString askPdfFileName();
    QString askHtmlFileName();
    QString askOutputFileName(const QString &caption, const QString &mimeFilter,
                              const QString &suffix, const QString &invalidText);
    void generate(bool regenerate);
    std::unique_ptr<ReportPreparation> makePreparation();
    void runGenerationStep();
    void completeGeneration();
    void endGeneration(bool completed);
    // Takes the prepared material into use: its pictures into the picture folder and into the
    // document's resources.
    void useMaterial(ReportMaterial material);
    // The folder a preparation saves its pictures into until they are used; emptied anew for
    // each preparation. Empty when there is no picture folder.
    QString freshStagingFolder();
    void removeStagingFolder();
    bool printToPdfFile(QPrinter &printer);
    void buildPieces();
    // What the editor's appendHtml does, on the document being built.
    void appendHtml(const QString &fragment);
    void appendSeparated(const QString &html, bool &separate);
    void appendPlotsTable(const ReportSection &section, bool &separate);
    void appendMarkerTables(const ReportSection &section, bool &separate);
    void appendStatisticTables(const ReportSection &section, bool &separate);
    void insertMarkerTable(const ReportSection &section, int first, int count, bool &separate);
    void insertStatisticTable(const ReportSection &section, int first, int count, bool &separate);

    std::unique_ptr<Base::Util::DelayedCallManager> m_delayedCalls;
    MainWindow *m_mainWindow;
    QDialogButtonBox *m_closeButtons = nullptr;
    RichTextEditorControlWidget *m_controls = nullptr;
    RichTextEditorWidget *m_editor = nullptr;
    PageSetupWidget *m_pageSetupWidget = nullptr;
    ReportConfigWidget *m_configWidget = nullptr;
    ActionsWidget *m_actionsWidget = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    ReportPageSetup m_pageSetup;
    ReportConfig m_config;
    ReportMaterial m_material;
    int m_generationCount = 0;
    // Made with the first generation, removed when the dialog closes.
    std::unique_ptr<QTemporaryDir> m_pictureFolder;
    // While a generation runs: its preparation, whether it builds the document anew or
    // refreshes its pictures, and its progress dialog.
    std::unique_ptr<ReportPreparation> m_preparation;
    bool m_regenerating = false;
    QPointer<ReportProgressDialog> m_progress;
    // What buildDocument adds the pieces with; set only while it runs.
    ReportDocumentBuilder *m_builder = nullptr;
};

} // namespace Zv::Plot
