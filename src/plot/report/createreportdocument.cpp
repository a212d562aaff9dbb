// The report document: page geometry and the document built from the report's material.

#include "plot/report/createreportdialog.h"

#include "plot/report/reportdocumentbuilder.h"
#include "plot/report/reporthtml.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zv::Plot {

namespace {

// The first colour marks header cells; the second shades single columns in the data rows so that
// neighbouring values can be told apart.
const QColor reportHeaderColour(Qt::lightGray);
const QColor reportShadeColour(240, 240, 240);

// The text goes into the markup as it is, without escaping, so callers must pass something that is
// valid as HTML. The headings passed in this code are translated words with marker names or
// numbers.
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
    // Qt repeats the header rows at the top of each page a table continues on. The plots and
    // marker tables pass 1, the statistic tables pass 2.
    format.setHeaderRowCount(headerRows);
    return format;
}

// Sets the cell's background (none for an invalid colour) and its HTML text.
void fillReportCell(QTextTable &table, int row, int column, const QString &html,
                    const QColor &background = QColor())
{
    // A position outside the table gives an invalid cell and is ignored.
    QTextTableCell cell = table.cellAt(row, column);
    if (!cell.isValid())
        return;
    if (background.isValid()) {
        // setFormat replaces the cell's whole format, so the change starts from the existing one
        // and touches only the background. A later call without a colour therefore keeps an
        // earlier background.
        QTextCharFormat format = cell.format();
        format.setBackground(background);
        cell.setFormat(format);
    }
    if (!html.isEmpty()) {
        // Text goes in at the start of the cell: filling a cell twice with text would put the
        // second text before the first.
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.insertHtml(html);
    }
}

// Makes plain text fit for fillReportCell, which reads its text as HTML: "a<b" becomes "a&lt;b"
// and shows as typed. Texts that already are HTML, such as a plot's legend, must not go through
// here.
QString plainCell(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Brings printer and editor to the same page: the page setup goes to the printer first, and the
// document's page size is then computed from what the printer reports back. The margins are read
// from the printer further down, so the setup has to be applied before them.
void CreateReportDialog::applyPageLayout()
{
    m_pageSetup.applyTo(*m_printer);
    QTextDocument *document = m_editor->textEdit()->document();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Factor from printer pixels to document pixels. With a 96 dpi screen and a 1200 dpi printer
    // it is 0.08, so 100 printer pixels become 8 document pixels.
    const double d = screenDpi / m_printer->resolution();
    const double documentMargin = document->documentMargin();

    // The document adds its own margin inside the page: the printer's margins shrink by it.
    const double resolution = m_printer->resolution();
    // With the factor 0.08, a document margin of 4 is 50 printer pixels, and at 1200 dpi that is
    // 50 / 1200 * 25.4, about 1.06 mm.
    const double inset = documentMargin / d; // device pixels
    const double insetMm = inset / resolution * 25.4;
    const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
    // A margin smaller than the document's own stops at zero instead of turning negative.
    m_printer->setPageMargins(QMarginsF(std::max(0.0, margins.left() - insetMm),
                                        std::max(0.0, margins.top() - insetMm),
                                        std::max(0.0, margins.right() - insetMm),
                                        std::max(0.0, margins.bottom() - insetMm)),
                              QPageLayout::Millimeter);

    // Read only after the margins were set, because the printable rectangle depends on them.
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    // The edges are rounded up one by one and then subtracted, so width and height are whole
    // numbers. Edges at 18.88 and 377.92 become 19 and 378, a width of 359, and the conversion to
    // int below loses nothing.
    const double pageLeft = std::ceil(page.left() * d);
    const double pageTop = std::ceil(page.top() * d);
    const double pageRight = std::ceil(page.right() * d);
    const double pageBottom = std::ceil(page.bottom() * d);
    const QSizeF size(pageRight - pageLeft, pageBottom - pageTop);
    // The editor gets the page's width as its wrap width, so lines are meant to break on screen
    // where they break on the page.
    m_editor->textEdit()->setLineWrapColumnOrWidth(int(size.width()));
    document->setPageSize(size);
}

// Puts an empty paragraph before the piece if something it should stand apart from came earlier.
// The flag is only read here; the caller sets it after appending.
void CreateReportDialog::appendSeparated(const QString &html, bool &separate)
{
    if (separate)
        appendHtml(QStringLiteral("<p></p>"));
    appendHtml(html);
}

// Works only while buildDocument runs, since m_builder is null at other times.
void CreateReportDialog::appendHtml(const QString &fragment)
{
    m_builder->appendHtml(fragment);
}

// Expects the material to be in m_material and its pictures to be registered with the editor's
// document, which useMaterial does. Whatever the document held before is replaced.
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
        // The append methods reach the builder through this member. It points to a local object,
        // so it is set back to null before the block ends.
        m_builder = &builder;
        buildPieces();
        // The builder must be finished before the copy below, which takes the document as it
        // stands.
        builder.finish();
        m_builder = nullptr;
    }

    // The previous setting is restored at the end, so an editor that had undo switched off keeps
    // it off. Switching it off clears the history and keeps the large replacement from being
    // recorded.
    const bool undo = target->isUndoRedoEnabled();
    target->setUndoRedoEnabled(false);
    QTextCursor cursor(target);
    // With everything selected, the insertion replaces the old contents instead of adding to them.
    cursor.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(building.get()));
    // A fragment carries neither the root frame's format nor the document's title, so both are
    // copied separately.
    target->rootFrame()->setFrameFormat(building->rootFrame()->frameFormat());
    target->setMetaInformation(QTextDocument::DocumentTitle,
                               building->metaInformation(QTextDocument::DocumentTitle));
    target->setUndoRedoEnabled(undo);
}

