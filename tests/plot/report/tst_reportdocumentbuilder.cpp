// The report's document builder against the literal procedure it replaces: every fragment
// appended to the document written out as HTML and read back, every table inserted at the end
// through a cursor. Both must give the same document, written out as the same HTML, for the
// joins a report has (tables followed by empty paragraphs, texts that are whole HTML documents
// with their own style sheet, fragments that leave the document empty, a table at the end).

#include "plot/report/reportdocumentbuilder.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// A piece: an HTML fragment, or (with rows > 0) a table of that size with the given header rows.
struct BuilderPiece
{
    QString html;
    int rows = 0;
    int columns = 0;
    int headerRows = 0;
};

BuilderPiece builderTable(int rows, int columns, int headerRows)
{
    return BuilderPiece{QString(), rows, columns, headerRows};
}

// What a rich-text editor stores for a title or a description: a whole HTML document.
QString editorHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

QTextTableFormat builderTableFormat(int headerRows)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setHeaderRowCount(headerRows);
    return format;
}

// Header cells grey, merged in pairs in the first row; data cells with escaped text and HTML.
ReportDocumentBuilder::TableFiller builderFiller(int headerRows)
{
    return [headerRows](QTextTable &table) {
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                QTextTableCell cell = table.cellAt(r, c);
                if (r < headerRows) {
                    QTextCharFormat format = cell.format();
                    format.setBackground(QColor(Qt::lightGray));
                    cell.setFormat(format);
                }
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.insertHtml(c == 1 ? QStringLiteral("<span style =\"color:rgb(1,2,3);\">"
                                                          "&#x25AC;&#10005; </span>")
                                         : QStringLiteral("%1 &lt;b&gt;%2").arg(r).arg(c));
            }
        for (int c = 2; c + 1 < table.columns(); c += 2)
            table.mergeCells(0, c, 1, 2);
    };
}

void buildLiterally(QTextDocument &document, const QList<BuilderPiece> &pieces)
{
    for (const BuilderPiece &piece : pieces) {
        if (piece.rows > 0) {
            insertTableAtEnd(document, piece.rows, piece.columns,
                             builderTableFormat(piece.headerRows), builderFiller(piece.headerRows));
        } else {
            const QString html = document.isEmpty() ? QString() : document.toHtml();
            document.setHtml(html + piece.html);
        }
    }
}

void buildWithBuilder(QTextDocument &document, const QList<BuilderPiece> &pieces)
{
    ReportDocumentBuilder builder(document);
    for (const BuilderPiece &piece : pieces) {
        if (piece.rows > 0)
            builder.appendTable(piece.rows, piece.columns, builderTableFormat(piece.headerRows),
                                builderFiller(piece.headerRows));
        else
            builder.appendHtml(piece.html);
    }
    builder.finish();
}

// The blocks and tables of the document's top level, for a readable failure.
QString builderOutline(const QTextDocument &document)
{
    QStringList outline;
    QTextFrame *root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            outline << QStringLiteral("[table %1x%2]").arg(table->rows()).arg(table->columns());
        else if (!it.currentFrame())
            outline << QLatin1Char('"') + it.currentBlock().text() + QLatin1Char('"');
    }
    return outline.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(BuilderPiece)

class TestReportDocumentBuilder : public QObject
{
    Q_OBJECT

private slots:
    void sameDocumentAsReadingBackEveryPiece_data();
    void sameDocumentAsReadingBackEveryPiece();
};

void TestReportDocumentBuilder::sameDocumentAsReadingBackEveryPiece_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<BuilderPiece>>("pieces");

    const BuilderPiece empty{QStringLiteral("<p></p>")};
    const BuilderPiece heading{QStringLiteral(
            "<p><span style=\" font-weight:600; page-break-after: avoid;\">Markers</span></p>")};
    const BuilderPiece title{editorHtml(QStringLiteral("<h1>Pump  test</h1><p>of <b>May</b></p>"))};
    const BuilderPiece description{editorHtml(
            QStringLiteral("<p>First   line\nsecond</p><ul><li>a</li><li>b</li></ul><p></p>"))};
    const BuilderPiece image{QStringLiteral(
            "<p><img src=\"/tmp/img/image_1.png\" width=\"300\" height=\"200\" /></p>")};

    // One data view's part as the report builds it, ending with tables.
    const QList<BuilderPiece> view{empty, title, empty, image, empty, description, empty,
                                   heading, empty, builderTable(3, 7, 1), empty, heading, empty,
                                   builderTable(3, 10, 1), empty, heading, empty,
                                   builderTable(4, 6, 2)};
    QList<BuilderPiece> report{image, title, empty, description};
    report << view << view << view;
    QTest::newRow("report of three views") << QString() << report;

    QList<BuilderPiece> afterText{image};
    afterText << view;
    afterText << BuilderPiece{QStringLiteral("<p>After  the   tables\nand more</p>")};
    QTest::newRow("text after the last table") << QString() << afterText;

    QTest::newRow("fragments that leave the document empty")
            << QString()
            << QList<BuilderPiece>{empty, BuilderPiece{QStringLiteral("<p><br /></p>")}, title,
                                   empty, heading, empty, builderTable(2, 4, 1)};
    QTest::newRow("nothing but empty fragments")
            << QString() << QList<BuilderPiece>{empty, BuilderPiece{QStringLiteral("<p></p><p></p>")}};
    QTest::newRow("after what the document holds")
            << QStringLiteral("<p>Before  it</p><table><tr><td>x</td></tr></table>")
            << QList<BuilderPiece>{empty, title, builderTable(2, 4, 1), empty, description};
    QTest::newRow("tables straight after texts and each other")
            << QString()
            << QList<BuilderPiece>{title, builderTable(2, 4, 1), builderTable(3, 4, 2),
                                   BuilderPiece{QStringLiteral("<p>between</p>")},
                                   builderTable(2, 3, 1)};
    QTest::newRow("a table first") << QString()
                                   << QList<BuilderPiece>{builderTable(2, 4, 1), empty, title};
    QTest::newRow("no pieces") << QStringLiteral("<p>kept</p>") << QList<BuilderPiece>{};
}

void TestReportDocumentBuilder::sameDocumentAsReadingBackEveryPiece()
{
    QFETCH(QString, before);
    QFETCH(QList<BuilderPiece>, pieces);

    QTextDocument literal;
    QTextDocument built;
    for (QTextDocument *document : {&literal, &built}) {
        document->setDefaultFont(QFont(QStringLiteral("Sans"), 10));
        if (!before.isEmpty())
            document->setHtml(before);
    }
    buildLiterally(literal, pieces);
    buildWithBuilder(built, pieces);

    QCOMPARE(builderOutline(built), builderOutline(literal));
    const QStringList literalLines = literal.toHtml().split(QLatin1Char('\n'));
    const QStringList builtLines = built.toHtml().split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(literalLines.size(), builtLines.size()); ++i)
        QCOMPARE(builtLines.at(i), literalLines.at(i));
    QCOMPARE(builtLines.size(), literalLines.size());
}

QTEST_MAIN(TestReportDocumentBuilder)
#include "tst_reportdocumentbuilder.moc"
