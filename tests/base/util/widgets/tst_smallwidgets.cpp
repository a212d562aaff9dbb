/*
 * Checks the small widget helpers by driving them as a user or caller would and comparing what
 * they then show. The character edits receive real key events, and their windows are made active
 * first because the checks start from the selection made on gaining focus. The dialog and geometry
 * tests derive the expected place from the parent's or the screens' own numbers, so they hold on
 * displays of different sizes. Each test builds its own widgets, so nothing carries over from one
 * to the next.
 */
#include "base/util/widgets/centereddialog.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/charedit.h"
#include "base/util/widgets/doublespinbox.h"
#include "base/util/widgets/widgetgeometry.h"
#include "common/widgetfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace Zv::Base::Util;

namespace {

// Types one character as a key press with text (works beyond ASCII).
void typeCharacter(QWidget *widget, const QString &character)
{
    // The key code stays unknown, so only the event's text carries the character. sendEvent()
    // delivers at once, which lets the caller check the widget right after the call.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
}

} // namespace

class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot by its name with the next one and runs that once for each row.
    void charEditReplacesQuotedCharacterWithTypedOne_data();
    void charEditReplacesQuotedCharacterWithTypedOne();
    void charEditKeepsValueOnDeletionAndTab();
    void charEditEntersTabWhenAllowed();
    void centeredDialogCentresOnParent();
    void messageBoxReturnsPressedButton();
    void savedGeometryIsFittedToScreens();
    void childIsPlacedWithMargins();
    void validityPaletteColoursInput();
    void doubleSpinBoxKeepsPrecision();
};

void SmallWidgetsTest::charEditReplacesQuotedCharacterWithTypedOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "b"
                            << "'b'";
    QTest::newRow("punctuation") << ";"
                                 << "';'";
    // A blank is shown by name, so the text between the quotes grows from one character to seven.
    QTest::newRow("blank") << " "
                           << "'<space>'";
    QTest::newRow("latin-1") << QStringLiteral("\u00e4") << QStringLiteral("'\u00e4'");
    // Not editable: the old value stays.
    QTest::newRow("digit") << "5"
                           << "'a'";
    QTest::newRow("apostrophe") << "'"
                                << "'a'";
    QTest::newRow("double quote") << "\""
                                  << "'a'";
    // U+20AC is above U+00FF, the last Latin-1 code, so the edit keeps its old character.
    QTest::newRow("beyond latin-1") << QStringLiteral("\u20ac") << "'a'";
}

