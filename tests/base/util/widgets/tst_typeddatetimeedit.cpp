// The date-time edit in which a whole date and time is typed, as a user types it: keys sent to
// the edit after Ctrl+A, Home or a selected field. The value changes only when the typed text
// is a whole date-time typed up to its end, or when the typing ends; what is typed stays as
// typed until then, and the edit shows its value afterwards.

#include "base/util/widgets/typeddatetimeedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using Zv::Base::Util::TypedDateTimeEdit;

namespace {

const QString typedShownFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

QDateTime typedLocal(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Leaving the field, as a click elsewhere does.
void leaveTypedField(QWidget &edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&edit, &out);
}

// Places the cursor as the user does before typing: Ctrl+A, Home, or the minutes selected.
void startTypingAt(TypedDateTimeEdit &edit, const QString &start)
{
    if (start == QLatin1String("all")) {
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    } else if (start == QLatin1String("home")) {
        QTest::keyClick(&edit, Qt::Key_Home);
    } else if (start == QLatin1String("minutes")) {
        // As a double click on them selects them.
        edit.findChild<QLineEdit *>()->setSelection(14, 2);
    }
}

} // namespace

class TestTypedDateTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        qputenv("LANG", "C.UTF-8");
    }

    void typedTextsGiveTheirValue_data();
    void typedTextsGiveTheirValue();
    void stepsAndEscapeEndTheTyping();
};

void TestTypedDateTimeEdit::typedTextsGiveTheirValue_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    // What the field shows after the keys, the value then and the number of value changes.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<int>("changes");
    // The value once the user leaves the field (the field shows it).
    QTest::addColumn<QDateTime>("left");

    const QDateTime before = typedLocal(2023, 1, 2, 3, 4, 5, 6);
    const QDateTime typed = typedLocal(2024, 5, 6, 12, 0, 0, 500);
    QTest::newRow("over a selection") << "all" << "2024-05-06 12:00:00.500"
                                      << "2024-05-06 12:00:00.500" << typed << 1 << typed;
    QTest::newRow("over the shown value from Home")
            << "home" << "2024-05-06 12:00:00.500"
            << "2024-05-06 12:00:00.500" << typed << 1 << typed;
    QTest::newRow("colon before the milliseconds")
            << "all" << "2024-05-06 14:00:00:250"
            << "2024-05-06 14:00:00:250" << typedLocal(2024, 5, 6, 14, 0, 0, 250) << 1
            << typedLocal(2024, 5, 6, 14, 0, 0, 250);
    QTest::newRow("part of a date") << "all" << "2024-05"
                                    << "2024-05" << before << 0 << before;
    QTest::newRow("short milliseconds completed on leaving")
            << "all" << "2024-05-06 12:00:00.5"
            << "2024-05-06 12:00:00.5" << before << 0 << typed;
    QTest::newRow("no milliseconds completed on leaving")
            << "all" << "2024-05-06 12:00:00"
            << "2024-05-06 12:00:00" << before << 0 << typedLocal(2024, 5, 6, 12, 0, 0, 0);
    QTest::newRow("a month that cannot be is refused")
            << "all" << "2024-13" << "2024-1" << before << 0 << before;
    QTest::newRow("letters are refused") << "all" << "2024-0x5" << "2024-05" << before << 0 << before;
    QTest::newRow("a day the month does not have")
            << "all" << "2024-02-30 12:00:00.000"
            << "2024-02-30 12:00:00.000" << before << 0 << before;
    QTest::newRow("nothing after the milliseconds")
            << "all" << "2024-05-06 12:00:00.5007"
            << "2024-05-06 12:00:00.500" << typed << 1 << typed;
    QTest::newRow("minutes inside the text, taken on leaving")
            << "minutes" << "30"
            << "2023-01-02 03:30:05.006" << before << 0 << typedLocal(2023, 1, 2, 3, 30, 5, 6);
}

void TestTypedDateTimeEdit::typedTextsGiveTheirValue()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDateTime, value);
    QFETCH(int, changes);
    QFETCH(QDateTime, left);

    TypedDateTimeEdit edit;
    edit.setDateTime(typedLocal(2023, 1, 2, 3, 4, 5, 6));
    QSignalSpy changed(&edit, &QDateTimeEdit::dateTimeChanged);
    QSignalSpy finished(&edit, &TypedDateTimeEdit::typingFinished);
    startTypingAt(edit, start);
    QTest::keyClicks(&edit, typed);

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.dateTime(), value);
    QCOMPARE(changed.count(), changes);
    QVERIFY(edit.isTyping());

    leaveTypedField(edit);
    QVERIFY(!edit.isTyping());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(edit.dateTime(), left);
    QCOMPARE(edit.text(), left.toString(typedShownFormat));
}

void TestTypedDateTimeEdit::stepsAndEscapeEndTheTyping()
{
    TypedDateTimeEdit edit;
    edit.setDateTime(typedLocal(2023, 1, 2, 3, 4, 5, 6));
    QCOMPARE(edit.text(), QStringLiteral("2023-01-02 03:04:05.006"));

    // A whole value typed, then the cursor moved back into the hours: the arrow steps the hour
    // of the typed value.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, QStringLiteral("2024-05-06 12:00:00.500"));
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Up);
    QVERIFY(!edit.isTyping());
    QCOMPARE(edit.dateTime(), typedLocal(2024, 5, 6, 13, 0, 0, 500));
    QCOMPARE(edit.text(), QStringLiteral("2024-05-06 13:00:00.500"));

    // Escape drops what was typed.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, QStringLiteral("1999-01"));
    QTest::keyClick(&edit, Qt::Key_Escape);
    QVERIFY(!edit.isTyping());
    QCOMPARE(edit.text(), QStringLiteral("2024-05-06 13:00:00.500"));
}

QTEST_MAIN(TestTypedDateTimeEdit)
#include "tst_typeddatetimeedit.moc"
