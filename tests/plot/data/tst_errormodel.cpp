/*
 * Drives the tag error table through its limits, its notes, its clearing and the texts of its
 * cells. Reported errors wait in a queue and reach the table on a later turn of the event loop, so
 * each test reports, drains the queue and only then looks at rows, totals and signals. Signal
 * spies have to exist before the step they count. Two limits are at work: one per kind of error
 * and one for the table as a whole.
 */
#include "plot/data/tagerrormodel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// File, line and column are the same for every error, so that tests differ only in the kind and in
// the skipped bytes, which feed the model's total.
TagError makeError(TagErrorCode code, qint64 skippedBytes = 0)
{
    TagError error(code, QStringLiteral("data.csv"));
    error.line = 7;
    error.column = 2;
    error.skippedBytes = skippedBytes;
    return error;
}

// Column 7 is "Msg" in headerTitles; an index of a row that does not exist would give an empty
// text here.
QString messageAt(const TagErrorModel &model, int row)
{
    return model.data(model.index(row, 7)).toString();
}

// Column 0 holds the name of the kind with its number, such as "Invalid Data (E07)".
QString kindAt(const TagErrorModel &model, int row)
{
    return model.data(model.index(row, 0)).toString();
}

// Runs queue passes until everything reported is in the table.
void drain(TagErrorModel &model)
{
    // The macro runs the event loop while it waits, which the model needs to move its queue into
    // the table; a plain comparison would see the errors still queued.
    QTRY_COMPARE_WITH_TIMEOUT(model.queuedCount(), 0, 5000);
}

} // namespace

class TestErrorModel : public QObject
{
    Q_OBJECT

private slots:
    void keepsTenOfOneKindAndOneSkipNote();
    void totalLimitEndsWithSkipNote();
    void limitOfOneKeepsOnlyTheNote();
    void disabledKindGivesOneNoteUntilFullClear();
    void clearWithoutClearAllOnlyRearmsNotification();
    void errorsQueuedBeforeFullClearStillArrive();
    void loweringLimitRemovesNothing();
    void skippedBytesAddUp();
    void showsColumnTexts_data();
    void showsColumnTexts();
    void headerTitles();
};

// Of 50 equal errors the first ten become rows and the eleventh row is the note; the other 40
// leave no row of their own.
void TestErrorModel::keepsTenOfOneKindAndOneSkipNote()
{
    TagErrorModel model(nullptr);
    QSignalSpy perKind(&model, &TagErrorModel::tooManyErrorsForTypeChanged);
    QSignalSpy detected(&model, &TagErrorModel::errorsDetected);
    for (int i = 0; i < 50; ++i)
        model.reportTagError(makeError(TagErrorCode::InvalidData));
    QCOMPARE(model.rowCount(), 0); // moved in on a later turn of the event loop
    drain(model);

    QCOMPARE(model.rowCount(), 11);
    for (int row = 0; row < 10; ++row)
        QCOMPARE(kindAt(model, row), QStringLiteral("Invalid Data (E07)"));
    // The note carries the kind it stands for, so only its message tells it from the ten rows
    // above.
    QCOMPARE(kindAt(model, 10), QStringLiteral("Invalid Data (E07)"));
    QCOMPARE(messageAt(model, 10), QStringLiteral("Skipping further 'Invalid Data' errors"));
    QCOMPARE(perKind.count(), 1);
    QCOMPARE(static_cast<int>(perKind.at(0).at(0).value<TagErrorCode>()),
             static_cast<int>(TagErrorCode::InvalidData));
    QCOMPARE(perKind.at(0).at(1).toBool(), true);
    QCOMPARE(detected.count(), 1);
    // The count follows the rows, note included (10 + 1), and not the 50 reports.
    QCOMPARE(model.errorCount(), uint64_t(11));

    // Other kinds keep their own limit.
    model.reportTagError(makeError(TagErrorCode::MissingData));
    drain(model);
    QCOMPARE(model.rowCount(), 12);
}

void TestErrorModel::totalLimitEndsWithSkipNote()
{
    TagErrorModel model(nullptr);
    QSignalSpy tooMany(&model, &TagErrorModel::tooManyErrorsChanged);
    QSignalSpy abortRecommended(&model, &TagErrorModel::abortRecommended);
    // 2000 errors over 22 kinds are at most 91 of each, so this limit is never reached. With ten
    // per kind the table would stop at 22 x 11 = 242 rows, far below the total limit.
    model.setMaxErrorsPerKind(1000);
    for (int i = 0; i < 2000; ++i)
        model.reportTagError(makeError(TagErrorCode(3 + i % 22)));
    drain(model);

    // The total limit counts its own note: 1023 errors and the note make 1024. The note of a
    // single kind comes on top of its ten instead.
    QCOMPARE(model.rowCount(), 1024);
    QCOMPARE(kindAt(model, 1023), QStringLiteral("Too Many Errors (E02)"));
    QCOMPARE(messageAt(model, 1023), QStringLiteral("Skipping further errors"));
    QCOMPARE(tooMany.count(), 1);
    QCOMPARE(tooMany.at(0).at(0).toBool(), true);
    QCOMPARE(abortRecommended.count(), 1);
    QVERIFY(model.tooManyErrors());

    // A fresh spy sees only what the clearing emits; the first one already holds the change to
    // true.
    QSignalSpy tooManyCleared(&model, &TagErrorModel::tooManyErrorsChanged);
    model.clearErrors(true);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(tooManyCleared.count(), 1);
    QCOMPARE(tooManyCleared.at(0).at(0).toBool(), false);
}

