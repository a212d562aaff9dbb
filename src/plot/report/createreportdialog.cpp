/*
 * Runs the report dialog, which shows the report in an editor and sends it to a printer, a PDF, an
 * HTML page or image files. Settings are loaded from the project model on construction and saved
 * back by accept(). Generating the contents is put off to later turns of the event loop, so that
 * the window is placed first. The HTML and image exports draw on m_material, which holds the
 * sections with their screenshots and the logo. PDF and HTML are built in memory and then written
 * by saveReportFile(), and failures end in a message box.
 */
#include "plot/report/createreportdialog.h"

#include "base/util/delayedcallmanager.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/report/actionswidget.h"
#include "plot/report/pagesetupdialog.h"
#include "plot/report/pagesetupwidget.h"
#include "plot/report/projectinfodialog.h"
#include "plot/report/reportconfigwidget.h"
#include "plot/report/reportfiles.h"
#include "plot/report/reporthtml.h"
#include "plot/report/reportpdf.h"
#include "plot/report/reportpreparation.h"
#include "plot/report/reportprogressdialog.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Zv::Plot {

namespace {

QString reportDialogTitle()
{
    // Strips the mnemonic mark and the dots from the translated command text: "&Create Project
    // Report..." becomes "Create Project Report".
    return CreateReportDialog::tr("&Create Project Report...")
            .remove(QLatin1Char('&'))
            .remove(QStringLiteral("..."));
}

// A message with the reason after it, when there is one.
QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

// The message of a report file that could not be written, with the reason when there is one.
QString couldNotWriteText(const QString &fileName, const QString &reason)
{
    return withReason(CreateReportDialog::tr("Could not open '%1' for writing.\nPlease check if "
                                             "the file is still open.")
                              .arg(fileName),
                      reason);
}

} // namespace

CreateReportDialog::CreateReportDialog(MainWindow *mainWindow)
    : CenteredDialog(mainWindow)
    , m_delayedCalls(std::make_unique<Base::Util::DelayedCallManager>())
    , m_mainWindow(mainWindow)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(reportDialogTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a main window there is no model to read, and both settings stay as constructed.
    if (m_mainWindow) {
        m_config.load(m_mainWindow->projectModel());
        m_pageSetup.load(m_mainWindow->projectModel());
    }
    // Painting then starts at the printable area inside the margins and not at the edge of the
    // paper.
    m_printer->setFullPage(false);

    createCloseButtons();
    // Has to exist before the editor, which takes it in its constructor below.
    m_controls = new RichTextEditorControlWidget(this);
    m_pageSetupWidget = new PageSetupWidget(this);
    // takePageSetupFromPrinter() passes the values on again after a change, once the printer has
    // settled them.
    m_pageSetupWidget->setPageSetup(m_pageSetup);
    connect(m_pageSetupWidget, &PageSetupWidget::updateRequested, this,
            &CreateReportDialog::onPageSetupClicked);

    m_actionsWidget = new ActionsWidget(this);
    m_actionsWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(m_actionsWidget, &ActionsWidget::printRequested, this,
            &CreateReportDialog::onPrintClicked);
    connect(m_actionsWidget, &ActionsWidget::printPreviewRequested, this,
            &CreateReportDialog::onPrintPreviewClicked);
    connect(m_actionsWidget, &ActionsWidget::exportToHtmlRequested, this,
            &CreateReportDialog::onExportToHtmlClicked);
    connect(m_actionsWidget, &ActionsWidget::exportToPdfRequested, this,
            &CreateReportDialog::onExportToPdfClicked);
    connect(m_actionsWidget, &ActionsWidget::saveImagesRequested, this,
            &CreateReportDialog::onSaveImagesClicked);

    m_editor = new RichTextEditorWidget(QSize(800, 600), m_controls, this);
    // The document keeps the page's width; the view never re-wraps it to its own.
    m_editor->textEdit()->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_editor->textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_configWidget = new ReportConfigWidget(this);
    m_configWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_configWidget->setConfig(m_config);
    connect(m_configWidget, &ReportConfigWidget::regenerateRequested, this,
            &CreateReportDialog::onRegenerateReportClicked);
    connect(m_configWidget, &ReportConfigWidget::editProjectInfoRequested, this,
            &CreateReportDialog::onEditProjectInfoClicked);

    // The commands and options are the left column beside the editor; on a screen too low for
    // all of them the column scrolls, so the dialog still fits.
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(m_actionsWidget);
    columnLayout->addWidget(m_configWidget);
    // Takes up the spare height, so that the two boxes stay together at the top.
    columnLayout->addStretch(999);
    auto *columnArea = new QScrollArea(this);
    columnArea->setFrameShape(QFrame::NoFrame);
    columnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnArea->setWidgetResizable(true);
    // The area takes ownership of the parentless column. The column's layout is complete by now,
    // which the width calculation below depends on.
    columnArea->setWidget(column);
    // Sideways scrolling is off, so the area must hold the column and a vertical scroll bar next
    // to each other; otherwise the bar would take width from the buttons.
    columnArea->setMinimumWidth(column->minimumSizeHint().width()
                                + columnArea->verticalScrollBar()->sizeHint().width());
    columnArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // The editor's tool row scrolls sideways on a screen too narrow for all of its boxes.
    auto *controlsArea = new QScrollArea(this);
    controlsArea->setFrameShape(QFrame::NoFrame);
    controlsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controlsArea->setWidgetResizable(true);
    controlsArea->setWidget(m_controls);
    controlsArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height of the scroll bar is reserved from the start, so the tool row is not squeezed
    // when the bar appears.
    controlsArea->setFixedHeight(m_controls->sizeHint().height()
                                 + controlsArea->horizontalScrollBar()->sizeHint().height());

    auto *layout = new QGridLayout(this);
    // The left column and the editor both span rows 2 to 4, side by side; the tool row and the
    // page setup lie above the editor, the close buttons below it.
    layout->addWidget(columnArea, 2, 0, 3, 1);
    layout->addWidget(controlsArea, 0, 1);
    layout->addWidget(m_pageSetupWidget, 1, 1);
    layout->addWidget(m_editor, 2, 1, 3, 1);
    layout->addWidget(m_closeButtons, 5, 1);
    // Row 4 is the last row that both tall widgets span, so the spare height goes to them and not
    // to the rows around them.
    layout->setRowStretch(4, 999);
}

