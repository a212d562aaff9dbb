// What the main window shows of an export: the progress label while it runs and the closing box
// (text, icon, numbered file list, error count, full paths, failed files and their reasons), as
// a table of runs.

#include "plot/mainwindow/exportreport.h"

#include <QtTest>

using namespace Zv::Plot;

namespace {

// Checks the two ExportReport functions that turn an ExportStatus into text for the user,
// resultPrompt for the closing box and progressLabel for the running export. A table row describes
// a run and gives the exact strings expected from it. For the closing box, runStatus builds the
// status from the row's paths and failure count, while the progress test fills in the counters
// itself. The strings are compared whole, so a changed space or line break in the report fails a
// row.
ExportStatus runStatus(const QStringList &written, int failures)
{
    ExportStatus status;
    for (const QString &path : written) {
        status.outputFiles.insert(path);
        status.writtenFiles.insert(path);
    }
    // The last failure names no file (the dataset had none to name the export after).
    for (int i = 0; i < failures; ++i) {
        // The check for i > 0 keeps the path of a lone failure: a count of 1 gives only
        // /ro/bad0-export.csv, while 3 gives bad0, bad1 and a last entry with an empty path.
        if (i > 0 && i == failures - 1)
            status.failures.push_back({QString(), QStringLiteral("the dataset no longer exists")});
        else
            status.failures.push_back({QStringLiteral("/ro/bad%1-export.csv").arg(i),
                                       QStringLiteral("Cannot write: Read-only file system")});
    }
    return status;
}

// Brings its own blank line, so the rows append it directly to the last list line, or to the bare
// heading when no file was written.
const QString note = QStringLiteral("\n\nNote: files are placed in the same directory as the "
                                    "originals if possible.");

} // namespace

class TestExportReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: closingBox runs once for each row that closingBox_data adds,
    // and the same holds for progressLabel.
    void closingBox_data();
    void closingBox();
    void progressLabel_data();
    void progressLabel();
};

void TestExportReport::closingBox_data()
{
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("details");

    // The paths stand in the reverse of the expected order: /data/b-2-export.csv sorts before
    // /data/run/a-1-export.csv because b comes before r.
    const QStringList two = {QStringLiteral("/data/run/a-1-export.csv"),
                             QStringLiteral("/data/b-2-export.csv")};
    // Files are listed in ascending order of their full paths.
    const QString twoList = QStringLiteral("Exported Files:\n"
                                           " 1: /data\n"
                                           " 1: b-2-export.csv\n"
                                           " 2: /data/run\n"
                                           " 2: a-1-export.csv")
            + note;
    // A file takes one line here, whereas the list above spreads it over two lines with the same
    // number, first the directory and then the name.
    const QString twoPaths = QStringLiteral("Full output paths:\n"
                                            " 1: /data/b-2-export.csv\n"
                                            " 2: /data/run/a-1-export.csv");
    QTest::newRow("two files")
            << two << 0 << int(ExportResult::Success) << QStringLiteral("Export finished.")
            << int(QMessageBox::Information) << twoList << twoPaths;
    // Each failed file is named with its reason after the paths.
    QTest::newRow("three errors")
            << two << 3 << int(ExportResult::Failed)
            << QStringLiteral("Export finished with errors.") << int(QMessageBox::Warning)
            << QStringLiteral("Number of errors:\n3\n") + twoList
            << twoPaths
                    + QStringLiteral(
                            "\n\nErrors:\n"
                            " 1: /ro/bad0-export.csv: Cannot write: Read-only file system\n"
                            " 2: /ro/bad1-export.csv: Cannot write: Read-only file system\n"
                            " 3: the dataset no longer exists");
    // Only a failed result brings the error count. An aborted run gets the warning icon but lists
    // its files without a count.
    QTest::newRow("aborted: the files so far, no count")
            << QStringList{two.at(1)} << 0 << int(ExportResult::Aborted)
            << QStringLiteral("Export aborted.") << int(QMessageBox::Warning)
            << QStringLiteral("Exported Files:\n 1: /data\n 1: b-2-export.csv") + note
            << QStringLiteral("Full output paths:\n 1: /data/b-2-export.csv");
    // Both headings stay when there is nothing to list, and the note or the errors follow them
    // directly.
    QTest::newRow("nothing written, one failure")
            << QStringList() << 1 << int(ExportResult::Failed)
            << QStringLiteral("Export finished with errors.") << int(QMessageBox::Warning)
            << QStringLiteral("Number of errors:\n1\nExported Files:") + note
            << QStringLiteral("Full output paths:\n\nErrors:\n"
                              " 1: /ro/bad0-export.csv: Cannot write: Read-only file system");
    // The result decides here, not the failure list: with no recorded failure the count still
    // reads 1, and the details end after the paths without an errors section.
    QTest::newRow("a failed run counts one error at least")
            << two << 0 << int(ExportResult::Failed)
            << QStringLiteral("Export finished with errors.") << int(QMessageBox::Warning)
            << QStringLiteral("Number of errors:\n1\n") + twoList << twoPaths;

    QStringList twelve;
    // The names are zero-padded, f01 to f12, so that sorting them as text gives the numeric order;
    // unpadded, f10 would come before f2.
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("/d/f%1.csv").arg(i, 2, 10, QLatin1Char('0'));
    QString twelveList = QStringLiteral("Exported Files:");
    QString twelvePaths = QStringLiteral("Full output paths:");
    for (int i = 1; i <= 12; ++i) {
        // List numbers are padded with a space to two characters, so 1 becomes " 1" and 10 stays
        // as it is.
        const QString number = QStringLiteral("%1").arg(i, 2);
        // The first arg call fills both places marked %1, the second fills %2. For i = 10 this
        // adds "10: /d" and "10: f10.csv" on two lines.
        twelveList += QStringLiteral("\n%1: /d\n%1: f%2.csv")
                              .arg(number)
                              .arg(i, 2, 10, QLatin1Char('0'));
        twelvePaths += QStringLiteral("\n%1: /d/f%2.csv").arg(number).arg(i, 2, 10, QLatin1Char('0'));
    }
    QTest::newRow("two-character numbers")
            << twelve << 0 << int(ExportResult::Success) << QStringLiteral("Export finished.")
            << int(QMessageBox::Information) << twelveList + note << twelvePaths;
}

