// The report document: page geometry, the material of the report (logo, screenshots, texts,
// plot rows) and the document built from it.

#include "plot/report/createreportdialog.h"

#include "base/platform/programfolders.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotimagerequest.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/report/reportconfigwidget.h"
#include "plot/report/reportdocumentbuilder.h"
#include "plot/report/reportfiles.h"
#include "plot/report/reporthtml.h"
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nearlyequal.h"
#include "plot/types/nodeids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

const QColor reportHeaderColour(Qt::lightGray);
const QColor reportShadeColour(240, 240, 240);

QString reportHeading(const QString &text)
{
    return QStringLiteral(
                   "<p><span style=\" font-weight:600; page-break-after: avoid;\">%1</span></p>")
            .arg(text);
}

// The report's tables: border, padding and header rows.
QTextTableFormat reportTableFormat(int headerRows)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setHeaderRowCount(headerRows);
    return format;
}

// Sets the cell's background (none for an invalid colour) and its HTML text.
void fillReportCell(QTextTable &table, int row, int column, const QString &html,
                    const QColor &background = QColor())
{
    QTextTableCell cell = table.cellAt(row, column);
    if (!cell.isValid())
        return;
    if (background.isValid()) {
        QTextCharFormat format = cell.format();
        format.setBackground(background);
        cell.setFormat(format);
    }
    if (!html.isEmpty()) {
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.insertHtml(html);
    }
}