CreateReportDialog::~CreateReportDialog() = default;

void CreateReportDialog::createCloseButtons()
{
    m_closeButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = m_closeButtons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Close and\nSAVE settings"));
    ok->setToolTip(tr("Close this dialog and SAVE all setting modifications"));
    QPushButton *cancel = m_closeButtons->button(QDialogButtonBox::Cancel);
    cancel->setText(tr("Close and\nDISCARD settings"));
    cancel->setToolTip(tr("Close this dialog and DISCARD all setting modifications"));
    // QDialog presses its default button on Return, which would close the dialog during editing,
    // so neither button may become the default.
    for (QPushButton *button : {ok, cancel}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    connect(m_closeButtons, &QDialogButtonBox::accepted, this, &CreateReportDialog::accept);
    connect(m_closeButtons, &QDialogButtonBox::rejected, this, &CreateReportDialog::reject);
}

void CreateReportDialog::setConfig(const ReportConfig &config)
{
    // Both copies are set, because accept() reads the widget back into m_config and would
    // otherwise undo the change.
    m_config = config;
    m_configWidget->setConfig(config);
}

void CreateReportDialog::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter end here, so QDialog does not get to act on them. Accepting the event also
    // keeps it from going on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CenteredDialog::keyPressEvent(event);
}

void CreateReportDialog::showEvent(QShowEvent *event)
{
    CenteredDialog::showEvent(event);
    QScreen *screen = nullptr;
    // The window handle is null until the main window has a native window; the dialog then keeps
    // its height.
    if (m_mainWindow && m_mainWindow->window()->windowHandle())
        screen = m_mainWindow->window()->windowHandle()->screen();
    if (screen) {
        const int available = screen->availableGeometry().height();
        // Nine tenths of the usable height: 1000 pixels give 900. The fit to the screen follows,
        // since it has to work on the final size.
        resize(width(), int(available - available * 0.1));
    }
    Base::Util::fitOntoScreen(this);
    if (m_editor->displayAsHtml())
        m_editor->htmlEdit()->setFocus();
    else
        m_editor->textEdit()->setFocus();
    // Runs for each show event, so showing the dialog again also generates the contents again.
    positionDialogAndGenerateContentsLater();
}

void CreateReportDialog::generateContentsLater()
{
    m_delayedCalls->schedule(0, this, &CreateReportDialog::generateContentsNow);
}