void TestErrorModel::limitOfOneKeepsOnlyTheNote()
{
    TagErrorModel model(nullptr);
    // The note takes the last place within the limit, so with one place no error is shown at all,
    // not even the first.
    model.setMaxErrors(1);
    QSignalSpy tooMany(&model, &TagErrorModel::tooManyErrorsChanged);
    QSignalSpy abortRecommended(&model, &TagErrorModel::abortRecommended);
    model.reportTagError(makeError(TagErrorCode::InvalidData));
    model.reportTagError(makeError(TagErrorCode::InvalidColumn));
    drain(model);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(messageAt(model, 0), QStringLiteral("Skipping further errors"));
    QCOMPARE(tooMany.count(), 1);
    QCOMPARE(abortRecommended.count(), 1);
}

void TestErrorModel::disabledKindGivesOneNoteUntilFullClear()
{
    TagErrorModel model(nullptr);
    // A disabled kind is replaced by a note of another kind, E03, which names it; five reports
    // give that note once.
    model.setErrorKindDisabled(TagErrorCode::MissingSeparator, true);
    for (int i = 0; i < 5; ++i)
        model.reportTagError(makeError(TagErrorCode::MissingSeparator));
    drain(model);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(kindAt(model, 0), QStringLiteral("Disabled Error Found (E03)"));
    QCOMPARE(messageAt(model, 0),
             QStringLiteral("Missing Separator (E10) is disabled. See settings."));

    // The full clear also forgets that the note was given, so the next report of the disabled kind
    // brings it again.
    model.clearErrors(true);
    model.reportTagError(makeError(TagErrorCode::MissingSeparator));
    drain(model);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(kindAt(model, 0), QStringLiteral("Disabled Error Found (E03)"));

    // Switched on again, the kind is reported as usual.
    model.setErrorKindDisabled(TagErrorCode::MissingSeparator, false);
    model.reportTagError(makeError(TagErrorCode::MissingSeparator));
    drain(model);
    // The note from before stays in row 0, and the error itself follows in row 1.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(kindAt(model, 1), QStringLiteral("Missing Separator (E10)"));
}

void TestErrorModel::clearWithoutClearAllOnlyRearmsNotification()
{
    TagErrorModel model(nullptr);
    QSignalSpy detected(&model, &TagErrorModel::errorsDetected);
    model.reportTagError(makeError(TagErrorCode::InvalidData));
    drain(model);
    QCOMPARE(detected.count(), 1);

    QSignalSpy count(&model, &TagErrorModel::errorCountChanged);
    // Without the flag the rows and the count stay, and no count signal comes; only errorsDetected
    // may fire once more.
    model.clearErrors(false);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.errorCount(), uint64_t(1));
    QCOMPARE(count.count(), 0);

    model.reportTagError(makeError(TagErrorCode::InvalidData));
    drain(model);
    // Two errors gave two signals only because of the clear between them; the 50 reports in
    // keepsTenOfOneKindAndOneSkipNote gave one.
    QCOMPARE(detected.count(), 2);
    QCOMPARE(model.rowCount(), 2);
}

void TestErrorModel::errorsQueuedBeforeFullClearStillArrive()
{
    TagErrorModel model(nullptr);
    model.reportTagError(makeError(TagErrorCode::InvalidData));
    model.reportTagError(makeError(TagErrorCode::InvalidColumn));
    // Clearing empties the table but not the queue: both errors were reported before it and still
    // arrive afterwards.
    model.clearErrors(true);
    QCOMPARE(model.rowCount(), 0);
    drain(model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.errorCount(), uint64_t(2));
}

void TestErrorModel::loweringLimitRemovesNothing()
{
    TagErrorModel model(nullptr);
    for (int i = 0; i < 5; ++i)
        model.reportTagError(makeError(TagErrorCode(3 + i)));
    drain(model);
    QCOMPARE(model.rowCount(), 5);
    // Five rows are already over the new limit of two. They stay, and the sixth error adds neither
    // a row nor a note.
    model.setMaxErrors(2);
    model.reportTagError(makeError(TagErrorCode::InvalidData));
    drain(model);
    QCOMPARE(model.rowCount(), 5);
}