QString plainCell(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

void CreateReportDialog::applyPageLayout()
{
    m_pageSetup.applyTo(*m_printer);
    QTextDocument *document = m_editor->textEdit()->document();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double d = screenDpi / m_printer->resolution();
    const double documentMargin = document->documentMargin();

    // The document adds its own margin inside the page: the printer's margins shrink by it.
    const double resolution = m_printer->resolution();
    const double inset = documentMargin / d; // device pixels
    const double insetMm = inset / resolution * 25.4;
    const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
    m_printer->setPageMargins(QMarginsF(std::max(0.0, margins.left() - insetMm),
                                        std::max(0.0, margins.top() - insetMm),
                                        std::max(0.0, margins.right() - insetMm),
                                        std::max(0.0, margins.bottom() - insetMm)),
                              QPageLayout::Millimeter);

    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    const double pageLeft = std::ceil(page.left() * d);
    const double pageTop = std::ceil(page.top() * d);
    const double pageRight = std::ceil(page.right() * d);
    const double pageBottom = std::ceil(page.bottom() * d);
    const QSizeF size(pageRight - pageLeft, pageBottom - pageTop);
    m_editor->textEdit()->setLineWrapColumnOrWidth(int(size.width()));
    document->setPageSize(size);
}

namespace {

// The folder of the running program's file.
QString reportProgramDirectory(const MainWindow *window)
{
    const QString programPath = window ? window->programPath() : QString();
    if (programPath.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).absolutePath();
    return QFileInfo(programPath).absolutePath();
}

} // namespace

QString CreateReportDialog::resolveLogoPath(QString path) const
{
    const QString programDirectory = reportProgramDirectory(m_mainWindow);
    path.replace(QStringLiteral("<exe_dir>"), programDirectory);
    // The project's folder, else the last loaded dataset's, else the program's.
    QString projectDirectory;
    QString baseName;
    if (!m_mainWindow || !m_mainWindow->defaultOutputLocation(projectDirectory, baseName)
        || projectDirectory.isEmpty())
        projectDirectory = programDirectory;
    path.replace(QStringLiteral("<project_dir>"), projectDirectory);
    return path;
}

void CreateReportDialog::prepareContents()
{
    ProjectNode *root = m_mainWindow ? m_mainWindow->projectModel().rootNode() : nullptr;
    QTextDocument *document = m_editor->textEdit()->document();

    QString logoPath;
    if (root && root->getValue<QString>(Ids::ProjectLogo, logoPath))
        m_logoPath = resolveLogoPath(logoPath);
    else
        m_logoPath.clear();
    m_logo = QImage();
    m_logoWidth = 0;
    m_logoHeight = 0;
    if (!m_logoPath.isEmpty() && m_logo.load(m_logoPath)) {
        m_logoWidth = m_logo.width();
        m_logoHeight = m_logo.height();
    }
    if (!m_logo.isNull() && !isNearlyEqual(m_config.logoScale, 1.0)) {
        const int width = int(m_logoWidth * m_config.logoScale);
        const int height = int(m_logoHeight * m_config.logoScale);
        m_logo = width > 0 ? m_logo.scaledToWidth(width, Qt::SmoothTransformation) : QImage();
        m_logoWidth = width;
        m_logoHeight = height;
    }

    m_sections.clear();
    auto *views = root ? qobject_cast<ProjectNodeDataViews *>(root->findNode(Ids::DataViews, true))
                       : nullptr;
    // Screenshots go to "img" beside the program, or into the data folder when that is not
    // writable.
    const QString programDirectory = reportProgramDirectory(m_mainWindow);
    QDir imageDirectory(Base::Platform::ProgramFolders::isDirectoryWritable(programDirectory)
                                ? programDirectory
                                : Base::Platform::programFolders().dataDirectory());
    imageDirectory.mkpath(QStringLiteral("img"));
    imageDirectory.cd(QStringLiteral("img"));
    const QList<DataView *> dataViews = m_mainWindow ? m_mainWindow->dataViews()
                                                     : QList<DataView *>();
    for (DataView *view : dataViews) {
        ReportSection &section = m_sections[view->windowTitle()];
        section = ReportSection();
        Plot *plot = view->plot();

        if (plot) {
            const QSizeF page = document->pageSize();
            if (m_config.resizePlots) {
                const double margin = 2 * document->documentMargin();
                PlotImageRequest request;
                request.fit = true;
                request.fitWidth = page.width() - margin;
                request.fitHeight = page.height() - margin;
                section.screenshot = plot->grabImage(plot, request);
            } else {
                const QImage image = plot->grabImage(plot, PlotImageRequest());
                section.screenshot = image.isNull()
                        ? image
                        : image.scaledToWidth(int(page.width()), Qt::SmoothTransformation);
            }
        }
        if (m_config.addLogoToScreenshots && !section.screenshot.isNull() && !m_logo.isNull()) {
            QImage logo = m_logo;
            if (!isNearlyEqual(m_config.screenshotLogoScale, 1.0))
                logo = logo.scaledToWidth(int(logo.width() * m_config.screenshotLogoScale),
                                          Qt::SmoothTransformation);
            QPainter painter(&section.screenshot);
            painter.setCompositionMode(
                    static_cast<QPainter::CompositionMode>(m_config.compositionMode));
            painter.drawImage(section.screenshot.width() - logo.width(), 0, logo);
        }
        section.imageFileName = QStringLiteral("image_%1.png").arg(view->id());
        section.imagePath = imageDirectory.absoluteFilePath(section.imageFileName);
        if (!section.screenshot.isNull()) {
            // The document holds the picture itself; the file is what its HTML names. A failed
            // save is ignored.
            saveReportImage(section.imagePath, section.screenshot, "PNG", nullptr);
            document->addResource(QTextDocument::ImageResource, QUrl(section.imagePath),
                                  section.screenshot);
        }

        // Texts: a data view without a readable element keeps empty texts; the others go on.
        ProjectNode *element = views ? views->elementByUid(QString::number(view->id())) : nullptr;
        if (!element || !element->getValue<QString>(Ids::DataViewTitle, section.title)
            || !element->getValue<QString>(Ids::DataViewDescription, section.description)) {
            section.title.clear();
            section.description.clear();
        }
        if (plot)
            plot->statisticsReportTable(section.plots);
    }

    if (root && root->getValue<QString>(Ids::ProjectTitle, m_projectSection.title))
        root->getValue<QString>(Ids::ProjectDescription, m_projectSection.description);
}

void CreateReportDialog::generateContentsNow()
{
    generate(true);
}

void CreateReportDialog::refreshContentsNow()
{
    generate(false);
}

void CreateReportDialog::generate(bool regenerate)
{
    // A call that comes in while a generation runs (queued before it, delivered while the busy
    // box shows or a plot's picture is taken) would clear the sections the running one fills:
    // the running one already builds from the current state.
    if (m_generating)
        return;
    const QScopedValueRollback<bool> generating(m_generating, true);
    m_configWidget->readConfig(m_config);
    Base::Util::CenteredMessageBox box(this);
    box.setWindowTitle(windowTitle());
    showBusyMessage(box, tr("Generating Document. Please wait..."), 16);
    if (m_editor->displayAsHtml())
        m_controls->setDisplayAsHtml(false);
    const QString kept = m_editor->html();
    m_editor->textEdit()->clear();
    m_editor->setHtml(QString());
    applyPageLayout();
    prepareContents();
    if (regenerate) {
        buildDocument();
        QTextCursor cursor = m_editor->textEdit()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        m_editor->textEdit()->setTextCursor(cursor);
    } else {
        QString html = kept;
        if (m_logo.isNull())
            removeImageTags(html, m_logoPath);
        for (const auto &[title, section] : m_sections) {
            if (section.screenshot.isNull())
                continue;
            html.replace(imageTagPattern(section.imagePath),
                         imageTag(section.imagePath, section.screenshot.width(),
                                  section.screenshot.height()));
        }
        m_editor->setHtml(html);
    }
    applyPageLayout();
    m_editor->textEdit()->setShowPageBoundaries(true);
    m_editor->textEdit()->viewport()->update();
    box.close();
    ++m_generationCount;
}

void CreateReportDialog::appendSeparated(const QString &html, bool &separate)
{
    if (separate)
        appendHtml(QStringLiteral("<p></p>"));
    appendHtml(html);
}

void CreateReportDialog::appendHtml(const QString &fragment)
{
    m_builder->appendHtml(fragment);
}

void CreateReportDialog::buildDocument()
{
    // The pieces go into a copy of the editor's document that has no layout (in the editor,
    // every change would lay the whole document out again, tables and pages included), and the
    // finished document is copied back in one step, the way QTextDocument::clone copies a
    // document. The undo history starts anew with it.
    QTextDocument *target = m_editor->textEdit()->document();
    const std::unique_ptr<QTextDocument> building(target->clone());
    {
        ReportDocumentBuilder builder(*building);
        m_builder = &builder;
        buildPieces();
        builder.finish();
        m_builder = nullptr;
    }

    const bool undo = target->isUndoRedoEnabled();
    target->setUndoRedoEnabled(false);
    QTextCursor cursor(target);
    cursor.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(building.get()));
    target->rootFrame()->setFrameFormat(building->rootFrame()->frameFormat());
    target->setMetaInformation(QTextDocument::DocumentTitle,
                               building->metaInformation(QTextDocument::DocumentTitle));
    target->setUndoRedoEnabled(undo);
}