void CreateReportDialog::refreshContentsLater()
{
    m_delayedCalls->schedule(0, this, &CreateReportDialog::refreshContentsNow);
}

void CreateReportDialog::positionDialogAndGenerateContentsLater()
{
    m_delayedCalls->schedule(0, this, &CreateReportDialog::positionDialogAndGenerateContents);
}

void CreateReportDialog::positionDialogAndGenerateContents()
{
    Base::Util::moveOntoScreen(this, true);
    // Scheduled once more and not called directly, which lets the event loop handle the move
    // before the generation starts.
    generateContentsLater();
}

void CreateReportDialog::accept()
{
    if (m_mainWindow) {
        m_pageSetup.save(m_mainWindow->projectModel());
        // The page setup is kept current by onPageSetupClicked(), but edited report options live
        // in the widget until they are read here.
        m_configWidget->readConfig(m_config);
        m_config.save(m_mainWindow->projectModel());
    }
    CenteredDialog::accept();
}

void CreateReportDialog::reject()
{
    CenteredDialog::reject();
}

void CreateReportDialog::onRegenerateReportClicked()
{
    Base::Util::CenteredMessageBox box(
            QMessageBox::Question, m_configWidget->regenerateButton->text(),
            tr("This will regenerate the document.\nCustom modifications will be LOST.\n\nAre "
               "you sure?"),
            QMessageBox::Yes | QMessageBox::No, this);
    // The work starts on a later turn of the event loop, after the question box has gone.
    if (box.exec() == QMessageBox::Yes)
        generateContentsLater();
}

void CreateReportDialog::onEditProjectInfoClicked()
{
    auto dialog = std::make_unique<ProjectInfoDialog>(m_mainWindow);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Destroys the dialog before the message opens, where it would otherwise last until the end of
    // the function.
    dialog.reset();
    Base::Util::CenteredMessageBox::information(
            this, m_configWidget->editProjectInfoButton->text(),
            tr("Project information changes will only be visible after the report is "
               "regenerated."));
}

void CreateReportDialog::onPageSetupClicked()
{
    PageSetupDialog dialog(this);
    // findData() gives -1 for a value that the box does not offer, which leaves the box without a
    // selection. The index checks after exec() then keep the old value.
    dialog.pageSize->setCurrentIndex(dialog.pageSize->findData(m_pageSetup.pageSize));
    dialog.orientation->setCurrentIndex(dialog.orientation->findData(m_pageSetup.orientation));
    // Whole millimetres; the boxes clamp to their range.
    dialog.marginLeft->setValue(int(m_pageSetup.marginLeft));
    dialog.marginTop->setValue(int(m_pageSetup.marginTop));
    dialog.marginRight->setValue(int(m_pageSetup.marginRight));
    dialog.marginBottom->setValue(int(m_pageSetup.marginBottom));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.pageSize->currentIndex() >= 0)
        m_pageSetup.pageSize = dialog.pageSize->currentData().toInt();
    if (dialog.orientation->currentIndex() >= 0)
        m_pageSetup.orientation = dialog.orientation->currentData().toInt();
    m_pageSetup.marginLeft = dialog.marginLeft->value();
    m_pageSetup.marginTop = dialog.marginTop->value();
    m_pageSetup.marginRight = dialog.marginRight->value();
    m_pageSetup.marginBottom = dialog.marginBottom->value();
    // The setup goes to the printer and is read back from it, so the stored values are the ones
    // the printer reports.
    m_pageSetup.applyTo(*m_printer);
    takePageSetupFromPrinter();
}

void CreateReportDialog::takePageSetupFromPrinter()
{
    const QPageLayout layout = m_printer->pageLayout();
    // A landscape page may be reported as a custom size with its sides swapped. Turning 842 x 595
    // points gives 595 x 842, which is A4, and the printer then gets that named size; a size
    // without an exact match stays custom.
    if (layout.orientation() == QPageLayout::Landscape
        && layout.pageSize().id() == QPageSize::Custom) {
        const QSize points = layout.pageSize().sizePoints();
        const QPageSize turned(points.transposed(), QString(), QPageSize::ExactMatch);
        if (turned.isValid() && turned.id() != QPageSize::Custom)
            m_printer->setPageSize(turned);
    }
    // Fetched again, because the page size may just have been replaced.
    const QPageLayout now = m_printer->pageLayout();
    m_pageSetup.pageSize = int(now.pageSize().id());
    m_pageSetup.orientation = int(now.orientation());
    const QMarginsF margins = now.margins(QPageLayout::Millimeter);
    m_pageSetup.marginLeft = margins.left();
    m_pageSetup.marginTop = margins.top();
    m_pageSetup.marginRight = margins.right();
    m_pageSetup.marginBottom = margins.bottom();
    m_pageSetupWidget->setPageSetup(m_pageSetup);
    refreshContentsLater();
}