void TestExportReport::closingBox()
{
    QFETCH(QStringList, written);
    QFETCH(int, failures);
    // A fetched type must match the column's type, so the result and the icon arrive as int and
    // are converted where they are used.
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, informative);
    QFETCH(QString, details);

    ExportStatus status = runStatus(written, failures);
    // A file chosen but never put in place is not listed.
    status.outputFiles.insert(QStringLiteral("/data/never-written.csv"));
    const MessagePrompt box = ExportReport::resultPrompt(status, ExportResult(result));
    QCOMPARE(box.title, QString());
    // The text is filled up to 100 characters with trailing white space: "Export finished." has
    // 16, so 84 follow it. As trimmed() strips both ends, the startsWith check is what rules out
    // padding in front.
    QCOMPARE(box.text.size(), 100);
    QCOMPARE(box.text.trimmed(), text);
    QVERIFY(box.text.startsWith(text));
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.informativeText, informative);
    QCOMPARE(box.detailedText, details);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestExportReport::progressLabel_data()
{
    QTest::addColumn<QString>("file");
    // The row values carry the ull suffix because Qt Test checks each value's type against its
    // column, and a plain 0 would be an int.
    QTest::addColumn<qulonglong>("currentDone");
    QTest::addColumn<qulonglong>("currentTotal");
    QTest::addColumn<qulonglong>("totalDone");
    QTest::addColumn<qulonglong>("totalTotal");
    QTest::addColumn<QString>("label");

    QTest::newRow("before the first file")
            << QString() << 0ull << 0ull << 0ull << 0ull
            << QStringLiteral("Exporting...\nCurrent output File: Initializing...\n"
                              "Progress: Current: 0.00%, Total: 0.00%");
    QTest::newRow("halfway through the second of two")
            << QStringLiteral("b-2-export.csv") << 1ull << 2ull << 3ull << 4ull
            << QStringLiteral("Exporting...\nCurrent output File: b-2-export.csv\n"
                              "Progress: Current: 50.00%, Total: 75.00%");
    // Percentages are rounded to two decimals, not cut off: 2 of 3 rows is 66.666..., shown as
    // 66.67.
    QTest::newRow("a third, two decimals")
            << QStringLiteral("a.csv") << 1ull << 3ull << 2ull << 3ull
            << QStringLiteral("Exporting...\nCurrent output File: a.csv\n"
                              "Progress: Current: 33.33%, Total: 66.67%");
    // A row total of 0 must give 0.00% instead of a division by zero, and it leaves the overall
    // figure alone: 5 of 10 is still 50.00%.
    QTest::newRow("a file without rows")
            << QStringLiteral("a.csv") << 0ull << 0ull << 5ull << 10ull
            << QStringLiteral("Exporting...\nCurrent output File: a.csv\n"
                              "Progress: Current: 0.00%, Total: 50.00%");
}

void TestExportReport::progressLabel()
{
    QFETCH(QString, file);
    QFETCH(qulonglong, currentDone);
    QFETCH(qulonglong, currentTotal);
    QFETCH(qulonglong, totalDone);
    QFETCH(qulonglong, totalTotal);
    QFETCH(QString, label);

    ExportStatus status;
    // The label takes the file name from the total part of the status, although it describes the
    // current file.
    status.total.outputFileName = file;
    status.current.rowsDone = currentDone;
    status.current.rowsTotal = currentTotal;
    status.total.rowsDone = totalDone;
    status.total.rowsTotal = totalTotal;
    QCOMPARE(ExportReport::progressLabel(status), label);
}

// Runs with a QCoreApplication only, so the functions under test may return text and prompt values
// but cannot create a widget.
QTEST_GUILESS_MAIN(TestExportReport)
#include "tst_exportreport.moc"