void CreateReportDialog::buildPieces()
{
    bool separate = false;
    // A logo that could not be read leaves no trace: no image and no empty line.
    if (m_config.includeLogo && !m_logo.isNull())
        appendHtml(QStringLiteral("<p>%1</p>")
                           .arg(imageTag(m_logoPath, m_logoWidth, m_logoHeight)));
    if (m_config.includeProjectTitle && !m_projectSection.title.isEmpty()) {
        appendHtml(m_projectSection.title);
        separate = true;
    }
    if (m_config.includeProjectDescription && !m_projectSection.description.isEmpty()) {
        appendSeparated(m_projectSection.description, separate);
        separate = true;
    }
    for (const auto &[title, section] : m_sections) {
        if (m_config.includeDataViewTitle && !section.title.isEmpty()) {
            appendSeparated(section.title, separate);
            separate = true;
        }
        if (m_config.includePlotScreenshots && !section.screenshot.isNull()) {
            appendSeparated(QStringLiteral("<p>%1</p>")
                                    .arg(imageTag(section.imagePath, section.screenshot.width(),
                                                  section.screenshot.height())),
                            separate);
            separate = true;
        }
        if (m_config.includeDataViewDescription && !section.description.isEmpty()) {
            appendSeparated(section.description, separate);
            separate = true;
        }
        if (m_config.includePlotsTables)
            appendPlotsTable(section, separate);
        if (m_config.includeMarkerTables)
            appendMarkerTables(section, separate);
        if (m_config.includeStatisticTables)
            appendStatisticTables(section, separate);
    }
}