// Serves the direct print and also the preview, whose paintRequested signal brings its printer
// along.
void CreateReportDialog::printOnPrinter(QPrinter *printer)
{
    if (!printer)
        return;
    // Qt's print engine would open the file itself and check none of its writes: a full disk
    // would leave a cut PDF under the chosen name. (The preview draws through an engine of its
    // own, which is no PDF engine.)
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()
        && printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Pdf) {
        // The result is not needed here, as a failure has already been shown in a message box.
        printToPdfFile(*printer);
        return;
    }
    // What was typed in the HTML view is printed too.
    m_editor->document();
    m_editor->textEdit()->print(printer);
}

namespace {

// The selection as a document of its own on the same page, as the editor prints a selection. A
// child of the document, and given its plot pictures, so that it shows them.
std::unique_ptr<QTextDocument> selectionDocument(QTextDocument &document,
                                                 const QTextCursor &selection,
                                                 const std::map<QString, ReportSection> &sections)
{
    // The copy has two owners, its unique_ptr and its parent. Deleting it takes it off the
    // parent's list of children, so it must go before the document does.
    auto copy = std::make_unique<QTextDocument>(&document);
    copy->setMetaInformation(QTextDocument::DocumentTitle,
                             document.metaInformation(QTextDocument::DocumentTitle));
    // Page size, font and metrics are taken over so that the selection is laid out as it is in the
    // full document.
    copy->setPageSize(document.pageSize());
    copy->setDefaultFont(document.defaultFont());
    copy->setUseDesignMetrics(document.useDesignMetrics());
    for (const auto &[title, section] : sections)
        if (!section.screenshot.isNull())
            copy->addResource(QTextDocument::ImageResource, QUrl(section.imagePath),
                              section.screenshot);
    QTextCursor(copy.get()).insertFragment(selection.selection());
    return copy;
}

} // namespace

// Returns false only after a failed save, which has been reported by then. Having nothing to
// print, through an empty selection or pages outside the document, counts as success.
bool CreateReportDialog::printToPdfFile(QPrinter &printer)
{
    ReportPdfPages pages;
    // The page numbers are passed on only when a range was chosen; a selection is handled further
    // down by replacing the document.
    if (printer.printRange() == QPrinter::PageRange) {
        pages.first = printer.fromPage();
        pages.last = printer.toPage();
    }
    pages.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    QTextDocument *document = m_editor->document();
    // Must outlive the call of reportPdf(), because the document pointer is redirected to this
    // copy.
    std::unique_ptr<QTextDocument> selection;
    if (printer.printRange() == QPrinter::Selection) {
        const QTextCursor cursor = m_editor->textEdit()->textCursor();
        // As the editor prints it: an empty selection prints nothing.
        if (!cursor.hasSelection())
            return true;
        selection = selectionDocument(*document, cursor, m_material.sections);
        document = selection.get();
    }
    // The bytes are complete before the chosen file is touched. Layout and resolution come from
    // the printer passed in, so its settings also shape the file.
    const QByteArray pdf = reportPdf(*document, printer.pageLayout(), printer.resolution(),
                                     documentTitle(), pages);
    // Pages outside the document print nothing, as they do on paper.
    if (pdf.isEmpty())
        return true;
    const QString fileName = printer.outputFileName();
    QString failure;
    if (saveReportFile(fileName, pdf, &failure))
        return true;
    Base::Util::CenteredMessageBox::critical(this, m_actionsWidget->printButton->text(),
                                             couldNotWriteText(fileName, failure));
    return false;
}

void CreateReportDialog::onPrintClicked()
{
    printDocument(QString(), false);
}

void CreateReportDialog::onPrintPreviewClicked()
{
    printDocument(QString(), true);
}

