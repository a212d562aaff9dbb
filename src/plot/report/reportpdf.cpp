/*
 * Paints chosen pages of a laid-out text document into a PDF held in memory. The page range is
 * settled first, then one painter runs over the sheets with a scale that makes a document page
 * cover the printable area. A failure on the way gives an empty result, not a partial PDF.
 */
#include "plot/report/reportpdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace Zv::Plot {

namespace {

// Draws page `number` (from 1) of the document at the painter's origin, in the document's
// coordinates.
void drawReportPage(QPainter &painter, const QTextDocument &document, int number)
{
    const QSizeF page = document.pageSize();
    // Pages lie below one another in the document: with a height of 800, page 3 spans 1600 to
    // 2400.
    const QRectF area(0, (number - 1) * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -area.top());
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    // Text without a colour of its own is black on paper, whatever the screen's palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

QByteArray reportPdf(const QTextDocument &document, const QPageLayout &layout, int resolution,
                     const QString &title, const ReportPdfPages &pages)
{
    const int count = document.pageCount();
    const bool all = pages.first == 0 && pages.last == 0;
    const int first = all ? 1 : std::max(1, pages.first);
    const int last = all ? count : std::min(count, pages.last);
    const QSizeF page = document.pageSize();
    // Also keeps a zero page size out of the divisions below.
    if (last < first || page.isEmpty())
        return QByteArray();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter, then the writer, so the PDF is finished before bytes
        // is returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setTitle(title);
        QPainter painter(&writer);
        if (!painter.isActive())
            return QByteArray();
        painter.scale(writer.width() / page.width(), writer.height() / page.height());
        for (int i = 0; i <= last - first; ++i) {
            // The writer starts with a page open, so a new one is needed only from the second on.
            if (i > 0 && !writer.newPage())
                return QByteArray();
            // With lastFirst, pages 2 to 4 come as 4, 3, 2.
            drawReportPage(painter, document, pages.lastFirst ? last - i : first + i);
        }
    }
    return bytes;
}

} // namespace Zv::Plot