void CreateReportDialog::appendPlotsTable(const ReportSection &section, bool &separate)
{
    if (section.plots.empty())
        return;
    appendSeparated(QStringLiteral("<p><span style=\" font-weight:600;page-break-after: "
                                   "avoid;\">Plots</span></p>"),
                    separate);
    appendHtml(QStringLiteral("<p></p>"));
    const QStringList headers{QString(),           tr("Plot"),   tr("X-Data"), tr("Y-Data"),
                              tr("Description"), tr("X-Axis"), tr("Y-Axis")};
    m_builder->appendTable(
            int(section.plots.size()) + 1, 7, reportTableFormat(1),
            [&section, headers](QTextTable &table) {
                for (int c = 0; c < 7; ++c)
                    fillReportCell(table, 0, c, plainCell(headers.at(c)), reportHeaderColour);
                int row = 1;
                for (const auto &[index, plot] : section.plots) {
                    fillReportCell(table, row, 0, QString::number(index));
                    fillReportCell(table, row, 1, plot.legendHtml);
                    fillReportCell(table, row, 2, plainCell(plot.xData));
                    fillReportCell(table, row, 3, plainCell(plot.yData), reportShadeColour);
                    fillReportCell(table, row, 4, plainCell(plot.description));
                    fillReportCell(table, row, 5, plainCell(plot.xAxis));
                    fillReportCell(table, row, 6, plainCell(plot.yAxis));
                    ++row;
                }
            });
    separate = true;
}

void CreateReportDialog::appendMarkerTables(const ReportSection &section, bool &separate)
{
    if (section.plots.empty())
        return;
    const int markers = int(section.plots.begin()->second.markerValues.size()) / 2;
    const int perTableMax = m_config.maxMarkersPerTable;
    const int perTable = reportItemsPerTable(markers, perTableMax, m_config.equalizeMarkerTables);
    if (perTable <= 0)
        return;
    for (int first = 0; first < markers; first += perTable) {
        const int count = std::min(perTable, markers - first);
        QString heading;
        if (perTableMax < markers) {
            const QString a = QStringLiteral("M%1").arg(first);
            const QString b = QStringLiteral("M%1").arg(first + count - 1);
            heading = a == b ? tr("Marker %1").arg(a) : tr("Markers %1 to %2").arg(a, b);
        } else {
            heading = tr("Markers");
        }
        appendSeparated(reportHeading(heading), separate);
        separate = true;
        insertMarkerTable(section, first, count, separate);
    }
}