// Does two jobs. With a file name it writes a PDF and returns whether that worked; without one it
// goes through the print dialog and returns true, also when the user cancels.
bool CreateReportDialog::printDocument(const QString &pdfFileName, bool preview)
{
    applyPageLayout();
    if (!pdfFileName.isEmpty()) {
        Base::Util::CenteredMessageBox box(this);
        box.setWindowTitle(m_actionsWidget->pdfButton->text());
        showBusyMessage(box, tr("Creating PDF..."), 32);
        QString failure;
        const bool written = writePdf(pdfFileName, &failure);
        // Closed before an error box can open, so the two do not stand on top of each other.
        box.close();
        applyPageLayout();
        if (!written)
            Base::Util::CenteredMessageBox::critical(this, m_actionsWidget->pdfButton->text(),
                                                     couldNotWriteText(pdfFileName, failure));
        return written;
    }

    // The printer object is kept between prints, so an output format or file name chosen last time
    // has to be cleared.
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setOutputFileName(QString());
    {
        // The enclosing scope ends the print dialog before the page layout is applied for the last
        // time.
        QPrintDialog dialog(m_printer.get(), this);
        dialog.setWindowTitle(m_actionsWidget->printButton->text());
        const int pages = m_editor->document()->pageCount();
        dialog.setMinMax(1, pages);
        dialog.setFromTo(1, pages);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        if (m_editor->textEdit()->textCursor().hasSelection())
            dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        if (dialog.exec() == QDialog::Accepted) {
            // The report's own page set-up replaces page choices made in the print dialog.
            applyPageLayout();
            // The preview also comes after the print dialog, so it works with the printer and the
            // page range chosen there.
            if (preview) {
                QPrintPreviewDialog previewDialog(m_printer.get(), this);
                // The signal comes again whenever the preview has to be drawn anew, for example
                // after a change of its page settings, so the slot must be repeatable.
                connect(&previewDialog, &QPrintPreviewDialog::paintRequested, this,
                        &CreateReportDialog::printOnPrinter);
                previewDialog.exec();
            } else {
                Base::Util::CenteredMessageBox box(this);
                box.setWindowTitle(m_actionsWidget->printButton->text());
                showBusyMessage(box, tr("Printing..."), 32);
                printOnPrinter(m_printer.get());
                box.close();
            }
        }
    }
    // Also reached after a cancel, since the dialog works directly on m_printer and may have
    // changed it.
    applyPageLayout();
    return true;
}

bool CreateReportDialog::writePdf(const QString &fileName, QString *failure)
{
    // Passes no page range or order, unlike printToPdfFile(), as an export does not come from a
    // print dialog.
    return saveReportFile(fileName,
                          reportPdf(*m_editor->document(), m_printer->pageLayout(),
                                    m_printer->resolution(), documentTitle()),
                          failure);
}

QString CreateReportDialog::documentTitle() const
{
    // The project title may hold HTML. This leaves plain text with line breaks and runs of blanks
    // turned into single blanks.
    const QString title
            = QTextDocumentFragment::fromHtml(m_material.project.title).toPlainText().simplified();
    // Without a title the file name of the project stands in, with its ending but without its
    // path. The result is empty when there is no project file either.
    if (!title.isEmpty() || !m_mainWindow)
        return title;
    const QString project = m_mainWindow->projectFileName();
    return project.isEmpty() ? QString() : QFileInfo(project).fileName();
}

void CreateReportDialog::onExportToPdfClicked()
{
    const QString fileName = askPdfFileName();
    // Empty after a cancel and also after an error, which has been shown already.
    if (fileName.isEmpty())
        return;
    if (!printDocument(fileName, false))
        return;
    // The PDF has been written at this point; a failure here concerns the viewer alone.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
        Base::Util::CenteredMessageBox::warning(
                this, m_actionsWidget->pdfButton->text(),
                tr("Failed not open '%1' with external viewer.\nIs a PDF viewer installed?")
                        .arg(fileName));
}

QString CreateReportDialog::askPdfFileName()
{
    return askOutputFileName(m_actionsWidget->pdfButton->text(), QStringLiteral("application/pdf"),
                             QStringLiteral("pdf"), tr("Invalid PDF filename."));
}

QString CreateReportDialog::askHtmlFileName()
{
    return askOutputFileName(m_actionsWidget->htmlButton->text(), QStringLiteral("text/html"),
                             QStringLiteral("html"), tr("Invalid HTML filename."));
}

