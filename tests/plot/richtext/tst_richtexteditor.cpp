/*
 * Drives the rich text editor and its row of formatting controls by clicks, key presses, cursor
 * moves and signals emitted by hand, then reads back the HTML, the styles and the character
 * formats. The row works on one editor at a time, the one that last sent activated(), so a test
 * has to focus an editor or emit that signal before a click in the row can reach it. The editor
 * shows one text either as rich text or as HTML source, and edits in one view must arrive in the
 * other.
 */
#include "plot/richtext/richtexteditorcontrolwidget.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// Positions in the row's buttons(); a button added or moved there shifts them. buttonTooltips()
// also uses the positions 5 and 6 as bare numbers.
enum Button { Bold = 0, Undo = 10, AlignLeft = 12, AlignRight = 13, ToggleHtml = 16 };

QAbstractButton *button(const RichTextEditorControlWidget &row, int index)
{
    return row.buttons().at(static_cast<std::size_t>(index));
}

} // namespace

class TestRichTextEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. A QSignalSpy can record a QTextCharFormat
    // argument only if the type is registered, and the tests on stateMergeRequested read that
    // argument back.
    void initTestCase() { qRegisterMetaType<QTextCharFormat>(); }

    void emptyDocumentHasEmptyHtml()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        // QTextDocument writes a full HTML frame even for an empty document, so the editor has to
        // treat this case apart to return an empty string.
        QCOMPARE(editor.html(), QString());
        editor.appendHtml(QStringLiteral("<b>x</b>"));
        QCOMPARE(editor.textEdit()->toPlainText(), QStringLiteral("x"));
        QVERIFY(editor.html().contains(QStringLiteral("font-weight:600")));
        editor.setHtml(QString());
        QCOMPARE(editor.html(), QString());
    }

    void emptyHtmlTakesTheDefaultStyle()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.setDefaultStyle(RichTextStyle::Heading1);
        editor.textEdit()->insertPlainText(QStringLiteral("a"));
        // Moves the current style away from the default, so that Heading 1 afterwards can only
        // come from setHtml() with an empty text.
        editor.setStyle(RichTextStyle::Normal);
        editor.setHtml(QString());
        QCOMPARE(editor.style(), RichTextStyle::Heading1);
        editor.textEdit()->insertPlainText(QStringLiteral("Title"));
        // The paragraph's style alone is not enough: text typed next must look like a heading too,
        // so its weight and size step are read at the cursor.
        const QTextCharFormat typed = editor.textEdit()->textCursor().charFormat();
        QCOMPARE(typed.fontWeight(), 75);
        QCOMPARE(typed.intProperty(QTextFormat::FontSizeAdjustment), 3);
    }

    void setHtmlKeepsThePageSize()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        // As for a printed document: the edit no longer fits the page to its own width.
        editor.textEdit()->setLineWrapMode(QTextEdit::NoWrap);
        editor.textEdit()->document()->setPageSize(QSizeF(500, 700));
        editor.setHtml(QStringLiteral("<p>one</p><p>two</p>"));
        QCOMPARE(editor.textEdit()->document()->pageSize(), QSizeF(500, 700));
    }

    // As a user edits: types in the rich view, switches to HTML with the row's button, edits
    // the source; html() gives the last edit without switching back, and switching keeps it.
    void htmlIsTheLastEditInEitherView()
    {
        RichTextEditorControlWidget row(nullptr);
        // The editor is given the row's address and is declared after it, so the row outlives it.
        RichTextEditorWidget editor(QSize(300, 200), &row, nullptr);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.textEdit()->setFocus();
        // Focus arrives through the event loop and makes this the row's current editor, hence the
        // wait; the click on the toggle below depends on it.
        QTRY_COMPARE(row.currentEditor(), &editor);
        QTest::keyClicks(editor.textEdit(), QStringLiteral("typed in rich"));
        QVERIFY(editor.html().contains(QStringLiteral("typed in rich")));

        button(row, ToggleHtml)->click();
        QVERIFY(editor.displayAsHtml());
        // Made after the switch, so it counts the edits of the source and not the switch itself.
        QSignalSpy changed(&editor, &RichTextEditorWidget::textChanged);
        // find() returns the match as a selection, and typing replaces a selection: "typed in
        // rich" becomes "typed in source".
        QTextCursor source = editor.htmlEdit()->document()->find(QStringLiteral("in rich"));
        QVERIFY(!source.isNull());
        editor.htmlEdit()->setTextCursor(source);
        QTest::keyClicks(editor.htmlEdit(), QStringLiteral("in source"));
        QVERIFY2(editor.html().contains(QStringLiteral("typed in source")), qPrintable(editor.html()));
        QVERIFY(!editor.html().contains(QStringLiteral("in rich")));
        QCOMPARE(editor.textEdit()->toPlainText(), QStringLiteral("typed in source"));
        QVERIFY(changed.count() > 0);
        const QString edited = editor.html();

        // The same view again changes nothing; back to rich text keeps the edit.
        editor.setDisplayAsHtml(true);
        button(row, ToggleHtml)->click();
        QVERIFY(!editor.displayAsHtml());
        QCOMPARE(editor.html(), edited);
        QCOMPARE(editor.textEdit()->toPlainText(), QStringLiteral("typed in source"));

        // Source emptied: an empty document, whose html is empty.
        button(row, ToggleHtml)->click();
        editor.htmlEdit()->selectAll();
        QTest::keyClick(editor.htmlEdit(), Qt::Key_Delete);
        QCOMPARE(editor.html(), QString());
    }

    // Text set from outside while the source is shown (Restore Defaults) is what the source
    // shows, and switching back keeps it.
    void setHtmlInTheHtmlViewShowsTheNewText()
    {
        // A null row is allowed; the view is then switched by calls instead of by the button.
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.setHtml(QStringLiteral("<p>old</p>"));
        editor.setDisplayAsHtml(true);
        editor.setHtml(QStringLiteral("<p>restored</p>"));
        QVERIFY(editor.htmlEdit()->toPlainText().contains(QStringLiteral("restored")));
        editor.setDisplayAsHtml(false);
        QCOMPARE(editor.textEdit()->toPlainText(), QStringLiteral("restored"));
    }

    void undoFollowsTheVisibleEdit()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.textEdit()->insertPlainText(QStringLiteral("doc"));
        editor.setDisplayAsHtml(true);
        // The rich view has "doc" to undo, but the source view goes by a history of its own, which
        // is empty right after the switch.
        QVERIFY(!editor.isUndoAvailable());
        editor.htmlEdit()->insertPlainText(QStringLiteral("typed"));
        QVERIFY(editor.isUndoAvailable());
        editor.undo();
        QVERIFY(!editor.htmlEdit()->toPlainText().contains(QStringLiteral("typed")));
        editor.setDisplayAsHtml(false);
        QCOMPARE(editor.textEdit()->toPlainText(), QStringLiteral("doc"));
    }

    void listStyleMovesTheBlockIndentIntoTheList()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.textEdit()->insertPlainText(QStringLiteral("item"));
        QTextBlockFormat indented = editor.textEdit()->textCursor().blockFormat();
        indented.setIndent(2);
        editor.textEdit()->textCursor().setBlockFormat(indented);
        editor.setStyle(RichTextStyle::BulletListDisc);
        const QTextCursor cursor = editor.textEdit()->textCursor();
        QVERIFY(cursor.currentList());
        // The block's indent of 2 moves to the list, and one level is added for the list itself: 2
        // + 1 = 3. The block goes back to 0, or the text would be indented twice.
        QCOMPARE(cursor.currentList()->format().indent(), 3);
        QCOMPARE(cursor.currentList()->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(cursor.blockFormat().indent(), 0);
        editor.setStyle(RichTextStyle::Heading3);
        QVERIFY(!editor.textEdit()->textCursor().currentList());
        QCOMPARE(editor.textEdit()->textCursor().blockFormat().headingLevel(), 3);
    }

    void cursorReportsStyleAndAlignment_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("alignment");
        QTest::newRow("plain") << "<p>x</p>" << int(RichTextStyle::Normal)
                               << int(RichTextAlignment::Left);
        QTest::newRow("heading 2 centred") << "<h2 align=\"center\">x</h2>"
                                           << int(RichTextStyle::Heading2)
                                           << int(RichTextAlignment::Center);
        QTest::newRow("roman list right") << "<ol type=\"I\"><li align=\"right\">x</li></ol>"
                                          << int(RichTextStyle::OrderedListRomanUpper)
                                          << int(RichTextAlignment::Right);
    }

    void cursorReportsStyleAndAlignment()
    {
        QFETCH(QString, html);
        QFETCH(int, style);
        QFETCH(int, alignment);
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.setHtml(html);
        QTextCursor cursor = editor.textEdit()->textCursor();
        cursor.movePosition(QTextCursor::End);
        // textCursor() hands out a copy, so the moved cursor has to be set back to have an effect.
        editor.textEdit()->setTextCursor(cursor);
        QCOMPARE(int(editor.style()), style);
        QCOMPARE(int(editor.alignment()), alignment);
    }

    void headingLevelOutsideRangeIsNone()
    {
        RichTextEditorWidget editor(QSize(100, 40), nullptr, nullptr);
        editor.textEdit()->insertPlainText(QStringLiteral("x"));
        QTextBlockFormat format = editor.textEdit()->textCursor().blockFormat();
        // 7 is one above the last HTML heading; style() must report None for it and not the
        // nearest heading.
        format.setHeadingLevel(7);
        editor.textEdit()->textCursor().setBlockFormat(format);
        QSignalSpy styles(&editor, &RichTextEditorWidget::styleChanged);
        // The cursor stands behind the "x" after the insertion, so this is a real move, and it
        // must make the editor report its style once.
        editor.textEdit()->moveCursor(QTextCursor::Start);
        QCOMPARE(editor.style(), RichTextStyle::None);
        QCOMPARE(styles.count(), 1);
    }

    // grab() paints the widget at once without showing it, so the test passes by coming back from
    // that call with an image.
    void pageGuidesWithoutPageSizeDrawNothingAndReturn()
    {
        TextEditWidget edit(nullptr);
        edit.resize(200, 100);
        edit.document()->setPageSize(QSizeF(150, 0));
        edit.setShowPageBoundaries(true);
        edit.setPlainText(QStringLiteral("text"));
        // A zero page height would never step to the viewport's end.
        const QImage image = edit.grab().toImage();
        QVERIFY(!image.isNull());
    }

    void buttonTooltips()
    {
        RichTextEditorControlWidget row(nullptr);
        QCOMPARE(button(row, Bold)->toolTip(), QStringLiteral("Bold Ctrl+B"));
        // The tooltip is the name, a blank and the shortcut; without a shortcut the blank at the
        // end stays.
        QCOMPARE(button(row, 6)->toolTip(), QStringLiteral("Text Color "));
        QCOMPARE(button(row, 5)->toolTip(), QStringLiteral("Superscript Ctrl+Alt+S"));
        QVERIFY(button(row, AlignLeft)->isChecked());
        QVERIFY(!button(row, Undo)->isEnabled());
    }

    void boldClickMergesOnlyTheWeight()
    {
        RichTextEditorControlWidget row(nullptr);
        RichTextEditorWidget editor(QSize(100, 40), &row, nullptr);
        // Stands in for a real focus change, so no window has to be shown; without it the row
        // would have no editor to send the format to.
        emit editor.activated(editor);
        QSignalSpy merges(&row, &RichTextEditorControlWidget::stateMergeRequested);
        button(row, Bold)->click();
        QCOMPARE(merges.count(), 1);
        const auto format = merges.at(0).at(0).value<QTextCharFormat>();
        // A merge overwrites the properties that the format holds, so it must hold the weight
        // alone; the font, size and colour of mixed text then survive a click on Bold.
        QCOMPARE(format.properties().keys(), QList<int>{QTextFormat::FontWeight});
        QCOMPARE(format.fontWeight(), 75);
        editor.textEdit()->insertPlainText(QStringLiteral("b"));
        QCOMPARE(editor.textEdit()->textCursor().charFormat().fontWeight(), 75);
    }

    void alignRightRequestsOnlyOnChange()
    {
        RichTextEditorControlWidget row(nullptr);
        QSignalSpy requests(&row, &RichTextEditorControlWidget::alignmentChanged);
        button(row, AlignRight)->click();
        QCOMPARE(requests.count(), 1);
        QVERIFY(button(row, AlignRight)->isChecked());
        QVERIFY(!button(row, AlignLeft)->isChecked());
        // The button is already checked, so a second click asks for nothing and the count stays at
        // 1.
        button(row, AlignRight)->click();
        QCOMPARE(requests.count(), 1);
    }

    void headingDisablesTheSizeBox()
    {
        RichTextEditorControlWidget row(nullptr);
        const int heading2 = row.styleBox()->findText(QStringLiteral("Heading 2"));
        row.styleBox()->setCurrentIndex(heading2);
        // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the
        // user, so the test sends it.
        emit row.styleBox()->activated(heading2);
        QVERIFY(!row.fontSizeBox()->isEnabled());
        QCOMPARE(row.fontSizeBox()->currentIndex(), -1);
        // The box's current index is still Heading 2 here, so the row has to go by the index that
        // the signal carries.
        emit row.styleBox()->activated(row.styleBox()->findText(QStringLiteral("Normal")));
        QVERIFY(row.fontSizeBox()->isEnabled());
    }

    // The disabled box is not left blank: it shows the size the heading is drawn at, and the
    // paragraph's own size again once the paragraph is no heading.
    void headingShowsItsDrawnSize()
    {
        RichTextEditorControlWidget row(nullptr);
        RichTextEditorWidget editor(QSize(300, 80), &row, nullptr);
        QFont font = editor.textEdit()->font();
        // A known base size: the heading must be drawn larger than 10, and Normal must show 10
        // again.
        font.setPointSize(10);
        editor.textEdit()->setFont(font);
        emit editor.activated(editor);
        const int heading1 = row.styleBox()->findText(QStringLiteral("Heading 1"));
        row.styleBox()->setCurrentIndex(heading1);
        emit row.styleBox()->activated(heading1);
        QTest::keyClicks(editor.textEdit(), QStringLiteral("Title"));
        const qreal drawn = editor.textEdit()->textCursor().charFormat().font().pointSizeF();
        QVERIFY2(drawn > 10, qPrintable(QString::number(drawn)));
        QVERIFY(!row.fontSizeBox()->isEnabled());
        // No list entry is chosen; the size stands only in the box's text, with up to four digits,
        // for example 18 for 18.0.
        QCOMPARE(row.fontSizeBox()->currentIndex(), -1);
        QCOMPARE(row.fontSizeBox()->currentText(), QString::number(drawn, 'g', 4));

        const int normal = row.styleBox()->findText(QStringLiteral("Normal"));
        row.styleBox()->setCurrentIndex(normal);
        emit row.styleBox()->activated(normal);
        QVERIFY(row.fontSizeBox()->isEnabled());
        QCOMPARE(row.fontSizeBox()->currentText(), QStringLiteral("10"));
    }

    void fontSizeMustBePositive_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        QTest::newRow("12.5") << "12.5" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("text") << "big" << 0;
    }

    void fontSizeMustBePositive()
    {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        RichTextEditorControlWidget row(nullptr);
        QSignalSpy merges(&row, &RichTextEditorControlWidget::stateMergeRequested);
        emit row.fontSizeBox()->textActivated(typed);
        QCOMPARE(merges.count(), requests);
        // Only the row with 12.5 expects a request, so the fixed number below fits.
        if (requests)
            QCOMPARE(merges.at(0).at(0).value<QTextCharFormat>().fontPointSize(), 12.5);
    }

    void htmlViewDisablesFormattingButtons()
    {
        RichTextEditorControlWidget row(nullptr);
        RichTextEditorWidget editor(QSize(100, 40), &row, nullptr);
        emit editor.activated(editor);
        button(row, ToggleHtml)->click();
        QVERIFY(editor.displayAsHtml());
        QVERIFY(!button(row, Bold)->isEnabled());
        // The toggle has to stay usable, as it is the row's way back to the rich view.
        QVERIFY(button(row, ToggleHtml)->isEnabled());
        QVERIFY(row.styleBox()->isEnabled());
    }

    void rowFollowsTheLastActivatedEditor()
    {
        RichTextEditorControlWidget row(nullptr);
        RichTextEditorWidget first(QSize(100, 40), &row, nullptr);
        RichTextEditorWidget second(QSize(100, 40), &row, nullptr);
        second.setHtml(QStringLiteral("<h3>x</h3>"));
        second.setDisplayAsHtml(true);
        emit first.activated(first);
        emit second.activated(second);
        QCOMPARE(row.currentEditor(), &second);
        QVERIFY(row.displayAsHtml());
        QVERIFY(button(row, ToggleHtml)->isChecked());
        // Editor and row are both put back to the rich view, because Bold is disabled in the
        // source view and a disabled button ignores click().
        second.setDisplayAsHtml(false);
        row.setDisplayAsHtml(false);
        button(row, Bold)->click();
        first.textEdit()->insertPlainText(QStringLiteral("a"));
        // Bold went to second, the last activated editor, so text typed in first must keep its
        // normal weight.
        QCOMPARE(first.textEdit()->textCursor().charFormat().fontWeight(), QFont::Normal);
    }
};

QTEST_MAIN(TestRichTextEditor)
#include "tst_richtexteditor.moc"
