/*
 * Collects HTML fragments and tables and puts them at the end of a document in the order they were
 * added. Pieces go straight into the document until a fragment meets one that is not empty; from
 * then on they gather in a text, and the document stays untouched until finish(). In that phase
 * the newest table waits, and the next piece writes it out first, so at most one is pending and
 * the order holds.
 */
#include "plot/report/reportdocumentbuilder.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace Zv::Plot {

QTextTable *insertTableAtEnd(QTextDocument &document, int rows, int columns,
                             const QTextTableFormat &format,
                             const ReportDocumentBuilder::TableFiller &fill)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(rows, columns, format);
    // An empty filler is allowed and leaves the cells blank; calling it would throw.
    if (table && fill)
        fill(*table);
    return table;
}

ReportDocumentBuilder::ReportDocumentBuilder(QTextDocument &document)
    : m_document(document)
{ }

// Defined here because the unique_ptr member needs the complete QTextDocument type to delete it.
ReportDocumentBuilder::~ReportDocumentBuilder() = default;

void ReportDocumentBuilder::appendHtml(const QString &fragment)
{
    writeWaitingTable();
    if (!m_inText) {
        // Until the document holds something, a fragment replaces it: read it at once, it is
        // small, and whether it leaves the document empty decides what the next one does.
        if (m_document.isEmpty()) {
            m_document.setHtml(fragment);
            return;
        }
        m_html = m_document.toHtml();
        // While m_inText is true, the text lacks its closing tags so that pieces can be added;
        // finish() puts them back.
        m_html.chop(documentEnd().size());
        m_inText = true;
    }
    m_html += writtenOut(fragment);
}

QString ReportDocumentBuilder::writtenOut(const QString &fragment)
{
    QTextDocument &scratch = scratchDocument();
    if (m_leadIn.isEmpty()) {
        scratch.setHtml(QStringLiteral("<p>%1</p>").arg(leadInText()));
        m_leadIn = scratch.toHtml();
        scratch.clear();
    }
    // Read after a document's HTML, as the fragment would be, and written out without the
    // lead-in's paragraph.
    scratch.setHtml(m_leadIn + fragment);
    const QString html = scratch.toHtml();
    // Cuts out what lies between the lead-in's closing tag and the document's end:
    // "...fragment</p>X</body></html>" gives X. If either mark is not found, the fragment is used
    // as it came.
    const int leadIn = html.indexOf(leadInText());
    const int start = leadIn < 0 ? -1 : html.indexOf(QLatin1String("</p>"), leadIn);
    if (start < 0 || !html.endsWith(documentEnd()))
        return fragment;
    const int from = start + int(qstrlen("</p>"));
    return html.mid(from, html.size() - documentEnd().size() - from);
}

QTextDocument &ReportDocumentBuilder::scratchDocument()
{
    if (!m_scratch)
        m_scratch = std::make_unique<QTextDocument>();
    // Set on each call because the written HTML depends on the default font. Earlier contents
    // remain, so callers must clear or replace them.
    m_scratch->setDefaultFont(m_document.defaultFont());
    return *m_scratch;
}

QString ReportDocumentBuilder::documentEnd()
{
    return QStringLiteral("</body></html>");
}

QString ReportDocumentBuilder::leadInText()
{
    return QStringLiteral("lead-in of a report fragment");
}

void ReportDocumentBuilder::appendTable(int rows, int columns, const QTextTableFormat &format,
                                        TableFiller fill)
{
    writeWaitingTable();
    if (!m_inText) {
        insertTableAtEnd(m_document, rows, columns, format, fill);
        return;
    }
    // The filler runs later, so whatever it refers to must live until the next piece or finish().
    m_waitingTable = Table{rows, columns, format, std::move(fill)};
}

void ReportDocumentBuilder::writeWaitingTable()
{
    if (!m_waitingTable)
        return;
    QTextDocument &scratch = scratchDocument();
    scratch.clear();
    const Table &table = *m_waitingTable;
    insertTableAtEnd(scratch, table.rows, table.columns, table.format, table.fill);
    // The table's own markup, without the paragraphs around it.
    const QString html = scratch.toHtml();
    // The first opening and the last closing tag are taken, so tables nested in cells stay whole.
    const int start = html.indexOf(QLatin1String("<table"));
    const int end = html.lastIndexOf(QLatin1String("</table>"));
    if (start >= 0 && end >= start)
        m_html += html.midRef(start, end + int(qstrlen("</table>")) - start);
    m_waitingTable.reset();
}

void ReportDocumentBuilder::finish()
{
    if (m_inText) {
        // Must come before the table is inserted, because setHtml() replaces the whole contents.
        m_document.setHtml(m_html + documentEnd());
        m_html.clear();
        m_inText = false;
    }
    if (m_waitingTable) {
        const Table table = std::move(*m_waitingTable);
        m_waitingTable.reset();
        insertTableAtEnd(m_document, table.rows, table.columns, table.format, table.fill);
    }
    m_scratch.reset();
}

} // namespace Zv::Plot