// Returns a name that could be opened for writing, or an empty string after a cancel or a reported
// error. The caption also serves as the title of the error boxes.
QString CreateReportDialog::askOutputFileName(const QString &caption, const QString &mimeFilter,
                                              const QString &suffix, const QString &invalidText)
{
    QString directory;
    QString baseName;
    const bool located = m_mainWindow && m_mainWindow->defaultOutputLocation(directory, baseName);
    QString fileName;
    // When set, this callback replaces the file dialog. A null string from it means cancelled and
    // ends quietly, while an empty string that is not null goes on to the error box below.
    if (fileNameChooser) {
        fileName = fileNameChooser(caption, mimeFilter, suffix, located ? directory : QString(),
                                   located ? baseName : QString());
        if (fileName.isNull())
            return QString();
    } else {
        QFileDialog dialog(this, caption);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setMimeTypeFilters({mimeFilter});
        dialog.setDefaultSuffix(suffix);
        if (located) {
            dialog.setDirectory(directory);
            dialog.selectFile(baseName);
        }
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // An empty list gives a null string here, which leads to the message about an invalid
        // name.
        fileName = dialog.selectedFiles().value(0);
    }
    if (fileName.isEmpty()) {
        Base::Util::CenteredMessageBox::critical(this, caption, invalidText);
        return QString();
    }
    // Checks that the file can be written without changing it: an existing file is opened for
    // appending and left as it is; a file made by the check is removed again.
    const bool existed = QFileInfo::exists(fileName);
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Base::Util::CenteredMessageBox::critical(this, caption,
                                                 couldNotWriteText(fileName, probe.errorString()));
        return QString();
    }
    probe.close();
    if (!existed)
        probe.remove();
    return fileName;
}

void CreateReportDialog::onExportToHtmlClicked()
{
    const QString fileName = askHtmlFileName();
    if (fileName.isEmpty())
        return;
    const QFileInfo info(fileName);
    // The base name up to the first dot: "a.report.html" uses "a_Images".
    const QString folderName = QStringLiteral("%1_Images").arg(info.baseName());
    // The folder must exist before the images are saved into it; mkpath() accepts one that is
    // already there.
    info.absoluteDir().mkpath(folderName);
    const QString imagesDirectory
            = QDir::toNativeSeparators(info.absoluteDir().absoluteFilePath(folderName));
    QString imagesFailure;
    // Images and page are written independently, so a failure of one does not stop the other. The
    // report's own options decide which images are included.
    const bool imagesSaved = saveImages(QDir(imagesDirectory), m_config.includePlotScreenshots,
                                        m_config.includeLogo, &imagesFailure);
    QString failure;
    // Gets the folder's name and not its path, which keeps the image addresses relative: page and
    // folder can be moved together.
    const bool written = writeHtml(fileName, folderName, &failure);
    const QString title = m_actionsWidget->htmlButton->text();
    // A failed page is reported first; the outcome for the images is told once the page itself has
    // been written.
    if (!written)
        Base::Util::CenteredMessageBox::critical(
                this, title, couldNotWriteText(QDir::toNativeSeparators(fileName), failure));
    else if (imagesSaved)
        Base::Util::CenteredMessageBox::information(
                this, title,
                tr("File saved as %1\nImages saved in %2")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), imagesDirectory));
    else
        Base::Util::CenteredMessageBox::critical(
                this, title,
                withReason(tr("File saved as %1\nERROR: Images NOT PROPERLY saved in %2")
                                   .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                                        imagesDirectory),
                           imagesFailure));
}

bool CreateReportDialog::writeHtml(const QString &fileName, const QString &imagesFolderName,
                                   QString *failure)
{
    QString html = m_editor->html();
    // Has to come before setHtml(), so that the copy is parsed with the new addresses already in
    // it.
    rewriteImageTags(html, imagesFolderName);
    // Written from a copy, so the edited document keeps its own image paths.
    QTextDocument copy;
    const QTextDocument *original = m_editor->textEdit()->document();
    // Font and style sheet are set before the text, because setHtml() applies the default style
    // sheet while it parses.
    copy.setDefaultFont(original->defaultFont());
    copy.setDefaultStyleSheet(original->defaultStyleSheet());
    copy.setHtml(html);

    // The writer closes its device when done, which a save file must not be: it writes into
    // memory first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format follows the ending of the file name in lower case: "Report.HTML" is written as
    // "html".
    QTextDocumentWriter writer(&buffer, QFileInfo(fileName).suffix().toLower().toLatin1());
    // Fails, for example, for an ending that the writer does not know. The failure text stays
    // empty then, and the message comes without a reason.
    if (!writer.write(&copy))
        return false;
    return saveReportFile(fileName, buffer.data(), failure);
}