void CreateReportDialog::insertMarkerTable(const ReportSection &section, int first, int count,
                                           bool &separate)
{
    if (separate)
        appendHtml(QStringLiteral("<p></p>"));
    const int columns = 2 * count + 2;
    const QString plotHeader = plainCell(tr("Plot"));
    m_builder->appendTable(
            int(section.plots.size()) + 1, columns, reportTableFormat(1),
            [&section, first, columns, plotHeader](QTextTable &table) {
                fillReportCell(table, 0, 0, QString(), reportHeaderColour);
                fillReportCell(table, 0, 1, plotHeader, reportHeaderColour);
                for (int c = 2; c < columns; c += 2) {
                    fillReportCell(table, 0, c, QStringLiteral("M%1").arg(first + (c - 2) / 2),
                                   reportHeaderColour);
                    fillReportCell(table, 0, c + 1, QString(), reportHeaderColour);
                    table.mergeCells(0, c, 1, 2);
                }
                int row = 1;
                for (const auto &[index, plot] : section.plots) {
                    fillReportCell(table, row, 0, QString::number(index));
                    fillReportCell(table, row, 1, plot.legendHtml);
                    for (int c = 2; c < columns; ++c) {
                        const auto value = plot.markerValues.find(2 * first + c - 2);
                        const QString text = value != plot.markerValues.end()
                                ? plainCell(value->second)
                                : QString();
                        fillReportCell(table, row, c, text,
                                       c >= 3 && c % 2 == 1 ? reportShadeColour : QColor());
                    }
                    ++row;
                }
            });
    separate = true;
}

void CreateReportDialog::appendStatisticTables(const ReportSection &section, bool &separate)
{
    if (section.plots.empty())
        return;
    const int statistics = int(section.plots.begin()->second.statistics.size());
    const int perTableMax = m_config.maxStatisticsPerTable;
    const int perTable
            = reportItemsPerTable(statistics, perTableMax, m_config.equalizeStatisticTables);
    if (perTable <= 0)
        return;
    for (int first = 0; first < statistics; first += perTable) {
        const int count = std::min(perTable, statistics - first);
        QString heading;
        if (perTableMax < statistics) {
            const QString a = QString::number(first + 1);
            const QString b = QString::number(first + count);
            heading = a == b ? tr("Statistic %1").arg(a) : tr("Statistics %1 to %2").arg(a, b);
        } else {
            heading = tr("Statistics");
        }
        appendSeparated(reportHeading(heading), separate);
        separate = true;
        insertStatisticTable(section, first, count, separate);
    }
}

void CreateReportDialog::insertStatisticTable(const ReportSection &section, int first, int count,
                                              bool &separate)
{
    if (separate)
        appendHtml(QStringLiteral("<p></p>"));
    const int columns = 2 * count + 2;
    const QString plotHeader = plainCell(tr("Plot"));
    m_builder->appendTable(
            int(section.plots.size()) + 2, columns, reportTableFormat(2),
            [&section, first, columns, plotHeader](QTextTable &table) {
                const auto headerPlot = section.plots.find(0);
                for (int c = 0; c < columns; ++c)
                    fillReportCell(table, 1, c, c == 1 ? plotHeader : QString(),
                                   reportHeaderColour);
                for (int c = 2; c < columns; c += 2) {
                    fillReportCell(table, 0, c, QString(), reportHeaderColour);
                    fillReportCell(table, 0, c + 1, QString(), reportHeaderColour);
                    if (headerPlot == section.plots.end())
                        continue;
                    const auto entry = headerPlot->second.statistics.find(first + (c - 2) / 2);
                    if (entry == headerPlot->second.statistics.end())
                        continue;
                    fillReportCell(table, 0, c, plainCell(entry->second.algorithm));
                    table.mergeCells(0, c, 1, 2);
                    fillReportCell(table, 1, c, plainCell(entry->second.start));
                    fillReportCell(table, 1, c + 1, plainCell(entry->second.stop));
                }
                int row = 2;
                for (const auto &[index, plot] : section.plots) {
                    fillReportCell(table, row, 0, QString::number(index));
                    fillReportCell(table, row, 1, plot.legendHtml);
                    for (int c = 2; c < columns; c += 2) {
                        const auto entry = plot.statistics.find(first + (c - 2) / 2);
                        if (entry == plot.statistics.end())
                            continue;
                        fillReportCell(table, row, c, plainCell(entry->second.value));
                        table.mergeCells(row, c, 1, 2);
                    }
                    ++row;
                }
            });
    separate = true;
}

} // namespace Zv::Plot
