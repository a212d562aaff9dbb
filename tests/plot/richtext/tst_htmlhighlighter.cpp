/*
 * Checks the colouring of HTML source by turning the formats a highlighter leaves on each line
 * into a string with one letter per character. highlight() fills a fresh document, has it coloured
 * and calls kindAt() for each character; colours() compares those strings, and the state each line
 * ends in, with a table of short HTML texts. A second test makes sure that the text itself stays
 * as it was.
 */
#include "plot/richtext/htmlhighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// What a character looks like after highlighting, as a short code:
// d delimiter, t tag interior, n tag name, q quoted value, c comment, - default.
QChar kindAt(const QTextBlock &block, int position)
{
    // The highlighter's formats lie in the block's layout, not in the document's own character
    // formats, so they are read from there.
    const QVector<QTextLayout::FormatRange> ranges = block.layout()->formats();
    QTextCharFormat format;
    for (const QTextLayout::FormatRange &range : ranges) {
        // Where ranges overlap, the last one listed counts.
        if (position >= range.start && position < range.start + range.length)
            format = range.format;
    }
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return QLatin1Char('-');
    const QColor color = format.foreground().color();
    const bool bold = format.fontWeight() == 75;
    if (color == QColor(QStringLiteral("#32a9dd")))
        return QLatin1Char('d');
    if (color == QColor(Qt::darkBlue) && bold)
        return QLatin1Char('n');
    if (color == QColor(Qt::blue) && bold)
        return QLatin1Char('t');
    if (color == QColor(Qt::darkGreen) && !bold)
        return QLatin1Char('q');
    if (color == QColor(Qt::darkGray))
        return QLatin1Char('c');
    // No expected string contains this letter, so an unforeseen colour or weight fails the
    // comparison.
    return QLatin1Char('?');
}

QStringList highlight(const QString &text, QList<int> *states = nullptr)
{
    QTextDocument document;
    HtmlHighLighter highlighter(&document);
    document.setPlainText(text);
    // Colours all blocks at once, so the formats are ready without an event loop.
    highlighter.rehighlight();
    QStringList kinds;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        // length() counts the block separator too, hence the - 1; an empty line gives an empty
        // string.
        for (int i = 0; i < block.length() - 1; ++i)
            line += kindAt(block, i);
        kinds << line;
        if (states)
            states->append(block.userState());
    }
    return kinds;
}

} // namespace

class TestHtmlHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kinds");
        // As the rows show, a line ends in 0 with nothing open, 1 in an open tag, 2 in an open
        // comment and 3 in an open quote.
        QTest::addColumn<QList<int>>("states");

        QTest::newRow("tag with quoted value")
                << "<p class=\"x\">Text</p>"
                << QStringList{"dntttttttqqqd----ddnd"} << QList<int>{0};
        QTest::newRow("doctype") << "<!DOCTYPE html>" << QStringList{"ddnnnnnnntttttd"}
                                 << QList<int>{0};
        // The slash counts as delimiter only before a known name: "</p>" above gives "ddnd",
        // "</Div>" here gives "dttttd".
        QTest::newRow("names are case-sensitive") << "<DIV></Div>"
                                                  << QStringList{"dtttddttttd"} << QList<int>{0};
        QTest::newRow("menuitem is not menu") << "<menuitem>" << QStringList{"dnnnnnnnnd"}
                                              << QList<int>{0};
        QTest::newRow("tag over two lines")
                << "<a href=\"x\"\nclass=\"y\">z"
                << QStringList{"dnttttttqqq", "ttttttqqqd-"} << QList<int>{1, 0};
        QTest::newRow("comment over three lines")
                << "a<!-- one\ntwo\nthree -->b"
                << QStringList{"-cccccccc", "ccc", "ccccccccc-"} << QList<int>{2, 2, 0};
        QTest::newRow("tag inside a comment") << "<!-- <b>x</b> -->"
                                              << QStringList{"ccccccccccccccccc"} << QList<int>{0};
        // A > inside quotes closes nothing, so the value runs on into the next line.
        QTest::newRow("unclosed quote")
                << "<a title=\"open>\nrest\">"
                << QStringList{"dntttttttqqqqqq", "qqqqqd"} << QList<int>{3, 0};
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, states);
        QList<int> actualStates;
        QCOMPARE(highlight(text, &actualStates), kinds);
        QCOMPARE(actualStates, states);
    }

    void textIsNeverChanged()
    {
        QTextDocument document;
        HtmlHighLighter highlighter(&document);
        const QString text = QStringLiteral("<p a=\"b\">x</p>\n<!-- c");
        document.setPlainText(text);
        QCOMPARE(document.toPlainText(), text);
    }
};

QTEST_MAIN(TestHtmlHighlighter)
#include "tst_htmlhighlighter.moc"