namespace {

// The address of a file in the images folder as the page refers to it: relative, each part
// percent-encoded, so that blanks, "#", "%" and letters beyond ASCII in the folder's or the
// file's name reach the file the images were saved as.
QString imageFolderAddress(const QString &imagesFolderName, const QString &fileName)
{
    // The two parts are encoded separately, as the slash between them would become %2F otherwise.
    // "My Report_Images" and "a#1.png" give "My%20Report_Images/a%231.png" before the separators
    // are made native.
    return QDir::toNativeSeparators(QString::fromLatin1(QUrl::toPercentEncoding(imagesFolderName))
                                    + QLatin1Char('/')
                                    + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

} // namespace

void CreateReportDialog::rewriteImageTags(QString &html, const QString &imagesFolderName) const
{
    for (const auto &[title, section] : m_material.sections) {
        // A section without a screenshot gets no image file from saveImages(), so there is nothing
        // to point to.
        if (section.screenshot.isNull())
            continue;
        // The tag is written anew with the pixel size of the saved picture.
        html.replace(imageTagPattern(section.imagePath),
                     imageTag(imageFolderAddress(imagesFolderName, section.imageFileName),
                              section.screenshot.width(), section.screenshot.height()));
    }
    // A logo that was not read is not written either: its tag goes.
    if (m_material.logo.isNull()) {
        removeImageTags(html, m_material.logoPath);
        return;
    }
    // The logo takes its width and height from m_material, unlike the screenshots, whose tags use
    // the size of the picture itself.
    html.replace(imageTagPattern(m_material.logoPath),
                 imageTag(imageFolderAddress(imagesFolderName,
                                             QFileInfo(m_material.logoPath).fileName()),
                          m_material.logoWidth, m_material.logoHeight));
}

bool CreateReportDialog::saveImages(const QDir &directory, bool screenshots, bool logo,
                                    QString *failure) const
{
    bool result = true;
    if (screenshots) {
        for (const auto &[title, section] : m_material.sections) {
            // The first screenshot that fails ends the loop, so its reason is not overwritten by a
            // later one.
            if (!result)
                break;
            if (section.screenshot.isNull())
                continue;
            // The name must match the one rewriteImageTags() puts into the page, or the page would
            // not find the picture.
            result = saveReportImage(directory.absoluteFilePath(section.imageFileName),
                                     section.screenshot, "PNG", failure);
        }
    }
    // A logo that is absent or could not be read is skipped and does not count as a failure.
    if (logo && !m_material.logo.isNull() && !m_material.logoPath.isEmpty()) {
        // Saved also after a screenshot failed; the first failure is the one reported.
        QString logoFailure;
        // The save stands before the test of the result, so it runs in either case. The file name
        // is again the one the HTML page refers to.
        if (!saveReportImage(directory.absoluteFilePath(QFileInfo(m_material.logoPath).fileName()),
                             m_material.logo, nullptr, &logoFailure)
            && result) {
            result = false;
            if (failure)
                *failure = logoFailure;
        }
    }
    return result;
}

void CreateReportDialog::onSaveImagesClicked()
{
    QString directory;
    QString baseName;
    if (m_mainWindow)
        m_mainWindow->defaultOutputLocation(directory, baseName);
    const QString caption = tr("Select Save Directory");
    // As with file names, a callback replaces the dialog when it is set; an empty answer means
    // cancelled.
    const QString chosen
            = directoryChooser ? directoryChooser(caption, directory)
                               : QFileDialog::getExistingDirectory(
                                         this, caption, directory,
                                         QFileDialog::ShowDirsOnly
                                                 | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    QString failure;
    // Screenshots and logo are both requested whatever the report options say, unlike in the HTML
    // export.
    if (!saveImages(QDir(chosen), true, true, &failure))
        Base::Util::CenteredMessageBox::critical(
                this, m_actionsWidget->saveImagesButton->text(),
                withReason(tr("ERROR: Images NOT PROPERLY saved in %2").arg(chosen), failure));
}

} // namespace Zv::Plot

#include "moc_createreportdialog.cpp"