void TestErrorModel::skippedBytesAddUp()
{
    TagErrorModel model(nullptr);
    QSignalSpy skipped(&model, &TagErrorModel::skippedBytesCountChanged);
    // The total goes 100, 100, 123, so the middle error changes nothing and gives no signal.
    model.reportTagError(makeError(TagErrorCode::ExtraDataSkipped, 100));
    model.reportTagError(makeError(TagErrorCode::InvalidData, 0));
    model.reportTagError(makeError(TagErrorCode::TooManyDigits, 23));
    drain(model);
    QCOMPARE(model.skippedBytesCount(), uint64_t(123));
    QCOMPARE(skipped.count(), 2); // unchanged totals are not signalled

    QSignalSpy cleared(&model, &TagErrorModel::skippedBytesCountChanged);
    model.clearErrors(true);
    QCOMPARE(model.skippedBytesCount(), uint64_t(0));
    QCOMPARE(cleared.count(), 1);
    // The signal carries the new total, which is zero after the full clear.
    QCOMPARE(cleared.at(0).at(0).value<uint64_t>(), uint64_t(0));
}

void TestErrorModel::showsColumnTexts_data()
{
    QTest::addColumn<char>("columnSeparator");
    QTest::addColumn<char>("decimalPoint");
    QTest::addColumn<qint32>("line");
    QTest::addColumn<qint32>("column");
    QTest::addColumn<QByteArray>("skippedData");
    QTest::addColumn<qint64>("skippedBytes");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<QString>("skippedText");

    // Three bytes skipped and three bytes kept: the data is whole and is shown without a remark.
    QTest::newRow("plain") << ',' << '.' << 7 << 2 << QByteArray("12x") << qint64(3) << "','/'.'"
                           << "7"
                           << "2"
                           << "'12x'";
    // A line or column of -1 means none and is shown as an empty text, while 0 in the next row is
    // shown as "0". Tab and blank are spelled out, since they could not be seen between the
    // quotes.
    QTest::newRow("tab and blank")
            << '\t' << ' ' << -1 << -1 << QByteArray() << qint64(0) << "'<tab>'/'<space>'"
            << ""
            << ""
            << "";
    // 70 bytes were skipped but only three are kept, which is what brings the remark about
    // truncation.
    QTest::newRow("truncated") << ';' << ',' << 0 << 0 << QByteArray("abc") << qint64(70)
                               << "';'/','"
                               << "0"
                               << "0"
                               << "'abc' (truncated)";
}

void TestErrorModel::showsColumnTexts()
{
    QFETCH(char, columnSeparator);
    QFETCH(char, decimalPoint);
    QFETCH(qint32, line);
    QFETCH(qint32, column);
    QFETCH(QByteArray, skippedData);
    QFETCH(qint64, skippedBytes);

    TagErrorModel model(nullptr);
    TagError error(TagErrorCode::InvalidData, QStringLiteral("run.csv"));
    error.columnSeparator = columnSeparator;
    error.decimalPoint = decimalPoint;
    error.line = line;
    error.column = column;
    error.skippedData = skippedData;
    error.skippedBytes = skippedBytes;
    error.name = QStringLiteral("Temp1");
    error.message = QStringLiteral("Bad number");
    model.reportTagError(error);
    drain(model);

    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Invalid Data (E07)"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("run.csv"));
    QTEST(model.data(model.index(0, 2)).toString(), "separators");
    QTEST(model.data(model.index(0, 3)).toString(), "lineText");
    // The timestamp cell stays empty because the error was given no timestamp.
    QCOMPARE(model.data(model.index(0, 4)).toString(), QString());
    QTEST(model.data(model.index(0, 5)).toString(), "columnText");
    QCOMPARE(model.data(model.index(0, 6)).toString(), QStringLiteral("Temp1"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("Bad number"));
    QTEST(model.data(model.index(0, 9)).toString(), "skippedText");
    // The separator column asks for a font of its own; the source column leaves the font to the
    // view.
    QVERIFY(model.data(model.index(0, 2), Qt::FontRole).isValid());
    QVERIFY(!model.data(model.index(0, 1), Qt::FontRole).isValid());
}

void TestErrorModel::headerTitles()
{
    TagErrorModel model(nullptr);
    QCOMPARE(model.columnCount(), 10);
    const QStringList titles = {"Error",  "Source", "Col/Pt", "Line",          "Timestamp",
                                "Column", "Name",   "Msg",    "Skipped Bytes", "Skipped Data"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(model.headerData(i, Qt::Horizontal).toString(), titles.at(i));
    // Rows are numbered from 1 in the vertical header, although the model's indices start at 0.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

QTEST_GUILESS_MAIN(TestErrorModel)
#include "tst_errormodel.moc"
