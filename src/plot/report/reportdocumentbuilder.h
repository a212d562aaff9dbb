#pragma once

#include <QString>
#include <QTextTableFormat>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;
class QTextTable;

namespace Zv::Plot {

// Builds a document by adding pieces at its end: HTML fragments and tables filled through a
// cursor. A fragment is added the way the rich-text editor appends one: the document so far is
// written out as HTML and read back with the fragment after it (an empty document contributes
// nothing); a table is inserted at the end of the document.
//
// Doing that literally reads the whole document again for every piece, so a long document costs
// time quadratic in its length. The builder gives the same document reading it only once: while
// it runs, the document is kept as the HTML text it would write out. Each fragment is read on its
// own after a small document's HTML (as it would have been read after the whole document's),
// written out again and added to that text; each table is written out from a small document of
// its own and added the same way. finish() reads the text into the document; the last table,
// which would not have been read back, is inserted into it through a cursor, as it would have.
//
// The document is the builder's until finish(). GUI thread only.
class ReportDocumentBuilder
{
public:
    // Fills a table just inserted; it may run after later pieces were added.
    using TableFiller = std::function<void(QTextTable &table)>;

    // Adds after what the document already holds.
    explicit ReportDocumentBuilder(QTextDocument &document);
    ~ReportDocumentBuilder();
    ReportDocumentBuilder(const ReportDocumentBuilder &) = delete;
    ReportDocumentBuilder &operator=(const ReportDocumentBuilder &) = delete;

    void appendHtml(const QString &fragment);
    void appendTable(int rows, int columns, const QTextTableFormat &format, TableFiller fill);
    // Puts the pieces into the document. Nothing may be added afterwards.
    void finish();

private:
    struct Table
    {
        int rows = 0;
        int columns = 0;
        QTextTableFormat format;
        TableFiller fill;
    };

    // Adds the waiting table to the text.
    void writeWaitingTable();
    // The fragment as the document would write it out after reading it.
    QString writtenOut(const QString &fragment);
    QTextDocument &scratchDocument();
    static QString documentEnd();
    static QString leadInText();

    QTextDocument &m_document;
    // The document as HTML, once some fragment has been added to a document that is not empty;
    // until then the document itself holds everything.
    QString m_html;
    bool m_inText = false;
    std::optional<Table> m_waitingTable;
    std::unique_ptr<QTextDocument> m_scratch;
    // The HTML of a one-paragraph document, after which fragments are read on their own.
    QString m_leadIn;
};

// Inserts a table at the end of the document through a cursor and fills it.
QTextTable *insertTableAtEnd(QTextDocument &document, int rows, int columns,
                             const QTextTableFormat &format,
                             const ReportDocumentBuilder::TableFiller &fill);

} // namespace Zv::Plot