// Appends the pieces in reading order: logo, project title, project description, then each section
// with its title, screenshot, description and tables. A piece that is switched off or empty is
// skipped together with its separating paragraph.
void CreateReportDialog::buildPieces()
{
    // Becomes true with the first piece after the logo. The logo leaves it false, so the text
    // below follows the logo without an empty line.
    bool separate = false;
    // A logo that could not be read leaves no trace: no image and no empty line.
    if (m_config.includeLogo && !m_material.logo.isNull())
        appendHtml(QStringLiteral("<p>%1</p>")
                           .arg(imageTag(m_material.logoPath, m_material.logoWidth,
                                         m_material.logoHeight)));
    if (m_config.includeProjectTitle && !m_material.project.title.isEmpty()) {
        appendHtml(m_material.project.title);
        separate = true;
    }
    if (m_config.includeProjectDescription && !m_material.project.description.isEmpty()) {
        appendSeparated(m_material.project.description, separate);
        separate = true;
    }
    // The map's key only sets the order here; the heading shown is the section's own title, which
    // is appended as HTML.
    for (const auto &[title, section] : m_material.sections) {
        if (m_config.includeDataViewTitle && !section.title.isEmpty()) {
            appendSeparated(section.title, separate);
            separate = true;
        }
        // The tag is built from the same path under which useMaterial registers the screenshot as
        // an image resource, and that is how the document finds the picture.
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
    // An empty paragraph between the heading and the table.
    appendHtml(QStringLiteral("<p></p>"));
    const QStringList headers{QString(),           tr("Plot"),   tr("X-Data"), tr("Y-Data"),
                              tr("Description"), tr("X-Axis"), tr("Y-Axis")};
    // One row per plot below the header row. The callback holds its own copy of the headers, so it
    // does not depend on this method still running; the section belongs to m_material, which
    // outlives the builder.
    m_builder->appendTable(
            int(section.plots.size()) + 1, 7, reportTableFormat(1),
            [&section, headers](QTextTable &table) {
                for (int c = 0; c < 7; ++c)
                    fillReportCell(table, 0, c, plainCell(headers.at(c)), reportHeaderColour);
                int row = 1;
                for (const auto &[index, plot] : section.plots) {
                    fillReportCell(table, row, 0, QString::number(index));
                    // The legend is HTML already and goes in unescaped, unlike the other texts of
                    // the row.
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
    // Each marker has two values, stored under the keys 2 * marker and 2 * marker + 1, so six
    // entries mean three markers. The first plot decides the number for the whole section.
    const int markers = int(section.plots.begin()->second.markerValues.size()) / 2;
    const int perTableMax = m_config.maxMarkersPerTable;
    const int perTable = reportItemsPerTable(markers, perTableMax, m_config.equalizeMarkerTables);
    // Without this check a step of zero would keep the loop below from ever advancing.
    if (perTable <= 0)
        return;
    // Seven markers at three per table give tables for M0 to M2, M3 to M5 and M6 alone; the last
    // is headed "Marker M6".
    for (int first = 0; first < markers; first += perTable) {
        const int count = std::min(perTable, markers - first);
        QString heading;
        // The range is named only if the markers exceed the configured maximum; otherwise the
        // heading is just "Markers".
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

// Builds one table for the markers from first to first + count - 1. The caller has just appended
// the heading and set the flag, so an empty paragraph comes between heading and table.
void CreateReportDialog::insertMarkerTable(const ReportSection &section, int first, int count,
                                           bool &separate)
{
    if (separate)
        appendHtml(QStringLiteral("<p></p>"));
    // Index and legend take two columns and each marker two more: three markers make eight
    // columns.
    const int columns = 2 * count + 2;
    const QString plotHeader = plainCell(tr("Plot"));
    m_builder->appendTable(
            int(section.plots.size()) + 1, columns, reportTableFormat(1),
            [&section, first, columns, plotHeader](QTextTable &table) {
                fillReportCell(table, 0, 0, QString(), reportHeaderColour);
                fillReportCell(table, 0, 1, plotHeader, reportHeaderColour);
                // The marker's name spans both of its value columns. In a table starting at M3,
                // column 2 is headed M3 and column 4 is headed M4.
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
                        // Maps the column back to the value's key: with first = 3, columns 2 and 3
                        // read the keys 6 and 7, the two values of M3. A plot that lacks the key
                        // gets an empty cell.
                        const auto value = plot.markerValues.find(2 * first + c - 2);
                        const QString text = value != plot.markerValues.end()
                                ? plainCell(value->second)
                                : QString();
                        // Shades the second value of each pair, which is in the odd columns from 3
                        // on.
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
    // As with the markers, the first plot decides how many statistics the section has.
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
            // Statistics are counted from 1 in the headings although their keys start at 0. Five
            // statistics at two per table give "Statistics 1 to 2", "Statistics 3 to 4" and
            // "Statistic 5".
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

// Builds one table with two header rows: the algorithm above, its start and stop below. Each
// statistic has two columns, and in the plot rows they are merged to hold its single value.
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
                // The header texts come from the plot with index 0. If the section has no such
                // plot, the header cells stay coloured but empty.
                const auto headerPlot = section.plots.find(0);
                // The second header row is coloured first; the start and stop texts added below
                // pass no colour and so leave it in place.
                for (int c = 0; c < columns; ++c)
                    fillReportCell(table, 1, c, c == 1 ? plotHeader : QString(),
                                   reportHeaderColour);
                for (int c = 2; c < columns; c += 2) {
                    fillReportCell(table, 0, c, QString(), reportHeaderColour);
                    fillReportCell(table, 0, c + 1, QString(), reportHeaderColour);
                    if (headerPlot == section.plots.end())
                        continue;
                    // The column gives the statistic's key: with first = 2, column 4 belongs to
                    // key 3.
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
                        // A statistic this plot does not have leaves its two cells empty and
                        // unmerged.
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