void SmallWidgetsTest::charEditReplacesQuotedCharacterWithTypedOne()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QWidget window;
    auto *edit = new CharEdit(&window);
    edit->setText(QStringLiteral("'a'"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Gaining focus selects only what is between the quotes, so the next key replaces the a and
    // leaves the quotes.
    QCOMPARE(edit->selectedText(), QStringLiteral("a"));

    QSignalSpy spy(edit, &CharEdit::textChangedAndAcceptable);
    typeCharacter(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Rows that expect 'a' are those whose key is refused. For the others only the last signal
    // counts, so earlier ones for the same key are allowed.
    if (shown != QLatin1String("'a'")) {
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toString(), shown);
    }
    // The inner part is selected again, ready for the next key.
    QCOMPARE(edit->selectionStart(), 1);
    // Without its two quotes 'b' leaves 3 - 2 = 1 character, '<space>' 9 - 2 = 7.
    QCOMPARE(edit->selectedText().size(), shown.size() - 2);
}

void SmallWidgetsTest::charEditKeepsValueOnDeletionAndTab()
{
    QWidget window;
    auto *edit = new CharEdit(&window, false);
    edit->setText(QStringLiteral("'x'"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("'x'"));
    // Typing at the end without a selection still takes the typed character.
    edit->deselect();
    // Position 3 is behind the closing quote, so a plain insertion would give 'x'y.
    edit->setCursorPosition(3);
    edit->insert(QStringLiteral("y"));
    QCOMPARE(edit->text(), QStringLiteral("'y'"));
}

void SmallWidgetsTest::charEditEntersTabWhenAllowed()
{
    QWidget window;
    auto *edit = new CharEdit(&window, true);
    // Gives Tab another field to go to; without it the edit could keep the focus even if Tab were
    // taken as navigation.
    auto *next = new QLineEdit(&window);
    Q_UNUSED(next)
    edit->setText(QStringLiteral("','"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QSignalSpy spy(edit, &CharEdit::textChangedAndAcceptable);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("'<tab>'"));
    QVERIFY(edit->hasFocus());
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("'<tab>'"));
}

void SmallWidgetsTest::centeredDialogCentresOnParent()
{
    QWidget parent;
    parent.setGeometry(100, 80, 600, 400);
    const TestCommon::WidgetFixture shown(parent, QSize(600, 400));
    QVERIFY(shown.isExposed());
    CenteredDialog dialog(&parent);
    dialog.resize(200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Starts from where the parent's contents really are, as a window manager may not honour the
    // requested 100, 80. The offset is (200, 150).
    const QPoint expected
            = parent.mapToGlobal(QPoint(0, 0)) + QPoint((600 - 200) / 2, (400 - 100) / 2);
    QCOMPARE(dialog.pos(), expected);
}

void SmallWidgetsTest::messageBoxReturnsPressedButton()
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    // Queued before the call below, which blocks in the box's own event loop; that loop fires the
    // timer once the box is up.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<CenteredMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->text(), QStringLiteral("Really?"));
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(CenteredMessageBox::warning(&parent, QStringLiteral("Title"),
                                         QStringLiteral("Really?"),
                                         QMessageBox::Yes | QMessageBox::No),
             QMessageBox::No);
}

void SmallWidgetsTest::savedGeometryIsFittedToScreens()
{
    QRect all;
    for (const QScreen *screen : QGuiApplication::screens())
        all = all.united(screen->availableGeometry());
    QWidget window;
    // A size without width is refused, and the call returns false.
    QVERIFY(!applySavedGeometry(&window, QPoint(10, 10), QSize(0, 100)));

    // Beyond all screens: the left edge goes half-way, the width is cut.
    QVERIFY(applySavedGeometry(&window, QPoint(all.right() + 500, 20), QSize(300, 200)));
    const int expectedX = (all.right() + all.left()) / 2;
    QCOMPARE(window.pos().x(), expectedX);
    // QRect::right() is left + width - 1: on a single screen 500 wide, starting at 0, it is 499,
    // so x is 249 and the width min(300, 250) = 250.
    QCOMPARE(window.width(), qMin(300, all.right() - expectedX));

    // Left of all screens: moved to the leftmost edge.
    QVERIFY(applySavedGeometry(&window, QPoint(all.left() - 100, 20), QSize(50, 40)));
    QCOMPARE(window.pos(), QPoint(all.left(), 20));
    QCOMPARE(window.size(), QSize(50, 40));
}

void SmallWidgetsTest::childIsPlacedWithMargins()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *child = new QWidget(&parent);
    // The margins are percentages of the parent's size, so the parent is resized first. What
    // remains is 1000 - 2 * 50 = 900 by 500 - 2 * 15 = 470.
    placeWithMargins(child, 5.0, 3.0);
    // 5 % of 1000 = 50 per side, 3 % of 500 = 15 per side.
    QCOMPARE(child->geometry(), QRect(50, 15, 900, 470));
}

void SmallWidgetsTest::validityPaletteColoursInput()
{
    QLineEdit edit;
    setValidityPalette(&edit, false, false);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::red));
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::red).darker(200));
    setValidityPalette(&edit, true, true);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::green));
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
    // Coming after green, this also shows that the application's own base colour returns.
    setValidityPalette(&edit, true, false);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base),
             QApplication::palette(&edit).color(QPalette::Active, QPalette::Base));
}

void SmallWidgetsTest::doubleSpinBoxKeepsPrecision()
{
    DoubleSpinBox box;
    // Set before the values, because a spin box clamps a value to its range.
    box.setRange(-1e300, 1e300);
    box.setValue(0.123456789012345678);
    QCOMPARE(box.value(), 0.123456789012345678);
    // The text is rounded to 15 significant digits, so the final 5678 becomes 6.
    QCOMPARE(box.text(), QStringLiteral("0.123456789012346"));
    box.setValue(1.0e20);
    QCOMPARE(box.text(), QStringLiteral("1e+20"));
    // Written out in full, the ends of the range have 301 digits; the width hint must not follow
    // such texts.
    QVERIFY(box.sizeHint().width() < 400);
}

QTEST_MAIN(SmallWidgetsTest)
#include "tst_smallwidgets.moc"
